// Packing the plane into bytes in the four layouts.
#include "render/byte_layout.h"

#include <gtest/gtest.h>

#include <vector>

#include "render/plane_fixtures.h"

namespace {

// Sizes the buffer with packedByteCount, the count callers rely on, so a wrong count shows up
// either as a touched guard or as a vector of another length. With a count of 0 the vector still
// holds the guard, so packBytes gets a real pointer.
std::vector<uint8_t> pack(const BitPlane& plane, ByteLayout layout, BitSense sense) {
    const uint64_t count = packedByteCount(plane.width, plane.height, layout);
    // One guard byte behind the packed ones must stay untouched.
    std::vector<uint8_t> out(count + 1, 0xA5);
    packBytes(plane, layout, sense, out.data());
    EXPECT_EQ(out.back(), 0xA5) << "written past the end";
    out.pop_back();
    return out;
}

TEST(ByteLayout, WorkedExample) {
    struct Case { ByteLayout layout; std::vector<uint8_t> bytes; };
    const Case cases[] = {
        {ByteLayout::rows, {0x80, 0x40, 0xCC, 0xC0, 0xAA, 0x80}},
        {ByteLayout::rowsLsb, {0x01, 0x02, 0x33, 0x03, 0x55, 0x01}},
        {ByteLayout::pages, {0x07, 0x02, 0x04, 0x00, 0x06, 0x02, 0x04, 0x00, 0x06, 0x03}},
        {ByteLayout::pagesMsb, {0xE0, 0x40, 0x20, 0x00, 0x60, 0x40, 0x20, 0x00, 0x60, 0xC0}},
    };
    // The art's rows are 1000000001, 1100110011 and 1010101010. In rows, ten pixels take two bytes
    // and leave six padding bits: 0x80, 0x40. In pages, column 0 is set in all three rows, giving
    // bits 0 to 2, 0x07, or 0xE0 with the top pixel in bit 7.
    const std::vector<uint8_t> pixels = pixelsFromArt(exampleArt());
    const BitPlane plane = planeFromPixels(10, 3, pixels);
    for (const Case& c : cases) {
        EXPECT_EQ(pack(plane, c.layout, BitSense::light), c.bytes) << layoutName(c.layout);
        // The pixel-by-pixel packer has to match the same hand-made bytes, because the tests below
        // use it as their only source of expected values.
        EXPECT_EQ(referencePack(pixels, 10, 3, c.layout, false), c.bytes) << layoutName(c.layout);
    }
    // Dark bytes flip the pixels, never the padding.
    EXPECT_EQ(pack(plane, ByteLayout::rows, BitSense::dark), (std::vector<uint8_t>{0x7F, 0x80, 0x33, 0x00, 0x55, 0x40}));
    EXPECT_EQ(pack(plane, ByteLayout::pages, BitSense::dark),
              (std::vector<uint8_t>{0x00, 0x05, 0x03, 0x07, 0x01, 0x05, 0x03, 0x07, 0x01, 0x04}));
}

TEST(ByteLayout, EverySizeAroundByteAndPageEdgesMatchesThePixelByPixelPacker) {
    // A fixed seed repeats the generator's sequence in each run, so a failing size can be
    // reproduced.
    std::mt19937 random(20261214);
    for (uint32_t w : kEdgeSizes)
        for (uint32_t h : kEdgeSizes) {
            const std::vector<uint8_t> pixels = randomPixels(w, h, random);
            const BitPlane plane = planeFromPixels(w, h, pixels);
            for (ByteLayout layout : kAllLayouts)
                for (bool dark : {false, true})
                    EXPECT_EQ(pack(plane, layout, dark ? BitSense::dark : BitSense::light),
                              referencePack(pixels, w, h, layout, dark))
                        << w << " x " << h << " " << layoutName(layout) << (dark ? " dark" : " light");
        }
}

TEST(ByteLayout, WideAndTallPlanes) {
    // Several whole groups of eight columns and pages next to short ones.
    std::mt19937 random(7);
    // The first pair names its type because the list's element type is deduced from it. 67 is
    // eight groups of eight plus 3, 129 is sixteen plus 1, and 64 leaves no remainder either way.
    for (auto size : {std::pair<uint32_t, uint32_t>{67, 3}, {3, 67}, {64, 64}, {129, 23}}) {
        const std::vector<uint8_t> pixels = randomPixels(size.first, size.second, random);
        const BitPlane plane = planeFromPixels(size.first, size.second, pixels);
        for (ByteLayout layout : kAllLayouts)
            EXPECT_EQ(pack(plane, layout, BitSense::dark), referencePack(pixels, size.first, size.second, layout, true))
                << size.first << " x " << size.second << " " << layoutName(layout);
    }
}

TEST(ByteLayout, ByteCounts) {
    EXPECT_EQ(packedByteCount(10, 3, ByteLayout::rows), 6u);
    EXPECT_EQ(packedByteCount(10, 3, ByteLayout::rowsLsb), 6u);
    EXPECT_EQ(packedByteCount(10, 3, ByteLayout::pages), 10u);
    EXPECT_EQ(packedByteCount(10, 9, ByteLayout::pagesMsb), 20u);
    EXPECT_EQ(packedByteCount(0, 5, ByteLayout::rows), 0u);
    EXPECT_EQ(packedByteCount(5, 0, ByteLayout::pages), 0u);
    // Rounding up as (w + 7) / 8 in 32 bits would wrap to 0 here. The right quotient is 2^29, and
    // its product with the other side needs 64 bits.
    EXPECT_EQ(packedByteCount(UINT32_MAX, UINT32_MAX, ByteLayout::rows), uint64_t{UINT32_MAX / 8 + 1} * UINT32_MAX);
    EXPECT_EQ(packedByteCount(UINT32_MAX, UINT32_MAX, ByteLayout::pages), uint64_t{UINT32_MAX / 8 + 1} * UINT32_MAX);
}

}  // namespace
