// The default decision: light when R + G + B exceeds the threshold.
#include "prepare/bit_plane.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A picture in memory, pixels in print order, each R G B A.
Picture makePicture(uint32_t width, uint32_t height, const std::vector<std::vector<uint8_t>>& rgba) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    EXPECT_EQ(rgba.size(), picture.pixelCount());
    allocateBuffer(picture.pixels, picture.pixelCount() * 4, true);
    for (size_t i = 0; i < rgba.size(); ++i)
        for (int k = 0; k < 4; ++k) picture.pixels.data[i * 4 + k] = rgba[i][k];
    return picture;
}

std::string planeBits(const BitPlane& plane) {
    std::string s;
    for (size_t i = 0; i < plane.bits.size; ++i) s += char('0' + plane.bits.data[i]);
    return s;
}

TEST(BitPlane, ThresholdOnTheSumOfRedGreenAndBlue) {
    const std::vector<std::vector<uint8_t>> pixels = {{127, 127, 127, 255}, {128, 127, 127, 255},
                                                      {128, 128, 127, 255}, {255, 0, 0, 255},
                                                      {255, 255, 255, 0},   {0, 0, 0, 255}};
    for (bool invert : {false, true}) {
        Picture picture = makePicture(3, 2, pixels);
        PrepareOptions options;
        options.invert = invert;
        BitPlane plane;
        ASSERT_TRUE(buildBitPlane(picture, options, plane));
        EXPECT_EQ(plane.width, 3u);
        EXPECT_EQ(plane.height, 2u);
        // Transparent white is still light; rows keep the picture's order.
        EXPECT_EQ(planeBits(plane), invert ? "110101" : "001010");
        EXPECT_EQ(picture.pixels.data, nullptr);  // given back once the plane exists
    }
}

}  // namespace
