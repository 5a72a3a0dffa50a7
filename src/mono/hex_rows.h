// Hexadecimal row text: one upper-case digit per four pixels (leftmost pixel
// in the highest bit, a short last group padded with zeros), each row
// optionally led by "0x".
#pragma once

#include "mono/bit_plane.h"
#include "mono/result_text.h"

// Returns false only when the text's memory cannot be had.
bool renderHexRows(const BitPlane& plane, bool prefix, ResultText& text);
