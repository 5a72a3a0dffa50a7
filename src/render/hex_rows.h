// Hexadecimal row text: one upper-case digit per four pixels (leftmost pixel
// in the highest bit, a short last group padded with zeros), each row
// optionally led by "0x". Grey levels take one digit per pixel, its level.
#pragma once

#include "prepare/bit_plane.h"
#include "render/render_options.h"
#include "render/result_text.h"

uint64_t hexRowsSize(const PlaneSize& plane, const RenderOptions& options);
void writeHexRows(const BitPlane& plane, const RenderOptions& options, uint8_t* out);

// The whole text at once. Returns false only when its memory cannot be had.
bool renderHexRows(const BitPlane& plane, bool prefix, ResultText& text);
