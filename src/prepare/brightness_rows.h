// Where the ditherers take the brightness of the turned picture from, in
// print order. A turned row that is a picture row is read straight from the
// picture's pixels (backwards when mirrored). Rows that are picture columns
// (a quarter turn) are gathered into a band, a group of them at a time, by
// walking the picture rows once, each giving one short contiguous run: the
// picture is read a cache line at a time instead of one pixel per line.
#pragma once

#include <cstdint>

#include "load/picture.h"
#include "platform/byte_buffer.h"
#include "prepare/turning.h"

// How a turned row is read.
enum class RowKind {
    pixels,           // a picture row, left to right
    pixelsBackwards,  // a picture row, right to left
    values,           // brightness values gathered in the band
};

struct BrightnessRows {
    const Picture* picture = nullptr;
    Turning turning;
    bool luma = false;
    bool words = false;       // the band holds each pixel's R G B A bytes, not its brightness
    RowKind kind = RowKind::pixels;
    ByteBuffer band;          // for a quarter turn: turned rows of int32 brightness
    uint32_t bandRows = 0;    // rows the band holds
    uint64_t bandStride = 0;  // values from one band row to the next
};

// Prepares to read `picture` turned by `turning`, with a band of up to
// `groupRows` rows for a quarter turn. Returns false when the band cannot be
// had.
bool openBrightnessRows(const Picture& picture, const Turning& turning, bool luma, uint32_t groupRows,
                        BrightnessRows& rows);

// The same for readers of the pixels' colours: the band (int32 values all
// the same) holds each pixel's four bytes as they lie in the picture.
bool openPixelRows(const Picture& picture, const Turning& turning, uint32_t groupRows, BrightnessRows& rows);

// Bytes of that band.
uint64_t brightnessRowsWorkBytes(const Turning& turning, uint32_t groupRows);

// For RowKind::pixels and pixelsBackwards: the start of the picture row that
// turned row y shows.
const uint8_t* pictureRowOf(const BrightnessRows& rows, uint32_t y);

// For RowKind::values: gathers turned rows y ... y + count - 1 (count at
// most the band's rows) into the band; row k starts at band + k * bandStride.
const int32_t* gatherRows(BrightnessRows& rows, uint32_t y, uint32_t count);

// For readers of the pixels' colours (openPixelRows): the R G B A bytes of
// turned row y of a plane `height` rows high, pixel after pixel `step`
// bytes apart (4, or -4 for a row walked backwards). Rows are asked for in
// order from the top: a quarter turn gathers each band at its first row.
const uint8_t* turnedPixelRow(BrightnessRows& rows, uint32_t y, uint32_t height, int64_t& step);
