// The ditherers and the threshold against the definitions: a tiny case
// worked by hand, and many pictures against a plain implementation written
// from the definitions (full-size error arrays, 64-bit integers).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "prepare/test_pictures.h"
#include "prepare/reference_plane.h"

namespace {

PrepareOptions with(Dither dither) {
    PrepareOptions o;
    o.dither = dither;
    return o;
}

// Grey 100 everywhere (v = 300000), threshold 382000.
// Floyd-Steinberg: (0,0) dark, err 300000 gives 131250 right, 93750 below,
// 18750 below right. (1,0): u = 431250, light, err -333750 gives -146015
// right, -62578 below left, -104296 below, -20861 below right. (2,0):
// u = 153985, dark; its 7/16 share is dropped at the row's end (carried
// into (0,1) it would make that pixel light: 331172 + 67368 > 382000).
// (0,1): u = 331172, dark, err gives 144887 right. (1,1): u = 300000 -
// 56674 + 144887 = 388213, light, -164844 right. (2,1): u = 162415, dark.
// Atkinson: shares of 37500, 42187 and 47460 from row 0 (all dark, u up to
// 379687) make (0,1) = 379687 dark, (1,1) = 300000 + 127147 + 47460 light,
// (2,1) = 300000 + 89647 + 47460 - 36299 light.
TEST(Dither, TinyCaseWorkedByHand) {
    const Pixels pixels = grey(3, 2, 100);
    EXPECT_EQ(prepared(pixels, with(Dither::floyd)), "3x2:010/010");
    EXPECT_EQ(prepared(pixels, with(Dither::atkinson)), "3x2:000/011");
    EXPECT_EQ(reference::plane(pixels, with(Dither::floyd)), "3x2:010/010");
    EXPECT_EQ(reference::plane(pixels, with(Dither::atkinson)), "3x2:000/011");
}

// In each picture one pixel ends up exactly one above the threshold (or on
// it) only when the named share is truncated toward zero and the last
// Floyd-Steinberg share is what remains of the error: rounding down, or
// taking err / 16 for the last share, flips that pixel. White pixels make
// no error; (255, 255, 254) makes a small negative one.
TEST(Dither, SharesAreTruncatedTowardZero) {
    struct Case {
        const char* share;
        Dither dither;
        uint32_t width, height, threshold;
        std::vector<uint8_t> rgb;
        const char* expected;
    };
    const Case cases[] = {
        {"7/16 right", Dither::floyd, 2, 1, 264, {255, 255, 254, 0, 150, 0}, "2x1:11"},
        {"5/16 below", Dither::floyd, 1, 2, 100, {255, 255, 254, 16, 5, 225}, "1x2:1/1"},
        {"3/16 below left", Dither::floyd, 2, 2, 67, {255, 255, 255, 255, 255, 254, 13, 0, 162, 255, 255, 255}, "2x2:11/11"},
        {"rest below right", Dither::floyd, 2, 2, 84, {255, 255, 254, 255, 255, 255, 255, 255, 255, 8, 0, 225}, "2x2:11/10"},
        {"1/8 right", Dither::atkinson, 2, 1, 86, {255, 255, 254, 17, 0, 207}, "2x1:11"},
    };
    for (const Case& c : cases) {
        Pixels pixels{c.width, c.height, {}};
        for (size_t i = 0; i < c.rgb.size(); i += 3) pixels.rgba.insert(pixels.rgba.end(), {c.rgb[i], c.rgb[i + 1], c.rgb[i + 2], 255});
        PrepareOptions o = with(c.dither);
        o.luma = true;
        o.threshold = c.threshold;
        EXPECT_EQ(prepared(pixels, o), c.expected) << c.share;
        EXPECT_EQ(reference::plane(pixels, o), c.expected) << c.share;
    }
}

// Option variants every decision is checked with.
std::vector<PrepareOptions> variants(Dither dither) {
    std::vector<PrepareOptions> list;
    auto add = [&](auto change) {
        PrepareOptions o = with(dither);
        change(o);
        list.push_back(o);
    };
    add([](PrepareOptions&) {});
    add([](PrepareOptions& o) { o.luma = true, o.threshold = 200; });
    add([](PrepareOptions& o) { o.threshold = 0; });
    add([](PrepareOptions& o) { o.threshold = 765; });
    add([](PrepareOptions& o) { o.threshold = 600, o.invert = true; });
    add([](PrepareOptions& o) { o.flip = Flip::horizontal; });
    add([](PrepareOptions& o) { o.flip = Flip::vertical, o.rotate = 180; });
    add([](PrepareOptions& o) { o.rotate = 90, o.luma = true; });
    add([](PrepareOptions& o) { o.rotate = 270, o.flip = Flip::horizontal; });
    add([](PrepareOptions& o) { o.rotate = 90, o.flip = Flip::vertical, o.invert = true; });
    add([](PrepareOptions& o) { o.rotate = 270; });
    add([](PrepareOptions& o) { o.rotate = 90, o.flip = Flip::horizontal, o.luma = true; });
    return list;
}

std::string describe(const Pixels& p, const PrepareOptions& o) {
    return std::to_string(p.width) + "x" + std::to_string(p.height) + " dither " + std::to_string(int(o.dither)) +
           " threshold " + std::to_string(o.threshold) + (o.luma ? " luma" : "") + (o.invert ? " invert" : "") +
           " flip " + std::to_string(int(o.flip)) + " rotate " + std::to_string(o.rotate);
}

// Sizes around the ways rows are worked: single pixels and lines, rows
// shorter than the lag between rows worked side by side, heights that do
// not fill the last group of rows, turned rows that span several bands.
TEST(Dither, EveryDecisionMatchesTheDefinition) {
    const uint32_t sizes[][2] = {{1, 1}, {1, 9}, {9, 1}, {3, 2}, {7, 5}, {8, 8}, {14, 17}, {17, 13},
                                 {40, 19}, {9, 33}, {23, 41}, {131, 70}};
    uint32_t seed = 1;
    for (const auto& size : sizes) {
        const Pixels pixels = photoLike(size[0], size[1], seed++);
        for (Dither dither : {Dither::none, Dither::floyd, Dither::atkinson, Dither::bayer})
            for (const PrepareOptions& o : variants(dither))
                ASSERT_EQ(prepared(pixels, o), reference::plane(pixels, o)) << describe(pixels, o);
    }
}

// Bright and dark extremes drive the error far in both directions.
TEST(Dither, ExtremePicturesMatchTheDefinition) {
    Pixels stripes{37, 21, {}};
    for (uint32_t y = 0; y < stripes.height; ++y)
        for (uint32_t x = 0; x < stripes.width; ++x) {
            const uint8_t level = (x / 3 + y) % 2 ? 255 : 0;
            stripes.rgba.insert(stripes.rgba.end(), {level, level, uint8_t(x * 7), 255});
        }
    for (const Pixels& pixels : {grey(19, 11, 0), grey(19, 11, 255), grey(19, 11, 127), stripes})
        for (Dither dither : {Dither::floyd, Dither::atkinson, Dither::bayer})
            for (uint32_t threshold : {0u, 1u, 382u, 764u, 765u}) {
                PrepareOptions o = with(dither);
                o.threshold = threshold;
                ASSERT_EQ(prepared(pixels, o), reference::plane(pixels, o)) << describe(pixels, o);
            }
}

// In every 8 x 8 block a uniform grey lights exactly the matrix entries M
// with 128 v > 128 t + (2 M - 63) F.
TEST(Bayer, UniformGreyLightsWhatTheMatrixPredicts) {
    for (uint8_t level : {0, 1, 40, 100, 127, 128, 200, 254, 255})
        for (uint32_t threshold : {0u, 382u, 500u, 765u}) {
            const int64_t v = 3000 * int64_t{level}, t = 1000 * int64_t{threshold};
            int predicted = 0;
            for (int m = 0; m < 64; ++m) predicted += 128 * v > 128 * t + (2 * m - 63) * 765000;
            PrepareOptions o = with(Dither::bayer);
            o.threshold = threshold;
            Picture picture = toPicture(grey(24, 16, level));
            BitPlane plane;
            ASSERT_TRUE(buildBitPlane(picture, o, plane));
            for (uint32_t by = 0; by < 16; by += 8)
                for (uint32_t bx = 0; bx < 24; bx += 8) {
                    int lit = 0;
                    for (uint32_t y = by; y < by + 8; ++y)
                        for (uint32_t x = bx; x < bx + 8; ++x) lit += plane.bits.data[y * 24 + x];
                    EXPECT_EQ(lit, predicted) << "grey " << int(level) << " threshold " << threshold;
                }
        }
}

// Every pixel of an 8 x 8 block on the brightness where its matrix entry
// starts to light it, then one step below.
TEST(Bayer, EachPixelOnItsLimit) {
    const int64_t t = 382000;
    Pixels on{8, 8, {}}, below{8, 8, {}};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            int sum = 0;  // the least R + G + B that is light here
            while (!(128 * 1000 * int64_t{sum} > 128 * t + (2 * reference::kBayer[y][x] - 63) * 765000)) ++sum;
            for (auto [picture, s] : {std::pair<Pixels*, int>{&on, sum}, {&below, sum - 1}}) {
                const uint8_t r = uint8_t(std::min(s, 255)), g = uint8_t(std::min(s - r, 255)), b = uint8_t(s - r - g);
                picture->rgba.insert(picture->rgba.end(), {r, g, b, 255});
            }
        }
    const std::string all = "8x8:11111111/11111111/11111111/11111111/11111111/11111111/11111111/11111111";
    const std::string none = "8x8:00000000/00000000/00000000/00000000/00000000/00000000/00000000/00000000";
    EXPECT_EQ(prepared(on, with(Dither::bayer)), all);
    EXPECT_EQ(prepared(below, with(Dither::bayer)), none);
}

}  // namespace
