// Writing decoded rows straight to their place in the upright picture, for
// each of the eight EXIF orientations, so no second full-size picture is
// needed to turn it.
#pragma once

#include <cstdint>

// Orientations 5 to 8 turn the picture a quarter: width and height swap.
inline bool swapsSides(unsigned orientation) { return orientation >= 5 && orientation <= 8; }

// Where the stored pixel (x, y) goes in the upright picture: the pixel
// index first + x * acrossX + y * acrossY.
struct Placement {
    int64_t first;
    int64_t acrossX;
    int64_t acrossY;
};

// For a stored picture of width x height pixels.
Placement placementFor(unsigned orientation, uint32_t width, uint32_t height);

// Copies stored row `y` (`width` R G B A pixels) into the upright picture.
void placeRow(uint8_t* upright, const Placement& placement, uint32_t y, const uint8_t* row, uint32_t width);
