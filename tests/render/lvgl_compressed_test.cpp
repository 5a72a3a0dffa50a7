// Compressed lvgl files: every map, decoded as LVGL decodes it (its RLE
// decoder, liblz4's LZ4_decompress_safe), gives back exactly the map the
// same run writes without compression, for every colour format and for sets.
#include "render/lvgl_compressed.h"

#include <gtest/gtest.h>

#include <lz4.h>

#include <random>
#include <string>
#include <vector>

#include "render/compress/lvgl_compression.h"
#include "render/compress/rle_decoder.h"
#include "render/lvgl_image.h"
#include "render/plane_fixtures.h"
#include "render/renderers.h"

namespace {

// Every map's bytes, in order: the "0xHH" literals between "_map[] = {" and "};".
std::vector<std::vector<uint8_t>> mapsOf(const std::string& text) {
    // Each pass starts at one map's opening and resumes the search at its closing brace, so the
    // maps come out in file order and literals outside them are ignored.
    std::vector<std::vector<uint8_t>> maps;
    for (size_t at = text.find("_map[] = {\n"); at != std::string::npos; at = text.find("_map[] = {\n", at)) {
        const size_t end = text.find("\n};", at);
        std::vector<uint8_t> bytes;
        // p + 4 steps over one "0xHH". When no literal is left, find gives npos, which is not
        // below end, so the loop stops there too.
        for (size_t p = text.find("0x", at); p < end; p = text.find("0x", p + 4))
            bytes.push_back(static_cast<uint8_t>(std::stoi(text.substr(p + 2, 2), nullptr, 16)));
        maps.push_back(bytes);
        at = end;
    }
    return maps;
}

// Widens each byte to uint32_t before shifting; a plain uint8_t would become a signed int, and a
// top byte of 0x80 or more would not fit it after << 24. The caller makes sure that at + 3 is
// inside the vector.
uint32_t little32(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
           uint32_t{bytes[at + 3]} << 24;
}

// The image data LVGL makes of a compressed map, or an empty vector with a
// failure when the header or the data is wrong.
std::vector<uint8_t> decompress(const std::vector<uint8_t>& map, LvglCompression method, uint32_t blockBytes) {
    // EXPECT only records a failure, and ASSERT cannot be used in a function that returns a value.
    // The plain return below therefore keeps little32 from reading past the end of a short map.
    EXPECT_GE(map.size(), 12u);
    if (map.size() < 12) return {};
    EXPECT_EQ(little32(map, 0), method == LvglCompression::rle ? 1u : 2u);
    const uint32_t compressed = little32(map, 4), uncompressed = little32(map, 8);
    // The header's compressed size leaves out the 12 header bytes: a map of 18 bytes must say 6.
    EXPECT_EQ(compressed, map.size() - 12);
    const std::vector<uint8_t> stream(map.begin() + 12, map.end());
    // Sized exactly to what the header promises, as LVGL's own buffer would be, so a padded last
    // block has to be cut off by the decoder and cannot spill into spare room.
    std::vector<uint8_t> data(uncompressed);
    if (method == LvglCompression::rle) {
        EXPECT_EQ(lvglRleDecode(stream, data, blockBytes), uncompressed);
    } else {
        // A malformed stream gives a negative result. Comparing as int below keeps it negative, so
        // it cannot match the expected size.
        const int length = LZ4_decompress_safe(reinterpret_cast<const char*>(stream.data()),
                                               reinterpret_cast<char*>(data.data()), static_cast<int>(stream.size()),
                                               static_cast<int>(data.size()));
        EXPECT_EQ(length, static_cast<int>(uncompressed));
    }
    return data;
}

// One colour format as the options that select it. I2 and I4 are chosen through levels (4 and 16)
// while colour stays i1; the RGB formats are chosen through rgb, and mask turns RGB565 into
// RGB565A8.
struct Format {
    const char* name;
    // 0 stands for a picture without grey levels, for which randomPlane draws only 0 and 1.
    uint32_t levels;
    LvglColour colour;
    bool invert;
    RgbFormat rgb;
    bool mask;
    uint32_t blockBytes;  // LVGL's RLE block for the format
};

// formatNamed looks entries up by name, so the names must stay unique and match the strings the
// tests below use.
const Format kFormats[] = {
    {"I1", 0, LvglColour::i1, false, RgbFormat::none, false, 1},
    {"I1 inverted", 0, LvglColour::i1, true, RgbFormat::none, false, 1},
    {"A1", 0, LvglColour::a1, false, RgbFormat::none, false, 1},
    {"I2", 4, LvglColour::i1, false, RgbFormat::none, false, 1},
    {"I4", 16, LvglColour::i1, false, RgbFormat::none, false, 1},
    {"RGB565", 0, LvglColour::i1, false, RgbFormat::rgb565, false, 2},
    {"RGB565_SWAPPED", 0, LvglColour::i1, false, RgbFormat::rgb565Swapped, false, 2},
    {"RGB565A8", 0, LvglColour::i1, false, RgbFormat::rgb565, true, 2},
    {"RGB888", 0, LvglColour::i1, false, RgbFormat::rgb888, false, 3},
    {"ARGB8888", 0, LvglColour::i1, false, RgbFormat::argb8888, false, 4},
};

// A reference has to be returned even for an unknown name, so the failure is recorded and the
// first format stands in for it.
const Format& formatNamed(const std::string& name) {
    for (const Format& f : kFormats)
        if (name == f.name) return f;
    ADD_FAILURE() << name;
    return kFormats[0];
}

// The name and source are the same in every run, so for one plane and format the texts can differ
// only through the compression method.
RenderOptions optionsOf(const Format& f, LvglCompression method) {
    RenderOptions options = named("pic", "pic.png");
    options.levels = f.levels;
    options.lvglColour = f.colour;
    options.invert = f.invert;
    options.compression = method;
    options.rgb = f.rgb;
    options.mask = f.mask;
    return options;
}

// Colour pixels (q_R q_G q_B A) from a few colours, in runs; alpha of any value.
BitPlane randomRgbPlane(uint32_t width, uint32_t height, std::mt19937& random) {
    // The alphas include 0, 255 and the neighbours 127 and 128, which lie on either side of the
    // middle.
    const uint8_t colours[][4] = {{31, 63, 31, 255}, {0, 0, 0, 0}, {12, 40, 3, 128}, {1, 2, 3, 127}, {31, 0, 0, 255}};
    std::vector<uint8_t> pixels(size_t{width} * height * 4);
    const uint8_t* colour = colours[0];
    for (size_t k = 0; k < pixels.size(); k += 4) {
        // One pixel in four draws again, and one draw in five hits the colour it already has. A
        // run therefore ends with a chance of 1/5 a pixel, which makes runs about five pixels
        // long.
        if (random() % 4 == 0) colour = colours[random() % 5];
        std::copy(colour, colour + 4, pixels.begin() + k);
    }
    return rgbPlane(width, height, pixels);
}

// Gives the plane in the form the format needs: four bytes a pixel for the RGB formats, otherwise
// one value a pixel below levels (0 to 15 for I4). All draws come from the caller's generator, so
// changing the order of formats or sizes changes every later picture.
BitPlane randomPlane(uint32_t width, uint32_t height, const Format& f, std::mt19937& random) {
    if (f.rgb != RgbFormat::none) return randomRgbPlane(width, height, random);
    const uint32_t levels = f.levels;
    std::vector<uint8_t> pixels(size_t{width} * height);
    // Runs, as pictures have them, so both methods find something.
    for (size_t k = 0; k < pixels.size(); ++k)
        pixels[k] = k > 0 && random() % 4 != 0 ? pixels[k - 1] : static_cast<uint8_t>(random() % (levels ? levels : 2));
    return planeFromPixels(width, height, pixels);
}

// With compression, size() can only bound the length, since the real one depends on the pixels;
// hence EXPECT_LE, where render() in plane_fixtures.h can ask for equality. The 0 byte lies beyond
// text.length and is not part of the returned string.
std::string textOf(const BitPlane& plane, const RenderOptions& options) {
    ResultText text;
    EXPECT_TRUE(renderText(rendererFor(OutputFormat::lvgl), plane, options, text));
    EXPECT_LE(text.length, rendererFor(OutputFormat::lvgl).size(plane, options));
    EXPECT_EQ(text.c_str()[text.length], '\0');
    return std::string(text.c_str(), text.length);
}

TEST(LvglCompressed, MapsGiveBackTheUncompressedBytes) {
    std::mt19937 random(5);
    // 10 and 33 pixels a row end inside a byte in the formats with several pixels a byte. 1 x 1
    // and 33 x 17 have an odd pixel count, so RGB565A8's three bytes a pixel end inside a two-byte
    // block.
    const uint32_t sizes[][2] = {{1, 1}, {10, 3}, {8, 5}, {33, 17}, {200, 40}, {3, 300}};
    for (const Format& f : kFormats) {
        for (LvglCompression method : {LvglCompression::rle, LvglCompression::lz4}) {
            for (const auto& size : sizes) {
                // Both texts must come from this one plane; drawing a second one would advance the
                // generator and compare different pictures.
                const BitPlane plane = randomPlane(size[0], size[1], f, random);
                const std::string plain = textOf(plane, optionsOf(f, LvglCompression::none));
                const std::string packed = textOf(plane, optionsOf(f, method));
                const auto plainMaps = mapsOf(plain), packedMaps = mapsOf(packed);
                // These two must be ASSERTs, because the lines below index the first map of each.
                ASSERT_EQ(plainMaps.size(), 1u);
                ASSERT_EQ(packedMaps.size(), 1u);
                const std::string what = std::string(f.name) + " " + compressionName(method) + " " +
                                         std::to_string(size[0]) + " x " + std::to_string(size[1]);
                EXPECT_EQ(decompress(packedMaps[0], method, f.blockBytes), plainMaps[0]) << what;
                // The first line ends with the method and the sizes; the descriptor is flagged.
                const std::string sizesWords = std::string(", ") + compressionName(method) + ", " +
                                               std::to_string(packedMaps[0].size() - 12) + " of " +
                                               std::to_string(plainMaps[0].size()) + " bytes\n";
                // The packed line is taken with its newline and the plain one without, because
                // sizesWords already ends in a newline.
                EXPECT_EQ(packed.substr(0, packed.find('\n') + 1),
                          plain.substr(0, plain.find('\n')) + sizesWords) << what;
                EXPECT_NE(packed.find("    .header.flags = LV_IMAGE_FLAGS_COMPRESSED,\n"), std::string::npos);
                // sizeof takes in the 12 header bytes as well, unlike the compressed size told in
                // the first line.
                EXPECT_NE(packed.find("    .data_size = sizeof(pic_map),\n"), std::string::npos);
                // Everything after the map is the uncompressed file's, but the flag.
                std::string tail = plain.substr(plain.find("\n};"));
                // 17 is the length of ".header.flags = 0". If the plain text lacked it, find would
                // give npos and replace would throw, which also fails the test.
                tail.replace(tail.find(".header.flags = 0"), 17, ".header.flags = LV_IMAGE_FLAGS_COMPRESSED");
                EXPECT_EQ(packed.substr(packed.find("\n};")), tail) << what;
            }
        }
    }
}

// Three pictures of different sizes go into one file, so a header or length carried over from one
// picture to the next would show up. Each map must decode on its own to the map at the same place
// in the uncompressed set.
TEST(LvglCompressed, SetsCompressEachPicture) {
    std::mt19937 random(9);
    for (const Format& f : kFormats) {
        for (LvglCompression method : {LvglCompression::rle, LvglCompression::lz4}) {
            std::vector<BitPlane> planes;
            planes.push_back(randomPlane(16, 16, f, random));
            planes.push_back(randomPlane(10, 3, f, random));
            planes.push_back(randomPlane(40, 9, f, random));
            ResultText plainText, packedText;
            const RenderOptions packedOptions = optionsOf(f, method);
            ASSERT_TRUE(renderSetText(rendererFor(OutputFormat::lvgl), planes, optionsOf(f, LvglCompression::none),
                                      plainText));
            ASSERT_TRUE(renderSetText(rendererFor(OutputFormat::lvgl), planes, packedOptions, packedText));
            // The bound is worked out from the sizes of the planes alone, without their pixels, so
            // it has to hold for whatever the compressor makes of them.
            EXPECT_LE(packedText.length, setTextSize(rendererFor(OutputFormat::lvgl), planeSizesOf(planes),
                                                     packedOptions));
            const std::string plain(plainText.c_str(), plainText.length);
            const std::string packed(packedText.c_str(), packedText.length);
            const auto plainMaps = mapsOf(plain), packedMaps = mapsOf(packed);
            // Stops here unless there is one map a picture, as the loop below indexes three.
            ASSERT_EQ(packedMaps.size(), 3u);
            uint64_t compressed = 0, uncompressed = 0;
            for (size_t k = 0; k < 3; ++k) {
                EXPECT_EQ(decompress(packedMaps[k], method, f.blockBytes), plainMaps[k]) << f.name << " picture " << k;
                // Each picture has its own 12-byte header, so the sum leaves out 36 bytes of the
                // three maps together.
                compressed += packedMaps[k].size() - 12;
                uncompressed += plainMaps[k].size();
            }
            // The first line tells the sums; the set's table is the uncompressed file's.
            EXPECT_EQ(packed.substr(0, packed.find('\n')),
                      plain.substr(0, plain.find('\n')) + ", " + compressionName(method) + ", " +
                          std::to_string(compressed) + " of " + std::to_string(uncompressed) + " bytes");
            EXPECT_EQ(packed.substr(packed.rfind("};\n")), plain.substr(plain.rfind("};\n")));
        }
    }
}

// The streams of colour formats at the edges of LVGL's blocks and packets:
// one block, runs of 127 and 128 blocks, and data that ends inside a block
// (RGB565A8's alpha plane with an odd pixel count), whose last block is
// padded with 0 bytes and always copied.
TEST(LvglCompressed, ColourBlocksAtTheEdges) {
    const std::vector<uint8_t> red = {31, 0, 0, 255};         // RGB565 0xF800: bytes 00 F8
    const std::vector<uint8_t> sand = {0x12, 0x34, 0x56, 200};  // RGB888 56 34 12; ARGB8888 56 34 12 C8
    // One row of equal pixels and the exact RLE stream expected for it, without the 12-byte
    // header.
    struct Case {
        const char* format;
        uint32_t width;
        std::vector<uint8_t> pixel;  // every pixel of the one row
        std::vector<uint8_t> stream;
    };
    // A control byte of 0x01 to 0x7F repeats the next block that many times; 0x80 + n copies n
    // blocks. A repeat holds 127 blocks at most, so 128 equal ones take two packets, the short one
    // first: 0x01 and 0x7F. The last case has 256 colour and 128 alpha bytes, so 0x40 repeats 64
    // full alpha blocks and nothing is padded.
    const Case cases[] = {
        {"RGB565", 1, red, {0x01, 0x00, 0xF8}},
        {"RGB565_SWAPPED", 1, red, {0x01, 0xF8, 0x00}},
        {"RGB565", 127, red, {0x7F, 0x00, 0xF8}},
        {"RGB565", 128, red, {0x01, 0x00, 0xF8, 0x7F, 0x00, 0xF8}},
        {"RGB888", 127, sand, {0x7F, 0x56, 0x34, 0x12}},
        {"RGB888", 128, sand, {0x01, 0x56, 0x34, 0x12, 0x7F, 0x56, 0x34, 0x12}},
        {"ARGB8888", 128, sand, {0x01, 0x56, 0x34, 0x12, 0xC8, 0x7F, 0x56, 0x34, 0x12, 0xC8}},
        // 3 bytes: blocks 00 F8 | FF 00, the padded one copied with the other.
        {"RGB565A8", 1, red, {0x82, 0x00, 0xF8, 0xFF, 0x00}},
        // 381 bytes: 127 colour blocks, 63 alpha blocks and FF 00.
        {"RGB565A8", 127, red, {0x7F, 0x00, 0xF8, 0x3F, 0xFF, 0xFF, 0x81, 0xFF, 0x00}},
        {"RGB565A8", 128, red, {0x01, 0x00, 0xF8, 0x7F, 0x00, 0xF8, 0x40, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        const Format& f = formatNamed(c.format);
        std::vector<uint8_t> pixels;
        for (uint32_t x = 0; x < c.width; ++x) pixels.insert(pixels.end(), c.pixel.begin(), c.pixel.end());
        const BitPlane plane = rgbPlane(c.width, 1, pixels);
        // at(0) throws when no map was found, so the test fails instead of reading an empty
        // vector.
        const auto data = mapsOf(textOf(plane, optionsOf(f, LvglCompression::none))).at(0);
        const auto map = mapsOf(textOf(plane, optionsOf(f, LvglCompression::rle))).at(0);
        const std::vector<uint8_t> stream(map.begin() + 12, map.end());
        const std::string what = std::string(c.format) + " x " + std::to_string(c.width);
        // Decoding alone would accept other packet splits, such as 0x7F before 0x01, so the bytes
        // are compared as well.
        EXPECT_EQ(stream, c.stream) << what;
        EXPECT_TRUE(lvglRleGivesBack(stream, data, f.blockBytes)) << what;
    }
}

// Random colour pictures whose data ends inside a block: the stream ends with
// the last block, padded with 0 bytes, and LVGL's decoder fills a buffer of
// the uncompressed size with exactly the data.
TEST(LvglCompressed, PaddedLastBlock) {
    std::mt19937 random(17);
    const Format& f = formatNamed("RGB565A8");
    // Odd widths in a single row make the data odd at three bytes a pixel: 5 pixels give 15 bytes,
    // seven blocks and one byte over. 127, 129 and 255 lie around the longest packet and twice its
    // length.
    for (const uint32_t width : {1u, 3u, 5u, 33u, 127u, 129u, 255u}) {
        const BitPlane plane = randomRgbPlane(width, 1, random);
        const auto data = mapsOf(textOf(plane, optionsOf(f, LvglCompression::none))).at(0);
        const auto map = mapsOf(textOf(plane, optionsOf(f, LvglCompression::rle))).at(0);
        // Guards the premise of the test: with an even size there would be no padding and the
        // checks on the last two bytes would mean nothing.
        ASSERT_EQ(data.size() % 2, 1u);
        const std::vector<uint8_t> stream(map.begin() + 12, map.end());
        // The shortest possible stream is a control byte and one two-byte block; this also keeps
        // size() - 2 in range.
        ASSERT_GE(stream.size(), 3u);
        // The last block holds the final alpha byte and then the padding, in that order.
        EXPECT_EQ(stream[stream.size() - 2], data.back()) << width;
        EXPECT_EQ(stream.back(), 0x00) << width;
        EXPECT_TRUE(lvglRleGivesBack(stream, data, f.blockBytes)) << width;
    }
}

TEST(LvglCompressed, ImageDataHeader) {
    // Four equal bytes and three different ones make one packet of each kind: 04 07 repeats 7 four
    // times, 83 01 02 03 copies three bytes. That is a stream of 6 bytes for 7 of data, and 18
    // bytes with the header.
    const std::vector<uint8_t> data = {7, 7, 7, 7, 1, 2, 3};
    // The caller owns both buffers and must size them before the call: out for the worst case,
    // work as scratch space. The returned length counts the header too, and out is cut to it
    // before comparing.
    std::vector<uint8_t> out(compressedBound(LvglCompression::rle, data.size(), LvglColourFormat::i1));
    std::vector<uint8_t> work(compressionWorkBytes(LvglCompression::rle, data.size(), LvglColourFormat::i1));
    const uint64_t length =
        compressImageData(LvglCompression::rle, LvglColourFormat::i1, data.data(), data.size(), work.data(), out.data());
    out.resize(length);
    EXPECT_EQ(out, (std::vector<uint8_t>{1, 0, 0, 0, 6, 0, 0, 0, 7, 0, 0, 0, 0x04, 7, 0x83, 1, 2, 3}));
    // No data: an empty RLE stream, LZ4's one-byte block.
    for (LvglCompression method : {LvglCompression::rle, LvglCompression::lz4}) {
        std::vector<uint8_t> none(compressedBound(method, 0, LvglColourFormat::i4));
        // The extra byte keeps the vector from being empty, so data() points at real storage even
        // if no work space is asked for.
        std::vector<uint8_t> space(compressionWorkBytes(method, 0, LvglColourFormat::i4) + 1);
        const uint64_t written =
            compressImageData(method, LvglColourFormat::i4, nullptr, 0, space.data(), none.data());
        // decompress reads the header, so a shorter result has to stop the test here.
        ASSERT_GE(written, 12u);
        none.resize(written);
        EXPECT_EQ(decompress(none, method, 1).size(), 0u);
    }
}

// Formats with several pixels a byte use single bytes as blocks, the others the size of a colour
// pixel. RGB565A8 keeps RGB565's 2 bytes for its alpha plane too, which is why its data can end
// inside a block.
TEST(LvglCompressed, BlocksByColourFormat) {
    EXPECT_EQ(rleBlockBytes(LvglColourFormat::i1), 1u);
    EXPECT_EQ(rleBlockBytes(LvglColourFormat::i2), 1u);
    EXPECT_EQ(rleBlockBytes(LvglColourFormat::i4), 1u);
    EXPECT_EQ(rleBlockBytes(LvglColourFormat::a1), 1u);
    EXPECT_EQ(rleBlockBytes(LvglColourFormat::rgb565), 2u);
    EXPECT_EQ(rleBlockBytes(LvglColourFormat::rgb565Swapped), 2u);
    EXPECT_EQ(rleBlockBytes(LvglColourFormat::rgb565a8), 2u);
    EXPECT_EQ(rleBlockBytes(LvglColourFormat::rgb888), 3u);
    EXPECT_EQ(rleBlockBytes(LvglColourFormat::argb8888), 4u);
}

TEST(LvglCompressed, DataTooLargeIsRefused) {
    const Renderer& lvgl = rendererFor(OutputFormat::lvgl);
    RenderOptions options = optionsOf(formatNamed("I4"), LvglCompression::lz4);  // I4, half a byte a pixel
    // A row of 65535 pixels takes 32768 bytes in I4, so the picture has 2147450880 bytes. That is
    // above LZ4's input limit of 2113929216 but still fits a 32-bit size.
    const PlaneSize largest{65535, 65535};
    EXPECT_EQ(sizeProblem(lvgl, largest, options),
              "65535 x 65535 pixels; LZ4 compresses at most about 2 GiB of image data (fit it with --size:WxH)");
    // UINT64_MAX is the size given for a picture that is refused, so a caller must check for it
    // before allocating or adding to it.
    EXPECT_EQ(lvgl.size(largest, options), UINT64_MAX);
    options.compression = LvglCompression::rle;  // 32-bit sizes hold it
    EXPECT_EQ(sizeProblem(lvgl, largest, options), "");
    EXPECT_NE(lvgl.size(largest, options), UINT64_MAX);
    // The same width with 1000 rows is 32768000 bytes, far below LZ4's limit, so the refusal
    // depends on the amount of data and not on the width.
    EXPECT_EQ(sizeProblem(lvgl, PlaneSize{65535, 1000}, optionsOf(formatNamed("I4"), LvglCompression::lz4)), "");
}

}  // namespace
