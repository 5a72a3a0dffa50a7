#include "prepare/floyd_steinberg.h"

#include "platform/lanes.h"
#include "prepare/brightness.h"
#include "prepare/quantise.h"
#include "prepare/row_group.h"

// The rows of a group go through the same arithmetic together, one row per
// lane (see row_group.h). What a group leaves for the row after it waits in
// one row of memory.

namespace {

struct Shares {
    Lanes right[kGroupVectors] = {};  // the 7/16 share for each row's next pixel
    Lanes next1[kGroupVectors] = {};  // all the row below gets for its pixel one step on
    Lanes next2[kGroupVectors] = {};  // what it has got so far for its pixel two steps on
    Lanes next3[kGroupVectors] = {};  // ... three steps on
};

// One step of the rows of vector `j`: `v` the brightness of each lane's
// pixel, `above` the error it gets from the row above, `active` -1 for lanes
// whose pixel lies inside the picture (the others must make no error).
// Returns what the plane gets (see quantise.h).
template <bool edges, typename Quantise>
inline Lanes step(Shares& g, uint32_t j, Lanes v, Lanes above, Lanes active, const Quantise& quantise) {
    const Lanes u = v + above + g.right[j];
    Lanes light;
    Lanes err = u - quantise(u, light);
    if (edges) err = err & active;
    // k err / 16 truncated toward zero: k err has the sign of err, so 15 is
    // added before the shift when err is negative.
    const Lanes rounded = err + ((err >> 31) & 15);
    const Lanes err2 = err + err, err4 = err2 + err2;
    const Lanes three = err2 + rounded, five = err4 + rounded;
    const Lanes a = (err4 + three) >> 4;  // 7/16
    const Lanes b = three >> 4;           // 3/16
    const Lanes c = five >> 4;            // 5/16
    g.right[j] = a;
    g.next1[j] = g.next2[j] + b;
    g.next2[j] = g.next3[j] + c;
    g.next3[j] = err - a - b - c;
    return light;
}

// One step of every row of the group. Each row gets from the row above:
// the first row `first` (left by the last group), the others what their
// neighbour lane made.
template <bool edges, typename Quantise>
inline void stepAll(Shares& g, const RowGroup& group, uint64_t s, int32_t first, const Lanes (&v)[kGroupVectors][kStepBlock],
                    Lanes (&light)[kGroupVectors][kStepBlock], uint32_t i, Lanes inside, const Quantise& limit) {
    Lanes above[kGroupVectors];
    above[0] = shiftUp(g.next1[0], first);
    for (uint32_t j = 1; j < kGroupVectors; ++j) above[j] = shiftUp(g.next1[j], g.next1[j - 1]);
    for (uint32_t j = 0; j < kGroupVectors; ++j)
        light[j][i] = step<edges>(g, j, v[j][i], above[j], edges ? activeLanes(group, s, j) : inside, limit);
}

// Steps s ... s + 3 of the group. `below` holds, by position, the error for
// the group's first row from the row above it, and takes what the group's
// last row leaves for the next group.
template <RowKind kind, bool luma, bool edges, typename Quantise>
inline void block(Shares& g, const RowGroup& group, uint64_t s0, int32_t* below, Lanes inside, const Quantise& limit) {
    constexpr uint32_t last = kGroupVectors - 1;
    Lanes v[kGroupVectors][kStepBlock], light[kGroupVectors][kStepBlock];
    for (uint32_t j = 0; j < kGroupVectors; ++j) loadStepBlock<kind, luma, edges>(group, j, s0, v[j]);
    for (uint32_t i = 0; i < kStepBlock; ++i) {
        const uint64_t s = s0 + i;
        const int32_t first = !edges || s < group.width ? below[s] : 0;
        below[int64_t(s) - 2 * kGroupRows] = g.next1[last][kLaneCount - 1];
        stepAll<edges>(g, group, s, first, v, light, i, inside, limit);
    }
    for (uint32_t j = 0; j < kGroupVectors; ++j) storeStepBlock<edges, Quantise::kValues>(group, j, s0, light[j]);
}

template <RowKind kind, bool luma, typename Quantise>
bool run(BrightnessRows& rows, const Quantise& limit, bool invert, BitPlane& plane) {
    ByteBuffer carried;
    if (!allocateWorkBuffer(carried, floydSteinbergWorkBytes(plane.width), true)) return false;
    int32_t* below = reinterpret_cast<int32_t*>(carried.data) + kGroupMargin;
    const Lanes inside = lanesOf(-1);
    forEachStepBlock<Shares>(rows, plane, invert, [&](Shares& g, const RowGroup& group, uint64_t s0, auto edges) {
        block<kind, luma, decltype(edges)::value>(g, group, s0, below, inside, limit);
    });
    return true;
}

}  // namespace

bool floydSteinberg(BrightnessRows& rows, int32_t threshold, bool invert, BitPlane& plane) {
    const OneBitStep step{lanesOf(threshold)};
    return withRowReading(rows, [&](auto kind, auto luma) {
        return run<decltype(kind)::value, decltype(luma)::value>(rows, step, invert, plane);
    });
}

bool floydSteinbergLevels(BrightnessRows& rows, bool invert, BitPlane& plane) {
    return withLevelStep(plane.levels, [&](auto step) {
        return withRowReading(rows, [&](auto kind, auto luma) {
            return run<decltype(kind)::value, decltype(luma)::value>(rows, step, invert, plane);
        });
    });
}

uint64_t floydSteinbergWorkBytes(uint32_t planeWidth) { return (planeWidth + 2 * kGroupMargin) * 4; }
