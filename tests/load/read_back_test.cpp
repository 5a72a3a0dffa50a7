// Every xbm and pbm file the program writes reads back as the picture it
// was made from: written by the program's own renderers, read by its own
// loaders, compared pixel by pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "load/loaded.h"
#include "prepare/bit_plane.h"
#include "render/renderers.h"

namespace {

// A black and white picture of random pixels.
Picture randomPicture(uint32_t width, uint32_t height, std::mt19937& random) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    allocateBuffer(picture.pixels, picture.pixelCount() * 4, false);
    for (uint64_t i = 0; i < picture.pixelCount(); ++i) {
        uint8_t* p = picture.pixels.data + i * 4;
        p[0] = p[1] = p[2] = (random() & 1) ? 255 : 0;
        p[3] = 255;
    }
    return picture;
}

// The text of `format` for `picture`, prepared with or without --invert.
std::string written(OutputFormat format, const Picture& picture, bool invert) {
    Picture copy;
    copy.width = picture.width;
    copy.height = picture.height;
    allocateBuffer(copy.pixels, picture.pixels.size, false);
    for (size_t i = 0; i < picture.pixels.size; ++i) copy.pixels.data[i] = picture.pixels.data[i];
    PrepareOptions prepare;
    prepare.invert = invert;
    BitPlane plane;
    EXPECT_TRUE(buildBitPlane(copy, prepare, plane));
    RenderOptions render;
    render.invert = invert;
    render.name = "picture";
    render.sourceName = "picture.png";
    ResultText text;
    EXPECT_TRUE(renderText(rendererFor(format), plane, render, text));
    return std::string(text.c_str(), text.length);
}

// An inverted file holds the negative: what was black reads back white.
std::string expectedArt(const Picture& picture, bool invert) {
    std::string art = artOf(picture);
    if (invert)
        for (char& c : art) c = c == '#' ? '.' : c == '.' ? '#' : c;
    return art;
}

TEST(ReadBack, XbmAndPbmFilesLoadAsTheWrittenPicture) {
    std::mt19937 random(11);
    // Widths around whole bytes, 1 x 1, and heights of one row and several.
    const uint32_t widths[] = {1, 2, 7, 8, 9, 15, 16, 17, 33};
    const uint32_t heights[] = {1, 3, 9};
    for (OutputFormat format : {OutputFormat::xbm, OutputFormat::pbm})
        for (uint32_t w : widths)
            for (uint32_t h : heights)
                for (bool invert : {false, true}) {
                    SCOPED_TRACE(std::string(rendererFor(format).name) + " " + std::to_string(w) + " x " +
                                 std::to_string(h) + (invert ? " inverted" : ""));
                    const Picture picture = randomPicture(w, h, random);
                    const LoadedText loaded = loadText(written(format, picture, invert));
                    ASSERT_EQ(loaded.status, LoadStatus::ok) << loaded.what;
                    ASSERT_EQ(loaded.picture.width, w);
                    ASSERT_EQ(loaded.picture.height, h);
                    EXPECT_EQ(artOf(loaded.picture), expectedArt(picture, invert));
                }
}

TEST(ReadBack, PicturesWithNoPixelsLoadWithTheirSize) {
    std::mt19937 random(1);
    for (OutputFormat format : {OutputFormat::xbm, OutputFormat::pbm})
        for (uint32_t w : {0u, 5u}) {
            const Picture picture = randomPicture(w, 5 - w, random);
            const LoadedText loaded = loadText(written(format, picture, false));
            ASSERT_EQ(loaded.status, LoadStatus::ok) << loaded.what;
            EXPECT_EQ(loaded.picture.width, w);
            EXPECT_EQ(loaded.picture.height, 5 - w);
            EXPECT_EQ(loaded.picture.pixelCount(), 0u);
        }
}

}  // namespace
