// Grey levels as a binary portable graymap (P5): "P5", width and height,
// the highest level (N - 1), each on its own line, then one byte per pixel,
// its level.
#pragma once

#include "prepare/bit_plane.h"
#include "render/render_options.h"

uint64_t pgmFileSize(const PlaneSize& plane, const RenderOptions& options);
void writePgmFile(const BitPlane& plane, const RenderOptions& options, uint8_t* out);
