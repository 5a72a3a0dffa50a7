// The packed bytes of the chosen layout alone, 1 = light.
#pragma once

#include "prepare/bit_plane.h"
#include "render/render_options.h"

uint64_t rawBytesSize(const PlaneSize& plane, const RenderOptions& options);
void writeRawBytes(const BitPlane& plane, const RenderOptions& options, uint8_t* out);
