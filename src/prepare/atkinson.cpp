#include "prepare/atkinson.h"

#include "platform/lanes.h"
#include "prepare/brightness.h"
#include "prepare/quantise.h"
#include "prepare/row_group.h"

// The rows of a group go through the same arithmetic together, one row per
// lane (see row_group.h). A pixel's share reaches the row below at three
// steps after it is made (for the pixels to its right, under it, and to its
// left) and the row two below four steps after. What a group leaves for the
// two rows after it waits in two rows of memory.

namespace {

// Each row's shares of the last four steps.
struct Shares {
    Lanes last[kGroupVectors] = {};
    Lanes second[kGroupVectors] = {};
    Lanes third[kGroupVectors] = {};
    Lanes fourth[kGroupVectors] = {};
};

// One step of the rows of vector `j`: `v` the brightness of each lane's
// pixel, `above` the error it gets from the rows above, `active` -1 for
// lanes whose pixel lies inside the picture. Returns what the plane gets
// (see quantise.h).
template <bool edges, typename Quantise>
inline Lanes step(Shares& g, uint32_t j, Lanes v, Lanes above, Lanes active, const Quantise& quantise) {
    const Lanes u = v + above + g.last[j] + g.second[j];
    Lanes light;
    Lanes err = u - quantise(u, light);
    if (edges) err = err & active;
    const Lanes share = (err + ((err >> 31) & 7)) >> 3;  // err / 8, truncated toward zero
    g.fourth[j] = g.third[j];
    g.third[j] = g.second[j];
    g.second[j] = g.last[j];
    g.last[j] = share;
    return light;
}

// One step of every row of the group. The first row gets `first` from the
// two rows above the group, the second `second` from the last of them; all
// else comes from neighbour lanes. Sets what the group's last two rows
// leave, at this step, for the next group's first row and second row.
template <bool edges, typename Quantise>
inline void stepAll(Shares& g, const RowGroup& group, uint64_t s, int32_t first, int32_t second,
                    const Lanes (&v)[kGroupVectors][kStepBlock], Lanes (&light)[kGroupVectors][kStepBlock], uint32_t i,
                    Lanes inside, const Quantise& limit, int32_t& leaveFirst, int32_t& leaveSecond) {
    constexpr uint32_t last = kGroupVectors - 1;
    Lanes near[kGroupVectors];  // what each row leaves the row below for this step
    for (uint32_t j = 0; j < kGroupVectors; ++j) near[j] = g.last[j] + g.second[j] + g.third[j];
    leaveFirst = (near[last] + shiftUp(g.fourth[last], 0))[kLaneCount - 1];
    leaveSecond = g.fourth[last][kLaneCount - 1];
    Lanes above[kGroupVectors];
    above[0] = shiftUp(near[0], first) + shiftUpTwo(g.fourth[0], 0, second);
    for (uint32_t j = 1; j < kGroupVectors; ++j)
        above[j] = shiftUp(near[j], near[j - 1]) + shiftUpTwo(g.fourth[j], g.fourth[j - 1]);
    for (uint32_t j = 0; j < kGroupVectors; ++j)
        light[j][i] = step<edges>(g, j, v[j][i], above[j], edges ? activeLanes(group, s, j) : inside, limit);
}

// Steps s ... s + 3 of the group. `toFirst` and `toSecond` hold, by
// position, the error for the group's first row from the two rows above it
// and for its second row from the row above; they take what the group's
// last rows leave for the next group.
template <RowKind kind, bool luma, bool edges, typename Quantise>
inline void block(Shares& g, const RowGroup& group, uint64_t s0, int32_t* toFirst, int32_t* toSecond, Lanes inside,
                  const Quantise& limit) {
    const int64_t lag = 2 * kGroupRows;  // steps from a position in the first row to the same in the next group's
    const int64_t w = int64_t(group.width);
    Lanes v[kGroupVectors][kStepBlock], light[kGroupVectors][kStepBlock];
    for (uint32_t j = 0; j < kGroupVectors; ++j) loadStepBlock<kind, luma, edges>(group, j, s0, v[j]);
    for (uint32_t i = 0; i < kStepBlock; ++i) {
        const int64_t s = int64_t(s0 + i);
        const int32_t first = !edges || s < w ? toFirst[s] : 0;
        const int32_t second = !edges || s - 2 < w ? toSecond[s - 2] : 0;
        stepAll<edges>(g, group, s0 + i, first, second, v, light, i, inside, limit, toFirst[s - lag], toSecond[s - lag - 2]);
    }
    for (uint32_t j = 0; j < kGroupVectors; ++j) storeStepBlock<edges, Quantise::kValues>(group, j, s0, light[j]);
}

template <RowKind kind, bool luma, typename Quantise>
bool run(BrightnessRows& rows, const Quantise& limit, bool invert, BitPlane& plane) {
    ByteBuffer carried;
    const uint64_t margin = kGroupMargin;
    const uint64_t stride = plane.width + 2 * margin;
    if (!allocateWorkBuffer(carried, atkinsonWorkBytes(plane.width), true)) return false;
    int32_t* toFirst = reinterpret_cast<int32_t*>(carried.data) + margin;
    int32_t* toSecond = toFirst + stride;
    const Lanes inside = lanesOf(-1);
    forEachStepBlock<Shares>(rows, plane, invert, [&](Shares& g, const RowGroup& group, uint64_t s0, auto edges) {
        block<kind, luma, decltype(edges)::value>(g, group, s0, toFirst, toSecond, inside, limit);
    });
    return true;
}

}  // namespace

bool atkinson(BrightnessRows& rows, int32_t threshold, bool invert, BitPlane& plane) {
    const OneBitStep step{lanesOf(threshold)};
    return withRowReading(rows, [&](auto kind, auto luma) {
        return run<decltype(kind)::value, decltype(luma)::value>(rows, step, invert, plane);
    });
}

bool atkinsonLevels(BrightnessRows& rows, bool invert, BitPlane& plane) {
    return withLevelStep(plane.levels, [&](auto step) {
        return withRowReading(rows, [&](auto kind, auto luma) {
            return run<decltype(kind)::value, decltype(luma)::value>(rows, step, invert, plane);
        });
    });
}

uint64_t atkinsonWorkBytes(uint32_t planeWidth) { return (planeWidth + 2 * kGroupMargin) * 2 * 4; }
