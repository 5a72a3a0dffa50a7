// Rendering into memory handed over by an earlier stage (the picture's
// pixels): the text must be the same as in fresh memory, whatever that
// memory held, and the memory is used only when the text fits in it.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <utility>

#include "render/plane_fixtures.h"
#include "render/renderers.h"

namespace {

std::string fresh(const Renderer& renderer, const BitPlane& plane, const RenderOptions& options) {
    ResultText text;
    EXPECT_TRUE(renderText(renderer, plane, options, text));
    return std::string(text.c_str(), text.length);
}

TEST(RenderRoom, SameTextAsInFreshMemory) {
    std::mt19937 random(7);
    const uint32_t sizes[][2] = {{1, 1}, {9, 17}, {17, 9}, {33, 3}, {0, 4}, {4096 + 9, 2}};
    const ByteLayout layouts[] = {ByteLayout::rows, ByteLayout::rowsLsb, ByteLayout::pages, ByteLayout::pagesMsb};
    const char* const formats[] = {"bin", "hex", "c", "xbm", "pbm", "raw", "lvgl"};
    for (const auto& size : sizes) {
        const BitPlane plane = planeFromPixels(size[0], size[1], randomPixels(size[0], size[1], random));
        for (const char* format : formats) {
            for (ByteLayout layout : layouts) {
                for (bool flag : {false, true}) {
                    SCOPED_TRACE(std::string(format) + " " + std::to_string(size[0]) + "x" +
                                 std::to_string(size[1]) + " layout " + std::to_string(int(layout)) +
                                 (flag ? " invert prefix" : ""));
                    const Renderer& renderer = *findRenderer(format);
                    RenderOptions options;
                    options.name = "room";
                    options.sourceName = "room.png";
                    options.layout = layout;
                    options.invert = flag;
                    options.prefix = flag;
                    options.lvglColour = flag ? LvglColour::a1 : LvglColour::i1;
                    const std::string expected = fresh(renderer, plane, options);
                    // Rooms one byte too small, just large enough, and roomy, all full of stale bytes.
                    for (uint64_t roomSize : {uint64_t{expected.size()}, uint64_t{expected.size() + 1},
                                              uint64_t{expected.size() * 3 + 64}}) {
                        ByteBuffer room;
                        ASSERT_TRUE(allocateWorkBuffer(room, roomSize, false));
                        if (room.size > 0) std::memset(room.data, 0xA5, room.size);
                        const uint8_t* roomData = room.data;
                        ResultText text;
                        ASSERT_TRUE(renderText(renderer, plane, options, text, std::move(room)));
                        EXPECT_EQ(std::string(text.c_str(), text.length), expected);
                        EXPECT_EQ(text.c_str()[text.length], '\0');
                        if (roomSize > expected.size()) {  // the text and its NUL fit: the room is used
                            EXPECT_EQ(text.bytes.data, roomData);
                        }
                        EXPECT_EQ(room.data, nullptr);
                    }
                }
            }
        }
    }
}

}  // namespace
