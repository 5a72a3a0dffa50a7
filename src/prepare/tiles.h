// Cutting a plane into tiles of one size: sprite sheets and icon strips
// become one picture per tile.
#pragma once

#include <cstdint>
#include <vector>

#include "prepare/bit_plane.h"

// True when a `plane` divides into whole `tileWidth` x `tileHeight` tiles.
bool dividesIntoTiles(const PlaneSize& plane, uint32_t tileWidth, uint32_t tileHeight);

// How many tiles such a plane gives.
uint64_t tileCount(const PlaneSize& plane, uint32_t tileWidth, uint32_t tileHeight);

// Appends the tiles of `plane` (which divides into them) to `tiles`: rows
// of tiles top to bottom, each left to right. With `block` (room for the
// plane's bytes, which outlives the tiles) the tiles are laid one after
// another in it; otherwise each gets memory of its own. Returns false only
// when memory cannot be had.
bool cutTiles(const BitPlane& plane, uint32_t tileWidth, uint32_t tileHeight, std::vector<BitPlane>& tiles,
              uint8_t* block = nullptr);
