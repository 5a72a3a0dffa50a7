// A colour display's picture as LVGL image data. LVGL 9: RGB565 (bytes low,
// high), RGB565A8 with a mask (the colour plane, then an A8 plane of A),
// RGB565_SWAPPED (high, low), RGB888 (B, G, R), ARGB8888 (B, G, R, A);
// stride W times the bytes a pixel (RGB565A8: 2 W). LVGL 8: TRUE_COLOR for
// RGB565 either way round and RGB332, TRUE_COLOR_ALPHA for ARGB8888
// (B, G, R, A) and RGB565 with a mask (low, high, A); its file first checks
// that lv_conf.h's LV_COLOR_DEPTH and LV_COLOR_16_SWAP match, so a picture
// LVGL would draw in wrong colours fails to compile instead.
#pragma once

#include <cstdint>
#include <string>

#include "prepare/bit_plane.h"
#include "render/compress/lvgl_compression.h"
#include "render/render_options.h"

// The header's colour format: "LV_COLOR_FORMAT_RGB565", "LV_IMG_CF_TRUE_COLOR", ...
const char* rgbLvglFormatName(const RenderOptions& options);
LvglColourFormat rgbLvglColourFormat(const RenderOptions& options);
uint64_t rgbLvglStride(const PlaneSize& plane, const RenderOptions& options);

// What the first line says of the format, and the lines after the includes
// (LVGL 8's check of lv_conf.h).
std::string rgbLvglFormatWords(const RenderOptions& options);
std::string rgbLvglChecks(const RenderOptions& options);

// The image data as bytes.
uint64_t rgbLvglDataSize(const PlaneSize& plane, const RenderOptions& options);
void writeRgbLvglData(const BitPlane& plane, const RenderOptions& options, uint8_t* out);

// The map's lines: one line a picture row (then one a row of the A8 plane).
uint64_t rgbLvglMapLinesSize(const PlaneSize& plane, const RenderOptions& options);
uint8_t* putRgbLvglMapLines(const BitPlane& plane, const RenderOptions& options, uint8_t* out);
