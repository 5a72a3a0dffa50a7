#include "prepare/colour_plane.h"

#include <algorithm>

#include "prepare/brightness_rows.h"
#include "prepare/row_group.h"

// Each turned row is read as R G B A bytes (a picture row, walked either
// way, or a band row for a quarter turn) and decided left to right. The
// error of each channel waits in rows of memory, one per row it reaches,
// with two spare pixels at either end where shares that fall outside the
// picture go and are never read.

namespace {

constexpr int32_t kChannelFull = 255000;  // a full channel, in thousandths
constexpr uint64_t kSpare = 2;            // pixels before and after each row of error

// Squared distances less the common sum of u_c squared, divided by
// kChannelFull: black 0, white 3 P - 2 (r + g + b), red P - 2 r, yellow
// 2 P - 2 (r + g) (P = kChannelFull). The least wins; a tie keeps the earlier.
template <ColourPalette palette>
inline uint8_t nearestColour(int32_t r, int32_t g, int32_t b) {
    const int32_t white = 3 * kChannelFull - 2 * (r + g + b);
    const int32_t colour = palette == ColourPalette::bwr ? kChannelFull - 2 * r : 2 * kChannelFull - 2 * (r + g);
    uint8_t pick = 0;
    int32_t best = 0;
    if (white < best) {
        pick = 1;
        best = white;
    }
    if (colour < best) pick = 2;
    return pick;
}

// The thousandths of each channel of black, white and the colour.
template <ColourPalette palette>
inline int32_t targetOf(uint8_t pick, int channel) {
    if (pick == 0) return 0;
    if (pick == 1 || channel == 0) return kChannelFull;
    return palette == ColourPalette::bwy && channel == 1 ? kChannelFull : 0;
}

// Rows of error, three values a pixel: `here` the row being decided, `next`
// and `after` the two below it.
struct ErrorRows {
    int32_t* here;
    int32_t* next;
    int32_t* after;
};

template <ColourPalette palette, Dither dither>
void decideRow(const uint8_t* px, int64_t step, uint64_t width, ErrorRows e, uint8_t* out) {
    for (uint64_t x = 0; x < width; ++x, px += step) {
        if (dither == Dither::none) {
            out[x] = nearestColour<palette>(1000 * px[0], 1000 * px[1], 1000 * px[2]);
            continue;
        }
        int32_t* here = e.here + 3 * x;
        const int32_t u[3] = {1000 * px[0] + here[0], 1000 * px[1] + here[1], 1000 * px[2] + here[2]};
        const uint8_t pick = nearestColour<palette>(u[0], u[1], u[2]);
        out[x] = pick;
        int32_t* next = e.next + 3 * x;
        for (int c = 0; c < 3; ++c) {
            const int32_t err = u[c] - targetOf<palette>(pick, c);
            if (dither == Dither::floyd) {
                const int32_t a = 7 * err / 16, b = 3 * err / 16, d = 5 * err / 16;
                here[3 + c] += a;
                next[c - 3] += b;
                next[c] += d;
                next[3 + c] += err - a - b - d;
            } else {
                const int32_t share = err / 8;
                here[3 + c] += share;
                here[6 + c] += share;
                next[c - 3] += share;
                next[c] += share;
                next[3 + c] += share;
                e.after[3 * x + c] += share;
            }
        }
    }
}

uint64_t errorRowCount(Dither dither) { return dither == Dither::floyd ? 2 : dither == Dither::atkinson ? 3 : 0; }

uint64_t errorRowLength(uint32_t width) { return 3 * (uint64_t{width} + 2 * kSpare); }

template <ColourPalette palette, Dither dither>
bool decide(BrightnessRows& rows, BitPlane& plane) {
    const uint64_t w = plane.width, length = errorRowLength(plane.width);
    ByteBuffer errors;
    if (dither != Dither::none && !allocateWorkBuffer(errors, errorRowCount(dither) * length * 4, true)) return false;
    int32_t* ring[3] = {};
    for (uint64_t k = 0; k < errorRowCount(dither); ++k)
        ring[k] = reinterpret_cast<int32_t*>(errors.data) + k * length + 3 * kSpare;
    const int32_t* band = nullptr;
    for (uint32_t y = 0; y < plane.height; ++y) {
        const uint8_t* px = nullptr;
        int64_t step = 4;
        switch (rows.kind) {
            case RowKind::pixels:
                px = pictureRowOf(rows, y);
                break;
            case RowKind::pixelsBackwards:
                px = pictureRowOf(rows, y) + 4 * (w - 1);
                step = -4;
                break;
            case RowKind::values:
                if (y % rows.bandRows == 0) band = gatherRows(rows, y, std::min(rows.bandRows, plane.height - y));
                px = reinterpret_cast<const uint8_t*>(band + (y % rows.bandRows) * rows.bandStride);
                break;
        }
        const uint64_t n = errorRowCount(dither);
        ErrorRows e{ring[0], n > 1 ? ring[1] : nullptr, n > 2 ? ring[2] : nullptr};
        decideRow<palette, dither>(px, step, w, e, plane.bits.data + uint64_t{y} * w);
        if (n == 0) continue;
        // The row decided becomes the furthest row below, cleared.
        std::fill(ring[0] - 3 * kSpare, ring[0] - 3 * kSpare + length, 0);
        std::rotate(ring, ring + 1, ring + n);
    }
    return true;
}

template <ColourPalette palette>
bool decideWith(BrightnessRows& rows, Dither dither, BitPlane& plane) {
    if (dither == Dither::floyd) return decide<palette, Dither::floyd>(rows, plane);
    if (dither == Dither::atkinson) return decide<palette, Dither::atkinson>(rows, plane);
    return decide<palette, Dither::none>(rows, plane);
}

}  // namespace

bool decideColours(const Picture& picture, const Turning& turning, Dither dither, ColourPalette palette,
                   BitPlane& plane) {
    BrightnessRows rows;
    if (!openPixelRows(picture, turning, kGroupRows, rows)) return false;
    return palette == ColourPalette::bwy ? decideWith<ColourPalette::bwy>(rows, dither, plane)
                                         : decideWith<ColourPalette::bwr>(rows, dither, plane);
}

uint64_t decideColoursWorkBytes(const Turning& turning, Dither dither) {
    return brightnessRowsWorkBytes(turning, kGroupRows) + errorRowCount(dither) * errorRowLength(turning.width) * 4;
}
