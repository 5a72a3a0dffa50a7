// A colour display's preview: 8-bit RGB (RGBA for ARGB8888 and with a mask,
// the mask as A 0 or 255), each channel shown as the panel shows it, its k
// bits repeated (5 bits: q 8 + q / 4; 6: q 4 + q / 16; 3: q 32 + q 4 + q / 2;
// 2: q 85), every pixel options.scale times across and down.
#pragma once

#include <cstdint>

#include "prepare/bit_plane.h"
#include "render/render_options.h"
#include "render/result_text.h"

uint64_t rgbPngSize(const PlaneSize& plane, const RenderOptions& options);
bool encodeRgbPng(const BitPlane& plane, const RenderOptions& options, ResultText& text);
