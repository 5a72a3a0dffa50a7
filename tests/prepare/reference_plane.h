// The preparing stage written out straight from its definition, with
// full-size error arrays and 64-bit integers, to check the product against.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "prepare/prepare_options.h"
#include "prepare/test_pictures.h"

namespace reference {

// h: left and right swap; v: top and bottom swap.
inline Pixels mirror(const Pixels& p, Flip flip) {
    // The rgba vector starts empty and is filled by appending, so the loops have to visit the
    // output in row order, four bytes a pixel.
    Pixels out{p.width, p.height, {}};
    for (uint32_t y = 0; y < p.height; ++y)
        for (uint32_t x = 0; x < p.width; ++x) {
            // In a picture three wide, x = 0 reads column 2 and x = 2 reads column 0.
            const uint32_t sx = flip == Flip::horizontal ? p.width - 1 - x : x;
            const uint32_t sy = flip == Flip::vertical ? p.height - 1 - y : y;
            out.rgba.insert(out.rgba.end(), p.at(sx, sy), p.at(sx, sy) + 4);
        }
    return out;
}

// A quarter turn clockwise: the left column, read from the bottom, becomes
// the top row.
inline Pixels quarterTurn(const Pixels& p) {
    // Width and height change places here, so the loops below run over the turned size.
    Pixels out{p.height, p.width, {}};
    for (uint32_t y = 0; y < out.height; ++y)
        for (uint32_t x = 0; x < out.width; ++x) {
            // For a 3 x 2 picture numbered 0 1 2 / 3 4 5, output (0, 0) reads (0, 1), which is 3,
            // and output (1, 0) reads (0, 0), which is 0, giving 30/41/52.
            const uint8_t* px = p.at(y, p.height - 1 - x);
            out.rgba.insert(out.rgba.end(), px, px + 4);
        }
    return out;
}

// The order matters: a horizontal mirror and then 90 degrees gives 52/41/30 for that picture,
// while the turn first would give 03/14/25.
inline Pixels turn(const Pixels& p, Flip flip, uint32_t rotate) {
    Pixels out = mirror(p, flip);
    for (uint32_t r = 0; r < rotate; r += 90) out = quarterTurn(out);
    return out;
}

// The luma weights add up to 3000, so white is 765000 by either formula and one threshold scale
// serves both. Alpha is ignored.
inline int64_t brightness(const uint8_t* px, bool luma) {
    return luma ? 897 * int64_t{px[0]} + 1761 * int64_t{px[1]} + 342 * int64_t{px[2]}
                : 1000 * (int64_t{px[0]} + px[1] + px[2]);
}

// Holds each rank from 0 to 63 once; it is indexed by row first, then column, both modulo 8.
const int kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41},   {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},   {63, 31, 55, 23, 61, 29, 53, 21},
};

// The plane in the form prepared() gives.
inline std::string plane(const Pixels& input, const PrepareOptions& o) {
    // Turning comes before any decision because diffused error follows the scan order of the
    // turned picture.
    const Pixels p = turn(input, o.flip, o.rotate);
    const int64_t W = p.width, H = p.height, F = 765000, t = 1000 * int64_t{o.threshold};
    std::vector<std::vector<int64_t>> e(size_t(H), std::vector<int64_t>(size_t(W), 0));
    // Shares that fall beyond the left, right or bottom edge are dropped. No caller passes a row
    // above the current one, so y needs no lower check.
    auto add = [&](int64_t x, int64_t y, int64_t share) {
        if (x >= 0 && x < W && y < H) e[size_t(y)][size_t(x)] += share;
    };
    std::string s = std::to_string(W) + "x" + std::to_string(H) + ":";
    for (int64_t y = 0; y < H; ++y) {
        if (y > 0) s += '/';
        for (int64_t x = 0; x < W; ++x) {
            const int64_t v = brightness(p.at(uint32_t(x), uint32_t(y)), o.luma);
            bool light = false;
            if (o.dither == Dither::none) {
                light = v > t;
            } else if (o.dither == Dither::bayer) {
                // The threshold moves by (2 * rank - 63) / 128 of white, with both sides
                // multiplied by 128 to stay in integers. At threshold 382, rank 0 needs v above
                // about 5477 and rank 63 above about 758523.
                light = 128 * v > 128 * t + (2 * kBayer[y % 8][x % 8] - 63) * F;
            } else {
                const int64_t u = v + e[size_t(y)][size_t(x)];
                light = u > t;
                // The error is what the chosen output fails to show: v = 400000 at threshold 382
                // with no earlier error becomes light and leaves -365000.
                const int64_t err = light ? u - F : u;
                if (o.dither == Dither::floyd) {
                    // Division truncates toward zero, so d takes the remainder and the four shares
                    // add up to err exactly. For -365000 they are -159687, -68437, -114062 and
                    // -22814.
                    const int64_t a = 7 * err / 16, b = 3 * err / 16, c = 5 * err / 16, d = err - a - b - c;
                    add(x + 1, y, a);
                    add(x - 1, y + 1, b);
                    add(x, y + 1, c);
                    add(x + 1, y + 1, d);
                } else {
                    // Six shares of an eighth pass on about three quarters of the error; the rest
                    // is dropped.
                    const int64_t share = err / 8;
                    for (auto [dx, dy] : {std::pair<int, int>{1, 0}, {2, 0}, {-1, 1}, {0, 1}, {1, 1}, {0, 2}})
                        add(x + dx, y + dy, share);
                }
            }
            // Inversion touches only the character written, after the error is settled, so it
            // can't alter the dither pattern.
            s += (light != o.invert) ? '1' : '0';
        }
    }
    return s;
}

}  // namespace reference

namespace reference {

// Grey levels (options.levels) and e-paper colours (options.colours) as one
// hexadecimal digit per pixel, in the form preparedValues() gives: the level
// (N - 1 - level when inverted), or 0 black, 1 white, 2 the colour.
inline std::string values(const Pixels& input, const PrepareOptions& o) {
    const Pixels p = turn(input, o.flip, o.rotate);
    const int64_t W = p.width, H = p.height, F = 765000, N = o.levels;
    const bool colours = o.colours != ColourPalette::none;
    const int channels = colours ? 3 : 1;
    // Each channel's error, by pixel, for this row and the two below (no
    // share reaches further): pictures large enough to drive the error past
    // 32 bits stay cheap.
    std::vector<std::vector<int64_t>> e(size_t(3 * channels), std::vector<int64_t>(size_t(W), 0));
    // Rows share three slots by y % 3: with three channels, row 4 and channel 2 use vector 1 * 3 +
    // 2 = 5.
    auto row = [&](int64_t y, int c) -> std::vector<int64_t>& { return e[size_t(y % 3 * channels + c)]; };
    auto add = [&](int c, int64_t x, int64_t y, int64_t share) {
        if (x >= 0 && x < W && y < H) row(y, c)[size_t(x)] += share;
    };
    const int64_t P = 255;
    const int64_t palette[3][3] = {{0, 0, 0}, {P, P, P}, {P, o.colours == ColourPalette::bwy ? P : 0, 0}};
    const char digits[] = "0123456789ABCDEF";
    std::string s = std::to_string(W) + "x" + std::to_string(H) + ":";
    for (int64_t y = 0; y < H; ++y) {
        if (y > 0) s += '/';
        for (int64_t x = 0; x < W; ++x) {
            const uint8_t* px = p.at(uint32_t(x), uint32_t(y));
            const bool diffuse = o.dither == Dither::floyd || o.dither == Dither::atkinson;
            int64_t u[3] = {}, err[3] = {};
            int value = 0;
            // Colours are matched on the raw channels; levels, luma and invert play no part in
            // this branch.
            if (colours) {
                for (int c = 0; c < 3; ++c) u[c] = 1000 * px[c] + (diffuse ? row(y, c)[size_t(x)] : 0);
                // Distances are never negative, so -1 marks that no palette entry has been
                // measured yet.
                int64_t best = -1;
                for (int k = 0; k < 3; ++k) {  // black, white, the colour: a tie keeps the earlier
                    int64_t d = 0;
                    for (int c = 0; c < 3; ++c) d += (u[c] - 1000 * palette[k][c]) * (u[c] - 1000 * palette[k][c]);
                    if (best < 0 || d < best) best = d, value = k;
                }
                for (int c = 0; c < 3; ++c) err[c] = u[c] - 1000 * palette[value][c];
            } else {
                const int64_t v = brightness(px, o.luma);
                int64_t level = 0;
                if (o.dither == Dither::bayer) {
                    // Adds (2 * rank + 1) / 128 of a step and rounds down. With N = 4 and v =
                    // 384000, about 1.51 steps, rank 0 gives level 1 and rank 63 gives level 2.
                    level = (128 * v * (N - 1) + (2 * kBayer[y % 8][x % 8] + 1) * F) / (128 * F);
                } else {
                    u[0] = v + row(y, 0)[size_t(x)];
                    // Rounds to the nearest level, with negative sums counted as black. With N =
                    // 4, u = 400000 gives 1582500 / 765000, so level 2.
                    level = (std::max<int64_t>(u[0], 0) * (N - 1) + F / 2) / F;
                }
                // Carried error can lift u well past white, which would otherwise give a level
                // that doesn't exist.
                level = std::min(level, N - 1);
                // Uses the unclamped u, so any excess beyond black or white is carried on. After
                // bayer this value is meaningless but unread, since diffuse is false.
                err[0] = u[0] - level * F / (N - 1);
                value = int(o.invert ? N - 1 - level : level);
            }
            if (diffuse)
                for (int c = 0; c < channels; ++c) {
                    if (o.dither == Dither::floyd) {
                        const int64_t a = 7 * err[c] / 16, b = 3 * err[c] / 16, d = 5 * err[c] / 16;
                        add(c, x + 1, y, a);
                        add(c, x - 1, y + 1, b);
                        add(c, x, y + 1, d);
                        add(c, x + 1, y + 1, err[c] - a - b - d);
                    } else {
                        const int64_t share = err[c] / 8;
                        for (auto [dx, dy] : {std::pair<int, int>{1, 0}, {2, 0}, {-1, 1}, {0, 1}, {1, 1}, {0, 2}})
                            add(c, x + dx, y + dy, share);
                    }
                }
            s += digits[value];
        }
        // The slot serves row y + 3 next, which must not start with the errors of this finished
        // row.
        for (int c = 0; c < channels; ++c) std::fill(row(y, c).begin(), row(y, c).end(), 0);
    }
    return s;
}

}  // namespace reference
