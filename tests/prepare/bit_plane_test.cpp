// The default decision: light when R + G + B exceeds 382, alpha ignored.
#include "prepare/bit_plane.h"

#include <gtest/gtest.h>

#include "prepare/test_pictures.h"

namespace {

TEST(BitPlane, ThresholdOnTheSumOfRedGreenAndBlue) {
    const Pixels pixels{3, 2, {127, 127, 127, 255, 128, 127, 127, 255, 128, 128, 127, 255,  //
                               255, 0, 0, 255, 255, 255, 255, 0, 0, 0, 0, 255}};
    for (bool invert : {false, true}) {
        PrepareOptions options;
        options.invert = invert;
        // Transparent white is still light; rows keep the picture's order.
        EXPECT_EQ(prepared(pixels, options), invert ? "3x2:110/101" : "3x2:001/010");
    }
}

}  // namespace
