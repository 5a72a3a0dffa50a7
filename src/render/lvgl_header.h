// The header that goes with an lvgl file made from the same arguments:
// guarded, LVGL's include, and declarations of what the file defines. One
// picture: its descriptor. Several: IDENT_COUNT, the index names, each
// descriptor IDENT_k, and the array IDENT, IDENT_count, IDENT_src and (with
// frames) IDENT_delays. C++ sees them all as C.
#pragma once

#include <cstdint>
#include <vector>

#include "prepare/bit_plane.h"
#include "render/render_options.h"

uint64_t lvglHeaderSize(const PlaneSize& plane, const RenderOptions& options);
void writeLvglHeader(const BitPlane& plane, const RenderOptions& options, uint8_t* out);

uint64_t lvglHeaderSetSize(const std::vector<PlaneSize>& planes, const RenderOptions& options);
void writeLvglHeaderSet(const std::vector<BitPlane>& planes, const RenderOptions& options, uint8_t* out);
