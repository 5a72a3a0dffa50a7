// The PNG preview decoded back with libspng: grey, 1 bit, not interlaced,
// every pixel scale x scale times, a 1 bit white; grey levels as grey
// samples of 2 or 4 bits, e-paper colours as indices into black, white and
// red or yellow, colour e-paper as 4-bit indices into the panel's colours;
// and the size it promises covers the file.
#include <gtest/gtest.h>

#include <spng.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "render/plane_fixtures.h"
#include "render/png_preview.h"
#include "render/renderers.h"

namespace {

// Filled by decode(). Both fields mean something only when decode() returned true; after a failure
// the header may be partly read and the pixels empty.
struct Decoded {
    spng_ihdr ihdr{};
    std::vector<uint8_t> grey;  // one byte a pixel, 0 or 255
};

// Each libspng call returns 0 on success, and the && chain stops at the first failure, so size is
// used only once it has been set. SPNG_FMT_G8 makes libspng expand the 1-bit samples to whole
// bytes. The context is freed on the failing paths too.
bool decode(const ResultText& png, Decoded& out) {
    spng_ctx* ctx = spng_ctx_new(0);
    size_t size = 0;
    bool ok = ctx != nullptr && spng_set_png_buffer(ctx, png.bytes.data, static_cast<size_t>(png.length)) == 0 &&
              spng_get_ihdr(ctx, &out.ihdr) == 0 && spng_decoded_image_size(ctx, SPNG_FMT_G8, &size) == 0;
    if (ok) {
        out.grey.resize(size);
        ok = spng_decode_image(ctx, out.grey.data(), size, SPNG_FMT_G8, 0) == 0;
    }
    spng_ctx_free(ctx);
    return ok;
}

// Options left alone here keep their defaults, which the 1-bit tests rely on; optionsOf() builds
// on this for levels and colours.
RenderOptions scaled(uint32_t scale, bool invert = false) {
    RenderOptions options;
    options.scale = scale;
    options.invert = invert;
    return options;
}

// The sizes and scales put row ends at different places within a byte: 8 pixels at scale 1 fill
// one byte exactly, while 10 pixels at scale 13 make 130 bits, 16 bytes and 2 bits over. The
// generator has a fixed seed, so a failing case comes back on the next run.
TEST(PngPreview, DecodesToThePlaneScaled) {
    std::mt19937 random(64);
    const uint32_t sizes[][2] = {{10, 3}, {1, 1}, {7, 9}, {8, 2}, {17, 5}, {33, 4}};
    for (const auto& size : sizes)
        for (uint32_t scale : {1u, 3u, 8u, 13u}) {
            SCOPED_TRACE(std::to_string(size[0]) + " x " + std::to_string(size[1]) + " at " + std::to_string(scale));
            const std::vector<uint8_t> pixels = randomPixels(size[0], size[1], random);
            const BitPlane plane = planeFromPixels(size[0], size[1], pixels);
            const Renderer& png = rendererFor(OutputFormat::png);
            ResultText text;
            ASSERT_TRUE(renderText(png, plane, scaled(scale), text));
            // size() is an upper limit known before rendering, not the exact length, hence LE and
            // not EQ.
            EXPECT_LE(text.length, png.size(plane, scaled(scale)));
            EXPECT_EQ(text.c_str()[text.length], '\0');
            Decoded d;
            ASSERT_TRUE(decode(text, d));
            EXPECT_EQ(d.ihdr.width, size[0] * scale);
            EXPECT_EQ(d.ihdr.height, size[1] * scale);
            EXPECT_EQ(d.ihdr.bit_depth, 1);
            EXPECT_EQ(d.ihdr.color_type, SPNG_COLOR_TYPE_GRAYSCALE);
            EXPECT_EQ(d.ihdr.interlace_method, 0);
            // An ASSERT, because the loop below indexes d.grey by the header's width and height
            // and would read past its end if they disagreed.
            ASSERT_EQ(d.grey.size(), size_t{d.ihdr.width} * d.ihdr.height);
            size_t wrong = 0;
            // Integer division leads each output pixel back to its source: at scale 3, columns 3,
            // 4 and 5 all come from column 1. Mismatches are counted and checked once, so a broken
            // picture gives one failure instead of thousands.
            for (uint32_t y = 0; y < d.ihdr.height; ++y)
                for (uint32_t x = 0; x < d.ihdr.width; ++x)
                    wrong += d.grey[size_t{y} * d.ihdr.width + x] != (pixels[(y / scale) * size[0] + x / scale] ? 255 : 0);
            EXPECT_EQ(wrong, 0u);
        }
}

TEST(PngPreview, ShowsTheBitsAsBinPrintsThem) {
    // --invert arrives as an inverted plane; the preview shows its bits, the
    // flag changes nothing more.
    const BitPlane plane = planeFromPixels(10, 3, pixelsFromArt(exampleArt()));
    for (bool invert : {false, true}) {
        ResultText text;
        ASSERT_TRUE(renderText(rendererFor(OutputFormat::png), plane, scaled(1, invert), text));
        Decoded d;
        ASSERT_TRUE(decode(text, d));
        std::string rows;
        // A set bit decodes to 255 and becomes '#'. The expected string is the three rows of ten
        // pixels joined without line breaks, the same for both values of the flag.
        for (size_t i = 0; i < d.grey.size(); ++i) rows += d.grey[i] ? '#' : '.';
        EXPECT_EQ(rows, "#........#" "##..##..##" "#.#.#.#.#.");
    }
}

TEST(PngPreview, IncompressibleRowsStayWithinTheBound) {
    // Random rows wider than an IDAT chunk: deflate cannot shrink them, so
    // the file is near its bound, and the bound must still hold it.
    std::mt19937 random(3);
    // A row of 70001 bits takes 8751 bytes, the last holding a single pixel.
    const uint32_t w = 70001, h = 3;
    const BitPlane plane = planeFromPixels(w, h, randomPixels(w, h, random));
    const Renderer& png = rendererFor(OutputFormat::png);
    ResultText text;
    ASSERT_TRUE(renderText(png, plane, scaled(1), text));
    // The lower limit is 70001 / 8 = 8750 whole bytes times 3 rows, 26250. A file above it shows
    // that the rows really did not shrink; without that, the check against the upper bound would
    // prove little.
    EXPECT_GT(text.length, uint64_t{w} / 8 * h);
    EXPECT_LE(text.length, png.size(plane, scaled(1)));
    Decoded d;
    // Only that the file decodes is checked here; the pixels are not compared.
    ASSERT_TRUE(decode(text, d));
}

TEST(PngPreview, SizesItCannotMake) {
    const Renderer& png = rendererFor(OutputFormat::png);
    PlaneSize plane;
    plane.width = 5;
    EXPECT_EQ(sizeProblem(png, plane, scaled(1)), "a picture without pixels makes no PNG");
    // Chosen so that neighbouring scales fall on either side of PNG's limit of 2^31 - 1 a side:
    // 40000000 x 53 = 2120000000 passes and x 54 = 2160000000 does not. The larger product still
    // fits in 32 unsigned bits, so it is the limit that refuses it and not a wrapped number.
    plane.width = 40000000;
    plane.height = 2;
    EXPECT_EQ(sizeProblem(png, plane, scaled(53)), "");  // 2120000000 across
    EXPECT_EQ(sizeProblem(png, plane, scaled(54)),
              "the preview would be 2160000000 x 108 pixels; a PNG holds at most 2147483647 a side "
              "(use a smaller --scale)");
    // A size that cannot be made is reported as the largest 64-bit number, so it can't be mistaken
    // for a small buffer that would do.
    EXPECT_EQ(png.size(plane, scaled(54)), UINT64_MAX);
    // The empty picture: nothing to encode, reported as a failure, never a broken file.
    ResultText text;
    EXPECT_FALSE(renderText(png, planeFromPixels(0, 4, {}), scaled(1), text));
    EXPECT_EQ(text.length, 0u);
}

// Each case writes scaled pixels, then runs of one sample value, into the same row, so the runs
// start wherever the pixels stopped. In the first case 111000111 and the 0 give 1110 0011 = 0xE3
// and the start of the next byte, 10, which six ones complete to 0xBF.
TEST(RowBits, RunsAcrossBytesMostSignificantBitFirst) {
    struct Case {
        unsigned depth;
        std::vector<uint8_t> pixels;
        uint32_t scale;
        std::vector<std::pair<unsigned, uint64_t>> runs;  // value, count
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        // 111000111, 0, then 60 ones: 70 bits in all.
        {1, {1, 0, 1}, 3, {{0, 1}, {1, 60}}, {0xE3, 0xBF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFC}},
        // 3 3 3 0 0 0 2 2 2, then 30 samples of 1: 78 bits.
        {2, {3, 0, 2}, 3, {{1, 30}}, {0xFC, 0x0A, 0x95, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x54}},
        // A A A 5 5 5, then 17 samples of 7: 92 bits.
        {4, {10, 5}, 3, {{7, 17}}, {0xAA, 0xA5, 0x55, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x70}},
        // Whole bytes first (scale 1), then a short tail: 2 1 0 3 | 1 2 then 2 samples of 3.
        {2, {2, 1, 0, 3, 1, 2}, 1, {{3, 2}}, {0x93, 0x6F}},
    };
    for (const Case& c : cases) {
        // Room for the longest case, which is 12 bytes.
        uint8_t out[16] = {};
        RowBits row(out, c.depth);
        putScaledPixels(row, c.pixels.data(), c.pixels.size(), c.scale);
        for (const auto& run : c.runs) putSampleRun(row, run.first, run.second);
        // Must come before out is read: it writes the last, partly filled byte with zeros in the
        // unused low bits. The 70 bits of the first case end in six ones, so 0xFC. After it
        // row.out points just past the last byte, which is how the length gets checked as well.
        finishRow(row);
        EXPECT_EQ(std::vector<uint8_t>(out, row.out), c.bytes) << "depth " << c.depth;
    }
}

// A plane of `values` random values below `count` (levels, colours, or 7
// palette indices).
BitPlane randomValuePlane(uint32_t width, uint32_t height, uint32_t count, std::mt19937& random) {
    std::vector<uint8_t> values(size_t{width} * height);
    for (uint8_t& v : values) v = static_cast<uint8_t>(random() % count);
    BitPlane plane = planeFromPixels(width, height, values);
    // The count alone picks the kind of plane: 3 means colours, 7 palette indices, anything else
    // levels. A plane of 3 or 7 grey levels therefore can't be made with this helper.
    plane.values = count == 3 ? PlaneValues::colours : count == 7 ? PlaneValues::indices : PlaneValues::levels;
    plane.levels = count;
    return plane;
}

// One way of showing values, of which exactly one of levels, colours and indexed is set. values()
// is how many values a pixel can have. depth() is the smallest PNG bit depth that holds them:
// three colours fit in 2 bits, while seven indices need 3, which PNG does not offer, so they take
// 4.
struct Kind {
    const char* what;
    uint32_t levels;
    ColourPalette colours;
    IndexedPalette indexed = IndexedPalette::none;
    uint32_t values() const { return levels != 0 ? levels : indexed != IndexedPalette::none ? 7 : 3; }
    unsigned depth() const { return levels == 16 || indexed != IndexedPalette::none ? 4 : 2; }
};

// The order matters: tests below take entries 0 and 1 as the grey levels and 2 and 3 as the
// three-colour panels. Add new kinds at the end.
const Kind kKinds[] = {
    {"4 levels", 4, ColourPalette::none},
    {"16 levels", 16, ColourPalette::none},
    {"bwr", 0, ColourPalette::bwr},
    {"bwy", 0, ColourPalette::bwy},
    {"7color", 0, ColourPalette::none, IndexedPalette::sevenColour},
    {"6color", 0, ColourPalette::none, IndexedPalette::sixColour},
};

RenderOptions optionsOf(const Kind& kind, uint32_t scale, bool invert = false) {
    RenderOptions options = scaled(scale, invert);
    options.levels = kind.levels;
    options.colours = kind.colours;
    options.indexed = kind.indexed;
    return options;
}

// Decoded as 8-bit RGB: levels as their greys, colours as the palette's.
struct DecodedRgb {
    spng_ihdr ihdr{};
    spng_plte plte{};
    std::vector<uint8_t> rgb;
};

bool decodeRgb(const ResultText& png, DecodedRgb& out) {
    spng_ctx* ctx = spng_ctx_new(0);
    size_t size = 0;
    bool ok = ctx != nullptr && spng_set_png_buffer(ctx, png.bytes.data, static_cast<size_t>(png.length)) == 0 &&
              spng_get_ihdr(ctx, &out.ihdr) == 0 && spng_decoded_image_size(ctx, SPNG_FMT_RGB8, &size) == 0;
    // A grey PNG from these tests has no palette to ask for, and libspng reports a missing one as
    // an error, so it is read for indexed files only.
    if (ok && out.ihdr.color_type == SPNG_COLOR_TYPE_INDEXED) ok = spng_get_plte(ctx, &out.plte) == 0;
    if (ok) {
        out.rgb.resize(size);
        ok = spng_decode_image(ctx, out.rgb.data(), size, SPNG_FMT_RGB8, 0) == 0;
    }
    spng_ctx_free(ctx);
    return ok;
}

// What pixel value `v` must look like.
std::vector<uint8_t> shownAs(const Kind& kind, uint8_t v) {
    // The panels' colours by index; the 6-colour palette has no index 4.
    static const uint8_t seven[7][3] = {{0, 0, 0}, {255, 255, 255}, {0, 255, 0}, {0, 0, 255},
                                        {255, 0, 0}, {255, 255, 0}, {255, 128, 0}};
    // Index 4 is a black filler that keeps blue and green at 5 and 6. It is still compared, since
    // the random planes draw values 0 to 6 and the file's palette must have seven entries.
    static const uint8_t six[7][3] = {{0, 0, 0}, {255, 255, 255}, {255, 255, 0}, {255, 0, 0},
                                      {0, 0, 0}, {0, 0, 255}, {0, 255, 0}};
    if (kind.indexed != IndexedPalette::none) {
        const uint8_t* rgb = kind.indexed == IndexedPalette::sixColour ? six[v] : seven[v];
        return {rgb[0], rgb[1], rgb[2]};
    }
    if (kind.levels != 0) {
        // Divides without remainder for both kinds: 4 levels give 0, 85, 170 and 255, and 16
        // levels go up in steps of 17.
        const uint8_t grey = static_cast<uint8_t>(255 * v / (kind.levels - 1));
        return {grey, grey, grey};
    }
    if (v == 0) return {0, 0, 0};
    if (v == 1) return {255, 255, 255};
    return {255, static_cast<uint8_t>(kind.colours == ColourPalette::bwy ? 255 : 0), 0};
}

// Counts the pixels of `d` that are not `plane` (joined pictures: `plane`
// is the joined plane) scaled up.
size_t wrongPixels(const DecodedRgb& d, const BitPlane& plane, const Kind& kind, uint32_t scale) {
    // The loops run over the decoded size, and the plane is indexed unchecked, one byte a pixel,
    // so the picture must be no larger than the plane times scale.
    size_t wrong = 0;
    for (uint32_t y = 0; y < d.ihdr.height; ++y)
        for (uint32_t x = 0; x < d.ihdr.width; ++x) {
            const uint8_t v = plane.bits.data[size_t{y / scale} * plane.width + x / scale];
            const uint8_t* got = &d.rgb[3 * (size_t{y} * d.ihdr.width + x)];
            wrong += std::vector<uint8_t>(got, got + 3) != shownAs(kind, v);
        }
    return wrong;
}

TEST(PngPreview, LevelsAndColoursDecodeToThePlaneScaled) {
    std::mt19937 random(16);
    const uint32_t sizes[][2] = {{10, 3}, {1, 1}, {7, 9}, {5, 2}, {33, 4}};
    for (const Kind& kind : kKinds)
        for (const auto& size : sizes)
            for (uint32_t scale : {1u, 3u}) {
                SCOPED_TRACE(std::string(kind.what) + " " + std::to_string(size[0]) + " x " +
                             std::to_string(size[1]) + " at " + std::to_string(scale));
                const BitPlane plane = randomValuePlane(size[0], size[1], kind.values(), random);
                const Renderer& png = rendererFor(OutputFormat::png);
                ResultText text;
                ASSERT_TRUE(renderText(png, plane, optionsOf(kind, scale), text));
                EXPECT_LE(text.length, png.size(plane, optionsOf(kind, scale)));
                DecodedRgb d;
                ASSERT_TRUE(decodeRgb(text, d));
                EXPECT_EQ(d.ihdr.width, size[0] * scale);
                EXPECT_EQ(d.ihdr.height, size[1] * scale);
                EXPECT_EQ(d.ihdr.bit_depth, kind.depth());
                EXPECT_EQ(d.ihdr.color_type, kind.levels != 0 ? SPNG_COLOR_TYPE_GRAYSCALE : SPNG_COLOR_TYPE_INDEXED);
                EXPECT_EQ(d.ihdr.interlace_method, 0);
                if (kind.levels == 0) {
                    ASSERT_EQ(d.plte.n_entries, kind.values());
                    // The palette is checked entry by entry because the pixels may not use all of
                    // it: a 1 x 1 picture shows a single colour.
                    for (uint8_t k = 0; k < kind.values(); ++k) {
                        const spng_plte_entry& e = d.plte.entries[k];
                        EXPECT_EQ(std::vector<uint8_t>({e.red, e.green, e.blue}), shownAs(kind, k)) << int(k);
                    }
                }
                ASSERT_EQ(d.rgb.size(), 3 * size_t{d.ihdr.width} * d.ihdr.height);
                EXPECT_EQ(wrongPixels(d, plane, kind, scale), 0u);
            }
}

TEST(PngPreview, ColoursAreThePanelsWithOrWithoutInvert) {
    // --invert flips the bits sent to the panel, not what it shows.
    std::mt19937 random(5);
    const BitPlane plane = randomValuePlane(9, 4, 3, random);
    for (const Kind& kind : {kKinds[2], kKinds[3]}) {
        ResultText plain, inverted;
        ASSERT_TRUE(renderText(rendererFor(OutputFormat::png), plane, optionsOf(kind, 2), plain));
        ASSERT_TRUE(renderText(rendererFor(OutputFormat::png), plane, optionsOf(kind, 2, true), inverted));
        // Compares the whole files, not only their pixels. The length is passed along because a
        // PNG contains zero bytes, at which a plain C string would end.
        EXPECT_EQ(std::string(plain.c_str(), plain.length), std::string(inverted.c_str(), inverted.length))
            << kind.what;
    }
}

TEST(PngPreview, SetsOfLevelsSideBySideWithBlackBetween) {
    // Two pictures of levels, the second shorter: a black column between
    // them and black below the second, all scaled.
    std::mt19937 random(7);
    for (const Kind& kind : {kKinds[0], kKinds[1]}) {
        std::vector<BitPlane> planes;
        planes.push_back(randomValuePlane(5, 4, kind.levels, random));
        planes.push_back(randomValuePlane(3, 2, kind.levels, random));
        // The joined picture as it must look, built here pixel by pixel.
        std::vector<uint8_t> joined(9 * 4, 0);
        for (uint32_t y = 0; y < 4; ++y)
            for (uint32_t x = 0; x < 5; ++x) joined[y * 9 + x] = planes[0].bits.data[y * 5 + x];
        // The second picture starts at column 6, after the gap: its pixel (2, 1) lands at 1 * 9 +
        // 6 + 2 = 17.
        for (uint32_t y = 0; y < 2; ++y)
            for (uint32_t x = 0; x < 3; ++x) joined[y * 9 + 6 + x] = planes[1].bits.data[y * 3 + x];
        const BitPlane expected = planeFromPixels(9, 4, joined);
        for (uint32_t scale : {1u, 3u}) {
            SCOPED_TRACE(std::string(kind.what) + " at " + std::to_string(scale));
            const Renderer& png = rendererFor(OutputFormat::png);
            ResultText text;
            ASSERT_TRUE(renderSetText(png, planes, optionsOf(kind, scale), text));
            EXPECT_LE(text.length, setTextSize(png, planeSizesOf(planes), optionsOf(kind, scale)));
            DecodedRgb d;
            ASSERT_TRUE(decodeRgb(text, d));
            EXPECT_EQ(d.ihdr.width, 9 * scale);
            EXPECT_EQ(d.ihdr.height, 4 * scale);
            EXPECT_EQ(d.ihdr.bit_depth, kind.levels == 16 ? 4 : 2);
            EXPECT_EQ(wrongPixels(d, expected, kind, scale), 0u);
        }
    }
}

}  // namespace
