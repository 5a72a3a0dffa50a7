// Binary row text: one "0" or "1" per pixel, each row optionally led by "0b".
// Grey levels take 2 or 4 digits per pixel, most significant first.
#pragma once

#include "prepare/bit_plane.h"
#include "render/render_options.h"
#include "render/result_text.h"

uint64_t binaryRowsSize(const PlaneSize& plane, const RenderOptions& options);
void writeBinaryRows(const BitPlane& plane, const RenderOptions& options, uint8_t* out);

// The whole text at once. Returns false only when its memory cannot be had.
bool renderBinaryRows(const BitPlane& plane, bool prefix, ResultText& text);
