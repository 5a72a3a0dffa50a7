// Fitting the display happens before turning, on a canvas in the picture's
// own orientation; it must give exactly what fitting the turned picture to
// the display would, for every turning and fit, odd margins included.
#include "prepare/display_fit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "prepare/turning.h"

namespace {

// Fills all four channels from a fixed seed, so a given size yields the same picture in every run
// and a failure can be repeated.
Picture pictureOf(uint32_t w, uint32_t h) {
    Picture p;
    p.width = w;
    p.height = h;
    EXPECT_TRUE(allocateBuffer(p.pixels, uint64_t{w} * h * 4, false));
    uint32_t seed = 12345;
    for (uint64_t i = 0; i < uint64_t{w} * h * 4; ++i) {
        seed = seed * 1103515245u + 12345u;
        // Bits 16 to 23 are taken because the low bits of such a generator repeat after very short
        // periods.
        p.pixels.data[i] = static_cast<uint8_t>(seed >> 16);
    }
    return p;
}

// The picture as printed after the mirror and the rotation.
Picture turned(const Picture& p, const PrepareOptions& o) {
    // Walks the output pixels and looks up the source pixel of each, so every output pixel is
    // written exactly once.
    const Turning t = turningFor(p.width, p.height, o.flip, o.rotate);
    Picture out;
    out.width = t.width;
    out.height = t.height;
    EXPECT_TRUE(allocateBuffer(out.pixels, uint64_t{t.width} * t.height * 4, false));
    for (uint32_t y = 0; y < t.height; ++y)
        for (uint32_t x = 0; x < t.width; ++x) {
            uint32_t px, py;
            // When transposed, an output row runs down a source column: y picks the column and x
            // the row. With a source 13 wide and reverseAcross set, output row 0 reads source
            // column 12.
            if (t.transpose) {
                px = t.reverseAcross ? p.width - 1 - y : y;
                py = t.reverseAlong ? p.height - 1 - x : x;
            } else {
                px = t.reverseAlong ? p.width - 1 - x : x;
                py = t.reverseAcross ? p.height - 1 - y : y;
            }
            std::memcpy(out.pixels.data + (uint64_t{y} * t.width + x) * 4,
                        p.pixels.data + (uint64_t{py} * p.width + px) * 4, 4);
        }
    return out;
}

TEST(DisplayFit, EqualsFittingTheTurnedPicture) {
    struct Size {
        uint32_t w, h, W, H;
    };
    // Odd margins on either side, shrinking and enlarging, one side of 1.
    const Size sizes[] = {{13, 7, 6, 5}, {7, 13, 9, 4}, {5, 3, 17, 8}, {1, 9, 4, 3}, {10, 10, 3, 7}};
    const Flip flips[] = {Flip::none, Flip::horizontal, Flip::vertical};
    const FitMode modes[] = {FitMode::contain, FitMode::cover, FitMode::stretch};
    for (const Size& s : sizes)
        for (Flip flip : flips)
            for (uint32_t rotate : {0u, 90u, 180u, 270u})
                for (FitMode mode : modes) {
                    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + " to " + std::to_string(s.W) + "x" +
                                 std::to_string(s.H) + ", flip " + std::to_string(int(flip)) + ", rotate " +
                                 std::to_string(rotate) + ", mode " + std::to_string(int(mode)));
                    PrepareOptions o;
                    o.flip = flip;
                    o.rotate = rotate;
                    const Picture source = pictureOf(s.w, s.h);
                    // The expected side turns first and then fits straight to the display size, so
                    // it depends on fitPicture and turned but not on displayFitFor.
                    const Picture turnedSource = turned(source, o);
                    Picture expected;
                    ASSERT_TRUE(fitPicture(turnedSource, s.W, s.H,
                                           fitPlacement(turnedSource.width, turnedSource.height, s.W, s.H, mode), 255,
                                           expected));
                    // Takes the unturned source size but the display size as seen after turning.
                    // For a quarter turn onto 6 x 5 the canvas therefore has to be 5 x 6, and its
                    // placement must put an odd margin's extra pixel on the side that turning
                    // brings to the right place.
                    const DisplayFit fit = displayFitFor(s.w, s.h, s.W, s.H, mode, o);
                    Picture canvas;
                    ASSERT_TRUE(fitPicture(source, fit.canvasWidth, fit.canvasHeight, fit.at, 255, canvas));
                    const Picture actual = turned(canvas, o);
                    // Both sizes are asserted before the comparison, which reads W x H x 4 bytes
                    // from each buffer and would run past a smaller one.
                    ASSERT_EQ(actual.width, s.W);
                    ASSERT_EQ(actual.height, s.H);
                    EXPECT_EQ(std::memcmp(actual.pixels.data, expected.pixels.data, uint64_t{s.W} * s.H * 4), 0);
                }
}

TEST(DisplayFit, ReducesOnlyWhileEveryScaledPixelKeepsASourcePixel) {
    FitPlacement at;
    at.scaledWidth = 296;
    at.scaledHeight = 197;
    EXPECT_EQ(reductionFor(6000, 4000, at), 8u);
    EXPECT_EQ(reductionFor(2368, 1576, at), 8u);   // exactly 8 x 296 by 8 x 197
    // The narrower side decides: 8 x 296 = 2368 is one more than 2367, so the factor falls to 4,
    // although the height would still allow 8.
    EXPECT_EQ(reductionFor(2367, 4000, at), 4u);
    EXPECT_EQ(reductionFor(600, 4000, at), 2u);
    // Factor 2 needs 2 x 296 = 592 source columns, one more than there are.
    EXPECT_EQ(reductionFor(591, 4000, at), 1u);
    // Zero scaled columns would satisfy the limit for any factor, so this case needs its own
    // answer of 1.
    at.scaledWidth = 0;  // a picture without pixels
    EXPECT_EQ(reductionFor(6000, 4000, at), 1u);
}

}  // namespace
