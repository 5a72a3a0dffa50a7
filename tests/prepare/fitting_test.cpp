/*
 * Checks the fitting of a picture onto a canvas by area average, comparing the result byte for
 * byte with a slow calculation made directly from the rule. Pictures come from generators with
 * fixed seeds, and the same placement goes to both calculations. A wrong placement would therefore
 * pass unnoticed there, so placements are also checked against fixed numbers, as are the wide
 * division and the source spans. The memory test relies on shared buffer counters and has to read
 * and reset them in a set order around the call.
 */
#include "prepare/fitting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/byte_buffer.h"
#include "prepare/fit_spans.h"

namespace {

// The generator is passed by reference and moves on with each call, so adding or reordering cases
// changes the pictures of all later ones in that test. Alpha is random too, which shows up any
// source alpha leaking into the result.
Picture randomPicture(uint32_t width, uint32_t height, std::mt19937& random) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    allocateBuffer(picture.pixels, picture.pixelCount() * 4, false);
    for (size_t i = 0; i < picture.pixels.size; ++i) picture.pixels.data[i] = static_cast<uint8_t>(random());
    return picture;
}

// Length shared by two half-open ranges; ranges that only touch share 0. The comparison comes
// before the subtraction because unsigned hi - lo would wrap for ranges that lie apart.
uint64_t overlap(uint64_t a0, uint64_t a1, uint64_t b0, uint64_t b1) {
    const uint64_t lo = a0 > b0 ? a0 : b0, hi = a1 < b1 ? a1 : b1;
    return hi > lo ? hi - lo : 0;
}

// Every canvas pixel from every source pixel, straight from the rule: in
// units of 1/sw, source column i covers [i sw, (i+1) sw) and scaled column
// j covers [j w, (j+1) w); likewise rows; the weights multiply.
std::vector<uint8_t> reference(const Picture& source, uint32_t W, uint32_t H, const FitPlacement& at,
                               uint8_t background) {
    const uint64_t w = source.width, h = source.height, sw = at.scaledWidth, sh = at.scaledHeight;
    std::vector<uint8_t> out;
    for (int64_t y = 0; y < H; ++y)
        for (int64_t x = 0; x < W; ++x) {
            // Signed, because the scaled picture may start left of or above the canvas, and a
            // canvas pixel may lie before its corner. The casts below are made only once negative
            // values are ruled out.
            const int64_t j = x - at.x0, r = y - at.y0;
            if (j < 0 || r < 0 || uint64_t(j) >= sw || uint64_t(r) >= sh) {
                out.insert(out.end(), {background, background, background, 255});
                continue;
            }
            uint64_t sum[3] = {};
            for (uint64_t k = 0; k < h; ++k)
                for (uint64_t i = 0; i < w; ++i) {
                    // With 3 source columns scaled to 7, scaled column 2 covers [6, 9): it shares
                    // 1 with source column 0, [0, 7), and 2 with column 1, [7, 14). The shares add
                    // up to w = 3.
                    const uint64_t weight = overlap(i * sw, (i + 1) * sw, uint64_t(j) * w, (uint64_t(j) + 1) * w) *
                                            overlap(k * sh, (k + 1) * sh, uint64_t(r) * h, (uint64_t(r) + 1) * h);
                    for (int c = 0; c < 3; ++c) sum[c] += weight * source.pixels.data[(k * w + i) * 4 + c];
                }
            // The weights of one scaled pixel add up to w x h, so adding half of that before
            // dividing rounds to nearest, halves up. Values 0 and 255 with weights 1 and 2 give
            // (510 + 1) / 3 = 170.
            for (int c = 0; c < 3; ++c) out.push_back(uint8_t((sum[c] + w * h / 2) / (w * h)));
            out.push_back(255);
        }
    return out;
}

// Copies the whole buffer, alpha included, so comparing two results also catches a buffer of the
// wrong length.
std::vector<uint8_t> pixelsOf(const Picture& picture) {
    return std::vector<uint8_t>(picture.pixels.data, picture.pixels.data + picture.pixels.size);
}

// A source of w x h pixels to be fitted onto a canvas of W x H; what names the case in failure
// messages.
struct FitCase {
    const char* what;
    uint32_t w, h, W, H;
};

// Shrinking, enlarging by whole and odd factors, a side of one pixel,
// proportions far from the canvas's, margins of odd width.
const FitCase kFitCases[] = {
    {"shrink", 37, 23, 10, 8},
    {"shrink a lot", 200, 90, 7, 5},
    {"enlarge by a whole factor", 3, 2, 9, 6},
    {"enlarge by an odd factor", 3, 2, 7, 5},
    {"enlarge one side, shrink the other", 4, 13, 11, 6},
    {"one column", 1, 9, 5, 5},
    {"one row", 9, 1, 4, 4},
    {"one pixel", 1, 1, 3, 5},
    {"wide onto tall", 17, 5, 6, 13},
    {"tall onto wide", 5, 17, 13, 6},
    {"odd margins", 10, 10, 7, 4},
    {"onto one column", 12, 7, 1, 6},
    {"onto one row", 12, 7, 6, 1},
    {"same size", 6, 4, 6, 4},
};

TEST(Fitting, EveryModeMatchesThePlainAreaAverage) {
    std::mt19937 random(3);
    for (const FitCase& c : kFitCases)
        for (FitMode mode : {FitMode::contain, FitMode::cover, FitMode::stretch}) {
            SCOPED_TRACE(std::string(c.what) + ", mode " + std::to_string(int(mode)));
            const Picture source = randomPicture(c.w, c.h, random);
            const FitPlacement at = fitPlacement(c.w, c.h, c.W, c.H, mode);
            // Two backgrounds over the same source and placement: a margin filled with a fixed
            // value instead of the one asked for fails in at least one round.
            for (uint8_t background : {uint8_t{255}, uint8_t{0}}) {
                Picture out;
                ASSERT_TRUE(fitPicture(source, c.W, c.H, at, background, out));
                ASSERT_EQ(out.width, c.W);
                ASSERT_EQ(out.height, c.H);
                EXPECT_TRUE(pixelsOf(out) == reference(source, c.W, c.H, at, background));
            }
        }
}

// A placement of any size and corner, not only the three modes': cut off
// on all four sides, or partly off the canvas to the right and below.
TEST(Fitting, AnyPlacementIsCutToTheCanvas) {
    std::mt19937 random(5);
    const Picture source = randomPicture(7, 5, random);
    // Scaled size, then corner, on a canvas of 9 x 6. The second leaves margins of 3 and 2 before
    // the picture; the third starts at column 9, just past the right edge, so the whole canvas is
    // background.
    const FitPlacement placements[] = {{13, 9, -2, -3}, {10, 8, 3, 2}, {7, 5, 9, 0}, {40, 30, -17, -11}};
    for (const FitPlacement& at : placements) {
        SCOPED_TRACE(std::to_string(at.scaledWidth) + " x " + std::to_string(at.scaledHeight) + " at " +
                     std::to_string(at.x0) + ", " + std::to_string(at.y0));
        Picture out;
        ASSERT_TRUE(fitPicture(source, 9, 6, at, 128, out));
        EXPECT_TRUE(pixelsOf(out) == reference(source, 9, 6, at, 128));
    }
}

TEST(Fitting, WholeFactorEnlargementRepeatsPixels) {
    std::mt19937 random(9);
    const Picture source = randomPicture(5, 3, random);
    Picture out;
    // 20 / 5 = 4 and 9 / 3 = 3, so each scaled pixel lies wholly inside one source pixel and its
    // average must be that pixel's exact value.
    ASSERT_TRUE(fitPicture(source, 20, 9, fitPlacement(5, 3, 20, 9, FitMode::stretch), 0, out));
    for (uint32_t y = 0; y < 9; ++y)
        for (uint32_t x = 0; x < 20; ++x)
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(out.pixels.data[(y * 20 + x) * 4 + c], source.pixels.data[((y / 3) * 5 + x / 4) * 4 + c])
                    << x << ", " << y;
}

TEST(Fitting, NoPixelsGiveAnAllBackgroundCanvas) {
    // The pixel buffer is never allocated, so fitPicture has to fill the canvas without reading
    // the source.
    Picture empty;
    empty.width = 0;
    empty.height = 5;
    Picture out;
    ASSERT_TRUE(fitPicture(empty, 4, 3, fitPlacement(0, 5, 4, 3, FitMode::cover), 255, out));
    EXPECT_TRUE(pixelsOf(out) == std::vector<uint8_t>(4 * 3 * 4, 255));
    EXPECT_EQ(fitWorkBytes(0, 5, 4, 3, fitPlacement(0, 5, 4, 3, FitMode::cover)), 0u);
}

struct PlacementCase {
    uint32_t w, h, W, H;
    FitMode mode;
    FitPlacement expected;
};

// The corner is half the space left over, rounded toward minus infinity. 3 x 7 covering 5 x 1
// becomes 5 x 12, and (1 - 12) / 2 = -5.5 gives -6, where plain integer division would give -5.
TEST(Fitting, PlacementFollowsTheRoundingRules) {
    const FitMode contain = FitMode::contain, cover = FitMode::cover, stretch = FitMode::stretch;
    const PlacementCase cases[] = {
        // Extreme proportions: a contained side never drops below 1.
        {1, 65535, 296, 128, contain, {1, 128, 147, 0}},
        {1, 65535, 296, 128, cover, {296, 19398360, 0, -9699116}},
        {1, 65535, 296, 128, stretch, {296, 128, 0, 0}},
        {65535, 1, 296, 128, contain, {296, 1, 0, 63}},
        {65535, 1, 296, 128, cover, {8388480, 128, -4194092, 0}},
        // 640 x 128 / 480 = 170.67 rounds to 171; 480 x 296 / 640 = 222.5 rounds down.
        {640, 480, 296, 128, contain, {171, 128, 62, 0}},
        {640, 480, 296, 128, cover, {296, 222, 0, -47}},
        // A canvas one pixel wide or high; floor((1 - 20) / 2) is -10.
        {100, 50, 1, 10, contain, {1, 1, 0, 4}},
        {100, 50, 1, 10, cover, {20, 10, -10, 0}},
        {3, 7, 5, 1, contain, {1, 1, 2, 0}},
        {3, 7, 5, 1, cover, {5, 12, 0, -6}},
        // Equal proportions fill the canvas either way; 6.5 rounds down.
        {100, 50, 200, 100, contain, {200, 100, 0, 0}},
        {100, 50, 200, 100, cover, {200, 100, 0, 0}},
        {3, 2, 4, 4, contain, {4, 3, 0, 0}},
        {3, 2, 4, 4, cover, {6, 4, -1, 0}},
        // Beyond 32 bits: only what lands on the canvas is ever computed.
        {4294967295u, 1, 1, 65535, cover, {281470681677825u, 65535, -140735340838912, 0}},
        // No pixels: nothing scaled, the corner in the middle.
        {0, 5, 10, 7, contain, {0, 0, 5, 3}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) + " on " + std::to_string(c.W) + " x " +
                     std::to_string(c.H) + ", mode " + std::to_string(int(c.mode)));
        const FitPlacement at = fitPlacement(c.w, c.h, c.W, c.H, c.mode);
        EXPECT_EQ(at.scaledWidth, c.expected.scaledWidth);
        EXPECT_EQ(at.scaledHeight, c.expected.scaledHeight);
        EXPECT_EQ(at.x0, c.expected.x0);
        EXPECT_EQ(at.y0, c.expected.y0);
    }
}

TEST(FitSpans, ProductsBeyondSixtyFourBitsDivideExactly) {
    struct Division {
        uint64_t a, b, d, quotient, remainder;
    };
    // The second product is about 2^103 and the third is also far beyond 64 bits, yet each
    // quotient fits in 64. The last case is small enough to check by hand: 3000000 = 7 x 428571 +
    // 3.
    const Division cases[] = {
        {UINT64_MAX, UINT64_MAX, UINT64_MAX, UINT64_MAX, 0},
        {9223372036854775813u, 1099511627776u, 1125899906842627u, 9007199254740968u, 5497558138952u},
        {123456789012345u, 98765432109876u, 4294967311u, 2838965289089262036u, 1827114024u},
        {1000, 3000, 7, 428571, 3},
    };
    for (const Division& c : cases) {
        uint64_t q = 0, r = 0;
        divideProduct(c.a, c.b, c.d, q, r);
        EXPECT_EQ(q, c.quotient) << c.a << " * " << c.b << " / " << c.d;
        EXPECT_EQ(r, c.remainder) << c.a << " * " << c.b << " % " << c.d;
    }
}

// A side of 2^32 - 1 pixels scaled to 2^48 + 12345 (a cover of extreme
// proportions): the three scaled pixels around the start of source pixel
// 2^31, where k·w is far beyond 64 bits.
TEST(FitSpans, StartRightFarAlongAHugeScaledSide) {
    FitSpan spans[3];
    fillFitSpans(4294967295u, (uint64_t{1} << 48) + 12345, 140737488394267u, 3, spans);
    // The middle scaled pixel straddles two source pixels, and its weights 2147522588 + 2147444707
    // add up to the source side, 4294967295. Its neighbours lie within a single source pixel,
    // which takes the full weight and leaves lastWeight at 0.
    const FitSpan expected[] = {
        {2147483647, 1, 4294967295, 0}, {2147483647, 2, 2147522588, 2147444707}, {2147483648, 1, 4294967295, 0}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(spans[k].first, expected[k].first) << k;
        EXPECT_EQ(spans[k].count, expected[k].count) << k;
        EXPECT_EQ(spans[k].firstWeight, expected[k].firstWeight) << k;
        EXPECT_EQ(spans[k].lastWeight, expected[k].lastWeight) << k;
    }
}

// What fitPicture holds besides the source and the canvas is what
// fitWorkBytes promised, and not much less.
TEST(Fitting, WorkingMemoryIsWhatWasPromised) {
    std::mt19937 random(13);
    const FitCase cases[] = {{"shrink", 300, 200, 64, 48}, {"enlarge", 20, 30, 200, 100}, {"narrow", 1, 500, 40, 30}};
    for (const FitCase& c : cases)
        for (FitMode mode : {FitMode::contain, FitMode::cover, FitMode::stretch}) {
            SCOPED_TRACE(std::string(c.what) + ", mode " + std::to_string(int(mode)));
            const Picture source = randomPicture(c.w, c.h, random);
            const FitPlacement at = fitPlacement(c.w, c.h, c.W, c.H, mode);
            // Read after the source is made, so that its buffer is part of the baseline and drops
            // out of the difference below.
            const uint64_t before = bufferBytesHeld();
            resetBufferPeak();
            Picture out;
            ASSERT_TRUE(fitPicture(source, c.W, c.H, at, 255, out));
            // The canvas is taken off by its footprint, the amount the counters charge for a
            // buffer, rather than by its bare byte count.
            const uint64_t held = bufferPeakBytes() - before - bufferFootprint(uint64_t{c.W} * c.H * 4);
            const uint64_t promised = fitWorkBytes(c.w, c.h, c.W, c.H, at);
            // Together the two checks accept only equality, so any change to the working buffers
            // of fitPicture must be matched in fitWorkBytes.
            EXPECT_LE(held, promised);
            EXPECT_GE(held, promised);
        }
}

}  // namespace
