/*
 * Feeds small hand-written netpbm files to the picture loader and checks the pixels or the refusal
 * that come back. Two tables drive the parameterised tests: one pairs a file with its size and R G
 * B values, the other with a status and the loader's exact phrase. Both go through loadText, which
 * opens the header, allocates the picture and then decodes into it. Separate tests cover pictures
 * with no pixels, loading from disk compared with loading from memory, recognition by content, and
 * the buffer bytes held while decoding.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bmp_bytes.h"
#include "load/loaded.h"

namespace {

using namespace std::string_literals;

// Repeats each level three times, in the layout rgbOf returns: grey({0, 255}) is 0 0 0 255 255
// 255.
std::vector<int> grey(std::initializer_list<int> levels) {
    std::vector<int> rgb;
    for (int v : levels) rgb.insert(rgb.end(), {v, v, v});
    return rgb;
}

// One file that must load. Take "P4 with padding bits": ten pixels need two bytes a row, and 0x80
// 0x7F starts with the bits 1000000001, so the first and tenth pixels are black (0) and the eight
// between are white. The six bits left over are padding and must not show up as pixels.
struct Kind {
    const char* what;
    // Files with zero bytes inside are written with the s suffix; built from a plain literal, the
    // string would stop at the first zero.
    std::string file;
    uint32_t width, height;
    std::vector<int> rgb;  // expected R G B of every pixel, top row first
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Kind.
// Failure messages then show the label and not the raw bytes of the struct.
void PrintTo(const Kind& k, std::ostream* os) { *os << k.what; }

// GoogleTest accepts letters, digits and underscores in a parameterised name, so "P1 spaced"
// becomes "P1_spaced". Names must also be unique within a suite: two labels that differ just in
// punctuation would collide. The cast matters because isalnum is undefined for a negative char.
std::string testName(const char* what) {
    std::string name = what;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

class NetpbmKinds : public ::testing::TestWithParam<Kind> {};

TEST_P(NetpbmKinds, LoadsTheExpectedPixels) {
    const Kind& kind = GetParam();
    const LoadedText loaded = loadText(kind.file);
    // Stops here on a refusal, as the picture then has no pixels worth comparing.
    ASSERT_EQ(loaded.status, LoadStatus::ok) << loaded.what;
    EXPECT_EQ(loaded.picture.width, kind.width);
    EXPECT_EQ(loaded.picture.height, kind.height);
    // rgbOf adds a -1 after a pixel that is not opaque, so a wrong fourth byte fails this
    // comparison too.
    EXPECT_EQ(rgbOf(loaded.picture), kind.rgb);
}

// Samples scale as (255 s + M / 2) / M, rounded down: for M = 15, 7 gives
// 119 and 8 gives 136; for M = 256, 1 gives 1 and 128 gives 128; for
// M = 65535, 257 gives 1 and 32768 gives 128.
INSTANTIATE_TEST_SUITE_P(
    Netpbm, NetpbmKinds,
    ::testing::Values(
        Kind{"P1 spaced", "P1\n3 2\n1 0 1\n0 1 0\n", 3, 2, grey({0, 255, 0, 255, 0, 255})},
        Kind{"P1 packed digits and comments in the raster", "P1 4 2\n0101#row one\n1\n100\n", 4, 2,
             grey({255, 0, 255, 0, 0, 0, 255, 255})},
        Kind{"P4 with padding bits", "P4\n10 2\n\x80\x7F\x40\xC0"s, 10, 2,
             grey({0, 255, 255, 255, 255, 255, 255, 255, 255, 0, 255, 0, 255, 255, 255, 255, 255, 255, 0, 0})},
        Kind{"P2 maximum 1", "P2 3 1 1\n0 1 0\n", 3, 1, grey({0, 255, 0})},
        Kind{"P2 maximum 15", "P2\n4 1\n15\n0 7 8 15\n", 4, 1, grey({0, 119, 136, 255})},
        Kind{"P5 maximum 255", "P5 3 1 255\n\x00\x80\xFF"s, 3, 1, grey({0, 128, 255})},
        Kind{"P5 maximum 15", "P5 3 1 15\n\x00\x08\x0F"s, 3, 1, grey({0, 136, 255})},
        Kind{"P5 maximum 256 is 16-bit", "P5 4 1 256\n\x00\x00\x00\x01\x00\x80\x01\x00"s, 4, 1,
             grey({0, 1, 128, 255})},
        Kind{"P5 maximum 65535 big-endian", "P5 4 1 65535\n\x00\x00\x01\x01\x80\x00\xFF\xFF"s, 4, 1,
             grey({0, 1, 128, 255})},
        Kind{"P3 maximum 15", "P3 2 1 15 15 0 7   8 15 0\n", 2, 1, {255, 0, 119, 136, 255, 0}},
        Kind{"P6 maximum 255", "P6\n2 1\n255\n\x01\x02\x03\xFD\xFE\xFF"s, 2, 1, {1, 2, 3, 253, 254, 255}},
        Kind{"P6 maximum 65535", "P6 1 1 65535\n\xFF\xFF\x80\x00\x01\x01"s, 1, 1, {255, 128, 1}},
        Kind{"comments in odd places",
             "P5 #first\n#second\r 2#after the width\n\t1\f#\n255#ends the header with its line\n\x0A\x14"s, 2, 1,
             grey({10, 20})},
        Kind{"one byte of whitespace ends the header", "P5 2 1 255\n\n\t"s, 2, 1, grey({10, 9})},
        Kind{"bytes after the raster are left alone", "P2 1 1 255 7 8 9 junk", 1, 1, grey({7})},
        Kind{"leading zeros", "P2 0002 1 0255 00 0000255", 2, 1, grey({0, 255})}),
    [](const ::testing::TestParamInfo<Kind>& info) { return testName(info.param.what); });

// One file that must be refused. The reason is compared as a whole string, so rewording a message
// in the loader means changing the table as well.
struct Refusal {
    const char* what;
    std::string file;
    LoadStatus status;
    std::string reason;  // what the loader says is wrong
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.what; }

class NetpbmRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(NetpbmRefusals, WithItsReasonAndNoPixels) {
    const LoadedText loaded = loadText(GetParam().file);
    EXPECT_EQ(loaded.status, GetParam().status);
    EXPECT_EQ(loaded.what, GetParam().reason);
    // For a file refused at its header, loadText never allocates the pixels. For one refused in
    // its raster they were allocated first, so null here means the failed decoding gave them up.
    EXPECT_EQ(loaded.picture.pixels.data, nullptr);
}

const LoadStatus kDamaged = LoadStatus::damaged;

// Rows in the reasons count from 1. In "binary sample above" the 2 x 2 raster is 15 15 15 16, so
// the bad sample is in row 2; in the 16-bit case 0x03E8 is 1000 and allowed, 0x03E9 is 1001 and
// refused. "P4 9 3" needs two bytes a row, so five bytes leave row 3 half filled. 65536 x 65536 is
// 4294967296, one more than the limit. A height of 5000000000 beside a width of 0 gives no pixels
// at all, so there the side itself is what gets refused.
INSTANTIATE_TEST_SUITE_P(
    Netpbm, NetpbmRefusals,
    ::testing::Values(
        // The header.
        Refusal{"no height", "P2 2\n", kDamaged, "PGM header does not parse: the file ends before the height"},
        Refusal{"letter for a height", "P2 2 x 255\n", kDamaged,
                "PGM header does not parse: 'x' where the height should be"},
        Refusal{"negative width", "P3 -1 1 255\n", kDamaged, "PPM header does not parse: '-' where the width should be"},
        Refusal{"width glued to a letter", "P4 2x 2\n", kDamaged, "PBM header does not parse: 'x' after the width"},
        Refusal{"header ends in a letter", "P6 1 1 255x\x01\x02\x03"s, kDamaged,
                "PPM header does not parse: 'x' after the maximum"},
        Refusal{"maximum 0", "P5 2 2 0\n\0\0\0\0"s, kDamaged, "PGM header does not parse: the maximum 0 is not in 1 to 65535"},
        Refusal{"maximum 65536", "P2 1 1 65536\n0\n", kDamaged,
                "PGM header does not parse: the maximum 65536 is not in 1 to 65535"},
        Refusal{"width beyond 64 bits", "P1 99999999999999999999 1\n", kDamaged,
                "PBM header does not parse: the width has too many digits"},
        Refusal{"a side beyond 32 bits", "P4 0 5000000000\n", kDamaged,
                "PBM header does not parse: the height 5000000000 is more than 4294967295"},
        Refusal{"2^32 pixels", "P4 65536 65536\n", LoadStatus::tooLarge, "65536 x 65536 pixels, more than 4294967295 in all"},
        Refusal{"a width beyond 32 bits", "P5 5000000000 1 255\n", LoadStatus::tooLarge,
                "5000000000 x 1 pixels, more than 4294967295 in all"},
        // Samples above the maximum.
        Refusal{"plain sample above", "P2 2 3 255\n0 0\n0 0\n0 300\n", kDamaged,
                "PGM sample 300 above the maximum 255 at row 3"},
        Refusal{"binary sample above", "P5 2 2 15\n\x0F\x0F\x0F\x10"s, kDamaged, "PGM sample 16 above the maximum 15 at row 2"},
        Refusal{"16-bit sample above", "P6 1 1 1000\n\x03\xE8\x03\xE9\x00\x00"s, kDamaged,
                "PPM sample 1001 above the maximum 1000 at row 1"},
        Refusal{"plain sample beyond 64 bits", "P2 1 1 255 123456789012345678901234567890", kDamaged,
                "PGM sample with too many digits at row 1"},
        // Rasters that are not numbers.
        Refusal{"2 in a PBM", "P1 2 1\n0 2\n", kDamaged, "PBM data has '2' where 0 or 1 should be at row 1"},
        Refusal{"letter in a PPM", "P3 1 1 255\n1 x 3\n", kDamaged, "PPM data has 'x' where a number should be at row 1"},
        Refusal{"control byte in a PGM", "P2 1 1 255\n\x01"s, kDamaged,
                "PGM data has byte 0x01 where a number should be at row 1"},
        // Data that ends early.
        Refusal{"plain bitmap", "P1 2 2\n0 1 1\n", kDamaged, "PBM data ends early at row 2 of 2"},
        Refusal{"plain pixmap", "P3 1 2 255\n1 2 3 4 5", kDamaged, "PPM data ends early at row 2 of 2"},
        Refusal{"binary bitmap", "P4 9 3\n\0\0\0\0\0"s, kDamaged, "PBM data ends early at row 3 of 3"},
        Refusal{"binary greymap", "P5 2 2 255\n\x01\x02\x03"s, kDamaged, "PGM data ends early at row 2 of 2"},
        Refusal{"nothing after the header", "P6 1 1 255\n", kDamaged, "PPM data ends early at row 1 of 1"},
        Refusal{"half a 16-bit sample", "P5 1 1 65535\n\x01"s, kDamaged, "PGM data ends early at row 1 of 1"},
        // Not netpbm at all.
        Refusal{"P7", "P7 WIDTH 2\n", LoadStatus::notAPicture, "text"},
        Refusal{"no whitespace after the magic number", "P5#\n1 1 255\n\x01"s, LoadStatus::notAPicture, ""}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return testName(info.param.what); });

TEST(Netpbm, NoPixelsIsAnEmptyPicture) {
    // What the pbm format writes for a picture with no pixels.
    for (const char* file : {"P4\n0 3\n", "P1 5 0", "P6 0 0 255\n"}) {
        const LoadedText loaded = loadText(file);
        // These files have nothing after the header, which is complete data when a side is 0: the
        // loader must not report an early end.
        ASSERT_EQ(loaded.status, LoadStatus::ok) << file;
        EXPECT_EQ(loaded.picture.pixelCount(), 0u);
        EXPECT_EQ(loaded.picture.pixels.data, nullptr);
    }
    // The side that is not 0 survives, although there are no pixels to show it.
    EXPECT_EQ(loadText("P4\n0 3\n").picture.height, 3u);
}

// A 16-bit P6 of 3000 x 120 rows is 2 MiB: from a file, rows cross the edge
// of the read buffer; they must load as from memory.
TEST(Netpbm, RowsAcrossTheReadBufferLoadFromAFileAsFromMemory) {
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    // With the maximum at 65535 every 16-bit value is a valid sample, so random bytes cannot be
    // refused as above the maximum.
    std::string file = "P6 3000 120 65535\n";
    // Six bytes a pixel, three samples of two bytes: 18000 bytes a row and 2160000 in all.
    for (size_t i = 0; i < size_t{3000} * 120 * 6; ++i) file += static_cast<char>(random() & 0xFF);
    Bytes bytes;
    bytes.v.assign(file.begin(), file.end());
    Picture fromFile;
    ASSERT_EQ(loadPicture(writeTempFile(bytes, "wide.ppm").c_str(), LoadOptions(), fromFile), LoadStatus::ok);
    const LoadedText fromMemory = loadText(file);
    ASSERT_EQ(fromMemory.status, LoadStatus::ok);
    // Compared as one true or false, so a mismatch does not print any of the 1080000 values.
    EXPECT_TRUE(rgbOf(fromFile) == rgbOf(fromMemory.picture));
    // The high byte decides: 0x80 0x00 and above round to 128 or more.
    EXPECT_EQ(fromFile.pixels.data[0] >= 128, static_cast<uint8_t>(file[18]) >= 0x80);
}

TEST(Netpbm, RecognisedByContentNotByName) {
    Bytes bytes;
    const std::string file = "P1 2 1 1 0";
    bytes.v.assign(file.begin(), file.end());
    Picture picture;
    // The .bmp ending contradicts the P1 at the start of the data, and the data must win.
    ASSERT_EQ(loadPicture(writeTempFile(bytes, "really.bmp").c_str(), LoadOptions(), picture), LoadStatus::ok);
    // In a PBM 1 is black and 0 is white, so "1 0" reads as "#.".
    EXPECT_EQ(artOf(picture), "#.\n");
}

// What decoding holds must be what the header promised.
TEST(Netpbm, DecodingHoldsNoMoreThanTheHeaderPromised) {
    // The rasters are exactly as long as their headers ask: 20 pixels a row take 3 bytes, so two
    // rows take 6, and two pixels of three 16-bit samples take 12.
    for (const std::string& file : {"P1 3 1 1 0 1"s, "P3 2 1 65535 1 2 3 4 5 6"s, "P4 20 2\n\0\0\0\0\0\0"s,
                                   "P5 2 2 255\n\0\0\0\0"s, "P6 1 2 1000\n\0\0\0\0\0\0\0\0\0\0\0\0"s}) {
        // Taken before the reader exists, so that buffers made while opening count towards the
        // difference, while those already held elsewhere do not.
        const uint64_t before = bufferBytesHeld();
        // Without this the peak of an earlier file could hide or inflate the one measured here.
        resetBufferPeak();
        PictureReader reader;
        ASSERT_EQ(openPictureInMemory(reinterpret_cast<const uint8_t*>(file.data()), file.size(), reader),
                  LoadStatus::ok);
        // Asked before the picture is allocated, as a caller would who has to decide from the
        // header whether to go on.
        const uint64_t promised = decodePeakBytes(reader);
        Picture picture;
        ASSERT_TRUE(allocatePicture(reader.header, picture));
        ASSERT_EQ(decodePicture(reader, LoadOptions(), picture), LoadStatus::ok) << reader.problem.what;
        // An upper bound and not an equality: promising more than is used passes, using more than
        // was promised fails.
        EXPECT_LE(bufferPeakBytes() - before, promised) << file;
    }
}

}  // namespace
