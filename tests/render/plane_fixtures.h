// Bit planes for the renderer tests, and a byte packer written pixel by pixel
// from the layout rules, to check the program's packing against.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "prepare/bit_plane.h"
#include "render/render_options.h"
#include "render/renderers.h"

// Options naming the picture `name`, read from the file `source`.
inline RenderOptions named(const char* name, const char* source, ByteLayout layout = ByteLayout::rows,
                           bool invert = false) {
    RenderOptions options;
    options.name = name;
    options.sourceName = source;
    options.layout = layout;
    options.invert = invert;
    return options;
}

// The text of `plane` in `format`: as long as the format's size() said, and
// ending in a 0 byte beyond its length.
inline std::string render(OutputFormat format, const BitPlane& plane, const RenderOptions& options) {
    ResultText text;
    EXPECT_TRUE(renderText(rendererFor(format), plane, options, text));
    EXPECT_EQ(text.c_str()[text.length], '\0');
    if (rendererFor(format).encode == nullptr) {
        EXPECT_EQ(rendererFor(format).size(plane, options), text.length);
    }
    return std::string(text.c_str(), text.length);
}

// A plane from '#' (1) and '.' (0) characters, row after row, or from 0/1 values.
inline BitPlane planeFromPixels(uint32_t width, uint32_t height, const std::vector<uint8_t>& pixels) {
    BitPlane plane;
    plane.width = width;
    plane.height = height;
    allocateBuffer(plane.bits, pixels.size(), false);
    for (size_t i = 0; i < pixels.size(); ++i) plane.bits.data[i] = pixels[i];
    return plane;
}

// A colour display's plane of quantised pixels (q_R q_G q_B A each).
inline BitPlane rgbPlane(uint32_t width, uint32_t height, const std::vector<uint8_t>& pixels) {
    BitPlane plane;
    plane.width = width;
    plane.height = height;
    plane.values = PlaneValues::rgb;
    EXPECT_TRUE(allocateBuffer(plane.bits, pixels.size(), false));
    if (!pixels.empty()) std::copy(pixels.begin(), pixels.end(), plane.bits.data);
    return plane;
}

inline std::vector<uint8_t> pixelsFromArt(const std::vector<std::string>& art) {
    std::vector<uint8_t> pixels;
    for (const std::string& row : art)
        for (char c : row) pixels.push_back(c == '#' ? 1 : 0);
    return pixels;
}

// The worked example of the byte layouts, 10 x 3.
inline const std::vector<std::string>& exampleArt() {
    static const std::vector<std::string> art = {"#........#", "##..##..##", "#.#.#.#.#."};
    return art;
}

inline std::vector<uint8_t> randomPixels(uint32_t width, uint32_t height, std::mt19937& random) {
    std::vector<uint8_t> pixels(size_t{width} * height);
    for (uint8_t& p : pixels) p = static_cast<uint8_t>(random() & 1);
    return pixels;
}

// Rows: ceil(w/8) bytes a row, pixel x of the row in bit 7 - x % 8 (rows) or
// x % 8 (rows-lsb). Pages: 8 rows a page, one byte per column, row y of the
// page in bit y % 8 (pages) or 7 - y % 8 (pages-msb). Pixels outside the
// picture are 0; `dark` flips the pixels that are inside.
inline std::vector<uint8_t> referencePack(const std::vector<uint8_t>& pixels, uint32_t w, uint32_t h,
                                          ByteLayout layout, bool dark) {
    auto pixel = [&](uint32_t x, uint32_t y) -> int {
        if (x >= w || y >= h) return 0;
        const int p = pixels[size_t{y} * w + x];
        return dark ? 1 - p : p;
    };
    std::vector<uint8_t> out;
    if (layout == ByteLayout::rows || layout == ByteLayout::rowsLsb) {
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t b = 0; b < (w + 7) / 8; ++b) {
                int byte = 0;
                for (int k = 0; k < 8; ++k)
                    if (pixel(8 * b + k, y)) byte |= layout == ByteLayout::rows ? 0x80 >> k : 1 << k;
                out.push_back(static_cast<uint8_t>(byte));
            }
    } else {
        for (uint32_t page = 0; page < (h + 7) / 8; ++page)
            for (uint32_t x = 0; x < w; ++x) {
                int byte = 0;
                for (int k = 0; k < 8; ++k)
                    if (pixel(x, 8 * page + k)) byte |= layout == ByteLayout::pages ? 1 << k : 0x80 >> k;
                out.push_back(static_cast<uint8_t>(byte));
            }
    }
    return out;
}

constexpr ByteLayout kAllLayouts[] = {ByteLayout::rows, ByteLayout::rowsLsb, ByteLayout::pages, ByteLayout::pagesMsb};

// The side lengths around byte and page edges.
constexpr uint32_t kEdgeSizes[] = {1, 7, 8, 9, 15, 16, 17};
