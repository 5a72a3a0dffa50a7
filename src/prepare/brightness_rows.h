// The brightness of the turned picture, one row at a time in print order,
// for the ditherers, which must visit the pixels in that order.
//
// A row that is a picture row is computed straight from it. A row that is a
// picture column (a quarter turn) comes from a small band: a few neighbouring
// columns are gathered together by walking the picture rows once, each row
// giving one short contiguous run, so the picture is read a cache line at a
// time instead of one pixel per line.
#pragma once

#include <cstdint>

#include "load/picture.h"
#include "platform/byte_buffer.h"
#include "prepare/turning.h"

struct BrightnessRows {
    const Picture* picture = nullptr;
    Turning turning;
    bool luma = false;
    uint32_t next = 0;       // the turned row handed out next
    ByteBuffer band;         // for a quarter turn: a few turned rows (int32 values)
    uint32_t bandRows = 0;   // rows the band holds
    uint32_t bandStart = 0;  // first turned row in the band
    uint32_t bandFilled = 0; // rows of the band gathered so far (0: none yet)
};

// Prepares to read `picture` turned by `turning`. Returns false when the
// band cannot be had.
bool openBrightnessRows(const Picture& picture, const Turning& turning, bool luma, BrightnessRows& rows);

// Writes the next turned row, turning.width values, to `out`.
void readBrightnessRow(BrightnessRows& rows, int32_t* out);
