// An Adafruit GFX font: the glyphs' bits as one byte array (each glyph's
// rows one continuous stream, bit 7 first, each glyph starting on a byte),
// a GFXglyph for every code point from the first to the last (an empty one
// for those the set lacks) and the GFXfont that setFont() takes.
#pragma once

#include <string>
#include <vector>

#include "prepare/bit_plane.h"
#include "render/render_options.h"

// Empty when the GFX types can hold the glyphs (options.font); otherwise
// why not, as the user reads it.
std::string gfxFontProblem(const std::vector<BitPlane>& glyphs, const RenderOptions& options);

uint64_t gfxFontSize(const std::vector<BitPlane>& glyphs, const RenderOptions& options);
void writeGfxFont(const std::vector<BitPlane>& glyphs, const RenderOptions& options, uint8_t* out);
