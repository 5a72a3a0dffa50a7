/*
 * Splits a plane into equal tiles by copying each tile's rows out of the plane's longer rows; the
 * divisibility test comes first, because the cutting divides by the tile sides unchecked.
 */
#include "prepare/tiles.h"

#include <cstring>
#include <utility>

bool dividesIntoTiles(const PlaneSize& plane, uint32_t tileWidth, uint32_t tileHeight) {
    // The zero tests must stay in front: a remainder by zero is undefined.
    return tileWidth != 0 && tileHeight != 0 && plane.width % tileWidth == 0 && plane.height % tileHeight == 0;
}

uint64_t tileCount(const PlaneSize& plane, uint32_t tileWidth, uint32_t tileHeight) {
    if (tileWidth == 0 || tileHeight == 0) return 0;
    // Widened before multiplying, so the product of two 32-bit counts cannot wrap.
    return uint64_t{plane.width / tileWidth} * (plane.height / tileHeight);
}

bool cutTiles(const BitPlane& plane, uint32_t tileWidth, uint32_t tileHeight, std::vector<BitPlane>& tiles,
              uint8_t* block) {
    const uint64_t across = plane.width / tileWidth, down = plane.height / tileHeight;
    const uint64_t bytes = planeValueBytes(plane.values);
    const uint64_t size = uint64_t{tileWidth} * tileHeight * bytes;
    for (uint64_t ty = 0; ty < down; ++ty)
        for (uint64_t tx = 0; tx < across; ++tx) {
            BitPlane tile;
            tile.width = tileWidth;
            tile.height = tileHeight;
            tile.values = plane.values;
            tile.levels = plane.levels;
            if (block != nullptr) tile.bits = borrowBytes(block + (ty * across + tx) * size, static_cast<size_t>(size));
            // On failure the tiles already appended stay in `tiles`.
            if (!allocateBuffer(tile.bits, size, false)) return false;
            // With one byte per value, a plane 8 wide and 4 x 2 tiles, tile (1, 1) starts at 1 * 2
            // * 8 + 1 * 4 = 20.
            const uint8_t* from = plane.bits.data + (ty * tileHeight * plane.width + tx * tileWidth) * bytes;
            for (uint64_t y = 0; y < tileHeight; ++y, from += plane.width * bytes)
                std::memcpy(tile.bits.data + y * tileWidth * bytes, from, tileWidth * bytes);
            tiles.push_back(std::move(tile));
        }
    return true;
}
