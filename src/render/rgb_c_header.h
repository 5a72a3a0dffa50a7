// A colour display's picture as a C/C++ header: the size macros and one
// array of the pixels' values (uint16_t for RGB565 either way round,
// uint8_t for RGB332 and for RGB888 as R, G, B bytes, uint32_t for
// ARGB8888), 16 values a line; with a mask NAME_mask, the rows layout bits
// of A >= 128 with a drawing of each row. The first line names the format,
// its byte order and the call that draws it. Several pictures make one
// header with a pixelsieve_colour_picture table.
#pragma once

#include <cstdint>
#include <vector>

#include "prepare/bit_plane.h"
#include "render/render_options.h"

uint64_t rgbCHeaderSize(const PlaneSize& plane, const RenderOptions& options);
void writeRgbCHeader(const BitPlane& plane, const RenderOptions& options, uint8_t* out);

uint64_t rgbCHeaderSetSize(const std::vector<PlaneSize>& planes, const RenderOptions& options);
void writeRgbCHeaderSet(const std::vector<BitPlane>& planes, const RenderOptions& options, uint8_t* out);
