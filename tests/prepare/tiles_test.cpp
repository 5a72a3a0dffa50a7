// Cutting a plane into tiles: the order of the tiles, their bytes, and the
// block they can be laid in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "prepare/tiles.h"

namespace {

// A 4 x 4 plane of grey levels whose bytes are 0 ... 15, row by row.
BitPlane numberedPlane() {
    BitPlane plane;
    plane.width = 4;
    plane.height = 4;
    plane.values = PlaneValues::levels;
    plane.levels = 16;
    EXPECT_TRUE(allocateBuffer(plane.bits, 16, false));
    for (uint8_t i = 0; i < 16; ++i) plane.bits.data[i] = i;
    return plane;
}

std::string bytesOf(const BitPlane& tile) {
    std::string s;
    for (size_t i = 0; i < tile.bits.size; ++i) s += (i > 0 ? "," : "") + std::to_string(tile.bits.data[i]);
    return s;
}

TEST(Tiles, RowsOfTilesInOrderWithOrWithoutABlock) {
    const BitPlane plane = numberedPlane();
    std::vector<uint8_t> block(16, 0xEE);
    for (bool inBlock : {false, true}) {
        SCOPED_TRACE(inBlock ? "in a block" : "each its own");
        std::vector<BitPlane> tiles;
        ASSERT_TRUE(cutTiles(plane, 2, 2, tiles, inBlock ? block.data() : nullptr));
        ASSERT_EQ(tiles.size(), 4u);
        const char* expected[4] = {"0,1,4,5", "2,3,6,7", "8,9,12,13", "10,11,14,15"};
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(bytesOf(tiles[k]), expected[k]);
            EXPECT_EQ(tiles[k].width, 2u);
            EXPECT_EQ(tiles[k].values, PlaneValues::levels);
            EXPECT_EQ(tiles[k].levels, 16u);
            // In a block the tiles lie one after another and own nothing.
            EXPECT_EQ(tiles[k].bits.data == block.data() + 4 * k, inBlock);
            EXPECT_EQ(tiles[k].bits.borrowed, inBlock);
        }
    }
}

}  // namespace
