// A colour display's plane against a plain implementation written from the
// definitions (the turned picture whole, full-size error arrays per channel),
// for every format, every ditherer, the ways of turning and odd sizes; the
// alpha that --mask and argb8888 keep; and alpha-weighted fitting.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "prepare/fitting.h"
#include "prepare/reference_plane.h"
#include "prepare/rgb_plane.h"
#include "prepare/test_pictures.h"

namespace {

// Each rank from 0 to 63 stands here once. A pixel takes the rank at [y % 8][x % 8] of the turned
// picture, so the pattern stays fixed to the plane and not to the input.
const int kBayer[8][8] = {{0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
                          {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
                          {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
                          {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};

// The plane as the definitions give it: four bytes a pixel, q_R q_G q_B A.
std::vector<uint8_t> referencePlane(const Pixels& input, const PrepareOptions& o) {
    // Turning comes first: the Bayer position and the path the errors take both belong to the
    // turned rows, so dithering before turning would give other values.
    const Pixels p = reference::turn(input, o.flip, o.rotate);
    const int64_t w = p.width, h = p.height;
    const uint32_t depth[3] = {channelDepthsOf(o.rgb).bits[0], channelDepthsOf(o.rgb).bits[1],
                               channelDepthsOf(o.rgb).bits[2]};
    const bool alpha = keepsAlpha(o.rgb, o.mask);
    // One signed error for each channel of each pixel, at (y * w + x) * 3 + c. The shares for
    // later pixels wait here until the scan reaches them.
    std::vector<int64_t> e(size_t(w * h * 3), 0);
    std::vector<uint8_t> out;
    for (int64_t y = 0; y < h; ++y)
        for (int64_t x = 0; x < w; ++x) {
            const uint8_t* px = p.at(uint32_t(x), uint32_t(y));
            for (int c = 0; c < 3; ++c) {
                // s is the width of one step and top the highest step. Five bits give s = 8 and
                // top = 31, six bits give s = 4 and top = 63.
                const int64_t s = int64_t{1} << (8 - depth[c]), top = (int64_t{1} << depth[c]) - 1;
                int64_t q = px[c] / s;
                // The rank adds between 0 and s - 1 before the division. With s = 8, rank 32 adds
                // 65 * 8 / 128 = 4, so 100 becomes 104 / 8 = 13 where plain division gives 12. The
                // cap is needed near white: 255 + 7 = 262 would give step 32.
                if (o.dither == Dither::bayer) q = std::min(top, (px[c] + (2 * kBayer[y % 8][x % 8] + 1) * s / 128) / s);
                if (o.dither == Dither::floyd || o.dither == Dither::atkinson) {
                    const int64_t u = px[c] + e[size_t((y * w + x) * 3 + c)];
                    // Carried errors can push u below 0 or above 255. Without the two limits u =
                    // -9 would give step -1, which the cast to a byte turns into 255.
                    q = std::min(top, std::max<int64_t>(u, 0) / s);
                    // The error is taken from u as it was before limiting, so what the limits cut
                    // off is carried on: u = 300 with s = 8 gives q = 31 and an error of 300 - 248
                    // = 52.
                    const int64_t err = u - q * s;
                    auto add = [&](int64_t dx, int64_t dy, int64_t share) {
                        // Shares that would leave the picture at the left, the right or the bottom
                        // are dropped. dy is never negative, so the top needs no check.
                        if (x + dx >= 0 && x + dx < w && y + dy < h) e[size_t(((y + dy) * w + x + dx) * 3 + c)] += share;
                    };
                    if (o.dither == Dither::floyd) {
                        // These divisions round towards zero, and the last neighbour takes what is
                        // left, so the four shares add up to err exactly. An error of 7 splits
                        // into 3, 1, 2 and a rest of 1.
                        const int64_t a = 7 * err / 16, b = 3 * err / 16, d = 5 * err / 16;
                        add(1, 0, a), add(-1, 1, b), add(0, 1, d), add(1, 1, err - a - b - d);
                    } else {
                        // Six neighbours get an eighth each and the remainder is not passed on: an
                        // error of 20 gives six shares of 2, so 12 travel further and 8 are lost.
                        const int64_t share = err / 8;
                        add(1, 0, share), add(2, 0, share), add(-1, 1, share), add(0, 1, share), add(1, 1, share),
                            add(0, 2, share);
                    }
                }
                out.push_back(uint8_t(q));
            }
            // Alpha is copied from the turned pixel as it is, without steps or dithering.
            out.push_back(alpha ? px[3] : 255);
        }
    return out;
}

std::vector<uint8_t> builtPlane(const Pixels& input, const PrepareOptions& o, PlaneSize& size) {
    // The planes are built from a copy, because buildPlane may take over the picture's memory
    // while the caller still needs the input for the reference.
    Picture picture = toPicture(input);
    BitPlane plane;
    EXPECT_TRUE(buildPlane(picture, o, plane));
    EXPECT_EQ(plane.values, PlaneValues::rgb);
    size = plane;
    const uint64_t bytes = uint64_t{plane.width} * plane.height * 4;
    return std::vector<uint8_t>(plane.bits.data, plane.bits.data + bytes);
}

// Alpha of every kind: opaque, clear and in between.
Pixels withAlpha(Pixels p) {
    // Neighbouring pixels differ by 4 * 37 = 148 modulo 256, so alpha runs 111, 3, 151 and so on,
    // and a pixel turned to the wrong place shows up in its alpha too.
    for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = uint8_t((i * 37) % 256);
    return p;
}

TEST(RgbPlane, EveryFormatDitherAndTurningMatchesTheDefinitions) {
    const RgbFormat formats[] = {RgbFormat::rgb565, RgbFormat::rgb565Swapped, RgbFormat::rgb332, RgbFormat::rgb888,
                                 RgbFormat::argb8888};
    const Dither dithers[] = {Dither::none, Dither::floyd, Dither::atkinson, Dither::bayer};
    struct Turn {
        Flip flip;
        uint32_t rotate;
    };
    const Turn turns[] = {{Flip::none, 0}, {Flip::horizontal, 0}, {Flip::vertical, 90}, {Flip::none, 270},
                          {Flip::horizontal, 180}};
    const uint32_t sizes[][2] = {{1, 1}, {1, 7}, {9, 1}, {2, 3}, {37, 23}, {17, 40}, {90, 35}};
    for (RgbFormat format : formats)
        for (Dither dither : dithers) {
            if (keepsWholeChannels(format) && dither != Dither::none) continue;  // refused by the program
            for (const Turn& t : turns)
                for (const auto& s : sizes)
                    for (bool mask : {false, true}) {
                        PrepareOptions o;
                        o.rgb = format;
                        o.dither = dither;
                        o.flip = t.flip;
                        o.rotate = t.rotate;
                        o.mask = mask;
                        const Pixels p = withAlpha(photoLike(s[0], s[1], s[0] * 31 + s[1]));
                        PlaneSize size;
                        const std::vector<uint8_t> built = builtPlane(p, o, size);
                        // Quarter turns swap the sides: 37 x 23 becomes 23 wide. The height needs
                        // no check of its own, as with the right width the number of bytes
                        // compared next settles it.
                        const bool quarter = t.rotate == 90 || t.rotate == 270;
                        EXPECT_EQ(size.width, quarter ? s[1] : s[0]);
                        EXPECT_EQ(built, referencePlane(p, o))
                            << rgbFormatName(format) << " dither " << int(dither) << " " << s[0] << "x" << s[1]
                            << " flip " << int(t.flip) << " rotate " << t.rotate << (mask ? " mask" : "");
                    }
        }
}

TEST(RgbPlane, FloydStaysExactWhereErrorsGrowLarge) {
    // Held at the top step, a near-white pixel keeps u - q s and more: the
    // error grows from pixel to pixel into the thousands, past what the
    // ditherer works in narrow lanes, and must go on exactly from there.
    Pixels p{512, 512, {}};
    uint32_t seed = 7;
    for (uint32_t i = 0; i < p.width * p.height; ++i)
        for (int c = 0; c < 4; ++c) {
            seed = seed * 1103515245u + 12345u;
            // Colours are 253 to 255, above the 248 that step 31 stands for, so in a five-bit
            // channel every pixel adds 5 to 7 of error that no later pixel can use up.
            p.rgba.push_back(uint8_t(c == 3 ? seed >> 24 : 255 - (seed >> 16) % 3));
        }
    struct Case {
        RgbFormat format;
        Flip flip;
        uint32_t rotate;
        bool mask;
    };
    const Case cases[] = {{RgbFormat::rgb565, Flip::none, 0, false},
                          {RgbFormat::rgb565Swapped, Flip::horizontal, 0, true},
                          {RgbFormat::rgb332, Flip::none, 90, false},
                          {RgbFormat::rgb565, Flip::vertical, 270, true}};
    for (const Case& c : cases) {
        PrepareOptions o;
        o.rgb = c.format;
        o.dither = Dither::floyd;
        o.flip = c.flip;
        o.rotate = c.rotate;
        o.mask = c.mask;
        PlaneSize size;
        EXPECT_EQ(builtPlane(p, o, size), referencePlane(p, o))
            << rgbFormatName(c.format) << " flip " << int(c.flip) << " rotate " << c.rotate;
    }
}

TEST(RgbPlane, PlainValuesAreThoseOfColor565) {
    // Adafruit GFX: ((r & 0xF8) << 8) | ((g & 0xFC) << 3) | (b >> 3).
    Pixels p{256, 3, {}};
    // Every channel meets all 256 levels: red rises, green falls, and blue goes up by 7 and wraps,
    // which reaches each level once because 7 is odd.
    for (uint32_t y = 0; y < 3; ++y)
        for (uint32_t x = 0; x < 256; ++x) p.rgba.insert(p.rgba.end(), {uint8_t(x), uint8_t(255 - x), uint8_t(x * 7), 255});
    // Dither, flip and rotation keep their defaults. The loop below relies on this, comparing
    // pixel i of the plane with pixel i of the input.
    PrepareOptions o;
    o.rgb = RgbFormat::rgb565;
    PlaneSize size;
    const std::vector<uint8_t> plane = builtPlane(p, o, size);
    for (size_t i = 0; i < plane.size(); i += 4) {
        const uint8_t* c = &p.rgba[i];
        const uint32_t expected = ((c[0] & 0xF8u) << 8) | ((c[1] & 0xFCu) << 3) | (c[2] >> 3);
        EXPECT_EQ(uint32_t{plane[i]} << 11 | uint32_t{plane[i + 1]} << 5 | plane[i + 2], expected);
    }
}

TEST(RgbPlane, FloydCarriesEachChannelOnItsOwn) {
    // Worked by hand: one row of blue 6 in RGB565 (steps of 8). u = 6 gives
    // 0 and hands 7 * 6 / 16 = 2 on, so the next u is 8: a whole step, no
    // error; and so on. Red 255 stays at the top, its error only growing.
    Pixels p{6, 1, {}};
    for (int x = 0; x < 6; ++x) p.rgba.insert(p.rgba.end(), {255, 0, 6, 255});
    PrepareOptions o;
    o.rgb = RgbFormat::rgb565;
    o.dither = Dither::floyd;
    PlaneSize size;
    // Red in numbers: 255 leaves 7 and hands on 49 / 16 = 3, then 258 leaves 10 and hands on 4,
    // and 259 still gives 31. With one row, the shares for the row below are dropped.
    const std::vector<uint8_t> plane = builtPlane(p, o, size);
    std::string blue, red;
    for (size_t i = 0; i < plane.size(); i += 4) {
        blue += char('0' + plane[i + 2]);
        red += std::to_string(plane[i]) + " ";
    }
    EXPECT_EQ(blue, "010101");
    EXPECT_EQ(red, "31 31 31 31 31 31 ");
}

TEST(RgbPlane, WorkBytesCoverWhatIsTaken) {
    PrepareOptions o;
    o.rgb = RgbFormat::rgb565;
    for (Dither d : {Dither::none, Dither::floyd, Dither::atkinson}) {
        o.dither = d;
        Picture picture = toPicture(photoLike(33, 20, 1));
        // Read after the picture is allocated, so that its own memory is not counted as something
        // buildPlane took.
        const uint64_t before = bufferBytesHeld();
        resetBufferPeak();
        BitPlane plane;
        ASSERT_TRUE(buildPlane(picture, o, plane));
        // Not turned, the plane is made in the picture's own memory.
        const uint64_t planeBytes = rgbPlaneInPlace(o) ? 0 : bufferFootprint(33 * 20 * 4);
        // The work bytes are asked for with the picture's own 33 x 20, also when the plane is
        // turned.
        EXPECT_EQ(bufferPeakBytes() - before, planeBytes + rgbPlaneWorkBytes(33, 20, o)) << int(d);
        // A plane made in place takes the buffer away from the picture, which is then left with a
        // null pointer; otherwise the picture keeps it.
        EXPECT_EQ(picture.pixels.data == nullptr, rgbPlaneInPlace(o));
        // Set at the end of the round, so only Dither::none runs unturned; floyd and atkinson are
        // measured with a quarter turn.
        o.rotate = 90;
    }
}

// Alpha-weighted area averaging as defined: A' = (sum w a + S/2) / S, each
// colour (sum w a c + T/2) / T with T = sum w a, 0 where T = 0; the canvas
// outside the picture transparent black.
Pixels referenceFit(const Pixels& src, uint32_t W, uint32_t H, const FitPlacement& at) {
    Pixels out{W, H, std::vector<uint8_t>(uint64_t{W} * H * 4, 0)};
    const uint64_t w = src.width, h = src.height, sw = at.scaledWidth, sh = at.scaledHeight;
    // Overlap of source cell i of n with target cell j of m, on a line of n * m units so that all
    // edges are whole numbers. From 2 cells to 3, source 0 covers 0 to 3 and target 1 covers 2 to
    // 4, which share 1. The test hi > lo keeps the unsigned difference from wrapping.
    auto overlap = [](uint64_t i, uint64_t n, uint64_t j, uint64_t m) {
        const uint64_t lo = std::max(i * m, j * n), hi = std::min((i + 1) * m, (j + 1) * n);
        return hi > lo ? hi - lo : 0;
    };
    for (uint32_t Y = 0; Y < H; ++Y)
        for (uint32_t X = 0; X < W; ++X) {
            // Signed, because canvas pixels left of or above the placed picture give negative
            // positions; these must be skipped before the casts to unsigned.
            const int64_t j = int64_t(X) - at.x0, k = int64_t(Y) - at.y0;
            if (j < 0 || k < 0 || uint64_t(j) >= sw || uint64_t(k) >= sh) continue;
            uint64_t sa = 0, sc[3] = {0, 0, 0};
            for (uint64_t y = 0; y < h; ++y)
                for (uint64_t x = 0; x < w; ++x) {
                    const uint64_t wt = overlap(x, w, uint64_t(j), sw) * overlap(y, h, uint64_t(k), sh);
                    const uint8_t* px = src.at(uint32_t(x), uint32_t(y));
                    sa += wt * px[3];
                    for (int c = 0; c < 3; ++c) sc[c] += wt * px[3] * px[c];
                }
            uint8_t* o = &out.rgba[(uint64_t{Y} * W + X) * 4];
            // The weights of one target pixel always add up to w * h, so that is the divisor S,
            // and half of it is added to round to nearest.
            o[3] = uint8_t((sa + w * h / 2) / (w * h));
            for (int c = 0; c < 3; ++c) o[c] = sa == 0 ? 0 : uint8_t((sc[c] + sa / 2) / sa);
        }
    return out;
}

TEST(AlphaFitting, AveragesWeightedByAlpha) {
    struct Case {
        uint32_t w, h, W, H;
        FitMode mode;
    };
    const Case cases[] = {{7, 5, 3, 3, FitMode::contain}, {5, 9, 4, 4, FitMode::cover}, {3, 2, 9, 5, FitMode::stretch},
                          {11, 3, 4, 6, FitMode::contain}, {2, 2, 6, 6, FitMode::contain}};
    for (const Case& c : cases) {
        const Pixels src = withAlpha(photoLike(c.w, c.h, c.w + c.h));
        // Both sides get the same placement, so this compares the averaging and not where the
        // picture is put.
        const FitPlacement at = fitPlacement(c.w, c.h, c.W, c.H, c.mode);
        Picture in = toPicture(src), out;
        ASSERT_TRUE(fitPicture(in, c.W, c.H, at, 255, out, true));
        const Pixels expected = referenceFit(src, c.W, c.H, at);
        EXPECT_EQ(std::vector<uint8_t>(out.pixels.data, out.pixels.data + expected.rgba.size()), expected.rgba)
            << c.w << "x" << c.h << " to " << c.W << "x" << c.H;
    }
}

TEST(AlphaFitting, ClearPixelsLendNoColour) {
    // Red, opaque, beside clear white: halving keeps the red, at half alpha.
    Pixels src{2, 1, {255, 0, 0, 255, 255, 255, 255, 0}};
    Picture in = toPicture(src), out;
    ASSERT_TRUE(fitPicture(in, 1, 1, fitPlacement(2, 1, 1, 1, FitMode::stretch), 255, out, true));
    // Both pixels weigh 1, so alpha is (255 + 1) / 2 = 128. The colour is divided by the alpha sum
    // of 255, to which the white pixel adds nothing.
    EXPECT_EQ(std::vector<uint8_t>(out.pixels.data, out.pixels.data + 4), (std::vector<uint8_t>{255, 0, 0, 128}));
}

}  // namespace
