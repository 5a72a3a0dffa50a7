#include "prepare/colour_plane.h"

#include <algorithm>

#include "prepare/brightness_rows.h"
#include "prepare/colour_diffusion.h"
#include "prepare/colour_step.h"
#include "prepare/row_group.h"

// Floyd-Steinberg and Atkinson work sixteen rows at a time (see
// colour_diffusion.h). The nearest colour without dithering, and
// Floyd-Steinberg from a group on whose errors outgrow 32 bits, go one
// turned row at a time: each row is read as R G B A bytes (a picture row,
// walked either way, or a band row for a quarter turn) and decided left to
// right. What a pixel hands to its right and to the row below waits in
// registers until no more shares reach that place; each row of error is
// then written once, three channels a pixel, in 64 bits. A spare pixel
// before each row takes the write for x = -1, never read.

namespace {

constexpr uint64_t kSpare = 1;            // pixels before each row of error

// Squared distances less the common sum of u_c squared, divided by
// kChannelFull: black 0, white 3 P - 2 (r + g + b), red P - 2 r, yellow
// 2 P - 2 (r + g) (P = kChannelFull). The least wins; a tie keeps the
// earlier. Without branches: the picks follow the picture's noise.
template <ColourPalette palette>
inline int nearestColour(int64_t r, int64_t g, int64_t b) {
    const int64_t white = 3 * kChannelFull - 2 * (r + g + b);
    const int64_t colour = palette == ColourPalette::bwr ? kChannelFull - 2 * r : 2 * kChannelFull - 2 * (r + g);
    const int64_t best = white < 0 ? white : 0;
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
void floydRow(const uint8_t* px, int64_t step, uint64_t width, const int64_t* here, int64_t* next, uint8_t* out) {
    int64_t right[3] = {}, left[3] = {}, under[3] = {};  // for x + 1; below x - 1 and below x so far
    for (uint64_t x = 0; x < width; ++x, px += step, here += 3, next += 3) {
        int64_t u[3];
        for (int c = 0; c < 3; ++c) u[c] = 1000 * px[c] + here[c] + right[c];
        const int pick = nearestColour<palette>(u[0], u[1], u[2]);
        out[x] = uint8_t(pick);
        for (int c = 0; c < 3; ++c) {
            const int64_t err = u[c] - Targets<palette>::of[pick][c];
            const int64_t a = 7 * err / 16, b = 3 * err / 16, d = 5 * err / 16;
            next[c - 3] = left[c] + b;  // below x - 1: nothing more reaches it
            left[c] = under[c] + d;
            under[c] = err - a - b - d;
            right[c] = a;
        }
    }
    for (int c = 0; c < 3; ++c) next[c - 3] = left[c];
}

uint64_t errorRowLength(uint32_t width) { return 3 * (uint64_t{width} + kSpare); }

// Bytes of the carries the grouped ditherers take (two for either), and of
// the two 64-bit rows of error Floyd-Steinberg may go on with.
uint64_t carryBytes(uint32_t width) { return colourCarriesBytes(width); }
uint64_t wideRowBytes(uint32_t width) { return 2 * errorRowLength(width) * 8; }

// Turned rows y ... of the plane, one at a time: the nearest colour, or
// Floyd-Steinberg with `here` the error row y gets from the row above and
// `next` room for the row below's.
template <ColourPalette palette, Dither dither>
void decideRows(BrightnessRows& rows, BitPlane& plane, uint32_t y, int64_t* here, int64_t* next) {
    const uint64_t w = plane.width;
    for (; y < plane.height; ++y) {
        int64_t step = 4;
        const uint8_t* px = turnedPixelRow(rows, y, plane.height, step);
        uint8_t* out = plane.bits.data + uint64_t{y} * w;
        if (dither == Dither::none) {
            nearestRow<palette>(px, step, w, out);
        } else {
            floydRow<palette>(px, step, w, here, next, out);
            std::swap(here, next);
        }
    }
}

// Floyd-Steinberg by groups, and on from the group whose errors outgrow 32
// bits one row at a time in 64 bits.
template <ColourPalette palette>
bool floyd(BrightnessRows& rows, BitPlane& plane) {
    ByteBuffer carried;
    ColourCarry carries[2];
    if (!makeColourCarries(plane.width, carried, carries)) return false;
    const uint32_t y = colourFloydGroups(rows, palette, plane, carries[0], carries[1]);
    if (y == plane.height) return true;
    ByteBuffer wide;
    if (!allocateWorkBuffer(wide, wideRowBytes(plane.width), true)) return false;
    int64_t* here = reinterpret_cast<int64_t*>(wide.data) + 3 * kSpare;
    int64_t* next = here + errorRowLength(plane.width);
    for (uint64_t x = 0; x < plane.width; ++x)
        for (int c = 0; c < 3; ++c) here[3 * x + c] = carries[0].channel[c][x];
    carried.release();
    decideRows<palette, Dither::floyd>(rows, plane, y, here, next);
    return true;
}

template <ColourPalette palette>
bool decideWith(BrightnessRows& rows, Dither dither, BitPlane& plane) {
    if (dither == Dither::floyd) return floyd<palette>(rows, plane);
    if (dither == Dither::atkinson) {
        const uint64_t length = colourCarryLength(plane.width);
        ByteBuffer carried;
        if (!allocateWorkBuffer(carried, carryBytes(plane.width), true)) return false;
        ColourCarry first, second;
        for (int c = 0; c < 3; ++c) {
            first.channel[c] = reinterpret_cast<int32_t*>(carried.data) + c * length + colourCarryStart();
            second.channel[c] = reinterpret_cast<int32_t*>(carried.data) + (3 + c) * length + colourCarryStart();
        }
        colourAtkinsonGroups(rows, palette, plane, first, second);
        return true;
    }
    decideRows<palette, Dither::none>(rows, plane, 0, nullptr, nullptr);
    return true;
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
    const uint64_t rows = brightnessRowsWorkBytes(turning, kGroupRows);
    if (dither == Dither::floyd) return rows + carryBytes(turning.width) + wideRowBytes(turning.width);
    if (dither == Dither::atkinson) return rows + carryBytes(turning.width);
    return rows;
}
