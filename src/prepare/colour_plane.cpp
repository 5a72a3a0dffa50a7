#include "prepare/colour_plane.h"

#include <algorithm>

#include "prepare/brightness_rows.h"
#include "prepare/row_group.h"

// Each turned row is read as R G B A bytes (a picture row, walked either
// way, or a band row for a quarter turn) and decided left to right. What a
// pixel hands to its right and to the row below waits in registers until
// no more shares reach that place; each row of error is then written once
// (Floyd-Steinberg) or added to once (Atkinson), three channels a pixel.
// A spare pixel before each row takes the write for x = -1, never read.

namespace {

constexpr int32_t kChannelFull = 255000;  // a full channel, in thousandths
constexpr uint64_t kSpare = 1;            // pixels before each row of error

// Squared distances less the common sum of u_c squared, divided by
// kChannelFull: black 0, white 3 P - 2 (r + g + b), red P - 2 r, yellow
// 2 P - 2 (r + g) (P = kChannelFull). The least wins; a tie keeps the
// earlier. Without branches: the picks follow the picture's noise.
template <ColourPalette palette>
inline int nearestColour(int32_t r, int32_t g, int32_t b) {
    const int32_t white = 3 * kChannelFull - 2 * (r + g + b);
    const int32_t colour = palette == ColourPalette::bwr ? kChannelFull - 2 * r : 2 * kChannelFull - 2 * (r + g);
    const int32_t best = white < 0 ? white : 0;
    const int pick = white < 0;
    const int isColour = colour < best;
    return (pick & (isColour - 1)) | (isColour << 1);  // compilers keep this free of jumps
}

// The thousandths of each channel of black, white and the colour.
template <ColourPalette palette>
struct Targets {
    static constexpr int32_t P = kChannelFull;
    static constexpr int32_t of[3][3] = {{0, 0, 0}, {P, P, P}, {P, palette == ColourPalette::bwy ? P : 0, 0}};
};

template <ColourPalette palette>
void nearestRow(const uint8_t* px, int64_t step, uint64_t width, uint8_t* out) {
    for (uint64_t x = 0; x < width; ++x, px += step)
        out[x] = uint8_t(nearestColour<palette>(1000 * px[0], 1000 * px[1], 1000 * px[2]));
}

// `here` holds the row's error from the rows above; `next` gets all of the
// row below's.
template <ColourPalette palette>
void floydRow(const uint8_t* px, int64_t step, uint64_t width, const int32_t* here, int32_t* next, uint8_t* out) {
    int32_t right[3] = {}, left[3] = {}, under[3] = {};  // for x + 1; below x - 1 and below x so far
    for (uint64_t x = 0; x < width; ++x, px += step, here += 3, next += 3) {
        int32_t u[3];
        for (int c = 0; c < 3; ++c) u[c] = 1000 * px[c] + here[c] + right[c];
        const int pick = nearestColour<palette>(u[0], u[1], u[2]);
        out[x] = uint8_t(pick);
        for (int c = 0; c < 3; ++c) {
            const int32_t err = u[c] - Targets<palette>::of[pick][c];
            const int32_t a = 7 * err / 16, b = 3 * err / 16, d = 5 * err / 16;
            next[c - 3] = left[c] + b;  // below x - 1: nothing more reaches it
            left[c] = under[c] + d;
            under[c] = err - a - b - d;
            right[c] = a;
        }
    }
    for (int c = 0; c < 3; ++c) next[c - 3] = left[c];
}

// `here` as above; `next` already holds what the row above this one gave
// the row below, and gets this row's shares added; `after`, two rows down,
// gets only this row's.
template <ColourPalette palette>
void atkinsonRow(const uint8_t* px, int64_t step, uint64_t width, const int32_t* here, int32_t* next, int32_t* after,
                 uint8_t* out) {
    int32_t right[3] = {}, further[3] = {}, last[3] = {}, before[3] = {};  // shares for x + 1, x + 2; of x - 1, x - 2
    for (uint64_t x = 0; x < width; ++x, px += step, here += 3, next += 3, after += 3) {
        int32_t u[3];
        for (int c = 0; c < 3; ++c) u[c] = 1000 * px[c] + here[c] + right[c];
        const int pick = nearestColour<palette>(u[0], u[1], u[2]);
        out[x] = uint8_t(pick);
        for (int c = 0; c < 3; ++c) {
            const int32_t share = (u[c] - Targets<palette>::of[pick][c]) / 8;
            if (x > 0) next[c - 3] += before[c] + last[c] + share;  // below x - 1 is complete
            right[c] = further[c] + share;
            further[c] = share;
            after[c] = share;
            before[c] = last[c];
            last[c] = share;
        }
    }
    if (width > 0)
        for (int c = 0; c < 3; ++c) next[c - 3] += before[c] + last[c];
}

uint64_t errorRowCount(Dither dither) { return dither == Dither::floyd ? 2 : dither == Dither::atkinson ? 3 : 0; }

uint64_t errorRowLength(uint32_t width) { return 3 * (uint64_t{width} + kSpare); }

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
        uint8_t* out = plane.bits.data + uint64_t{y} * w;
        if (dither == Dither::none) {
            nearestRow<palette>(px, step, w, out);
        } else if (dither == Dither::floyd) {
            floydRow<palette>(px, step, w, ring[0], ring[1], out);
            std::swap(ring[0], ring[1]);
        } else {
            atkinsonRow<palette>(px, step, w, ring[0], ring[1], ring[2], out);
            std::rotate(ring, ring + 1, ring + 3);  // the row two down is written whole before it is added to
        }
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
