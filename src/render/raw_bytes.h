// The packed bytes of the chosen layout alone, 1 = light; grey levels
// packed 2 or 4 bits a pixel; e-paper colours as the black plane's bytes,
// then the colour plane's; colour e-paper indices two a byte.
#pragma once

#include "prepare/bit_plane.h"
#include "render/render_options.h"

uint64_t rawBytesSize(const PlaneSize& plane, const RenderOptions& options);
void writeRawBytes(const BitPlane& plane, const RenderOptions& options, uint8_t* out);
