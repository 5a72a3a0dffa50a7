/*
 * Decodes JPEG fixtures through the loader's calls and compares pixels with reference PPM files,
 * and sizes, work estimates and refusals with known values. Where a test goes step by step, it
 * opens a reader, may reduce it, allocates the picture from the reader's header and then decodes.
 * That order matters, because opening settles the upright size and reducing changes it again.
 * Unusual inputs are made in memory: one helper builds an EXIF block, others splice segments into
 * a fixture or rewrite its stated size. The tests share only constant tables, so they can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "load/fixture_files.h"
#include "load/jpeg/exif_orientation.h"
#include "load/load_picture.h"

namespace {

struct Kind {
    const char* file;
    const char* expected;  // djpeg's decoding of the file, as RGB
};

// Every kind equals libjpeg-turbo's own program's decoding, sample for sample.
const Kind kKinds[] = {
    {"jpeg/data/colour.jpg", "jpeg/data/colour.ppm"},           // 4:2:0, the size no multiple of 8
    {"jpeg/data/colour444.jpg", "jpeg/data/colour444.ppm"},     // no subsampling
    {"jpeg/data/grey.jpg", "jpeg/data/grey.ppm"},               // one component: R = G = B
    {"jpeg/data/progressive.jpg", "jpeg/data/progressive.ppm"},
    {"jpeg/data/restart.jpg", "jpeg/data/restart.ppm"},         // a restart marker after every block
};

// Adds nothing to the gtest base; the named class is what ties the TEST_P body to the table given
// at instantiation.
class JpegKind : public ::testing::TestWithParam<Kind> {};

TEST_P(JpegKind, DecodesAsDjpegDoes) {
    Picture picture;
    ASSERT_EQ(loadFixture(GetParam().file, picture), LoadStatus::ok);
    // An empty string means no difference, so a failure prints what differed along with the file.
    EXPECT_EQ(differences(picture, readPpm(GetParam().expected)), "") << GetParam().file;
}

// ValuesIn makes one test per row, so a new row needs both its JPEG and its PPM among the
// fixtures.
INSTANTIATE_TEST_SUITE_P(Jpeg, JpegKind, ::testing::ValuesIn(kKinds));

TEST(JpegFile, LoadsFromMemoryAsFromAFile) {
    const std::vector<uint8_t> bytes = readFixture("jpeg/data/progressive.jpg");
    Picture picture;
    // The reference is the one the file test uses for this picture, so a failure here alone points
    // at reading from memory.
    ASSERT_EQ(loadPictureFromMemory(bytes.data(), bytes.size(), LoadOptions(), picture), LoadStatus::ok);
    EXPECT_EQ(differences(picture, readPpm("jpeg/data/progressive.ppm")), "");
}

// ---- the EXIF orientation

// 3 x 2 blocks of flat colour, stored turned or mirrored in each of the
// eight ways with the orientation that undoes it: all come out upright, as
// the upright file decodes.
TEST(JpegOrientation, EveryOrientationComesOutUpright) {
    const Rgb upright = readPpm("jpeg/data/orientation_upright.ppm");
    for (int n = 1; n <= 8; ++n) {
        const std::string file = "jpeg/data/orientation_" + std::to_string(n) + ".jpg";
        PictureReader reader;
        ASSERT_EQ(openPicture(fixturePath(file).c_str(), reader), LoadStatus::ok) << file;
        // The header must already give the upright size: for orientations 5 to 8, which swap the
        // axes, the stored picture is 16 x 24, yet 24 x 16 is expected here.
        EXPECT_EQ(reader.header.width, 24u) << file;
        EXPECT_EQ(reader.header.height, 16u) << file;
        Picture picture;
        ASSERT_TRUE(allocatePicture(reader.header, picture));
        ASSERT_EQ(decodePicture(reader, LoadOptions(), picture), LoadStatus::ok) << file;
        EXPECT_EQ(differences(picture, upright), "") << file;
    }
}

// Decoded reduced and turned: every orientation equals the upright file reduced.
TEST(JpegOrientation, ReducedPicturesComeOutUprightToo) {
    // The 24 x 16 picture becomes 12 x 8 at 1/2 and 3 x 2 at 1/8, where a single pixel is left of
    // each 8 x 8 block.
    for (uint32_t d : {2u, 8u}) {
        Picture first;
        for (int n = 1; n <= 8; ++n) {
            const std::string file = "jpeg/data/orientation_" + std::to_string(n) + ".jpg";
            PictureReader reader;
            ASSERT_EQ(openPicture(fixturePath(file).c_str(), reader), LoadStatus::ok);
            // Must come before allocatePicture, which takes its size from the header that this
            // call shrinks.
            ASSERT_TRUE(reducePicture(reader, d));
            EXPECT_EQ(reader.header.width, 24 / d) << file;
            EXPECT_EQ(reader.header.height, 16 / d) << file;
            Picture picture;
            ASSERT_TRUE(allocatePicture(reader.header, picture));
            ASSERT_EQ(decodePicture(reader, LoadOptions(), picture), LoadStatus::ok) << file;
            // Orientation 1 needs no turning, so its picture is the reference for the other seven
            // at the same scale. It is moved out, which is fine because `picture` is made anew in
            // each round.
            if (n == 1) {
                first = std::move(picture);
                continue;
            }
            // Compares four bytes a pixel, 24 bytes for the 3 x 2 picture; the length falls to 0
            // if the reference holds no pixels.
            EXPECT_EQ(std::memcmp(picture.pixels.data, first.pixels.data, first.pixels.size > 0 ? 4 * first.pixelCount() : 0), 0)
                << file << " at 1/" << d;
        }
    }
}

// The EXIF data of an APP1 marker, byte by byte.
std::vector<uint8_t> exif(bool big, uint32_t directory, uint16_t entries, uint16_t tag, uint16_t type,
                          uint32_t count, uint16_t value, size_t cutTo = SIZE_MAX) {
    // Builds the six-byte EXIF prefix, the eight-byte TIFF header, any padding, and a directory of
    // two 12-byte entries. `entries` is only the count written, so it can claim more than the two
    // that follow. With the directory at 8 the result is 6 + 8 + 2 + 24 = 40 bytes.
    std::vector<uint8_t> out = {'E', 'x', 'i', 'f', 0, 0};
    auto put = [&](uint32_t v, int bytes) {
        // Big-endian sends the highest byte first, little-endian the lowest: 42 in two bytes
        // becomes 0, 42 or 42, 0.
        for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(v >> 8 * (big ? bytes - 1 - i : i)));
    };
    out.push_back(big ? 'M' : 'I');
    out.push_back(big ? 'M' : 'I');
    put(42, 2);
    // The offset counts from the byte order mark, not from the start of the data, hence the 6
    // added below. An offset of 8 needs no padding; 20 adds 12 zeros.
    put(directory, 4);
    // Zeros up to the directory, but no further than the bytes kept: a
    // directory near 2^32 would otherwise take gigabytes to be cut off.
    out.resize(std::max(out.size(), std::min<size_t>(size_t{6} + directory, cutTo)), 0);
    put(entries, 2);
    put(0x0100, 2), put(4, 2), put(1, 4), put(640, 4);  // the width, before the orientation
    // A SHORT fills the first two bytes of the four-byte value field in either byte order, so the
    // zeros come after it.
    put(tag, 2), put(type, 2), put(count, 4), put(value, 2), put(0, 2);
    // Cuts after everything is written, so an entry can end in the middle; the default SIZE_MAX
    // keeps it whole.
    if (cutTo < out.size()) out.resize(cutTo);
    return out;
}

struct ExifCase {
    const char* name;
    std::vector<uint8_t> data;
    // The orientation expected back; 1, upright, is also the answer for data that cannot be read.
    unsigned orientation;
};

TEST(ExifOrientation, ReadsTheTagAndIgnoresWhatCannotBeRead) {
    // Tag 0x0112 is the orientation, type 3 a SHORT and type 4 a LONG. The values 0 and 9 lie just
    // outside the valid 1 to 8. The 60000 entries carry another tag, so a search finds no match
    // before the data ends. The entry cut short keeps 37 bytes: its tag, type and count, but one
    // byte of its two-byte value.
    const ExifCase cases[] = {
        {"little-endian", exif(false, 8, 2, 0x0112, 3, 1, 6), 6},
        {"big-endian", exif(true, 8, 2, 0x0112, 3, 1, 8), 8},
        {"directory further on", exif(true, 20, 2, 0x0112, 3, 1, 3), 3},
        {"value 9", exif(false, 8, 2, 0x0112, 3, 1, 9), 1},
        {"value 0", exif(false, 8, 2, 0x0112, 3, 1, 0), 1},
        {"a LONG, not a SHORT", exif(false, 8, 2, 0x0112, 4, 1, 6), 1},
        {"no orientation tag", exif(false, 8, 2, 0x0113, 3, 1, 6), 1},
        {"directory past the end", exif(false, 4000, 2, 0x0112, 3, 1, 6, 40), 1},
        {"directory offset near 2^32", exif(false, 0xFFFFFFF0u, 2, 0x0112, 3, 1, 6, 40), 1},
        {"more entries than the data holds", exif(false, 8, 60000, 0x0113, 3, 1, 6), 1},
        {"entry cut short", exif(false, 8, 2, 0x0112, 3, 1, 6, 6 + 8 + 2 + 12 + 9), 1},
        {"no TIFF magic", [] { auto e = exif(false, 8, 2, 0x0112, 3, 1, 6); e[8] = 43; return e; }(), 1},
        {"no byte order", [] { auto e = exif(false, 8, 2, 0x0112, 3, 1, 6); e[6] = 'X'; return e; }(), 1},
        {"not EXIF", [] { auto e = exif(false, 8, 2, 0x0112, 3, 1, 6); e[0] = 'X'; return e; }(), 1},
        {"the start only", {'E', 'x', 'i', 'f', 0, 0, 'I', 'I'}, 1},
        {"empty", {}, 1},
    };
    for (const ExifCase& c : cases)
        EXPECT_EQ(exifOrientation(c.data.data(), c.data.size()), c.orientation) << c.name;
}

// The file with APP1 markers of these contents right after its start marker.
std::vector<uint8_t> withApp1(const char* file, const std::vector<std::vector<uint8_t>>& blocks) {
    std::vector<uint8_t> bytes = readFixture(file);
    std::vector<uint8_t> markers;
    for (const std::vector<uint8_t>& b : blocks) {
        // The length field counts its own two bytes but not the marker: a 40-byte block is written
        // as 42, high byte first. It has 16 bits, so a block may hold at most 65533.
        const size_t length = b.size() + 2;
        markers.insert(markers.end(), {0xFF, 0xE1, uint8_t(length >> 8), uint8_t(length)});
        markers.insert(markers.end(), b.begin(), b.end());
    }
    // The start marker FF D8 takes the first two bytes and must stay in front; the blocks keep
    // their given order.
    bytes.insert(bytes.begin() + 2, markers.begin(), markers.end());
    return bytes;
}

// The first EXIF block is the picture's: a later one does not turn it, and
// an APP1 block of another kind (XMP) is passed over.
TEST(ExifOrientation, TheFirstExifBlockCounts) {
    const std::string xmpText = "http://ns.adobe.com/xap/1.0/";
    const std::vector<uint8_t> xmp(xmpText.begin(), xmpText.end() + 1);
    const std::vector<uint8_t> upright = exif(false, 8, 2, 0x0112, 3, 1, 1);
    const std::vector<uint8_t> turned = exif(false, 8, 2, 0x0112, 3, 1, 6);
    // A readable EXIF block without the orientation tag: it still counts as the first, so the
    // turned block after it is ignored.
    const std::vector<uint8_t> untagged = exif(false, 8, 2, 0x0113, 3, 1, 6);
    const struct {
        const char* name;
        std::vector<std::vector<uint8_t>> blocks;
        bool turned;  // the 41 x 23 picture stands 23 x 41
    } cases[] = {
        {"upright, then turned", {upright, turned}, false},
        {"turned, then upright", {turned, upright}, true},
        {"no orientation, then turned", {untagged, turned}, false},
        {"XMP, then turned", {xmp, turned}, true},
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> bytes = withApp1("jpeg/data/colour.jpg", c.blocks);
        PictureReader reader;
        ASSERT_EQ(openPictureInMemory(bytes.data(), bytes.size(), reader), LoadStatus::ok) << c.name;
        EXPECT_EQ(reader.header.width, c.turned ? 23u : 41u) << c.name;
        EXPECT_EQ(reader.header.height, c.turned ? 41u : 23u) << c.name;
    }
}

// ---- reduced decoding

struct Reduced {
    const char* file;
    uint32_t denominator;
    const char* expected;  // djpeg -scale 1/denominator
};

// The scaled size is rounded up, so 41 x 23 becomes 21 x 12 at 1/2 and 6 x 3 at 1/8. The row with
// denominator 1 must equal the full decoding.
const Reduced kReduced[] = {
    {"jpeg/data/colour.jpg", 2, "jpeg/data/colour_1_2.ppm"},
    {"jpeg/data/colour.jpg", 4, "jpeg/data/colour_1_4.ppm"},
    {"jpeg/data/colour.jpg", 8, "jpeg/data/colour_1_8.ppm"},
    {"jpeg/data/progressive.jpg", 4, "jpeg/data/progressive_1_4.ppm"},
    {"jpeg/data/colour.jpg", 1, "jpeg/data/colour.ppm"},
};

class JpegReduced : public ::testing::TestWithParam<Reduced> {};

TEST_P(JpegReduced, DecodesAsDjpegScaleDoes) {
    const Reduced& r = GetParam();
    const Rgb expected = readPpm(r.expected);
    PictureReader reader;
    ASSERT_EQ(openPicture(fixturePath(r.file).c_str(), reader), LoadStatus::ok);
    ASSERT_TRUE(reducePicture(reader, r.denominator));
    EXPECT_EQ(reader.header.width, expected.width);
    EXPECT_EQ(reader.header.height, expected.height);
    Picture picture;
    ASSERT_TRUE(allocatePicture(reader.header, picture));
    ASSERT_EQ(decodePicture(reader, LoadOptions(), picture), LoadStatus::ok);
    EXPECT_EQ(differences(picture, expected), "") << r.file << " at 1/" << r.denominator;
}

INSTANTIATE_TEST_SUITE_P(Jpeg, JpegReduced, ::testing::ValuesIn(kReduced));

TEST(JpegReduced, OtherDenominatorsAndFormatsChangeNothing) {
    PictureReader reader;
    ASSERT_EQ(openPicture(fixturePath("jpeg/data/colour.jpg").c_str(), reader), LoadStatus::ok);
    // One reader takes the three refusals in turn, so the size checks also show that a refused
    // call leaves the header as it was.
    for (uint32_t d : {0u, 3u, 16u}) {
        EXPECT_FALSE(reducePicture(reader, d)) << d;
        EXPECT_EQ(reader.header.width, 41u);
        EXPECT_EQ(reader.header.height, 23u);
    }
    PictureReader gif;
    ASSERT_EQ(openPicture(fixturePath("gif/data/global_palette.gif").c_str(), gif), LoadStatus::ok);
    EXPECT_FALSE(reducePicture(gif, 2));
    EXPECT_EQ(gif.header.width, 7u);
}

// ---- memory told from the header

// The file's SOF marker with another size.
std::vector<uint8_t> resized(const char* file, uint16_t width, uint16_t height) {
    std::vector<uint8_t> bytes = readFixture(file);
    // Finds the first baseline (C0) or progressive (C2) frame marker. Two length bytes and one of
    // precision follow it, which puts the height at i + 5 and the width at i + 7, high byte first.
    // Without such a marker the bytes come back unchanged.
    for (size_t i = 2; i + 9 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && (bytes[i + 1] == 0xC0 || bytes[i + 1] == 0xC2)) {
            bytes[i + 5] = uint8_t(height >> 8), bytes[i + 6] = uint8_t(height);
            bytes[i + 7] = uint8_t(width >> 8), bytes[i + 8] = uint8_t(width);
            break;
        }
    return bytes;
}

uint64_t decodeWorkOf(const std::vector<uint8_t>& bytes) {
    PictureReader reader;
    EXPECT_EQ(openPictureInMemory(bytes.data(), bytes.size(), reader), LoadStatus::ok);
    // Filled in by opening alone, so the scan data need not match the size written into the
    // header.
    return reader.header.decodeWorkBytes;
}

TEST(JpegMemory, AProgressiveFileCountsEveryCoefficient) {
    // 8192 x 8192, 4:2:0: 2 bytes a sample of Y, and of each quarter-size chroma.
    const uint64_t samples = uint64_t{8192} * 8192 * 3 / 2;
    // 8192 x 8192 with chroma is 100,663,296 samples, so the coefficients take 201,326,592 bytes;
    // up to 4 MiB more is allowed for other work memory.
    const uint64_t progressive = decodeWorkOf(resized("jpeg/data/progressive.jpg", 8192, 8192));
    EXPECT_GE(progressive, samples * 2);
    EXPECT_LE(progressive, samples * 2 + (uint64_t{4} << 20));
    // One scan: a few rows of blocks.
    EXPECT_LE(decodeWorkOf(resized("jpeg/data/colour.jpg", 8192, 8192)), uint64_t{4} << 20);
}

// The file with `count` comment segments of the largest size after its
// start marker: bytes that change no pixel.
std::vector<uint8_t> withComments(std::vector<uint8_t> bytes, int count) {
    std::vector<uint8_t> comment = {0xFF, 0xFE, 0xFF, 0xFF};
    // The length 0xFFFF includes its own two bytes but not the marker, so a segment takes 65537
    // bytes in all.
    comment.resize(2 + 0xFFFF, 'c');
    for (int i = 0; i < count; ++i) bytes.insert(bytes.begin() + 2, comment.begin(), comment.end());
    return bytes;
}

TEST(JpegMemory, TheLargestSizeIsRefusedByTheBudgetBeforeDecoding) {
    // 65500 x 65500 pixels in 1342 bytes are a decompression bomb; with
    // 128 KiB of comments they are not, and the budget refuses them.
    PictureReader bomb;
    EXPECT_EQ(openPicture(fixturePath("jpeg/data/huge.jpg").c_str(), bomb), LoadStatus::tooLarge);
    EXPECT_EQ(bomb.problem.what, "65500 x 65500 pixels in a file of 1342 bytes, more than 65536 pixels a byte");
    // 65500 x 65500 is 4,290,250,000 pixels, which at 65536 a byte needs 65,465 bytes. Two
    // comments bring the 1342 bytes to 132,416, so opening succeeds and the budget is what
    // refuses.
    const std::vector<uint8_t> bytes = withComments(readFixture("jpeg/data/huge.jpg"), 2);
    PictureReader reader;
    ASSERT_EQ(openPictureInMemory(bytes.data(), bytes.size(), reader), LoadStatus::ok);
    EXPECT_EQ(reader.header.width, 65500u);
    EXPECT_EQ(reader.header.height, 65500u);
    Picture picture;
    LoadOptions options;
    // At four bytes a pixel the picture would take about 17 GB, far over this 1 GiB; the null
    // pixels below show that none were allocated.
    options.memoryBudget = uint64_t{1} << 30;
    EXPECT_EQ(loadPictureFromMemory(bytes.data(), bytes.size(), options, picture), LoadStatus::tooLarge);
    EXPECT_EQ(picture.pixels.data, nullptr);
}

// ---- refusals

class JpegRefused : public ::testing::TestWithParam<Refusal> {};

TEST_P(JpegRefused, WithItsStatusAndReason) { expectRefused(GetParam()); }

// Cut or contradictory data is damaged, a valid kind that is not decoded is unsupported, and a
// size past the limit is tooLarge.
INSTANTIATE_TEST_SUITE_P(Jpeg, JpegRefused, ::testing::Values(
    Refusal{"jpeg/data/cut_in_scan.jpg", LoadStatus::damaged, "JPEG data ends early"},
    Refusal{"jpeg/data/no_end_marker.jpg", LoadStatus::damaged, "JPEG data ends early"},
    Refusal{"jpeg/data/start_only.jpg", LoadStatus::damaged, "JPEG data ends early"},
    Refusal{"jpeg/data/cut_in_tables.jpg", LoadStatus::damaged, "JPEG data ends early"},
    Refusal{"jpeg/data/zero_width.jpg", LoadStatus::damaged, "a size of zero"},
    Refusal{"jpeg/data/too_wide.jpg", LoadStatus::tooLarge, "larger than 65500 pixels"},
    Refusal{"jpeg/data/bad_marker.jpg", LoadStatus::damaged, "damaged JPEG: "},
    Refusal{"jpeg/data/stray_marker.jpg", LoadStatus::damaged, "damaged JPEG: corrupt JPEG data"},
    Refusal{"jpeg/data/lossless.jpg", LoadStatus::unsupported, "JPEG of a kind not decoded"},
    Refusal{"jpeg/data/twelve_bit.jpg", LoadStatus::unsupported, "JPEG of a kind not decoded"},
    Refusal{"jpeg/data/cmyk.jpg", LoadStatus::unsupported, "CMYK JPEG; save it as RGB"}));

}  // namespace
