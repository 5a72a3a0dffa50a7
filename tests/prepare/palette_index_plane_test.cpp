// Colour e-paper indices against a plain implementation written here from
// their definition (full-size error arrays, squared distances in 64 bits),
// over every ditherer and way of turning; and ties worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "prepare/reference_plane.h"
#include "prepare/test_pictures.h"

namespace {

struct Entry {
    bool used;
    int64_t r, g, b;
};

// The palettes by index, as the panels define them.
const Entry kSeven[7] = {{true, 0, 0, 0},   {true, 255, 255, 255}, {true, 0, 255, 0},  {true, 0, 0, 255},
                         {true, 255, 0, 0}, {true, 255, 255, 0},   {true, 255, 128, 0}};
const Entry kSix[7] = {{true, 0, 0, 0},    {true, 255, 255, 255}, {true, 255, 255, 0}, {true, 255, 0, 0},
                       {false, 0, 0, 0},   {true, 0, 0, 255},     {true, 0, 255, 0}};

const Entry* entriesOf(IndexedPalette palette) { return palette == IndexedPalette::sixColour ? kSix : kSeven; }

PrepareOptions indexed(IndexedPalette palette, Dither dither) {
    PrepareOptions o;
    o.indexed = palette;
    o.dither = dither;
    return o;
}

// The plane straight from the definition, in the form preparedValues() gives.
std::string referenceIndices(const Pixels& input, const PrepareOptions& o) {
    const Pixels p = reference::turn(input, o.flip, o.rotate);
    const Entry* palette = entriesOf(o.indexed);
    const int64_t W = p.width, H = p.height;
    std::vector<int64_t> e(size_t(3 * W * H), 0);
    auto add = [&](int64_t x, int64_t y, int c, int64_t share) {
        if (x >= 0 && x < W && y < H) e[size_t(3 * (y * W + x) + c)] += share;
    };
    std::string s = std::to_string(W) + "x" + std::to_string(H) + ":";
    for (int64_t y = 0; y < H; ++y) {
        if (y > 0) s += '/';
        for (int64_t x = 0; x < W; ++x) {
            const uint8_t* px = p.at(uint32_t(x), uint32_t(y));
            int64_t u[3];
            for (int c = 0; c < 3; ++c) u[c] = 1000 * px[c] + (o.dither == Dither::none ? 0 : e[size_t(3 * (y * W + x) + c)]);
            int pick = -1;
            int64_t best = 0;
            for (int k = 0; k < 7; ++k) {
                if (!palette[k].used) continue;
                const int64_t d[3] = {u[0] - 1000 * palette[k].r, u[1] - 1000 * palette[k].g, u[2] - 1000 * palette[k].b};
                const int64_t distance = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
                if (pick < 0 || distance < best) pick = k, best = distance;  // a tie keeps the lower index
            }
            s += char('0' + pick);
            const int64_t target[3] = {palette[pick].r, palette[pick].g, palette[pick].b};
            for (int c = 0; c < 3; ++c) {
                const int64_t err = u[c] - 1000 * target[c];
                if (o.dither == Dither::floyd) {
                    const int64_t a = 7 * err / 16, b = 3 * err / 16, d = 5 * err / 16;
                    add(x + 1, y, c, a);
                    add(x - 1, y + 1, c, b);
                    add(x, y + 1, c, d);
                    add(x + 1, y + 1, c, err - a - b - d);
                } else if (o.dither == Dither::atkinson) {
                    for (auto [dx, dy] : {std::pair<int, int>{1, 0}, {2, 0}, {-1, 1}, {0, 1}, {1, 1}, {0, 2}})
                        add(x + dx, y + dy, c, err / 8);
                }
            }
        }
    }
    return s;
}

std::string describe(const Pixels& p, const PrepareOptions& o) {
    return std::to_string(p.width) + "x" + std::to_string(p.height) + " palette " + std::to_string(int(o.indexed)) +
           " dither " + std::to_string(int(o.dither)) + " flip " + std::to_string(int(o.flip)) + " rotate " +
           std::to_string(o.rotate);
}

// Single pixels and lines, odd sizes, rows longer than the band of a
// quarter turn, and more rows than it holds.
const uint32_t kSizes[][2] = {{1, 1}, {1, 9}, {9, 1}, {2, 21}, {3, 2}, {7, 5}, {17, 13}, {40, 19}, {61, 37}, {35, 50}};

TEST(PaletteIndices, EveryPixelMatchesTheDefinition) {
    const std::pair<Flip, uint32_t> turnings[] = {{Flip::none, 0},     {Flip::horizontal, 0}, {Flip::vertical, 180},
                                                  {Flip::none, 90},    {Flip::horizontal, 270}, {Flip::vertical, 90}};
    uint32_t seed = 300;
    for (const auto& size : kSizes) {
        const Pixels pixels = photoLike(size[0], size[1], seed++);
        for (IndexedPalette palette : {IndexedPalette::sevenColour, IndexedPalette::sixColour})
            for (Dither dither : {Dither::none, Dither::floyd, Dither::atkinson})
                for (const auto& turning : turnings) {
                    PrepareOptions o = indexed(palette, dither);
                    o.flip = turning.first;
                    o.rotate = turning.second;
                    ASSERT_EQ(preparedValues(pixels, o), referenceIndices(pixels, o)) << describe(pixels, o);
                }
    }
}

// Colours as far from two palette entries (or from three): the lower index
// wins. Squared distances after each case.
TEST(PaletteIndices, TiesGoToTheLowerIndex) {
    struct Case {
        IndexedPalette palette;
        uint8_t r, g, b;
        char expected;
        const char* why;
    };
    const IndexedPalette seven = IndexedPalette::sevenColour, six = IndexedPalette::sixColour;
    const Case cases[] = {
        {seven, 255, 128, 0, '6', "orange itself"},
        {seven, 0, 255, 255, '1', "white before green and blue (255^2 each)"},
        {seven, 255, 0, 255, '1', "white before blue and red (255^2 each)"},
        {seven, 0, 128, 128, '2', "green before blue (127^2 + 128^2 each)"},
        {seven, 255, 64, 0, '4', "red before orange (64^2 each)"},
        {seven, 255, 65, 0, '6', "orange (63^2) before red (65^2)"},
        {seven, 255, 192, 0, '5', "yellow (63^2) before orange (64^2)"},
        {seven, 128, 0, 0, '4', "red (127^2) before black (128^2)"},
        {six, 0, 128, 128, '5', "blue before green (127^2 + 128^2 each)"},
        {six, 0, 255, 255, '1', "white before blue and green (255^2 each)"},
        {six, 255, 128, 0, '2', "yellow (127^2) before red (128^2): no orange"},
        {six, 128, 128, 0, '2', "yellow (2 127^2) before red and green (127^2 + 128^2)"},
        {six, 0, 0, 255, '5', "blue itself"},
        {six, 0, 255, 0, '6', "green itself"},
    };
    for (const Case& c : cases) {
        const Pixels pixels{1, 1, {c.r, c.g, c.b, 255}};
        for (Dither dither : {Dither::none, Dither::floyd, Dither::atkinson}) {
            const PrepareOptions o = indexed(c.palette, dither);
            EXPECT_EQ(preparedValues(pixels, o), std::string("1x1:") + c.expected) << c.why;
            EXPECT_EQ(referenceIndices(pixels, o), std::string("1x1:") + c.expected) << c.why;
        }
    }
}

// A tie made by the error: (0, 16, 0) is black and hands 7/16 of its green
// error of 16000, 7000, to the next pixel, so (255, 57, 0) there has green
// 64000, as far from red as from orange, and takes red; one more unit of
// green makes it orange. Undithered, both are red.
TEST(PaletteIndices, DitheredTieGoesToTheLowerIndex) {
    const Pixels tie{2, 1, {0, 16, 0, 255, 255, 57, 0, 255}};
    const Pixels above{2, 1, {0, 16, 0, 255, 255, 58, 0, 255}};
    const PrepareOptions o = indexed(IndexedPalette::sevenColour, Dither::floyd);
    EXPECT_EQ(preparedValues(tie, o), "2x1:04");
    EXPECT_EQ(preparedValues(above, o), "2x1:06");
    EXPECT_EQ(preparedValues(above, indexed(IndexedPalette::sevenColour, Dither::none)), "2x1:04");
}

// Floyd-Steinberg hands every error on, and what no palette colour takes
// back grows with each row of a colour outside the palette's reach (cyan
// and magenta have no entry): over these 1024 rows to 1.5 x 10^8, so that
// the distances compared lie far past 32 bits. Plain and turned, so that
// rows are read each way and from the band.
TEST(PaletteIndices, ErrorsPast32BitsStayExact) {
    const struct {
        IndexedPalette palette;
        uint8_t r, g, b;
        Flip flip;
        uint32_t rotate;
    } cases[] = {{IndexedPalette::sevenColour, 0, 255, 255, Flip::none, 0},
                 {IndexedPalette::sixColour, 255, 0, 255, Flip::horizontal, 90},
                 {IndexedPalette::sevenColour, 255, 0, 255, Flip::vertical, 270}};
    for (const auto& c : cases) {
        Pixels pixels{1024, 1024, {}};
        for (uint32_t i = 0; i < pixels.width * pixels.height; ++i) pixels.rgba.insert(pixels.rgba.end(), {c.r, c.g, c.b, 255});
        PrepareOptions o = indexed(c.palette, Dither::floyd);
        o.flip = c.flip;
        o.rotate = c.rotate;
        EXPECT_EQ(preparedValues(pixels, o), referenceIndices(pixels, o)) << describe(pixels, o);
    }
}

// Errors that stay small for the turned rows at the top and outgrow 32 bits
// below (cyan lies outside every palette): the rows after the first ones go
// on from what the rows above left them.
TEST(PaletteIndices, ErrorsOutgrowingTheirRangeLowerDownStayExact) {
    const Pixels photo = photoLike(300, 200, 11);
    Pixels below = photo, right = photo;  // cyan from row 70 on; from column 70 on
    const uint8_t cyan[3] = {0, 255, 255};
    for (uint32_t y = 0; y < photo.height; ++y)
        for (uint32_t x = 0; x < photo.width; ++x) {
            const size_t i = (size_t{y} * photo.width + x) * 4;
            if (y >= 70) std::copy(cyan, cyan + 3, below.rgba.begin() + long(i));
            if (x >= 70) std::copy(cyan, cyan + 3, right.rgba.begin() + long(i));
        }
    const struct {
        const Pixels& pixels;
        Flip flip;
        uint32_t rotate;
    } cases[] = {{below, Flip::none, 0}, {below, Flip::horizontal, 0}, {right, Flip::none, 90}};
    for (const auto& c : cases)
        for (IndexedPalette palette : {IndexedPalette::sevenColour, IndexedPalette::sixColour}) {
            PrepareOptions o = indexed(palette, Dither::floyd);
            o.flip = c.flip;
            o.rotate = c.rotate;
            EXPECT_EQ(preparedValues(c.pixels, o), referenceIndices(c.pixels, o)) << describe(c.pixels, o);
        }
}

TEST(PaletteIndices, PlaneSaysWhatItHolds) {
    Picture picture = toPicture(grey(3, 2, 255));
    BitPlane plane;
    ASSERT_TRUE(buildPlane(picture, indexed(IndexedPalette::sixColour, Dither::atkinson), plane));
    EXPECT_EQ(plane.values, PlaneValues::indices);
    EXPECT_EQ(plane.width, 3u);
    EXPECT_EQ(plane.height, 2u);
}

}  // namespace
