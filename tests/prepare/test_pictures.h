// Pictures in memory for the preparing tests, and the bit plane as text.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "load/picture.h"
#include "prepare/bit_plane.h"

// R G B A pixels in print order, as plain data the tests can turn and compare.
struct Pixels {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;  // 4 * width * height

    const uint8_t* at(uint32_t x, uint32_t y) const { return &rgba[(uint64_t{y} * width + x) * 4]; }
};

inline Pixels grey(uint32_t width, uint32_t height, uint8_t level) {
    Pixels p{width, height, std::vector<uint8_t>(uint64_t{width} * height * 4, level)};
    for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
    return p;
}

// A picture of the kind photographs give: a smooth gradient across and down
// with some noise, every channel different, so the error of a ditherer
// takes both signs.
inline Pixels photoLike(uint32_t width, uint32_t height, uint32_t seed) {
    Pixels p{width, height, {}};
    uint32_t s = seed;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            s = s * 1664525u + 1013904223u;
            const int base = int(255 * (x + y) / (width + height));
            const int noise = int(s >> 26) - 32;
            auto clamp = [](int v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); };
            p.rgba.insert(p.rgba.end(), {clamp(base + noise), clamp(255 - base + noise / 2), clamp(base / 2 + noise), 255});
        }
    return p;
}

inline Picture toPicture(const Pixels& p) {
    Picture picture;
    picture.width = p.width;
    picture.height = p.height;
    EXPECT_TRUE(allocateBuffer(picture.pixels, p.rgba.size(), false));
    if (!p.rgba.empty()) std::copy(p.rgba.begin(), p.rgba.end(), picture.pixels.data);
    return picture;
}

// The plane as rows of '0' and '1' separated by '/'.
inline std::string planeText(const BitPlane& plane) {
    std::string s;
    if (plane.width == 0) return s;
    for (uint32_t y = 0; y < plane.height; ++y) {
        if (y > 0) s += '/';
        for (uint32_t x = 0; x < plane.width; ++x) s += char('0' + plane.bits.data[uint64_t{y} * plane.width + x]);
    }
    return s;
}

// Builds the plane of `pixels` with `options`; the dimensions go in front,
// as "WxH:" rows.
inline std::string prepared(const Pixels& pixels, const PrepareOptions& options) {
    Picture picture = toPicture(pixels);
    BitPlane plane;
    EXPECT_TRUE(buildBitPlane(picture, options, plane));
    return std::to_string(plane.width) + "x" + std::to_string(plane.height) + ":" + planeText(plane);
}

// The plane buildPlane makes (grey levels or colours as options say), one
// hexadecimal digit per pixel, "WxH:" in front.
inline std::string preparedValues(const Pixels& pixels, const PrepareOptions& options) {
    Picture picture = toPicture(pixels);
    BitPlane plane;
    EXPECT_TRUE(buildPlane(picture, options, plane));
    std::string s = std::to_string(plane.width) + "x" + std::to_string(plane.height) + ":";
    for (uint32_t y = 0; y < plane.height && plane.width > 0; ++y) {
        if (y > 0) s += '/';
        for (uint32_t x = 0; x < plane.width; ++x) s += "0123456789ABCDEF"[plane.bits.data[uint64_t{y} * plane.width + x] & 15];
    }
    return s;
}
