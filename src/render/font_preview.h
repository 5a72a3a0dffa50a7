// A font's preview: its glyphs set as text, each at the pen position that
// the ones before it have advanced, 32 glyphs a line, lines the font's
// line height apart, as one plane for the PNG preview.
#pragma once

#include <vector>

#include "prepare/bit_plane.h"
#include "render/render_options.h"

constexpr size_t kPreviewGlyphsPerLine = 32;

// The size of the plane the glyphs (options.font) make.
PlaneSize fontPreviewSize(const std::vector<BitPlane>& glyphs, const RenderOptions& options);

// Sets the glyphs into `out`: where glyphs overlap, ink wins. Returns false
// only when the memory cannot be had.
bool composeFontPreview(const std::vector<BitPlane>& glyphs, const RenderOptions& options, BitPlane& out);
