#include "prepare/floyd_steinberg.h"

#include <algorithm>

#include "platform/lanes.h"
#include "prepare/brightness.h"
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
// Returns -1 for the lanes that are light.
template <bool edges>
inline Lanes step(Shares& g, uint32_t j, Lanes v, Lanes above, Lanes active, Lanes threshold) {
    const Lanes u = v + above + g.right[j];
    const Lanes light = u > threshold;
    Lanes err = u - (light & kFullScale);
    if (edges) err = err & active;
    // err * k / 16 truncated toward zero: k err has the sign of err.
    const Lanes round = (err >> 31) & 15;
    const Lanes err2 = err + err, err4 = err2 + err2;
    const Lanes a = (err4 + err2 + err + round) >> 4;  // 7/16
    const Lanes b = (err2 + err + round) >> 4;         // 3/16
    const Lanes c = (err4 + err + round) >> 4;         // 5/16
    g.right[j] = a;
    g.next1[j] = g.next2[j] + b;
    g.next2[j] = g.next3[j] + c;
    g.next3[j] = err - a - b - c;
    return light;
}

// One step of every row of the group. Each row gets from the row above:
// the first row `first` (left by the last group), the others what their
// neighbour lane made.
template <bool edges>
inline void stepAll(Shares& g, const RowGroup& group, uint64_t s, int32_t first, const Lanes (&v)[kGroupVectors][kStepBlock],
                    Lanes (&light)[kGroupVectors][kStepBlock], uint32_t i, Lanes inside, Lanes limit) {
    Lanes above[kGroupVectors];
    above[0] = shiftUp(g.next1[0], first);
    for (uint32_t j = 1; j < kGroupVectors; ++j) above[j] = shiftUp(g.next1[j], g.next1[j - 1]);
    for (uint32_t j = 0; j < kGroupVectors; ++j)
        light[j][i] = step<edges>(g, j, v[j][i], above[j], edges ? activeLanes(group, s, j) : inside, limit);
}

}  // namespace

bool floydSteinberg(BrightnessRows& rows, int32_t threshold, bool invert, BitPlane& plane) {
    const uint64_t w = plane.width;
    const uint32_t h = plane.height;
    RowGroup group;
    ByteBuffer carried;
    const uint64_t margin = kGroupMargin;
    if (!openRowGroup(group, plane.width) || !allocateBuffer(carried, (w + 2 * margin) * 4, true)) return false;
    // The error for a group's first row from the row above it, by position.
    int32_t* below = reinterpret_cast<int32_t*>(carried.data) + margin;
    const Lanes limit = lanesOf(threshold);
    const Lanes inside = lanesOf(-1);
    const uint64_t steps = groupSteps(group);
    constexpr uint32_t last = kGroupVectors - 1;

    for (uint32_t y = 0; y < h; y += kGroupRows) {
        fillRowGroup(group, rows, std::min<uint32_t>(kGroupRows, h - y));
        Shares g;
        for (uint64_t s0 = 0; s0 < steps; s0 += kStepBlock) {
            Lanes v[kGroupVectors][kStepBlock], light[kGroupVectors][kStepBlock];
            for (uint32_t j = 0; j < kGroupVectors; ++j) loadStepBlock(group, j, s0, v[j]);
            if (blockInside(group, s0)) {
                for (uint32_t i = 0; i < kStepBlock; ++i) {
                    const int32_t first = below[s0 + i];
                    below[int64_t(s0 + i) - 2 * kGroupRows] = g.next1[last][kLaneCount - 1];
                    stepAll<false>(g, group, s0 + i, first, v, light, i, inside, limit);
                }
            } else {
                for (uint32_t i = 0; i < kStepBlock; ++i) {
                    const uint64_t s = s0 + i;
                    const int32_t first = s < w ? below[s] : 0;
                    below[int64_t(s) - 2 * kGroupRows] = g.next1[last][kLaneCount - 1];
                    stepAll<true>(g, group, s, first, v, light, i, inside, limit);
                }
            }
            for (uint32_t j = 0; j < kGroupVectors; ++j) storeStepBlock(group, j, s0, light[j]);
        }
        writeRowGroup(group, invert, plane.bits.data + uint64_t{y} * w);
    }
    return true;
}
