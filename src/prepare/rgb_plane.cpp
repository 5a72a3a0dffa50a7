#include "prepare/rgb_plane.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>

#include "prepare/bayer.h"
#include "prepare/brightness_rows.h"
#include "prepare/rgb_diffusion.h"
#include "prepare/row_group.h"
#include "prepare/turning.h"

// The picture is read one turned row at a time, as R G B A bytes: a picture
// row (walked either way) or, for a quarter turn, a row of a band gathered
// kBandRows at a time. Each row is decided left to right into the plane.
// Floyd-Steinberg goes sixteen rows at a time (see rgb_diffusion.h).
// Atkinson keeps each channel's error for the rows still to come in rows
// of 32-bit values with two spare pixels at either end, which take the
// shares that fall outside the picture and are never read back: it drops a
// quarter of every error, so every u is within -255 ... 510 and every share
// a fraction of an error below 256 in size, far inside 32 bits.

namespace {

constexpr uint32_t kBandRows = kGroupRows;  // turned rows gathered at a time for a quarter turn
constexpr uint64_t kSpare = 2;      // pixels of error row before and after the picture's

struct Channels {
    int32_t shift[3];  // 8 - k
    int32_t top[3];    // 2^k - 1
};

Channels channelsFor(RgbFormat format) {
    const ChannelDepths depths = channelDepthsOf(format);
    Channels ch;
    for (int c = 0; c < 3; ++c) {
        ch.shift[c] = int32_t(8 - depths.bits[c]);
        ch.top[c] = (int32_t{1} << depths.bits[c]) - 1;
    }
    return ch;
}

// The R G B A bytes of turned row y and the distance from one pixel to the next.
struct TurnedRow {
    const uint8_t* pixels = nullptr;
    int64_t step = 4;
};

TurnedRow turnedRow(BrightnessRows& rows, uint32_t y, uint32_t width, uint32_t height) {
    TurnedRow row;
    switch (rows.kind) {
        case RowKind::pixels:
            row.pixels = pictureRowOf(rows, y);
            break;
        case RowKind::pixelsBackwards:
            row.pixels = pictureRowOf(rows, y) + 4 * (uint64_t{width} - 1);
            row.step = -4;
            break;
        case RowKind::values: {
            // Rows are asked for in order: a band starts at every kBandRows-th.
            const int32_t* band = reinterpret_cast<const int32_t*>(rows.band.data);
            if (y % rows.bandRows == 0) band = gatherRows(rows, y, std::min(rows.bandRows, height - y));
            row.pixels = reinterpret_cast<const uint8_t*>(band + (y % rows.bandRows) * rows.bandStride);
            break;
        }
    }
    return row;
}

uint8_t alphaOf(const uint8_t* px, bool keepAlpha) { return keepAlpha ? px[3] : 255; }

void quantiseRow(TurnedRow row, uint64_t width, const Channels& ch, bool keepAlpha, uint8_t* out) {
    const uint8_t* px = row.pixels;
    for (uint64_t x = 0; x < width; ++x, px += row.step, out += 4) {
        out[0] = uint8_t(px[0] >> ch.shift[0]);
        out[1] = uint8_t(px[1] >> ch.shift[1]);
        out[2] = uint8_t(px[2] >> ch.shift[2]);
        out[3] = alphaOf(px, keepAlpha);
    }
}

void bayerRow(TurnedRow row, uint64_t width, uint32_t y, const Channels& ch, const BayerLimits (&offsets)[3],
              bool keepAlpha, uint8_t* out) {
    const uint8_t* px = row.pixels;
    for (uint64_t x = 0; x < width; ++x, px += row.step, out += 4) {
        for (int c = 0; c < 3; ++c) {
            const int32_t q = (px[c] + offsets[c].byEntry[y % 8][x % 8]) >> ch.shift[c];
            out[c] = uint8_t(std::min(q, ch.top[c]));
        }
        out[3] = alphaOf(px, keepAlpha);
    }
}

// The quantised channel of u and the error it leaves.
inline int32_t quantised(int32_t u, int32_t shift, int32_t top, int32_t& err) {
    const int32_t q = std::min((u < 0 ? 0 : u) >> shift, top);
    err = u - (q << shift);
    return q;
}

// `rows[0]` holds row y's error, rows[1] and rows[2] the next two rows';
// rows[2] is zeroed beforehand.
void atkinsonRow(TurnedRow row, uint64_t width, const Channels& ch, bool keepAlpha, int32_t* const (&rows)[3],
                 uint8_t* out) {
    const uint8_t* px = row.pixels;
    int32_t* here = rows[0];
    int32_t* below = rows[1];
    int32_t* further = rows[2];
    for (uint64_t x = 0; x < width; ++x, px += row.step, out += 4, here += 3, below += 3, further += 3) {
        for (int c = 0; c < 3; ++c) {
            int32_t err;
            out[c] = uint8_t(quantised(px[c] + here[c], ch.shift[c], ch.top[c], err));
            const int32_t s = err / 8;
            here[3 + c] += s;
            here[6 + c] += s;
            below[c - 3] += s;
            below[c] += s;
            below[3 + c] += s;
            further[c] += s;
        }
        out[3] = alphaOf(px, keepAlpha);
    }
}

bool diffusing(Dither dither) { return dither == Dither::floyd || dither == Dither::atkinson; }

uint64_t errorRowValues(uint32_t width) { return 3 * (uint64_t{width} + 2 * kSpare); }

// Atkinson's three rows of error; Floyd-Steinberg's two carries between groups of rows.
uint64_t errorRowsBytes(uint32_t width, Dither dither) {
    if (dither == Dither::atkinson) return 3 * errorRowValues(width) * sizeof(int32_t);
    if (dither == Dither::floyd) return 2 * 3 * colourCarryLength(width) * sizeof(int32_t);
    return 0;
}

}  // namespace

uint64_t rgbPlaneWorkBytes(uint32_t width, uint32_t height, const PrepareOptions& options) {
    if (uint64_t{width} * height == 0) return 0;
    const Turning turning = turningFor(width, height, options.flip, options.rotate);
    return brightnessRowsWorkBytes(turning, kBandRows) + errorRowsBytes(turning.width, options.dither);
}

bool rgbPlaneInPlace(const PrepareOptions& options) {
    return options.rgb != RgbFormat::none && options.flip == Flip::none && options.rotate == 0;
}

bool buildRgbPlane(Picture& picture, const PrepareOptions& options, BitPlane& plane) {
    const Turning turning = turningFor(picture.width, picture.height, options.flip, options.rotate);
    const uint64_t count = picture.pixelCount();
    // In place, each pixel is read before its own four bytes are written
    // and no later pixel reads them.
    const bool inPlace = plane.bits.data == nullptr && rgbPlaneInPlace(options);
    if (inPlace) {
        plane.bits = borrowBytes(picture.pixels.data, static_cast<size_t>(count * 4));
    } else if (!allocateBuffer(plane.bits, count * 4, false)) {
        return false;
    }
    plane.width = turning.width;
    plane.height = turning.height;
    plane.values = PlaneValues::rgb;
    if (count == 0) return true;

    BrightnessRows rows;
    if (!openPixelRows(picture, turning, kBandRows, rows)) return false;
    const Channels ch = channelsFor(options.rgb);
    const bool keepAlpha = keepsAlpha(options.rgb, options.mask);
    const Dither dither = keepsWholeChannels(options.rgb) ? Dither::none : options.dither;
    const uint64_t w = plane.width;

    uint8_t* const planeBytes = plane.bits.data;
    ByteBuffer errors;
    if (diffusing(dither) && !allocateWorkBuffer(errors, errorRowsBytes(plane.width, dither), true)) return false;
    if (dither == Dither::floyd) {
        // Sixteen rows at a time, in the lanes.
        ColourCarry carries[2];
        const uint64_t length = colourCarryLength(plane.width);
        for (int k = 0; k < 2; ++k)
            for (int c = 0; c < 3; ++c)
                carries[k].channel[c] = reinterpret_cast<int32_t*>(errors.data) + (3 * k + c) * length + colourCarryStart();
        rgbFloydGroups(rows, options.rgb, keepAlpha, plane, planeBytes, carries[0], carries[1]);
        if (inPlace) plane.bits = std::move(picture.pixels);
        return true;
    }
    const uint64_t rowValues = errorRowValues(plane.width);
    int32_t* errorRows[3] = {};
    for (int k = 0; k < 3 && dither == Dither::atkinson; ++k)
        errorRows[k] = reinterpret_cast<int32_t*>(errors.data) + k * rowValues + 3 * kSpare;
    BayerLimits offsets[3];
    if (dither == Dither::bayer)
        for (int c = 0; c < 3; ++c) offsets[c] = bayerChannelOffsets(uint32_t{1} << ch.shift[c]);

    for (uint32_t y = 0; y < plane.height; ++y) {
        const TurnedRow row = turnedRow(rows, y, plane.width, plane.height);
        uint8_t* out = planeBytes + uint64_t{y} * w * 4;
        switch (dither) {
            case Dither::none:
                quantiseRow(row, w, ch, keepAlpha, out);
                break;
            case Dither::bayer:
                bayerRow(row, w, y, ch, offsets, keepAlpha, out);
                break;
            case Dither::floyd:  // made above
                break;
            case Dither::atkinson:
                std::memset(errorRows[2] - 3 * kSpare, 0, rowValues * sizeof(int32_t));
                atkinsonRow(row, w, ch, keepAlpha, errorRows, out);
                std::rotate(errorRows, errorRows + 1, errorRows + 3);
                break;
        }
    }
    if (inPlace) plane.bits = std::move(picture.pixels);
    return true;
}
