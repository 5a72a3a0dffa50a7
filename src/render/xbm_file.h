// The picture as an X BitMap: the rows-lsb bytes with 1 = dark, written in
// the exact shape XBM readers parse (lower-case hex, 12 bytes a line).
#pragma once

#include "prepare/bit_plane.h"
#include "render/render_options.h"

uint64_t xbmFileSize(const PlaneSize& plane, const RenderOptions& options);
void writeXbmFile(const BitPlane& plane, const RenderOptions& options, uint8_t* out);
