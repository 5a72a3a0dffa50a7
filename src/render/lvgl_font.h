// An LVGL font (LVGL 9, or 8): the glyphs' bits at 1, 2 or 4 bits a pixel
// as one continuous array, a glyph description for each (glyph 0 empty),
// one FORMAT0_TINY character map for each run of consecutive code points,
// and the lv_font_t that LV_FONT_DECLARE names, drawn through LVGL's own
// functions for its text font format.
#pragma once

#include <string>
#include <vector>

#include "prepare/bit_plane.h"
#include "render/render_options.h"

// Empty when the small form of LVGL's glyph descriptions holds the glyphs
// (options.font); otherwise why not, as the user reads it.
std::string lvglFontProblem(const std::vector<BitPlane>& glyphs, const RenderOptions& options);

uint64_t lvglFontSize(const std::vector<BitPlane>& glyphs, const RenderOptions& options);
void writeLvglFont(const std::vector<BitPlane>& glyphs, const RenderOptions& options, uint8_t* out);
