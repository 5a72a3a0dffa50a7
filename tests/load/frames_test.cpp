// A still picture, of any format, is one frame: counting it costs no
// memory and its frame is what decodePicture gives.
#include <gtest/gtest.h>

#include <string>

#include "load/every_frame.h"
#include "load/fixture_files.h"
#include "load/loaded.h"

namespace {

// Paths are relative to tests/load/, so the files shared with the end-to-end tests are reached
// through "../".
const char* const kStills[] = {
    "../e2e/data/icon.png",  "../e2e/data/pal8.bmp",         "jpeg/data/colour.jpg",
    "netpbm/data/binary_2x1.ppm", "xbm/data/logo_10x3.xbm",  "gif/data/transparent.gif",
    "webp/data/lossless_alpha.webp", "webp/data/lossy.webp",
};

TEST(StillFrames, OneFrameThatIsThePicture) {
    for (const char* file : kStills) {
        SCOPED_TRACE(file);
        const std::string path = fixturePath(file);
        PictureReader reader;
        ASSERT_EQ(openPicture(path.c_str(), reader), LoadStatus::ok);
        const uint64_t peak = decodePeakBytes(reader);
        ASSERT_EQ(countFrames(reader), LoadStatus::ok);
        EXPECT_EQ(reader.header.frames, 1u);
        // An animated GIF's peak grows once its frames are counted, by the running screen and its
        // saved copy; a still needs neither, so its peak must stay as it was on opening.
        EXPECT_EQ(decodePeakBytes(reader), peak);

        // Fixtures with transparency give different colours over white and over black, so both
        // runs show that the background option reaches decodeNextFrame as it does the
        // single-picture load.
        for (uint8_t background : {uint8_t{255}, uint8_t{0}}) {
            const FrameRun run = everyFrameOfFile(path, background);
            ASSERT_EQ(run.status, LoadStatus::ok) << run.what;
            ASSERT_EQ(run.frames.size(), 1u);
            Picture alone;
            ASSERT_EQ(loadFixture(file, alone, background), LoadStatus::ok);
            EXPECT_EQ(run.frames[0].width, alone.width);
            EXPECT_EQ(rgbOf(run.frames[0]), rgbOf(alone));
        }
    }
}

TEST(StillFrames, NoFrameAfterTheLast) {
    PictureReader reader;
    ASSERT_EQ(openPicture(fixturePath("../e2e/data/icon.png").c_str(), reader), LoadStatus::ok);
    ASSERT_EQ(countFrames(reader), LoadStatus::ok);
    Picture picture;
    ASSERT_TRUE(allocatePicture(reader.header, picture));
    ASSERT_EQ(decodeNextFrame(reader, LoadOptions(), picture), LoadStatus::ok);
    // A fresh buffer for the call that must fail: the null check at the end then shows that the
    // refusal released these pixels, not that there were none.
    ASSERT_TRUE(allocatePicture(reader.header, picture));
    // The one counted frame is already used up; any status but ok will do here.
    EXPECT_NE(decodeNextFrame(reader, LoadOptions(), picture), LoadStatus::ok);
    EXPECT_EQ(picture.pixels.data, nullptr);
}

}  // namespace
