// What every format's loading shares: decompression bombs refused right
// after the header, and animations whose frames would compose more screen
// pixels than a run may take.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "bmp_bytes.h"
#include "load/fixture_files.h"
#include "load/gif/gif_writer.h"
#include "load/load_picture.h"

namespace {

// A 24-bit BMP of `size` bytes claiming width x height pixels, its pixel
// data (none) starting at the file's end.
std::vector<uint8_t> bmpClaim(int32_t width, int32_t height, uint32_t size) {
    Bytes b = bmpHeaders(size, width, height, 24);
    b.fill(size - b.v.size());
    return b.v;
}

// A GIF's header alone: the logical screen and a table of two colours, then the trailer.
std::vector<uint8_t> gifScreen(uint16_t width, uint16_t height) {
    Bytes b;
    b.u8({'G', 'I', 'F', '8', '9', 'a'}).u16(width).u16(height).u8({0x80, 0, 0});
    b.u8({0, 0, 0, 255, 255, 255, ';'});
    return b.v;
}

uint32_t le32(const uint8_t* p) { return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24; }

// The animated fixture on a canvas of width x height, its first frame
// (which lies in the canvas's corner) repeated `frames` times.
std::vector<uint8_t> webpAnimation(uint32_t width, uint32_t height, int frames) {
    const std::vector<uint8_t> file = readFixture("webp/data/animated.webp");
    const char anmf[] = "ANMF";
    const auto first = std::search(file.begin(), file.end(), anmf, anmf + 4);
    EXPECT_NE(first, file.end());
    if (first == file.end()) return file;
    const size_t frameLength = 8 + le32(&*first + 4);
    std::vector<uint8_t> out(file.begin(), first);
    for (int i = 0; i < frames; ++i) out.insert(out.end(), first, first + long(frameLength));
    const uint32_t riff = uint32_t(out.size() - 8);
    std::memcpy(&out[4], &riff, 4);  // little-endian, like every test machine
    for (int i = 0; i < 3; ++i) {
        out[24 + i] = uint8_t((width - 1) >> (8 * i));
        out[27 + i] = uint8_t((height - 1) >> (8 * i));
    }
    return out;
}

struct Claim {
    const char* name;
    std::vector<uint8_t> bytes;
    LoadStatus status;
    const char* reason;  // the whole reason, or empty for none
};

class Bomb : public ::testing::TestWithParam<Claim> {};

// Refused right after the header, from a file and from memory alike, with
// nothing allocated; a file of enough bytes for its pixels opens.
TEST_P(Bomb, IsRefusedRightAfterItsHeader) {
    const Claim& c = GetParam();
    const std::string path = writeTempFile(Bytes{c.bytes}, "claim");
    for (bool fromMemory : {false, true}) {
        SCOPED_TRACE(fromMemory ? "from memory" : "from a file");
        PictureReader reader;
        const LoadStatus status = fromMemory ? openPictureInMemory(c.bytes.data(), c.bytes.size(), reader)
                                             : openPicture(path.c_str(), reader);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(reader.problem.what, c.reason);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, Bomb,
    ::testing::Values(
        Claim{"bmp_at_the_pixel_limit", bmpClaim(1, 16777216, 54), LoadStatus::ok, ""},
        Claim{"bmp_past_the_pixel_limit", bmpClaim(1, 16777217, 54), LoadStatus::tooLarge,
              "1 x 16777217 pixels in a file of 54 bytes, more than 65536 pixels a byte"},
        // 20,000,000 pixels need 306 bytes.
        Claim{"bmp_bytes_enough", bmpClaim(1, 20000000, 306), LoadStatus::ok, ""},
        Claim{"bmp_a_byte_short", bmpClaim(20000000, -1, 305), LoadStatus::tooLarge,
              "20000000 x 1 pixels in a file of 305 bytes, more than 65536 pixels a byte"},
        Claim{"gif_screen", gifScreen(65535, 65535), LoadStatus::tooLarge,
              "65535 x 65535 pixels in a file of 20 bytes, more than 65536 pixels a byte"},
        Claim{"gif_small_screen", gifScreen(4096, 4096), LoadStatus::ok, ""},
        Claim{"webp_canvas", webpAnimation(10000, 10000, 1), LoadStatus::tooLarge,
              "10000 x 10000 pixels in a file of 640 bytes, more than 65536 pixels a byte"},
        // Past 32 bits the count itself is the reason, as before.
        Claim{"bmp_beyond_32_bits", bmpClaim(70000, 70000, 54), LoadStatus::tooLarge,
              "70000 x 70000 pixels, more than 4294967295 in all"}),
    [](const ::testing::TestParamInfo<Claim>& info) { return std::string(info.param.name); });

// Frames counted over a screen: the work is frames times the screen, not
// the file's size.
TEST(FramePixels, MoreThanTwoToTheThirtyTwoInAllAreRefused) {
    GifPlan plan{8000, 8000, {{0, 0, 0}, {255, 255, 255}}, {}};
    // 67 screens of 64,000,000 pixels are 4,288,000,000; 68 are too many.
    for (int frames : {67, 68, 200}) {
        SCOPED_TRACE(frames);
        plan.frames.assign(size_t(frames), GifFramePlan{0, 0, 1, 1, 0, -1, {}});
        const WrittenGif gif = writeGif(plan);
        ASSERT_FALSE(gif.bytes.empty());
        PictureReader reader;
        ASSERT_EQ(openPictureInMemory(gif.bytes.data(), gif.bytes.size(), reader), LoadStatus::ok);
        if (frames == 67) {
            EXPECT_EQ(countFrames(reader), LoadStatus::ok);
            EXPECT_EQ(reader.header.frames, 67u);
            continue;
        }
        EXPECT_EQ(countFrames(reader), LoadStatus::tooLarge);
        EXPECT_EQ(reader.problem.what,
                  std::to_string(frames) + " frames of 8000 x 8000 pixels, more than 4294967296 pixels in all");
    }
    // WebP: 42 canvases of 100,000,000 pixels fit, 50 do not.
    for (int frames : {42, 50}) {
        SCOPED_TRACE(frames);
        const std::vector<uint8_t> webp = webpAnimation(10000, 10000, frames);
        PictureReader reader;
        ASSERT_EQ(openPictureInMemory(webp.data(), webp.size(), reader), LoadStatus::ok);
        EXPECT_EQ(countFrames(reader), frames == 42 ? LoadStatus::ok : LoadStatus::tooLarge) << reader.problem.what;
        if (frames == 50) {
            EXPECT_EQ(reader.problem.what, "50 frames of 10000 x 10000 pixels, more than 4294967296 pixels in all");
        }
    }
}

}  // namespace
