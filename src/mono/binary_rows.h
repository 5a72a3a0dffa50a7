// Binary row text: one "0" or "1" per pixel, each row optionally led by "0b".
#pragma once

#include "mono/bit_plane.h"
#include "mono/result_text.h"

// Returns false only when the text's memory cannot be had.
bool renderBinaryRows(const BitPlane& plane, bool prefix, ResultText& text);
