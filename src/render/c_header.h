// The picture as a C/C++ header: a byte array in the chosen byte layout
// (1 = light, as the plane), guarded and with width and height macros.
// Row layouts put one picture row on a line with a drawing of it in a
// comment, page layouts one page per line. Grey levels are packed 2 or 4
// bits a pixel and drawn as one hexadecimal digit each; e-paper colours
// give two arrays, NAME_black and NAME_color, one for each plane; colour
// e-paper indices are packed two pixels a byte and drawn as one digit each.
// Several pictures make one header: a count, each picture's macros and
// array as above (named NAME_0, NAME_1, ...), and a table of them all.
#pragma once

#include <string>
#include <vector>

#include "prepare/bit_plane.h"
#include "render/render_options.h"

uint64_t cHeaderSize(const PlaneSize& plane, const RenderOptions& options);
void writeCHeader(const BitPlane& plane, const RenderOptions& options, uint8_t* out);

// False when a picture's side does not fit the table's 16-bit fields.
bool cHeaderHoldsSet(const std::vector<PlaneSize>& planes);
uint64_t cHeaderSetSize(const std::vector<PlaneSize>& planes, const RenderOptions& options);
void writeCHeaderSet(const std::vector<BitPlane>& planes, const RenderOptions& options, uint8_t* out);

// Pieces every header shares: the include guard with <stdint.h> and
// PROGMEM's default ("PIXELSIEVE_<MACRO>_H"), and the size macros.
std::string guardOf(const std::string& macro);
std::string sizeMacros(const std::string& macro, uint32_t width, uint32_t height);
