// Sixteen turned rows worked side by side by the error-diffusing ditherers.
// Row r of a group decides, at step s, its pixel x = s - 2r: two pixels
// behind the row above it, so every error share it needs from that row was
// made at an earlier step. Each step needs one pixel from every row: four
// steps of four rows are read from the rows (or written to the plane) at
// once and turned over between rows and vector lanes.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "platform/lanes.h"
#include "prepare/bit_plane.h"
#include "prepare/brightness.h"
#include "prepare/brightness_rows.h"

constexpr uint32_t kGroupVectors = 4;                        // vectors of lanes in a group
constexpr uint32_t kGroupRows = kGroupVectors * kLaneCount;  // rows in a group
constexpr uint64_t kStepBlock = kLaneCount;                  // steps moved at once

struct RowGroup {
    uint64_t width = 0;
    uint32_t rows = 0;                        // turned rows in the group; the spare ones repeat the last
    const uint8_t* pixels[kGroupRows] = {};   // RowKind::pixels*: the picture row of each turned row
    const int32_t* values[kGroupRows] = {};   // RowKind::values: the band row of each turned row
    uint8_t* out[kGroupRows] = {};            // the plane row of each turned row
    int32_t flip = 0;                         // inverted: 1, or the highest level (all its bits set)
};

// Points the group at turned rows y ... (up to kGroupRows), gathering them
// first when they are picture columns.
void startRowGroup(RowGroup& group, BrightnessRows& rows, BitPlane& plane, bool invert, uint32_t y);

// How far beyond both ends of a row the ditherers' carried rows of error
// reach: a group's last rows hand their shares on up to 2 kGroupRows + 2
// steps after its first row, and the last block runs a few steps past the
// end.
constexpr uint64_t kGroupMargin = 2 * kGroupRows + 2 * kStepBlock;

// Steps that take every row of a group past its end, and four steps more,
// in whole blocks.
inline uint64_t groupSteps(const RowGroup& g) {
    return (g.width + 2 * kGroupRows + 2 + kStepBlock - 1) / kStepBlock * kStepBlock;
}

// Whether steps s ... s + 3 find every row of a full group inside the picture.
inline bool blockInside(const RowGroup& g, uint64_t s) {
    return g.rows == kGroupRows && s >= 2 * (kGroupRows - 1) && s + kStepBlock <= g.width;
}

// -1 for the lanes of vector `j` whose pixel at step s lies inside the picture.
inline Lanes activeLanes(const RowGroup& g, uint64_t s, uint32_t j) {
    Lanes active;
    for (int k = 0; k < kLaneCount; ++k) {
        const uint64_t x = s - 2 * (j * kLaneCount + k);  // wraps when before the row's start
        active[k] = x < g.width ? -1 : 0;
    }
    return active;
}

// Brightness of pixels x ... x + 3 of row r, all inside the picture.
template <RowKind kind, bool luma>
inline Lanes fourOfRow(const RowGroup& g, uint32_t r, uint64_t x) {
    if (kind == RowKind::values) return loadLanes(g.values[r] + x);
    if (kind == RowKind::pixels) return brightnessOfFour<luma>(g.pixels[r] + 4 * x);
    return reversed(brightnessOfFour<luma>(g.pixels[r] + 4 * (g.width - 4 - x)));
}

// Brightness of pixel x of row r; 0 outside the picture.
template <RowKind kind, bool luma>
inline int32_t oneOfRow(const RowGroup& g, uint32_t r, uint64_t x) {
    if (x >= g.width) return 0;  // also before the start: x wraps
    if (kind == RowKind::values) return g.values[r][x];
    return brightnessOf(g.pixels[r] + 4 * (kind == RowKind::pixels ? x : g.width - 1 - x), luma);
}

// The brightness for steps s ... s + 3 of the rows of vector `j`: v[i] has
// one lane per row.
template <RowKind kind, bool luma, bool edges>
inline void loadStepBlock(const RowGroup& g, uint32_t j, uint64_t s, Lanes (&v)[kStepBlock]) {
    for (int k = 0; k < kLaneCount; ++k) {
        const uint32_t r = j * kLaneCount + k;
        const uint64_t x = s - 2 * r;  // wraps when before the row's start
        if (!edges) {
            v[k] = fourOfRow<kind, luma>(g, r, x);
            continue;
        }
        for (int i = 0; i < kLaneCount; ++i) v[k][i] = oneOfRow<kind, luma>(g, r, x + i);
    }
    transpose(v);
}

// Writes four bytes a lane for steps s ... s + 3 to the plane: lane k's
// to the row rowOf(k).
template <bool edges, typename RowOf>
inline void storeLaneBytes(const RowGroup& g, uint64_t s, const uint8_t (&bytes)[4 * kLaneCount], RowOf rowOf) {
    for (int k = 0; k < kLaneCount; ++k) {
        const uint32_t r = rowOf(k);
        const uint64_t x = s - 2 * r;  // wraps when before the row's start
        if (!edges) {
            std::memcpy(g.out[r] + x, bytes + 4 * k, 4);
            continue;
        }
        if (g.out[r] == nullptr) continue;
        for (uint32_t i = 0; i < kLaneCount; ++i)
            if (x + i < g.width) g.out[r][x + i] = bytes[4 * k + i];
    }
}

// Writes the decisions (-1 light, 0 dark; or, with `values`, the levels)
// for steps s ... s + 3 of the rows of vector `j` to the plane.
template <bool edges, bool values = false>
inline void storeStepBlock(const RowGroup& g, uint32_t j, uint64_t s, const Lanes (&light)[kStepBlock]) {
    uint8_t bits[4 * kLaneCount];
    if (values) {
        valuesByLane(light, g.flip, bits);
    } else {
        bitsByLane(light, g.flip, bits);
    }
    storeLaneBytes<edges>(g, s, bits, [j](int k) { return j * kLaneCount + uint32_t(k); });
}

// Walks the plane group of rows by group and each group block of steps by
// block, calling block(shares, group, s0, edges) with a fresh Shares per
// group; `edges` is std::false_type for a block wholly inside the picture,
// so that the common case gets a loop without edge checks.
template <typename Shares, typename Block>
inline void forEachStepBlock(BrightnessRows& rows, BitPlane& plane, bool invert, Block block) {
    RowGroup group;
    for (uint32_t y = 0; y < plane.height; y += kGroupRows) {
        startRowGroup(group, rows, plane, invert, y);
        const uint64_t steps = groupSteps(group);
        Shares shares;
        for (uint64_t s0 = 0; s0 < steps; s0 += kStepBlock) {
            if (blockInside(group, s0)) {
                block(shares, group, s0, std::false_type());
            } else {
                block(shares, group, s0, std::true_type());
            }
        }
    }
}

// Calls run(kind, luma) with the way `rows` are read and whether luma is
// used as compile-time constants, so that each combination gets a loop of
// its own.
template <typename Run>
inline bool withRowReading(const BrightnessRows& rows, Run run) {
    using Luma = std::true_type;
    using Plain = std::false_type;
    using Pixels = std::integral_constant<RowKind, RowKind::pixels>;
    using Backwards = std::integral_constant<RowKind, RowKind::pixelsBackwards>;
    using Values = std::integral_constant<RowKind, RowKind::values>;
    switch (rows.kind) {
        case RowKind::pixels:
            return rows.luma ? run(Pixels(), Luma()) : run(Pixels(), Plain());
        case RowKind::pixelsBackwards:
            return rows.luma ? run(Backwards(), Luma()) : run(Backwards(), Plain());
        case RowKind::values:
            return rows.luma ? run(Values(), Luma()) : run(Values(), Plain());
    }
    return false;
}
