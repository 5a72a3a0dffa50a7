// What the grouped colour ditherers share: each turned row's R G B A words
// read four steps at a time (see row_group.h), their channels in
// thousandths, and the nearest palette colour of four rows' u at once.
//
// Unlike the one-bit ditherers, lane k of vector j holds row
// kGroupVectors k + j: the row above a lane's is the same lane of the
// vector before, and only vector 0 takes its rows above from the lanes
// below (of the last vector), so three channels of error move between rows
// with one lane shift each a step.
#pragma once

#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/lanes.h"
#include "prepare/palette_colours.h"
#include "prepare/prepare_options.h"
#include "prepare/row_group.h"

constexpr int32_t kChannelFull = 255000;  // a full channel, in thousandths

// The R G B A words of pixels x ... x + 3 of row r, all inside the picture.
template <RowKind kind>
inline Lanes fourWordsOfRow(const RowGroup& g, uint32_t r, uint64_t x) {
    if (kind == RowKind::values) return loadLanes(g.values[r] + x);
    Lanes words;
    if (kind == RowKind::pixels) {
        std::memcpy(&words, g.pixels[r] + 4 * x, sizeof words);
        return words;
    }
    std::memcpy(&words, g.pixels[r] + 4 * (g.width - 4 - x), sizeof words);
    return reversed(words);
}

// The word of pixel x of row r; 0 (black) outside the picture.
template <RowKind kind>
inline int32_t wordOfRow(const RowGroup& g, uint32_t r, uint64_t x) {
    if (x >= g.width) return 0;  // also before the start: x wraps
    if (kind == RowKind::values) return g.values[r][x];
    int32_t word;
    std::memcpy(&word, g.pixels[r] + 4 * (kind == RowKind::pixels ? x : g.width - 1 - x), 4);
    return word;
}

// The turned row in lane k of vector j.
constexpr uint32_t rowOfLane(uint32_t j, int k) { return uint32_t(k) * kGroupVectors + j; }

// The words for steps s ... s + 3 of the rows of vector `j`: w[i] has one
// lane per row.
template <RowKind kind, bool edges>
inline void loadWordBlock(const RowGroup& g, uint32_t j, uint64_t s, Lanes (&w)[kStepBlock]) {
    for (int k = 0; k < kLaneCount; ++k) {
        const uint32_t r = rowOfLane(j, k);
        const uint64_t x = s - 2 * r;  // wraps when before the row's start
        if (!edges) {
            w[k] = fourWordsOfRow<kind>(g, r, x);
            continue;
        }
        for (int i = 0; i < kLaneCount; ++i) w[k][i] = wordOfRow<kind>(g, r, x + i);
    }
    transpose(w);
}

// 1000 R, 1000 G and 1000 B of each lane's word (its bytes as they lie in
// memory).
PIXELSIEVE_STEP void channelsOf(Lanes words, Lanes (&v)[3]) {
#if PIXELSIEVE_LANES == 2
    // R and B, then G and A, as the 16-bit halves of each lane; one
    // multiply-add of halves takes out each channel times 1000.
    const __m128i pairs = _mm_set1_epi32(0x00FF00FF);
    const __m128i rb = _mm_and_si128(toM128(words), pairs);
    const __m128i ga = _mm_and_si128(_mm_srli_epi32(toM128(words), 8), pairs);
    v[0] = fromM128(_mm_madd_epi16(rb, _mm_set1_epi32(1000)));
    v[1] = fromM128(_mm_madd_epi16(ga, _mm_set1_epi32(1000)));
    v[2] = fromM128(_mm_madd_epi16(rb, _mm_set1_epi32(1000 << 16)));
#else
    for (int c = 0; c < 3; ++c) {
        Lanes channel = lanesOf(0);
        for (int k = 0; k < kLaneCount; ++k) {
            // A copy: clang takes no address of a vector's element.
            const int32_t word = words[k];
            uint8_t bytes[4];
            std::memcpy(bytes, &word, 4);
            channel[k] = 1000 * int32_t{bytes[c]};
        }
        v[c] = channel;
    }
#endif
}

// The nearest palette colour of each lane's u (three channels): 0 black,
// 1 white, 2 the colour. Squared distances less the common sum of u_c
// squared, divided by kChannelFull: black 0, white 3 P - 2 (r + g + b),
// red P - 2 r, yellow 2 P - 2 (r + g) (P = kChannelFull); the least wins, a
// tie keeps the earlier. So white beats black when r + g + b > 3 P / 2;
// red beats black when r > P / 2 and white when g + b < P; yellow beats
// black when r + g > P and white when b < P / 2 (P is even: every bound is
// whole). `target` gets each channel of the chosen colour.
template <ColourPalette palette>
PIXELSIEVE_STEP Lanes nearestColours(const Lanes (&u)[3], Lanes (&target)[3]) {
    constexpr int32_t P = kChannelFull;
    const bool red = palette == ColourPalette::bwr;
    const Lanes pair = red ? u[1] + u[2] : u[0] + u[1];  // the channels the colour has both of or neither
    const Lanes single = red ? u[0] : u[2];
    const Lanes white = single + pair > lanesOf(3 * P / 2);
    const Lanes colour = red ? (single > lanesOf(P / 2)) & (lanesOf(P) > pair)
                             : (pair > lanesOf(P)) & (lanesOf(P / 2) > single);
    const Lanes onlyWhite = white & (colour ^ -1);
    const Lanes notBlack = (white | colour) & P;
    target[0] = notBlack;
    target[1] = red ? onlyWhite & P : notBlack;
    target[2] = onlyWhite & P;
    return (onlyWhite & 1) | (colour & 2);
}

// Each lane's u times a palette's channel value p.
template <int32_t p>
PIXELSIEVE_STEP Lanes timesChannel(Lanes u) {
    if constexpr (p == 0) {
        return lanesOf(0);
    } else {
        return u * p;
    }
}

// Colour k of an indexed palette against the nearest so far (see
// nearestIndices).
template <IndexedPalette palette, uint32_t k>
PIXELSIEVE_STEP void weighPaletteColour(const Lanes (&u)[3], Lanes& best, Lanes& pick, Lanes (&target)[3]) {
    constexpr PaletteColour p = colourAt<palette>(k);
    if constexpr (p.used) {
        constexpr int32_t square = 1000 * (p.r * p.r + p.g * p.g + p.b * p.b);
        const Lanes dot = timesChannel<p.r>(u[0]) + timesChannel<p.g>(u[1]) + timesChannel<p.b>(u[2]);
        const Lanes score = lanesOf(square) - (dot + dot);
        const Lanes nearer = best > score, farther = nearer ^ -1;
        best = (score & nearer) | (best & farther);
        pick = (nearer & int32_t(k)) | (pick & farther);
        const int32_t of[3] = {1000 * p.r, 1000 * p.g, 1000 * p.b};
        for (int c = 0; c < 3; ++c) target[c] = (nearer & of[c]) | (target[c] & farther);
    }
}

template <IndexedPalette palette, uint32_t... k>
PIXELSIEVE_STEP Lanes nearestOfPalette(const Lanes (&u)[3], Lanes (&target)[3], std::integer_sequence<uint32_t, k...>) {
    Lanes best = lanesOf(0), pick = lanesOf(0);
    for (int c = 0; c < 3; ++c) target[c] = lanesOf(0);
    (weighPaletteColour<palette, k + 1>(u, best, pick, target), ...);  // in order: a tie keeps the lower index
    return pick;
}

// The index of the nearest colour of an indexed palette to each lane's u
// (three channels in thousandths): the least 1000 |p|^2 - 2 u.p, black 0,
// a tie keeping the lower index (see palette_index_plane.cpp). While every
// |u| is below 5 P, 1530 |u| + 1000 |p|^2 and so every score stays inside
// 32 bits. `target` gets each channel of
// the chosen colour.
template <IndexedPalette palette>
PIXELSIEVE_STEP Lanes nearestIndices(const Lanes (&u)[3], Lanes (&target)[3]) {
    return nearestOfPalette<palette>(u, target, std::make_integer_sequence<uint32_t, kPaletteSlots - 1>());
}

// Floyd-Steinberg's shares of one channel's `err` for a row of lanes: 7/16
// to the row's next pixel (`right`), 3/16, 5/16 and the rest to the row
// below one, two and three steps on (`next1` ... `next3`, which move one
// step along), each k err / 16 truncated toward zero (see floyd_steinberg.cpp).
PIXELSIEVE_STEP void shareFloydError(Lanes err, Lanes& right, Lanes& next1, Lanes& next2, Lanes& next3) {
    const Lanes rounded = err + ((err >> 31) & 15);
    const Lanes err2 = err + err, err4 = err2 + err2;
    const Lanes three = err2 + rounded, five = err4 + rounded;
    const Lanes a = (err4 + three) >> 4, b = three >> 4, d = five >> 4;
    right = a;
    next1 = next2 + b;
    next2 = next3 + d;
    next3 = err - a - b - d;
}

// -1 for the lanes of vector `j` whose pixel at step s lies inside the
// picture: in a row of the picture (not a spare one) and within its width.
inline Lanes activeColourLanes(const RowGroup& g, uint64_t s, uint32_t j) {
    Lanes active;
    for (int k = 0; k < kLaneCount; ++k) {
        const uint32_t r = rowOfLane(j, k);
        const uint64_t x = s - 2 * r;  // wraps when before the row's start
        active[k] = x < g.width && r < g.rows ? -1 : 0;
    }
    return active;
}

// Writes the colours for steps s ... s + 3 of the rows of vector `j` to
// the plane.
template <bool edges>
inline void storeColourBlock(const RowGroup& g, uint32_t j, uint64_t s, const Lanes (&colours)[kStepBlock]) {
    uint8_t bytes[4 * kLaneCount];
    valuesByLane(colours, 0, bytes);
    storeLaneBytes<edges>(g, s, bytes, [j](int k) { return rowOfLane(j, k); });
}
