/*
 * Checks WebP loading against two references: PPM pictures stored beside the fixtures, and the
 * frames that libwebp's own animation decoder composes. Still pictures go through the loader over
 * a white and a black background and are compared within a tolerance set for each fixture.
 * Animations are run frame by frame, from a file and from memory, and must match the reference
 * exactly. Other tests hold the memory figures to lower bounds worked out from 16 x 12 pixels of 4
 * bytes, and check the status and reason given for broken files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <webp/demux.h>

#include "load/every_frame.h"
#include "load/fixture_files.h"
#include "load/load_picture.h"
#include "load/loaded.h"

namespace {

struct Kind {
    const char* name;  // NAME.webp with NAME.white.ppm and NAME.black.ppm (make_fixtures.py)
    int tolerance;     // lossy colours may differ by a step between libwebp versions
};

const Kind kKinds[] = {
    {"lossy", 2},
    {"lossless", 0},
    {"lossless_alpha", 0},
    {"lossy_alpha", 2},  // lossy colours, lossless alpha
    {"animated", 0},     // the first frame
};

class WebpKind : public ::testing::TestWithParam<Kind> {};

TEST_P(WebpKind, DecodesOverEitherBackground) {
    const std::string name = GetParam().name;
    // One background could hide a wrong alpha: a white pixel laid over white stays white whatever
    // its alpha, but over black it turns grey.
    for (uint8_t background : {uint8_t{255}, uint8_t{0}}) {
        Picture picture;
        ASSERT_EQ(loadFixture("webp/data/" + name + ".webp", picture, background), LoadStatus::ok) << name;
        const std::string expected = "webp/data/" + name + (background == 255 ? ".white.ppm" : ".black.ppm");
        EXPECT_EQ(differences(picture, readPpm(expected), GetParam().tolerance), "") << expected;
    }
}

// The name becomes part of the test's name, so a new entry needs a unique one made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Webp, WebpKind, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

TEST(WebpFile, LoadsFromMemoryAsFromAFile) {
    const std::vector<uint8_t> bytes = readFixture("webp/data/animated.webp");
    Picture picture;
    // Default options are compared with the white PPM, so this also pins white as the default
    // background.
    ASSERT_EQ(loadPictureFromMemory(bytes.data(), bytes.size(), LoadOptions(), picture), LoadStatus::ok);
    EXPECT_EQ(differences(picture, readPpm("webp/data/animated.white.ppm")), "");
}

TEST(WebpMemory, AFileIsReadWholeAndALosslessPictureDecodedWhole) {
    PictureReader reader;
    ASSERT_EQ(openPicture(fixturePath("webp/data/lossless_alpha.webp").c_str(), reader), LoadStatus::ok);
    const uint64_t fileBytes = readFixture("webp/data/lossless_alpha.webp").size();
    // Nothing is decoded here: the figure must be there once the file is open. The picture's share
    // is 16 * 12 * 4 = 768 bytes.
    EXPECT_GE(reader.header.decodeWorkBytes, fileBytes + 16 * 12 * 4);
}

// R G B of every frame as libwebp's animation decoder composes it, laid
// over the background.
std::vector<std::vector<int>> referenceFrames(const std::vector<uint8_t>& file, uint8_t background) {
    std::vector<std::vector<int>> frames;
    WebPAnimDecoderOptions options;
    // Any failure to start returns no frames, which the caller's check for two frames turns into a
    // test failure.
    if (!WebPAnimDecoderOptionsInit(&options)) return frames;
    // MODE_RGBA leaves colours not multiplied by alpha, so the blend below has to do it.
    options.color_mode = MODE_RGBA;
    // WebPData only points at the file's bytes, so they must outlive the decoder.
    const WebPData data = {file.data(), file.size()};
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    WebPAnimInfo info;
    if (decoder == nullptr || !WebPAnimDecoderGetInfo(decoder, &info)) return frames;
    uint8_t* canvas = nullptr;
    int timestamp = 0;
    // The canvas belongs to the decoder and the next call reuses it, so each frame is copied out
    // before going on.
    while (WebPAnimDecoderGetNext(decoder, &canvas, &timestamp)) {
        std::vector<int> rgb;
        for (size_t i = 0; i < size_t{info.canvas_width} * info.canvas_height; ++i) {
            const int a = canvas[i * 4 + 3];
            // Adding 127 rounds to the nearest step: colour 201 at alpha 128 over 255 is 58113 /
            // 255, about 227.9, and gives 228 where plain division would give 227.
            for (int c = 0; c < 3; ++c)
                rgb.push_back((canvas[i * 4 + size_t(c)] * a + background * (255 - a) + 127) / 255);
        }
        frames.push_back(rgb);
    }
    WebPAnimDecoderDelete(decoder);
    return frames;
}

TEST(WebpFrames, EachIsWhatTheAnimationDecoderComposes) {
    const std::vector<uint8_t> file = readFixture("webp/data/animated.webp");
    for (uint8_t background : {uint8_t{255}, uint8_t{0}}) {
        const std::vector<std::vector<int>> expected = referenceFrames(file, background);
        ASSERT_EQ(expected.size(), 2u);
        // Were the two alike, a loader that returned the first frame twice would pass.
        ASSERT_NE(expected[0], expected[1]);  // the second frame is blended over the first
        for (bool fromMemory : {false, true}) {
            SCOPED_TRACE(fromMemory ? "from memory" : "from a file");
            const FrameRun run = fromMemory ? everyFrameInMemory(file, background)
                                            : everyFrameOfFile(fixturePath("webp/data/animated.webp"), background);
            ASSERT_EQ(run.status, LoadStatus::ok) << run.what;
            EXPECT_EQ(run.counted, expected.size());
            ASSERT_EQ(run.frames.size(), expected.size());
            // rgbOf adds a -1 after any pixel that is not opaque, so leftover transparency fails
            // here as well.
            for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(rgbOf(run.frames[i]), expected[i]) << i;
        }
    }
}

TEST(WebpFrames, CountingIsRefusedWithItsReason) {
    std::vector<uint8_t> cut = readFixture("webp/data/animated.webp");
    // The RIFF header still declares the full length, so the missing 10 bytes read as an early
    // end, not as damage.
    cut.resize(cut.size() - 10);
    std::vector<uint8_t> broken = readFixture("webp/data/animated.webp");
    const char anmf[] = "ANMF";
    const size_t frame = size_t(std::search(broken.begin(), broken.end(), anmf, anmf + 4) - broken.begin());
    // A failed search gives the file's size, and the write below would then land past the end.
    ASSERT_LT(frame, broken.size());
    // The four bytes after the chunk's name are its length, which becomes 0xEEEEEEEE, about 4
    // billion. The file itself keeps its full length, hence "damaged" and not "ends early".
    std::memset(&broken[frame + 4], 0xEE, 4);  // the first frame's chunk claims more than the file has
    const struct {
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {cut, "WebP data ends early"},
        {readFixture("webp/data/animation_without_frames.webp"), "damaged WebP"},
        {broken, "damaged WebP"},
    };
    for (const auto& c : cases) {
        const FrameRun run = everyFrameInMemory(c.bytes);
        EXPECT_EQ(run.status, LoadStatus::damaged) << c.reason;
        EXPECT_NE(run.what.find(c.reason), std::string::npos) << run.what;
        EXPECT_TRUE(run.frames.empty());
    }
}

// The animation decoder's two canvases are counted, as the system counts
// them (outside our buffers).
TEST(WebpFrames, CountingAddsTheDecodersCanvases) {
    PictureReader reader;
    ASSERT_EQ(openPicture(fixturePath("webp/data/animated.webp").c_str(), reader), LoadStatus::ok);
    // Taken before countFrames, since counting raises the figure; the two canvases add at least 2
    // * 768 = 1536 bytes.
    const uint64_t still = decodePeakBytes(reader);
    ASSERT_EQ(countFrames(reader), LoadStatus::ok);
    EXPECT_EQ(reader.header.frames, 2u);
    EXPECT_GE(decodePeakBytes(reader), still + 2 * 16 * 12 * 4);
}

class WebpRefused : public ::testing::TestWithParam<Refusal> {};

TEST_P(WebpRefused, WithItsStatusAndReason) { expectRefused(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Webp, WebpRefused, ::testing::Values(
    Refusal{"webp/data/cut_in_data.webp", LoadStatus::damaged, "WebP data ends early"},
    Refusal{"webp/data/riff_only.webp", LoadStatus::damaged, "WebP data ends early"},
    Refusal{"webp/data/cut_in_header.webp", LoadStatus::damaged, "WebP data ends early"},
    Refusal{"webp/data/riff_longer_than_file.webp", LoadStatus::damaged, "WebP data ends early"},
    Refusal{"webp/data/bad_lossless_signature.webp", LoadStatus::damaged, "damaged WebP"},
    Refusal{"webp/data/bad_start_code.webp", LoadStatus::damaged, "damaged WebP"},
    Refusal{"webp/data/zero_width.webp", LoadStatus::damaged, "damaged WebP"},
    Refusal{"webp/data/huge_canvas.webp", LoadStatus::tooLarge, "16777216 x 16777216 pixels, more than 4294967295"},
    Refusal{"webp/data/canvas_mismatch.webp", LoadStatus::damaged, "damaged WebP"},
    Refusal{"webp/data/animation_without_frames.webp", LoadStatus::damaged, "damaged WebP"}));

}  // namespace
