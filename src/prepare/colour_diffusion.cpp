#include "prepare/colour_diffusion.h"

#include <type_traits>
#include <utility>

#include "platform/lanes.h"
#include "prepare/colour_step.h"
#include "prepare/row_group.h"

// The rows of a group go through the same arithmetic together, one row per
// lane, as the one-bit ditherers do (see floyd_steinberg.cpp and
// atkinson.cpp), with three lanes of error for each: red, green and blue.
// The rows lie in the lanes as colour_step.h says: row 4 k + j in lane k of
// vector j.

namespace {

constexpr uint32_t kLast = kGroupVectors - 1;

// The words of steps s0 ... s0 + 3 of every vector of rows.
template <RowKind kind, bool edges>
inline void loadGroupBlock(const RowGroup& group, uint64_t s0, Lanes (&words)[kGroupVectors][kStepBlock]) {
    for (uint32_t j = 0; j < kGroupVectors; ++j) loadWordBlock<kind, edges>(group, j, s0, words[j]);
}

// Floyd-Steinberg keeps every error e within +-kRange. A pixel's u sums
// shares from at most four earlier pixels whose magnitudes add up to at
// most the largest of their errors, M, so u lies in -M ... M + P and err =
// u - 1000 p within M + P.
//
// Black, white and one colour: the range is checked after each block of
// four steps. Within a block a chain of dependent pixels is at most four
// long (each link is a step later), so before the check finds an error out
// of range none exceeds kRange + 4 P = 2^28 + 1020000: 7 |err| + 15 and
// 6 |u| + 3 P stay inside 32 bits, nothing overflows, and up to the check
// every value is exact.
template <ColourPalette palette>
struct ThreeColours {
    static constexpr int32_t kRange = int32_t{1} << 28;
    static constexpr bool kCheckEachStep = false;
    PIXELSIEVE_STEP static Lanes nearest(const Lanes (&u)[3], Lanes (&target)[3]) { return nearestColours<palette>(u, target); }
};

// An indexed palette: its scores multiply u by up to 255, so the range is
// checked after each step and is smaller: no u reaches kRange + P, below
// the 5 P nearestIndices works exactly to.
template <IndexedPalette palette>
struct IndexedColours {
    static constexpr int32_t kRange = int32_t{1} << 19;
    static constexpr bool kCheckEachStep = true;
    PIXELSIEVE_STEP static Lanes nearest(const Lanes (&u)[3], Lanes (&target)[3]) { return nearestIndices<palette>(u, target); }
};

struct FloydShares {
    Lanes right[3][kGroupVectors] = {};  // the 7/16 share for each row's next pixel
    Lanes next1[3][kGroupVectors] = {};  // all the row below gets for its pixel one step on
    Lanes next2[3][kGroupVectors] = {};  // what it has got so far for its pixel two steps on
    Lanes next3[3][kGroupVectors] = {};  // ... three steps on
    Lanes range = {};                    // every err + kRange ORed: in range while below 2 kRange
};

// One step of the rows of vector `j`: `v` each channel of each lane's pixel
// in thousandths, `above` the error it gets from the row above, `active` -1
// for lanes whose pixel lies inside the picture. Returns the colours.
template <typename Colours, bool edges>
PIXELSIEVE_STEP Lanes floydStep(FloydShares& g, uint32_t j, const Lanes (&v)[3], const Lanes (&above)[3], Lanes active) {
    Lanes u[3], target[3];
    for (int c = 0; c < 3; ++c) u[c] = v[c] + above[c] + g.right[c][j];
    const Lanes colours = Colours::nearest(u, target);
    for (int c = 0; c < 3; ++c) {
        Lanes err = u[c] - target[c];
        if (edges) err = err & active;
        g.range = g.range | (err + Colours::kRange);
        shareFloydError(err, g.right[c][j], g.next1[c][j], g.next2[c][j], g.next3[c][j]);
    }
    return colours;
}

template <typename Colours>
inline bool outOfRange(Lanes range) {
    int32_t any = 0;
    for (int k = 0; k < kLaneCount; ++k) any |= range[k];
    return uint32_t(any) >= 2 * uint32_t(Colours::kRange);  // some err + kRange negative or 2 kRange or more
}

// Steps s0 ... s0 + 3 of the group. `from` holds, by position, the error
// for the group's first row from the row above it; `to` takes what the
// group's last row leaves for the next group. False when an error left the
// range.
template <typename Colours, RowKind kind, bool edges>
inline bool floydBlock(FloydShares& g, const RowGroup& group, uint64_t s0, const ColourCarry& from, const ColourCarry& to) {
    Lanes words[kGroupVectors][kStepBlock], colours[kGroupVectors][kStepBlock];
    loadGroupBlock<kind, edges>(group, s0, words);
    // Vector 0 takes its rows above from the last vector before that one
    // moves on; then the vectors go last to first, each reading the one
    // before it as the last step left it.
    for (uint32_t i = 0; i < kStepBlock; ++i) {
        const uint64_t s = s0 + i;
        Lanes firstAbove[3];
        carryFloydStep<edges>(group, s, from, to, g.next1, firstAbove);
        for (uint32_t j = kGroupVectors; j-- > 0;) {
            Lanes v[3];
            channelsOf(words[j][i], v);
            const Lanes active = edges ? activeColourLanes(group, s, j) : lanesOf(-1);
            if (j == 0) {
                colours[j][i] = floydStep<Colours, edges>(g, j, v, firstAbove, active);
            } else {
                const Lanes above[3] = {g.next1[0][j - 1], g.next1[1][j - 1], g.next1[2][j - 1]};
                colours[j][i] = floydStep<Colours, edges>(g, j, v, above, active);
            }
        }
        if (Colours::kCheckEachStep && outOfRange<Colours>(g.range)) return false;
    }
    for (uint32_t j = 0; j < kGroupVectors; ++j) storeColourBlock<edges>(group, j, s0, colours[j]);
    return !outOfRange<Colours>(g.range);
}

template <typename Colours, RowKind kind>
uint32_t floydGroups(BrightnessRows& rows, BitPlane& plane, ColourCarry& from, ColourCarry& to) {
    RowGroup group;
    for (uint32_t y = 0; y < plane.height; y += kGroupRows) {
        startRowGroup(group, rows, plane, false, y);
        const uint64_t steps = groupSteps(group);
        FloydShares g;
        for (uint64_t s0 = 0; s0 < steps; s0 += kStepBlock) {
            bool inRange;
            if (blockInside(group, s0)) {
                inRange = floydBlock<Colours, kind, false>(g, group, s0, from, to);
            } else {
                inRange = floydBlock<Colours, kind, true>(g, group, s0, from, to);
            }
            if (!inRange) return y;
        }
        std::swap(from, to);
    }
    return plane.height;
}

// Each row's shares of the last four steps, per channel.
struct AtkinsonShares {
    Lanes last[3][kGroupVectors] = {};
    Lanes second[3][kGroupVectors] = {};
    Lanes third[3][kGroupVectors] = {};
    Lanes fourth[3][kGroupVectors] = {};
};

template <typename Colours, bool edges>
inline Lanes atkinsonStep(AtkinsonShares& g, uint32_t j, const Lanes (&v)[3], const Lanes (&above)[3], Lanes active) {
    Lanes u[3], target[3];
    for (int c = 0; c < 3; ++c) u[c] = v[c] + above[c] + g.last[c][j] + g.second[c][j];
    const Lanes colours = Colours::nearest(u, target);
    for (int c = 0; c < 3; ++c) {
        Lanes err = u[c] - target[c];
        if (edges) err = err & active;
        const Lanes share = (err + ((err >> 31) & 7)) >> 3;  // err / 8, truncated toward zero
        g.fourth[c][j] = g.third[c][j];
        g.third[c][j] = g.second[c][j];
        g.second[c][j] = g.last[c][j];
        g.last[c][j] = share;
    }
    return colours;
}

// Steps s0 ... s0 + 3 of the group. `toFirst` and `toSecond` hold, by
// position, the error for the group's first row from the two rows above it
// and for its second row from the row above; they take what the group's
// last rows leave for the next group (see atkinson.cpp).
template <typename Colours, RowKind kind, bool edges>
inline void atkinsonBlock(AtkinsonShares& g, const RowGroup& group, uint64_t s0, const ColourCarry& toFirst,
                          const ColourCarry& toSecond) {
    const int64_t lag = 2 * kGroupRows, w = int64_t(group.width);
    Lanes words[kGroupVectors][kStepBlock], colours[kGroupVectors][kStepBlock];
    loadGroupBlock<kind, edges>(group, s0, words);
    // Vectors 0 and 1 take what comes from the last two vectors before
    // those move on; then the vectors go last to first (see floydBlock).
    for (uint32_t i = 0; i < kStepBlock; ++i) {
        const int64_t s = int64_t(s0 + i);
        auto near = [&](int c, uint32_t j) { return g.last[c][j] + g.second[c][j] + g.third[c][j]; };
        Lanes lowAbove[2][3];  // for vectors 0 and 1
        for (int c = 0; c < 3; ++c) {
            const int32_t first = !edges || s < w ? toFirst.channel[c][s] : 0;
            const int32_t second = !edges || s - 2 < w ? toSecond.channel[c][s - 2] : 0;
            const Lanes lastNear = near(c, kLast);
            // The last row is lane 3 of vector 3, the one before it lane 3 of vector 2.
            toFirst.channel[c][s - lag] = lastNear[kLaneCount - 1] + g.fourth[c][kLast - 1][kLaneCount - 1];
            toSecond.channel[c][s - lag - 2] = g.fourth[c][kLast][kLaneCount - 1];
            lowAbove[0][c] = shiftUp(lastNear, first) + shiftUp(g.fourth[c][kLast - 1], 0);
            lowAbove[1][c] = near(c, 0) + shiftUp(g.fourth[c][kLast], second);
        }
        for (uint32_t j = kGroupVectors; j-- > 0;) {
            Lanes v[3];
            channelsOf(words[j][i], v);
            const Lanes active = edges ? activeColourLanes(group, uint64_t(s), j) : lanesOf(-1);
            if (j < 2) {
                colours[j][i] = atkinsonStep<Colours, edges>(g, j, v, lowAbove[j], active);
            } else {
                const Lanes above[3] = {near(0, j - 1) + g.fourth[0][j - 2], near(1, j - 1) + g.fourth[1][j - 2],
                                        near(2, j - 1) + g.fourth[2][j - 2]};
                colours[j][i] = atkinsonStep<Colours, edges>(g, j, v, above, active);
            }
        }
    }
    for (uint32_t j = 0; j < kGroupVectors; ++j) storeColourBlock<edges>(group, j, s0, colours[j]);
}

template <typename Colours, RowKind kind>
void atkinsonGroups(BrightnessRows& rows, BitPlane& plane, const ColourCarry& toFirst, const ColourCarry& toSecond) {
    forEachStepBlock<AtkinsonShares>(rows, plane, false, [&](AtkinsonShares& g, const RowGroup& group, uint64_t s0, auto edges) {
        atkinsonBlock<Colours, kind, decltype(edges)::value>(g, group, s0, toFirst, toSecond);
    });
}

template <typename T>
struct TypeOf {
    using type = T;
};

// Calls run(TypeOf<Colours>(), kind) with the kind of rows as a compile-time constant.
template <typename Palette, typename Run>
inline auto withColoursAndKind(Palette palette, RowKind kind, Run run) {
    auto byKind = [&](auto colours) {
        switch (kind) {
            case RowKind::pixels:
                return run(colours, std::integral_constant<RowKind, RowKind::pixels>());
            case RowKind::pixelsBackwards:
                return run(colours, std::integral_constant<RowKind, RowKind::pixelsBackwards>());
            case RowKind::values:
                break;
        }
        return run(colours, std::integral_constant<RowKind, RowKind::values>());
    };
    if constexpr (std::is_same_v<Palette, IndexedPalette>) {
        return palette == IndexedPalette::sixColour ? byKind(TypeOf<IndexedColours<IndexedPalette::sixColour>>())
                                                    : byKind(TypeOf<IndexedColours<IndexedPalette::sevenColour>>());
    } else {
        return palette == ColourPalette::bwy ? byKind(TypeOf<ThreeColours<ColourPalette::bwy>>())
                                             : byKind(TypeOf<ThreeColours<ColourPalette::bwr>>());
    }
}

}  // namespace

uint64_t colourCarryLength(uint32_t planeWidth) { return uint64_t{planeWidth} + 2 * kGroupMargin; }

uint64_t colourCarryStart() { return kGroupMargin; }

uint64_t colourCarriesBytes(uint32_t planeWidth) { return 2 * 3 * colourCarryLength(planeWidth) * 4; }

void placeColourCarries(uint32_t planeWidth, uint8_t* memory, ColourCarry (&carries)[2]) {
    const uint64_t length = colourCarryLength(planeWidth);
    for (int k = 0; k < 2; ++k)
        for (int c = 0; c < 3; ++c)
            carries[k].channel[c] = reinterpret_cast<int32_t*>(memory) + (3 * k + c) * length + colourCarryStart();
}

bool makeColourCarries(uint32_t planeWidth, ByteBuffer& memory, ColourCarry (&carries)[2]) {
    if (!allocateWorkBuffer(memory, colourCarriesBytes(planeWidth), true)) return false;
    placeColourCarries(planeWidth, memory.data, carries);
    return true;
}

uint32_t colourFloydGroups(BrightnessRows& rows, ColourPalette palette, BitPlane& plane, ColourCarry& from,
                           ColourCarry& to) {
    return withColoursAndKind(palette, rows.kind, [&](auto colours, auto kind) {
        return floydGroups<typename decltype(colours)::type, decltype(kind)::value>(rows, plane, from, to);
    });
}

uint32_t indexedFloydGroups(BrightnessRows& rows, IndexedPalette palette, BitPlane& plane, ColourCarry& from,
                            ColourCarry& to) {
    return withColoursAndKind(palette, rows.kind, [&](auto colours, auto kind) {
        return floydGroups<typename decltype(colours)::type, decltype(kind)::value>(rows, plane, from, to);
    });
}

void colourAtkinsonGroups(BrightnessRows& rows, ColourPalette palette, BitPlane& plane, const ColourCarry& first,
                          const ColourCarry& second) {
    withColoursAndKind(palette, rows.kind, [&](auto colours, auto kind) {
        atkinsonGroups<typename decltype(colours)::type, decltype(kind)::value>(rows, plane, first, second);
    });
}

void indexedAtkinsonGroups(BrightnessRows& rows, IndexedPalette palette, BitPlane& plane, const ColourCarry& first,
                           const ColourCarry& second) {
    withColoursAndKind(palette, rows.kind, [&](auto colours, auto kind) {
        atkinsonGroups<typename decltype(colours)::type, decltype(kind)::value>(rows, plane, first, second);
    });
}
