// The picture as a binary portable bitmap (P4): a "P4", width and height
// header, then the rows bytes with 1 = dark.
#pragma once

#include "prepare/bit_plane.h"
#include "render/render_options.h"

uint64_t pbmFileSize(const PlaneSize& plane, const RenderOptions& options);
void writePbmFile(const BitPlane& plane, const RenderOptions& options, uint8_t* out);
