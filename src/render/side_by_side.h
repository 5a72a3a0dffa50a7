// Several pictures as one, side by side: left to right, top-aligned, with
// a column of 0 values between neighbours and 0 values below the shorter
// ones (dark, level 0 or black). How the preview shows a set.
#pragma once

#include <vector>

#include "prepare/bit_plane.h"

// The size of the picture the planes make together.
PlaneSize sideBySideSize(const std::vector<PlaneSize>& planes);

// Makes `joined` of `planes`; false only when memory cannot be had.
bool joinSideBySide(const std::vector<BitPlane>& planes, BitPlane& joined);
