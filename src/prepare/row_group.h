// Eight turned rows worked side by side by the error-diffusing ditherers.
// Row r of a group decides, at step s, its pixel x = s - 2r: two pixels
// behind the row above it, so every error share it needs from that row was
// made at an earlier step. The rows' brightness values (and decisions) are
// kept as rows with zero margins; each step needs one value from every row,
// and four steps of four rows are moved between rows and lanes at once.
#pragma once

#include <cstdint>

#include "platform/byte_buffer.h"
#include "platform/lanes.h"
#include "prepare/brightness_rows.h"

constexpr uint32_t kGroupVectors = 4;                        // vectors of lanes in a group
constexpr uint32_t kGroupRows = kGroupVectors * kLaneCount;  // rows in a group
constexpr uint64_t kStepBlock = kLaneCount;                  // steps moved at once

struct RowGroup {
    uint64_t width = 0;
    uint64_t stride = 0;  // values from one row's start to the next
    uint32_t rows = 0;    // picture rows in the current group (the rest are spare)
    ByteBuffer values;    // kGroupRows rows of int32 brightness, with margins
    ByteBuffer lights;    // kGroupRows rows of decisions (0 or 1), with margins
};

// The margin on both sides of a row: room for the lag of the last row and
// for the steps after the first row's end.
constexpr uint64_t kGroupMargin = 2 * kGroupRows + 2 * kStepBlock;

// Returns false when the rows cannot be had.
bool openRowGroup(RowGroup& group, uint32_t width);

// Reads the next `count` (at most kGroupRows) turned rows into the group.
void fillRowGroup(RowGroup& group, BrightnessRows& rows, uint32_t count);

// Steps that take every row of a group past its end, and four steps more
// (which hand the last rows' final shares on to the next group), in whole
// blocks.
inline uint64_t groupSteps(const RowGroup& g) {
    return (g.width + 2 * kGroupRows + 2 + kStepBlock - 1) / kStepBlock * kStepBlock;
}

// Whether every row's pixel lies inside the picture for steps s ... s + 3.
inline bool blockInside(const RowGroup& g, uint64_t s) {
    return s >= 2 * (kGroupRows - 1) && s + kStepBlock <= g.width;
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

// The brightness for steps s ... s + 3 of the rows of vector `j`: v[i] has
// one lane per row.
inline void loadStepBlock(const RowGroup& g, uint32_t j, uint64_t s, Lanes (&v)[kStepBlock]) {
    const int32_t* values = reinterpret_cast<const int32_t*>(g.values.data) + kGroupMargin + s;
    for (int k = 0; k < kLaneCount; ++k) {
        const uint64_t r = j * kLaneCount + k;
        v[k] = loadLanes(values + r * g.stride - 2 * r);
    }
    transpose(v);
}

// Keeps the decisions (-1 light, 0 dark) for steps s ... s + 3 of the rows
// of vector `j`.
inline void storeStepBlock(RowGroup& g, uint32_t j, uint64_t s, Lanes (&light)[kStepBlock]) {
    transpose(light);
    uint8_t* lights = g.lights.data + kGroupMargin + s;
    for (int k = 0; k < kLaneCount; ++k) {
        const uint64_t r = j * kLaneCount + k;
        storeBits(light[k] & 1, lights + r * g.stride - 2 * r);
    }
}

// Writes the group's picture rows of decisions to `out` (rows one after the
// other), each bit flipped when `invert`.
void writeRowGroup(const RowGroup& group, bool invert, uint8_t* out);
