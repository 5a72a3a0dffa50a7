#include "prepare/palette_index_plane.h"

#include <algorithm>
#include <utility>

#include "prepare/brightness_rows.h"
#include "prepare/colour_diffusion.h"

// Floyd-Steinberg and Atkinson work sixteen rows at a time in 32 bits (see
// colour_diffusion.h). The nearest colour alone, and Floyd-Steinberg from a
// group whose errors outgrow 32 bits, go one turned row at a time, read as
// R G B A bytes (a picture row, walked either way, or a band row for a
// quarter turn) and decided left to right. Rows of error hold three
// channels a pixel in 64 bits, with spare pixels before and after each row
// for the shares that fall outside the picture.

namespace {

constexpr uint32_t kBandRows = kGroupRows;  // turned rows gathered at once for a quarter turn
constexpr uint64_t kBefore = 1;     // spare pixels before each row of error (x = -1)
constexpr uint64_t kAfter = 2;      // and after it (x = W, W + 1)

// The index whose colour is nearest to u (thousandths of each channel):
// Σ (u - 1000 p)² less the common Σ u², divided by 1000, is
// 1000 |p|² - 2 u·p, which black (index 0) makes 0. The least wins, a tie
// keeps the lower index. An error grows by at most 255000 a pixel, so over
// at most 2^32 pixels |u| stays below 2^50 and the score fits 64 bits.
template <IndexedPalette palette>
inline uint8_t nearestIndex(int64_t r, int64_t g, int64_t b) {
    int64_t best = 0;
    uint8_t pick = 0;
    for (uint32_t k = 1; k < kPaletteSlots; ++k) {
        const PaletteColour& p = colourAt<palette>(k);
        if (!p.used) continue;
        const int64_t score =
            1000 * (p.r * p.r + p.g * p.g + p.b * p.b) - 2 * (r * p.r + g * p.g + b * p.b);
        const bool nearer = score < best;
        best = nearer ? score : best;
        pick = nearer ? uint8_t(k) : pick;
    }
    return pick;
}

// What err = u - 1000 p leaves of each channel.
template <IndexedPalette palette>
inline void errorsOf(const int64_t (&u)[3], uint8_t pick, int64_t (&err)[3]) {
    const PaletteColour& p = colourAt<palette>(pick);
    err[0] = u[0] - 1000 * int64_t{p.r};
    err[1] = u[1] - 1000 * int64_t{p.g};
    err[2] = u[2] - 1000 * int64_t{p.b};
}

template <IndexedPalette palette>
void nearestRow(const uint8_t* px, int64_t step, uint64_t width, uint8_t* out) {
    for (uint64_t x = 0; x < width; ++x, px += step)
        out[x] = nearestIndex<palette>(1000 * px[0], 1000 * px[1], 1000 * px[2]);
}

// `here` holds the row's error from the row above; `next` gets all of the
// row below's. What a pixel hands to its right and below waits in
// registers until no more shares reach that place.
template <IndexedPalette palette>
void floydRow(const uint8_t* px, int64_t step, uint64_t width, const int64_t* here, int64_t* next, uint8_t* out) {
    int64_t right[3] = {}, left[3] = {}, under[3] = {};  // for x + 1; below x - 1 and below x so far
    for (uint64_t x = 0; x < width; ++x, px += step, here += 3, next += 3) {
        int64_t u[3], err[3];
        for (int c = 0; c < 3; ++c) u[c] = 1000 * px[c] + here[c] + right[c];
        const uint8_t pick = nearestIndex<palette>(u[0], u[1], u[2]);
        out[x] = pick;
        errorsOf<palette>(u, pick, err);
        for (int c = 0; c < 3; ++c) {
            const int64_t a = 7 * err[c] / 16, b = 3 * err[c] / 16, d = 5 * err[c] / 16;
            next[c - 3] = left[c] + b;  // below x - 1: nothing more reaches it
            left[c] = under[c] + d;
            under[c] = err[c] - a - b - d;
            right[c] = a;
        }
    }
    for (int c = 0; c < 3; ++c) next[c - 3] = left[c];
}

uint64_t errorRowLength(uint32_t width) { return 3 * (kBefore + uint64_t{width} + kAfter); }


// Floyd-Steinberg by groups of rows in 32 bits (see colour_diffusion.h),
// and on from the group whose errors outgrow them one row at a time in 64.
// The two rows of 64-bit error take the carries' memory: the row `here`
// (what row y gets, from carries[0]) goes after carries[0] and the row
// `next` before it, where carries[0] lay.
struct FloydMemory {
    uint64_t rowBytes;  // a row of 64-bit error
    uint64_t hereAt;    // where `here` starts
    uint64_t bytes;     // all of it
};

FloydMemory floydMemory(uint32_t width) {
    FloydMemory m;
    const uint64_t carries = colourCarriesBytes(width);
    m.rowBytes = errorRowLength(width) * 8;
    m.hereAt = (std::max(carries / 2, m.rowBytes) + 7) / 8 * 8;
    m.bytes = std::max(carries, m.hereAt + m.rowBytes);
    return m;
}

template <IndexedPalette palette>
bool floyd(BrightnessRows& rows, BitPlane& plane) {
    const FloydMemory m = floydMemory(plane.width);
    ByteBuffer memory;
    if (!allocateWorkBuffer(memory, m.bytes, true)) return false;
    ColourCarry carries[2];
    placeColourCarries(plane.width, memory.data, carries);
    uint32_t y = indexedFloydGroups(rows, palette, plane, carries[0], carries[1]);
    const uint64_t w = plane.width;
    int64_t* here = reinterpret_cast<int64_t*>(memory.data + m.hereAt) + 3 * kBefore;
    int64_t* next = reinterpret_cast<int64_t*>(memory.data) + 3 * kBefore;
    for (uint64_t x = 0; x < w && y < plane.height; ++x)
        for (int c = 0; c < 3; ++c) here[3 * x + c] = carries[0].channel[c][x];
    for (; y < plane.height; ++y) {
        int64_t step = 4;
        const uint8_t* px = turnedPixelRow(rows, y, plane.height, step);
        floydRow<palette>(px, step, w, here, next, plane.bits.data + uint64_t{y} * w);
        std::swap(here, next);
    }
    return true;
}

template <IndexedPalette palette>
bool decideWith(BrightnessRows& rows, Dither dither, BitPlane& plane) {
    if (dither == Dither::floyd) return floyd<palette>(rows, plane);
    if (dither == Dither::atkinson) {
        ByteBuffer carried;
        ColourCarry carries[2];
        if (!makeColourCarries(plane.width, carried, carries)) return false;
        indexedAtkinsonGroups(rows, palette, plane, carries[0], carries[1]);
        return true;
    }
    for (uint32_t y = 0; y < plane.height; ++y) {
        int64_t step = 4;
        const uint8_t* px = turnedPixelRow(rows, y, plane.height, step);
        nearestRow<palette>(px, step, plane.width, plane.bits.data + uint64_t{y} * plane.width);
    }
    return true;
}

}  // namespace

const PaletteColour* paletteColours(IndexedPalette palette) {
    return palette == IndexedPalette::sixColour ? kSixColours : kSevenColours;
}

bool decidePaletteIndices(const Picture& picture, const Turning& turning, Dither dither, IndexedPalette palette,
                          BitPlane& plane) {
    BrightnessRows rows;
    if (!openPixelRows(picture, turning, kBandRows, rows)) return false;
    return palette == IndexedPalette::sixColour ? decideWith<IndexedPalette::sixColour>(rows, dither, plane)
                                                : decideWith<IndexedPalette::sevenColour>(rows, dither, plane);
}

uint64_t decidePaletteIndicesWorkBytes(const Turning& turning, Dither dither) {
    const uint64_t rows = brightnessRowsWorkBytes(turning, kBandRows);
    if (dither == Dither::floyd) return rows + floydMemory(turning.width).bytes;
    if (dither == Dither::atkinson) return rows + colourCarriesBytes(turning.width);
    return rows;
}
