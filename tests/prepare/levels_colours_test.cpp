// Grey levels and e-paper colours against a plain implementation written
// from their definitions (full-size error arrays, 64-bit integers), over
// every ditherer, --invert, and the ways of turning; and cases worked by
// hand where a rule is easy to get wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "prepare/quantise.h"
#include "prepare/reference_plane.h"
#include "prepare/test_pictures.h"

namespace {

PrepareOptions levels(uint32_t n, Dither dither) {
    PrepareOptions o;
    o.levels = n;
    o.dither = dither;
    return o;
}

PrepareOptions colours(ColourPalette palette, Dither dither) {
    PrepareOptions o;
    o.colours = palette;
    o.dither = dither;
    return o;
}

std::string describe(const Pixels& p, const PrepareOptions& o) {
    return std::to_string(p.width) + "x" + std::to_string(p.height) + " levels " + std::to_string(o.levels) +
           " colours " + std::to_string(int(o.colours)) + " dither " + std::to_string(int(o.dither)) +
           (o.luma ? " luma" : "") + (o.invert ? " invert" : "") + " flip " + std::to_string(int(o.flip)) +
           " rotate " + std::to_string(o.rotate);
}

// The turnings, luma and --invert each plane is built with.
std::vector<PrepareOptions> variants(PrepareOptions base) {
    std::vector<PrepareOptions> list;
    auto add = [&](auto change) {
        PrepareOptions o = base;
        change(o);
        list.push_back(o);
    };
    add([](PrepareOptions&) {});
    add([](PrepareOptions& o) { o.invert = true; });
    add([&](PrepareOptions& o) { o.luma = base.colours == ColourPalette::none; });
    add([](PrepareOptions& o) { o.flip = Flip::horizontal, o.invert = true; });
    add([](PrepareOptions& o) { o.flip = Flip::vertical, o.rotate = 180; });
    add([](PrepareOptions& o) { o.rotate = 90; });
    add([](PrepareOptions& o) { o.rotate = 270, o.flip = Flip::horizontal, o.invert = true; });
    add([](PrepareOptions& o) { o.rotate = 90, o.flip = Flip::vertical; });
    return list;
}

// Sizes around the ways rows are worked (see the one-bit tests): single
// pixels and lines, rows of two and three, odd sizes, heights that leave the
// last group of 16 rows part-filled or fill every group, turned rows that
// span several bands.
const uint32_t kSizes[][2] = {{1, 1}, {1, 9}, {9, 1}, {2, 21}, {3, 2}, {3, 16}, {7, 5}, {14, 17}, {17, 13},
                              {40, 19}, {9, 33}, {61, 37}, {70, 32}, {35, 50}};

TEST(Levels, EveryPixelMatchesTheDefinition) {
    uint32_t seed = 7;
    for (const auto& size : kSizes) {
        const Pixels pixels = photoLike(size[0], size[1], seed++);
        for (uint32_t n : {4u, 16u})
            for (Dither dither : {Dither::none, Dither::floyd, Dither::atkinson, Dither::bayer})
                for (const PrepareOptions& o : variants(levels(n, dither)))
                    ASSERT_EQ(preparedValues(pixels, o), reference::values(pixels, o)) << describe(pixels, o);
    }
}

TEST(Colours, EveryPixelMatchesTheDefinition) {
    uint32_t seed = 70;
    for (const auto& size : kSizes) {
        const Pixels pixels = photoLike(size[0], size[1], seed++);
        for (ColourPalette palette : {ColourPalette::bwr, ColourPalette::bwy})
            for (Dither dither : {Dither::none, Dither::floyd, Dither::atkinson})
                for (const PrepareOptions& o : variants(colours(palette, dither)))
                    ASSERT_EQ(preparedValues(pixels, o), reference::values(pixels, o)) << describe(pixels, o);
    }
}

// Black, white and full colours drive the error far in both directions.
TEST(LevelsAndColours, ExtremePicturesMatchTheDefinition) {
    Pixels stripes{37, 21, {}};
    for (uint32_t y = 0; y < stripes.height; ++y)
        for (uint32_t x = 0; x < stripes.width; ++x) {
            const uint8_t level = (x / 3 + y) % 2 ? 255 : 0;
            stripes.rgba.insert(stripes.rgba.end(), {level, uint8_t(255 - level), uint8_t(x * 7), 255});
        }
    for (const Pixels& pixels : {grey(19, 18, 0), grey(19, 18, 255), grey(19, 18, 127), stripes})
        for (Dither dither : {Dither::none, Dither::floyd, Dither::atkinson}) {
            for (uint32_t n : {4u, 16u}) {
                const PrepareOptions o = levels(n, dither);
                ASSERT_EQ(preparedValues(pixels, o), reference::values(pixels, o)) << describe(pixels, o);
            }
            for (ColourPalette palette : {ColourPalette::bwr, ColourPalette::bwy}) {
                const PrepareOptions o = colours(palette, dither);
                ASSERT_EQ(preparedValues(pixels, o), reference::values(pixels, o)) << describe(pixels, o);
            }
        }
}

// Floyd-Steinberg hands every error on, and the part no palette colour
// takes back (green against blue for black/white/red, red against green
// for black/white/yellow) grows with each row of a pure colour: over these
// 1024 rows past 2^28, in the last rows past 300 million, where seven times
// it no longer fits 32 bits. Plain, turned and mirrored, so that rows are
// read each way.
TEST(Colours, ErrorsPast32BitsStayExact) {
    const struct {
        ColourPalette palette;
        uint8_t r, g, b;
    } cases[] = {{ColourPalette::bwr, 0, 255, 0}, {ColourPalette::bwy, 0, 0, 255}, {ColourPalette::bwr, 0, 0, 255}};
    Flip flip = Flip::none;
    uint32_t rotate = 0;
    for (const auto& c : cases) {
        Pixels pixels{1024, 1024, {}};
        for (uint32_t i = 0; i < pixels.width * pixels.height; ++i) pixels.rgba.insert(pixels.rgba.end(), {c.r, c.g, c.b, 255});
        PrepareOptions o = colours(c.palette, Dither::floyd);
        o.flip = flip;
        o.rotate = rotate;
        EXPECT_EQ(preparedValues(pixels, o), reference::values(pixels, o)) << describe(pixels, o);
        flip = Flip::horizontal;
        rotate += 90;
    }
}

// The ditherers' level and the brightness it stands for, for every u they
// can make (-F ... 2F: their errors stay within F), against the definition:
// the division done by a product has no rounding edge left to miss.
TEST(Levels, EveryDitheredValueGetsItsLevel) {
    constexpr int64_t F = 765000;
    auto check = [](auto step, int64_t n) {
        int64_t wrong = 0, first = 0;
        for (int64_t u = -F; u <= 2 * F; u += kLaneCount) {
            Lanes lanes = lanesOf(0), level = lanesOf(0);
            for (int k = 0; k < kLaneCount; ++k) lanes[k] = int32_t(u + k);
            const Lanes taken = step(lanes, level);
            for (int k = 0; k < kLaneCount; ++k) {
                const int64_t want = std::min((std::max<int64_t>(u + k, 0) * (n - 1) + F / 2) / F, n - 1);
                if (level[k] == want && taken[k] == want * F / (n - 1)) continue;
                if (wrong++ == 0) first = u + k;
            }
        }
        EXPECT_EQ(wrong, 0) << n << " levels, first at u = " << first;
    };
    check(LevelStep<4>(), 4);
    check(LevelStep<16>(), 16);
}

// The nearest level of every brightness that lies on a rounding edge: with
// 4 levels the edges are at 127500 + k 255000, so R + G + B = 127 is level 0
// and 128 level 1 (v = 128000 >= 127500); 16 levels have edges every 51000
// from 25500 (R + G + B = 25 and 26).
TEST(Levels, NearestLevelOnItsEdges) {
    struct Case {
        uint32_t levels;
        std::vector<uint8_t> sums;  // R + G + B of each pixel, as grey (s, 0, 0) or spread
        const char* expected;
    };
    const Case cases[] = {
        {4, {0, 127, 128, 255}, "0011"},
        {16, {0, 25, 26, 76, 77, 255}, "001125"},
    };
    for (const Case& c : cases) {
        Pixels pixels{uint32_t(c.sums.size()), 1, {}};
        for (uint8_t s : c.sums) pixels.rgba.insert(pixels.rgba.end(), {s, 0, 0, 255});
        const PrepareOptions o = levels(c.levels, Dither::none);
        EXPECT_EQ(preparedValues(pixels, o), std::to_string(c.sums.size()) + "x1:" + c.expected);
        EXPECT_EQ(reference::values(pixels, o), std::to_string(c.sums.size()) + "x1:" + c.expected);
    }
    Pixels white = grey(2, 1, 255);
    EXPECT_EQ(preparedValues(white, levels(16, Dither::none)), "2x1:FF");
    PrepareOptions inverted = levels(4, Dither::none);
    inverted.invert = true;
    EXPECT_EQ(preparedValues(white, inverted), "2x1:00");
}

// Colours as far from two palette colours: a tie goes to black, then
// white, then the colour. Squared distances in units of 255^2 (black,
// white, colour) after each case.
TEST(Colours, TiesGoToBlackThenWhiteThenTheColour) {
    struct Case {
        ColourPalette palette;
        uint8_t r, g, b;
        char expected;
        const char* why;
    };
    const Case cases[] = {
        {ColourPalette::bwr, 255, 0, 0, '2', "red itself (1, 2, 0)"},
        {ColourPalette::bwy, 255, 255, 0, '2', "yellow itself (2, 1, 0)"},
        {ColourPalette::bwr, 255, 255, 0, '1', "white before red (2, 1, 1)"},
        {ColourPalette::bwr, 255, 0, 255, '1', "white before red (2, 1, 1)"},
        {ColourPalette::bwy, 255, 0, 0, '0', "black before yellow (1, 2, 1)"},
        {ColourPalette::bwr, 0, 255, 0, '0', "black nearest (1, 2, 2)"},
        {ColourPalette::bwy, 0, 0, 255, '0', "black nearest (1, 2, 3)"},
        {ColourPalette::bwy, 255, 0, 255, '1', "white nearest (2, 1, 2)"},
    };
    for (const Case& c : cases) {
        const Pixels pixels{1, 1, {c.r, c.g, c.b, 255}};
        for (Dither dither : {Dither::none, Dither::floyd}) {
            const PrepareOptions o = colours(c.palette, dither);
            EXPECT_EQ(preparedValues(pixels, o), std::string("1x1:") + c.expected) << c.why;
            EXPECT_EQ(reference::values(pixels, o), std::string("1x1:") + c.expected) << c.why;
        }
    }
}

// A black-white tie in thousandths, made by the error: (0, 0, 8) is black
// and hands 7/16 of its blue error of 8000, 3500, to the next pixel. With
// R + G + B = 379 there, u sums to 382500: white' = 3 P - 2 * 382500 = 0,
// the same as black, and black wins. One more unit makes it white.
TEST(Colours, DitheredTieGoesToBlack) {
    const Pixels tie{2, 1, {0, 0, 8, 255, 127, 126, 126, 255}};
    const Pixels above{2, 1, {0, 0, 8, 255, 127, 127, 126, 255}};
    const PrepareOptions o = colours(ColourPalette::bwr, Dither::floyd);
    EXPECT_EQ(preparedValues(tie, o), "2x1:00");
    EXPECT_EQ(preparedValues(above, o), "2x1:01");
    EXPECT_EQ(reference::values(tie, o), "2x1:00");
    EXPECT_EQ(reference::values(above, o), "2x1:01");
}

}  // namespace
