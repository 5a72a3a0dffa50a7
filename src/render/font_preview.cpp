/*
 * Sets glyph bitmaps along a moving pen and merges them into one plane. layoutOf does the geometry
 * in signed whole pixels, and both the size query and the composer use it, so the size told
 * beforehand is the size of the plane made. The composer then moves everything by the box's left
 * and top, which brings negative positions inside the plane. Bitmaps and options.font's glyph
 * metrics are matched by index, so the two lists need the same order.
 */
#include "render/font_preview.h"

#include <algorithm>

namespace {

// The glyphs' places relative to the first pen position, and the box
// around all of them and every line's advance.
struct Layout {
    std::vector<int64_t> x, y;  // each glyph bitmap's top-left corner
    // The box starts as the point 0, 0 and only grows, so it keeps the first pen position even
    // when every glyph lies to the right of it.
    int64_t left = 0, top = 0, right = 0, bottom = 0;
};

Layout layoutOf(const std::vector<BitPlane>& glyphs, const FontMetrics& font) {
    Layout l;
    // The metrics are in 64ths of a pixel; a height of 1184 gives 18 whole pixels, the half being
    // dropped.
    const int64_t lineHeight = font.height / 64;
    const int64_t ascender = font.ascender / 64;
    int64_t pen = 0;
    for (size_t k = 0; k < glyphs.size(); ++k) {
        const size_t line = k / kPreviewGlyphsPerLine;
        if (k % kPreviewGlyphsPerLine == 0) pen = 0;
        const GlyphMetrics& g = font.glyphs[k];
        const int64_t baseline = ascender + static_cast<int64_t>(line) * lineHeight;
        const int64_t x = pen + g.left;
        const int64_t y = baseline - g.top;
        l.x.push_back(x);
        l.y.push_back(y);
        pen += g.advanceX / 64;
        // The pen counts as well as the bitmap, so a space at the end of a line still widens the
        // box.
        l.right = std::max({l.right, pen, x + int64_t{g.width}});
        l.left = std::min(l.left, x);
        l.top = std::min(l.top, y);
        l.bottom = std::max({l.bottom, static_cast<int64_t>(line + 1) * lineHeight, y + int64_t{g.height}});
    }
    return l;
}

}  // namespace

PlaneSize fontPreviewSize(const std::vector<BitPlane>& glyphs, const RenderOptions& options) {
    const Layout l = layoutOf(glyphs, *options.font);
    PlaneSize size;
    const int64_t width = l.right - l.left, height = l.bottom - l.top;
    // Held at the largest value, since a plain cast would wrap a huge width to a small one.
    size.width = width > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(width);
    size.height = height > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(height);
    return size;
}

bool composeFontPreview(const std::vector<BitPlane>& glyphs, const RenderOptions& options, BitPlane& out) {
    const Layout l = layoutOf(glyphs, *options.font);
    const PlaneSize size = fontPreviewSize(glyphs, options);
    out = BitPlane();
    out.width = size.width;
    out.height = size.height;
    out.values = options.levels != 0 ? PlaneValues::levels : PlaneValues::bits;
    out.levels = options.levels != 0 ? options.levels : 2;
    const uint8_t top = static_cast<uint8_t>(out.levels - 1);
    // No ink is 0, or the top value when inverted; ink is what lies further from it.
    const uint8_t blank = options.invert ? top : 0;
    const uint64_t bytes = uint64_t{size.width} * size.height;
    // A plane without pixels needs no buffer, so it counts as success.
    if (!allocateBuffer(out.bits, bytes, false)) return bytes == 0;
    std::fill(out.bits.data, out.bits.data + bytes, blank);
    for (size_t k = 0; k < glyphs.size(); ++k) {
        const BitPlane& g = glyphs[k];
        // Not negative, because l.left is the least of all x. The box comes from the metrics but
        // the copy below uses the bitmap's own size, so the two must agree or the copy leaves the
        // plane.
        const uint64_t x0 = static_cast<uint64_t>(l.x[k] - l.left);
        const uint64_t y0 = static_cast<uint64_t>(l.y[k] - l.top);
        for (uint32_t y = 0; y < g.height; ++y) {
            const uint8_t* from = g.bits.data + uint64_t{y} * g.width;
            uint8_t* to = out.bits.data + (y0 + y) * size.width + x0;
            // Where values 9 and 4 meet, the inverted plane keeps 4 and the normal one 9; blank
            // pixels of a later glyph so leave earlier ink alone.
            if (options.invert)
                for (uint32_t x = 0; x < g.width; ++x) to[x] = std::min(to[x], from[x]);
            else
                for (uint32_t x = 0; x < g.width; ++x) to[x] = std::max(to[x], from[x]);
        }
    }
    return true;
}
