#include "prepare/rgb_diffusion.h"

#include <cstring>
#include <type_traits>
#include <utility>

#include "platform/lanes.h"
#include "prepare/colour_step.h"
#include "prepare/row_group.h"

namespace {

struct Shares {
    Lanes right[3][kGroupVectors] = {};  // the 7/16 share for each row's next pixel
    Lanes next1[3][kGroupVectors] = {};  // all the row below gets for its pixel one step on
    Lanes next2[3][kGroupVectors] = {};  // what it has got so far for its pixel two steps on
    Lanes next3[3][kGroupVectors] = {};  // ... three steps on
};

// What the plane's word keeps of the picture's: A, or 255 in its place.
struct Alpha {
    int32_t keep, fixed;
};

// One step of the rows of vector `j`: `words` each lane's R G B A word,
// `above` the error from the row above. Returns the plane's words.
template <int32_t sR, int32_t sG, int32_t sB, bool edges>
inline Lanes floydStep(Shares& g, uint32_t j, Lanes words, const Lanes (&above)[3], Lanes active, Alpha alpha) {
    constexpr int32_t shift[3] = {sR, sG, sB};
    Lanes out = (words & alpha.keep) | alpha.fixed;
    for (int c = 0; c < 3; ++c) {
        const Lanes u = ((words >> (8 * c)) & 255) + above[c] + g.right[c][j];
        Lanes q = (u & ((u >> 31) ^ -1)) >> shift[c];  // max(u, 0) / s
        const Lanes top = lanesOf(255 >> shift[c]);
        const Lanes over = q > top;
        q = (q & (over ^ -1)) | (top & over);
        Lanes err = u - (q << shift[c]);
        if (edges) err = err & active;
        out = out | (q << (8 * c));
        shareFloydError(err, g.right[c][j], g.next1[c][j], g.next2[c][j], g.next3[c][j]);
    }
    return out;
}

// Writes the words of steps s ... s + 3 of the rows of vector `j`.
template <bool edges>
inline void storeWords(const RowGroup& g, uint32_t j, uint64_t s, Lanes (&words)[kStepBlock]) {
    transpose(words);  // now words[k] holds row k's four steps
    for (int k = 0; k < kLaneCount; ++k) {
        const uint32_t r = rowOfLane(j, k);
        const uint64_t x = s - 2 * r;  // wraps when before the row's start
        if (!edges) {
            std::memcpy(g.out[r] + 4 * x, &words[k], 16);
            continue;
        }
        if (g.out[r] == nullptr) continue;
        int32_t steps[kLaneCount];
        std::memcpy(steps, &words[k], sizeof steps);
        for (int i = 0; i < kLaneCount; ++i)
            if (x + uint64_t(i) < g.width) std::memcpy(g.out[r] + 4 * (x + uint64_t(i)), &steps[i], 4);
    }
}

template <int32_t sR, int32_t sG, int32_t sB, RowKind kind, bool edges>
inline void floydBlock(Shares& g, const RowGroup& group, uint64_t s0, const ColourCarry& from, const ColourCarry& to,
                       Alpha alpha) {
    Lanes words[kGroupVectors][kStepBlock], out[kGroupVectors][kStepBlock];
    for (uint32_t j = 0; j < kGroupVectors; ++j) loadWordBlock<kind, edges>(group, j, s0, words[j]);
    // As colour_diffusion.cpp: vector 0 takes its rows above from the last
    // vector before that one moves on; then the vectors go last to first.
    for (uint32_t i = 0; i < kStepBlock; ++i) {
        const uint64_t s = s0 + i;
        Lanes firstAbove[3];
        carryFloydStep<edges>(group, s, from, to, g.next1, firstAbove);
        for (uint32_t j = kGroupVectors; j-- > 0;) {
            const Lanes active = edges ? activeColourLanes(group, s, j) : lanesOf(-1);
            if (j == 0) {
                out[j][i] = floydStep<sR, sG, sB, edges>(g, j, words[j][i], firstAbove, active, alpha);
            } else {
                const Lanes above[3] = {g.next1[0][j - 1], g.next1[1][j - 1], g.next1[2][j - 1]};
                out[j][i] = floydStep<sR, sG, sB, edges>(g, j, words[j][i], above, active, alpha);
            }
        }
    }
    for (uint32_t j = 0; j < kGroupVectors; ++j) storeWords<edges>(group, j, s0, out[j]);
}

template <int32_t sR, int32_t sG, int32_t sB, RowKind kind>
void floydGroups(BrightnessRows& rows, BitPlane& plane, uint8_t* planeBytes, ColourCarry& from, ColourCarry& to,
                 Alpha alpha) {
    RowGroup group;
    for (uint32_t y = 0; y < plane.height; y += kGroupRows) {
        startRowGroup(group, rows, plane, false, y);
        for (uint32_t r = 0; r < kGroupRows; ++r)
            group.out[r] = r < group.rows ? planeBytes + (uint64_t{y} + r) * plane.width * 4 : nullptr;
        const uint64_t steps = groupSteps(group);
        Shares g;
        for (uint64_t s0 = 0; s0 < steps; s0 += kStepBlock) {
            if (blockInside(group, s0)) {
                floydBlock<sR, sG, sB, kind, false>(g, group, s0, from, to, alpha);
            } else {
                floydBlock<sR, sG, sB, kind, true>(g, group, s0, from, to, alpha);
            }
        }
        std::swap(from, to);
    }
}

template <int32_t sR, int32_t sG, int32_t sB>
void byKind(BrightnessRows& rows, BitPlane& plane, uint8_t* planeBytes, ColourCarry& from, ColourCarry& to,
            Alpha alpha) {
    switch (rows.kind) {
        case RowKind::pixels:
            return floydGroups<sR, sG, sB, RowKind::pixels>(rows, plane, planeBytes, from, to, alpha);
        case RowKind::pixelsBackwards:
            return floydGroups<sR, sG, sB, RowKind::pixelsBackwards>(rows, plane, planeBytes, from, to, alpha);
        case RowKind::values:
            return floydGroups<sR, sG, sB, RowKind::values>(rows, plane, planeBytes, from, to, alpha);
    }
}

}  // namespace

void rgbFloydGroups(BrightnessRows& rows, RgbFormat format, bool keepAlpha, BitPlane& plane, uint8_t* planeBytes,
                    ColourCarry& from, ColourCarry& to) {
    const Alpha alpha = keepAlpha ? Alpha{int32_t(0xFF000000u), 0} : Alpha{0, int32_t(0xFF000000u)};
    if (format == RgbFormat::rgb332)
        byKind<5, 5, 6>(rows, plane, planeBytes, from, to, alpha);
    else
        byKind<3, 2, 3>(rows, plane, planeBytes, from, to, alpha);
}
