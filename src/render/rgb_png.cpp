/*
 * Makes a truecolour PNG of a colour plane by giving the encoder a callback that yields one
 * enlarged row at a time. encodeRgbPng works out a table of shown values first, so fillRow only
 * looks each channel up. rgbPngSize and encodeRgbPng derive width, height and alpha alike, and
 * must be changed together.
 */
#include "render/rgb_png.h"

#include "render/png_preview.h"

namespace {

bool withAlpha(const RenderOptions& options) { return options.rgb == RgbFormat::argb8888 || options.mask; }

// What each value of a channel of k bits shows as.
struct Shown {
    uint8_t of[3][256];
};

// The largest value of each depth comes out as 255: 31 of 5 bits gives 248 + 7, 7 of 3 bits gives
// 224 + 28 + 3.
uint8_t shownValue(uint32_t q, uint32_t bits) {
    switch (bits) {
        case 5: return uint8_t(q * 8 + q / 4);
        case 6: return uint8_t(q * 4 + q / 16);
        case 3: return uint8_t(q * 32 + q * 4 + q / 2);
        case 2: return uint8_t(q * 85);
        default: return uint8_t(q);
    }
}

struct Rows {
    const BitPlane* plane;
    const RenderOptions* options;
    Shown shown;
};

void fillRow(const void* context, uint64_t y, uint8_t* out) {
    const Rows& rows = *static_cast<const Rows*>(context);
    const BitPlane& plane = *rows.plane;
    const uint32_t scale = rows.options->scale;
    const bool alpha = withAlpha(*rows.options);
    const bool mask = rows.options->mask;
    // With scale 3, output rows 3 to 5 all read plane row 1; scale must not be 0.
    const uint8_t* p = plane.bits.data + (y / scale) * uint64_t{plane.width} * 4;
    for (uint64_t x = 0; x < plane.width; ++x, p += 4) {
        uint8_t pixel[4] = {rows.shown.of[0][p[0]], rows.shown.of[1][p[1]], rows.shown.of[2][p[2]], p[3]};
        if (mask) pixel[3] = p[3] >= 128 ? 255 : 0;
        for (uint32_t k = 0; k < scale; ++k) {
            for (int c = 0; c < 3; ++c) *out++ = pixel[c];
            if (alpha) *out++ = pixel[3];
        }
    }
}

}  // namespace

uint64_t rgbPngSize(const PlaneSize& plane, const RenderOptions& options) {
    return truecolourPngSize(uint64_t{plane.width} * options.scale, uint64_t{plane.height} * options.scale,
                             withAlpha(options));
}

bool encodeRgbPng(const BitPlane& plane, const RenderOptions& options, ResultText& text) {
    // The encoder reaches this local through png.context, so fillRow may run only before this
    // function returns.
    Rows rows{&plane, &options, {}};
    const ChannelDepths depths = channelDepthsOf(options.rgb);
    for (int c = 0; c < 3; ++c)
        for (uint32_t q = 0; q < 256; ++q) rows.shown.of[c][q] = shownValue(q, depths.bits[c]);
    TruecolourPng png;
    png.width = uint64_t{plane.width} * options.scale;
    png.height = uint64_t{plane.height} * options.scale;
    png.alpha = withAlpha(options);
    png.context = &rows;
    png.fill = fillRow;
    return encodeTruecolourPng(png, text);
}
