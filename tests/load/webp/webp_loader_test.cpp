#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "load/fixture_files.h"
#include "load/load_picture.h"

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
    for (uint8_t background : {uint8_t{255}, uint8_t{0}}) {
        Picture picture;
        ASSERT_EQ(loadFixture("webp/data/" + name + ".webp", picture, background), LoadStatus::ok) << name;
        const std::string expected = "webp/data/" + name + (background == 255 ? ".white.ppm" : ".black.ppm");
        EXPECT_EQ(differences(picture, readPpm(expected), GetParam().tolerance), "") << expected;
    }
}

INSTANTIATE_TEST_SUITE_P(Webp, WebpKind, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

TEST(WebpFile, LoadsFromMemoryAsFromAFile) {
    const std::vector<uint8_t> bytes = readFixture("webp/data/animated.webp");
    Picture picture;
    ASSERT_EQ(loadPictureFromMemory(bytes.data(), bytes.size(), LoadOptions(), picture), LoadStatus::ok);
    EXPECT_EQ(differences(picture, readPpm("webp/data/animated.white.ppm")), "");
}

TEST(WebpMemory, AFileIsReadWholeAndALosslessPictureDecodedWhole) {
    PictureReader reader;
    ASSERT_EQ(openPicture(fixturePath("webp/data/lossless_alpha.webp").c_str(), reader), LoadStatus::ok);
    const uint64_t fileBytes = readFixture("webp/data/lossless_alpha.webp").size();
    EXPECT_GE(reader.header.decodeWorkBytes, fileBytes + 16 * 12 * 4);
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
