// Which picture of a set is which: the index names, the lines that give
// them, and the delays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/set_index.h"

namespace {

SetSource source(const char* file, const char* id, uint32_t frames = 1, uint64_t tiles = 0, bool animated = false,
                 uint32_t firstFrame = 0) {
    SetSource s;
    s.file = file;
    s.id = id;
    s.frames = frames;
    s.tiles = tiles;
    s.animated = animated;
    s.firstFrame = firstFrame;
    s.delays.assign(frames, 0);
    return s;
}

}  // namespace

TEST(SetIndex, NamesForFilesFramesTilesAndRepeats) {
    struct Case {
        std::vector<SetSource> sources;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {{source("wifi-weak.png", "wifi_weak"), source("b.png", "b")}, {"WIFI_WEAK", "B"}},
        // several pictures of a file count from 0; a still keeps its name
        {{source("walk.gif", "walk", 3, 0, true), source("x.png", "x")}, {"WALK_0", "WALK_1", "WALK_2", "X"}},
        {{source("sheet.png", "sheet", 1, 2)}, {"SHEET_0", "SHEET_1"}},
        {{source("a.gif", "a", 2, 2, true)}, {"A_0", "A_1", "A_2", "A_3"}},
        // a name met again gets _2, _3, in order
        {{source("x.png", "x"), source("x.png", "x"), source("x.bmp", "x")}, {"X", "X_2", "X_3"}},
        {{source("a.gif", "a", 2, 0, true), source("a.gif", "a", 2, 0, true)}, {"A_0", "A_1", "A_2_0", "A_2_1"}},
        // never a name given before: x_2.png after two x.png, and the other way round
        {{source("x.png", "x"), source("x.png", "x"), source("x_2.png", "x_2")}, {"X", "X_2", "X_2_2"}},
        {{source("x_2.png", "x_2"), source("x.png", "x"), source("x.png", "x")}, {"X_2", "X", "X_3"}},
        {{source("a.gif", "a", 2, 0, true), source("a_1.png", "a_1")}, {"A_0", "A_1", "A_1_2"}},
        // no leading '_' (it would make __ after IDX_); nothing left is PICTURE
        {{source("1.png", "_1"), source("_.png", "_"), source("-", "picture")}, {"1", "PICTURE", "PICTURE_2"}},
    };
    for (const Case& c : cases) EXPECT_EQ(setIndexNames(c.sources), c.names) << c.names[0];
}

TEST(SetIndex, LinesSayTheFileFrameAndTile) {
    const std::vector<SetSource> sources = {source("walk.gif", "walk", 2, 0, true, 3), source("sheet.png", "sheet", 1, 2),
                                            source("logo.png", "logo")};
    EXPECT_EQ(setIndexLines(sources, "ICONS"),
              "// 0: walk.gif frame 3\n#define ICONS_IDX_WALK_0 0\n"
              "// 1: walk.gif frame 4\n#define ICONS_IDX_WALK_1 1\n"
              "// 2: sheet.png tile 0\n#define ICONS_IDX_SHEET_0 2\n"
              "// 3: sheet.png tile 1\n#define ICONS_IDX_SHEET_1 3\n"
              "// 4: logo.png\n#define ICONS_IDX_LOGO 4\n");
    EXPECT_EQ(setIndexLines({}, "ICONS"), "");
    const std::vector<SetSource> tiled = {source("a.gif", "a", 2, 2, true)};
    EXPECT_EQ(setIndexLines(tiled, "S").substr(0, 52), "// 0: a.gif frame 0 tile 0\n#define S_IDX_A_0 0\n// 1:");
}

TEST(SetIndex, DelaysOfFramesAndTheirTiles) {
    SetSource walk = source("walk.gif", "walk", 2, 2, true);
    walk.delays = {100, 65535};
    EXPECT_EQ(setDelayList({walk, source("logo.png", "logo")}), "{ 100, 100, 65535, 65535, 0 }");
    EXPECT_EQ(setSourcePictures({walk, source("logo.png", "logo")}), 5u);
}
