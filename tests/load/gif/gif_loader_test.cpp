#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "load/fixture_files.h"
#include "load/load_picture.h"

namespace {

// Each kind's first frame on its screen, laid over white and over black:
// NAME.gif with NAME.white.ppm and NAME.black.ppm (make_fixtures.py).
const char* const kKinds[] = {
    "global_palette",
    "gif87a",
    "local_palette",      // no global table
    "local_over_global",  // the frame's own table wins
    "transparent",        // the transparent index shows the background
    "interlaced",
    "small_frame",        // 4 x 3 at (3, 2) on 10 x 8: the rest is transparent
    "past_the_screen",    // cut off at the screen's right and bottom edges
    "animated",           // only the first frame
    "wide_codes",         // 8-bit codes for a 4-colour table
};

class GifKind : public ::testing::TestWithParam<const char*> {};

TEST_P(GifKind, DrawsTheFirstFrameOverEitherBackground) {
    const std::string name = GetParam();
    for (uint8_t background : {uint8_t{255}, uint8_t{0}}) {
        Picture picture;
        ASSERT_EQ(loadFixture("gif/data/" + name + ".gif", picture, background), LoadStatus::ok) << name;
        const std::string expected = "gif/data/" + name + (background == 255 ? ".white.ppm" : ".black.ppm");
        EXPECT_EQ(differences(picture, readPpm(expected)), "") << expected;
    }
}

INSTANTIATE_TEST_SUITE_P(Gif, GifKind, ::testing::ValuesIn(kKinds));

TEST(GifFile, LoadsFromMemoryAsFromAFile) {
    const std::vector<uint8_t> bytes = readFixture("gif/data/interlaced.gif");
    LoadOptions options;
    options.background = 0;
    Picture picture;
    ASSERT_EQ(loadPictureFromMemory(bytes.data(), bytes.size(), options, picture), LoadStatus::ok);
    EXPECT_EQ(differences(picture, readPpm("gif/data/interlaced.black.ppm")), "");
}

TEST(GifHeader, IsTheLogicalScreen) {
    PictureReader reader;
    ASSERT_EQ(openPicture(fixturePath("gif/data/small_frame.gif").c_str(), reader), LoadStatus::ok);
    EXPECT_EQ(reader.header.format, PictureFormat::gif);
    EXPECT_EQ(reader.header.width, 10u);
    EXPECT_EQ(reader.header.height, 8u);
}

class GifRefused : public ::testing::TestWithParam<Refusal> {};

TEST_P(GifRefused, WithItsStatusAndReason) { expectRefused(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Gif, GifRefused, ::testing::Values(
    Refusal{"gif/data/cut_in_image_data.gif", LoadStatus::damaged, "GIF data ends early"},
    Refusal{"gif/data/cut_in_screen.gif", LoadStatus::damaged, "GIF data ends early"},
    Refusal{"gif/data/cut_in_colour_table.gif", LoadStatus::damaged, "GIF data ends early"},
    Refusal{"gif/data/no_end_of_data.gif", LoadStatus::damaged, "GIF data ends early"},  // rows whole, no end block
    Refusal{"gif/data/zero_screen.gif", LoadStatus::damaged, "damaged GIF: a logical screen of 0 x 5 pixels"},
    Refusal{"gif/data/no_colour_table.gif", LoadStatus::damaged, "damaged GIF: a frame without a colour table"},
    Refusal{"gif/data/index_beyond_table.gif", LoadStatus::damaged, "damaged GIF: a pixel beyond the colour table"},
    Refusal{"gif/data/no_frame.gif", LoadStatus::damaged, "damaged GIF: no frame"},
    Refusal{"gif/data/unknown_record.gif", LoadStatus::damaged, "damaged GIF: unknown record type"},
    Refusal{"gif/data/bad_code.gif", LoadStatus::damaged, "damaged GIF: "}));

}  // namespace
