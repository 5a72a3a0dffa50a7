// A buffer borrowed from a block: written in place when the size asked for
// is its own, given memory of its own otherwise; never freed or counted.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/byte_buffer.h"

TEST(BorrowedBytes, SameSizeInPlaceOtherwiseMemoryOfItsOwn) {
    ByteBuffer block;
    ASSERT_TRUE(allocateBuffer(block, 64, false));
    std::memset(block.data, 7, 64);
    const uint64_t held = bufferBytesHeld();
    struct Case {
        uint64_t size;
        bool zeroed;
        bool inPlace;
    } cases[] = {{16, false, true}, {16, true, false}, {17, false, false}, {8, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        ByteBuffer view = borrowBytes(block.data + 16, 16);
        ASSERT_TRUE(allocateBuffer(view, c.size, c.zeroed));
        EXPECT_EQ(view.data == block.data + 16, c.inPlace);
        EXPECT_EQ(view.size, c.size);
        EXPECT_EQ(bufferBytesHeld(), held + (c.inPlace ? 0 : bufferFootprint(c.size)));
        if (c.zeroed) {
            EXPECT_EQ(view.data[0], 0);
        }
        view.release();
        EXPECT_EQ(bufferBytesHeld(), held);
        for (int i = 0; i < 64; ++i) ASSERT_EQ(block.data[i], 7) << i;  // the block's bytes stay as they were
    }
    // A borrowed buffer moved on and dropped leaves the block alone.
    ByteBuffer moved;
    moved = borrowBytes(block.data, 64);
    moved = ByteBuffer();
    EXPECT_EQ(bufferBytesHeld(), held);
    EXPECT_EQ(block.data[63], 7);
}
