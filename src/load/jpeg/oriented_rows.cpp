#include "load/jpeg/oriented_rows.h"

#include <cstring>

Placement placementFor(unsigned orientation, uint32_t width, uint32_t height) {
    const int64_t w = width, h = height;
    // The upright picture's width: the stored height after a quarter turn.
    const int64_t row = swapsSides(orientation) ? h : w;
    switch (orientation) {
        case 2: return {w - 1, -1, row};                      // mirrored left and right
        case 3: return {(h - 1) * row + w - 1, -1, -row};     // turned half round
        case 4: return {(h - 1) * row, 1, -row};              // mirrored top and bottom
        case 5: return {0, row, 1};                           // mirrored along the diagonal
        case 6: return {h - 1, row, -1};                      // to be turned a quarter clockwise
        case 7: return {(w - 1) * row + h - 1, -row, -1};     // mirrored along the other diagonal
        case 8: return {(w - 1) * row, -row, 1};              // to be turned a quarter anticlockwise
        default: return {0, 1, row};
    }
}

void placeRow(uint8_t* upright, const Placement& placement, uint32_t y, const uint8_t* row, uint32_t width) {
    int64_t at = placement.first + int64_t{y} * placement.acrossY;
    for (uint32_t x = 0; x < width; ++x, at += placement.acrossX)
        std::memcpy(upright + at * 4, row + uint64_t{x} * 4, 4);
}
