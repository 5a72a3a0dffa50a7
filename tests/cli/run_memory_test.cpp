// The memory a run is promised from the picture's header must cover what
// the run then really holds, for every format and way of preparing, and
// must not be far above it (or pictures that fit would be refused).
#include "cli/run_memory.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "bmp_bytes.h"
#include "load/gif/gif_writer.h"
#include "platform/byte_buffer.h"
#include "prepare/bit_plane.h"
#include "prepare/display_fit.h"
#include "prepare/fitting.h"

namespace {

struct Shape {
    const char* what;
    int32_t width, height;
    uint16_t bitCount;
    uint32_t compression;
};

struct RunKind {
    const char* format;
    ByteLayout layout;
    bool prefix;
    Dither dither;
    uint32_t rotate;
};

// Pictures whose text is long (narrow ones: a `c` row line per pixel row),
// short (wide ones), or whose preparing needs rows of their own (a quarter
// turn, a ditherer); headers only: the missing pixel data reads as zeros.
const Shape kShapes[] = {
    {"narrow", 1, 200000, 24, 0},
    {"wide", 200000, 1, 24, 0},
    {"square", 700, 600, 24, 0},
    {"bit fields", 300, 400, 16, 3},
    {"rle8", 500, 300, 8, 1},
};

const RunKind kRuns[] = {
    {"bin", ByteLayout::rows, false, Dither::none, 0},
    {"bin", ByteLayout::rows, true, Dither::floyd, 90},
    {"hex", ByteLayout::rows, true, Dither::atkinson, 0},
    {"hex", ByteLayout::rows, false, Dither::atkinson, 270},
    {"c", ByteLayout::rows, false, Dither::none, 0},
    {"c", ByteLayout::rowsLsb, false, Dither::none, 90},
    {"c", ByteLayout::pages, false, Dither::bayer, 90},
    {"xbm", ByteLayout::rows, false, Dither::floyd, 0},
    {"pbm", ByteLayout::rows, false, Dither::none, 180},
    {"raw", ByteLayout::pagesMsb, false, Dither::floyd, 270},
    {"lvgl", ByteLayout::rows, false, Dither::none, 90},
    {"png", ByteLayout::rows, false, Dither::none, 0},
};

// A display to fit: its size, the fit, and the turning before it.
struct Fit {
    uint32_t width, height;
    FitMode mode;
    uint32_t rotate;
};

Bytes claim(const Shape& s) {
    Bytes b = bmpHeaders(54, s.width, s.height, s.bitCount, s.compression);
    if (s.compression == 3) b.u32(0xF800).u32(0x07E0).u32(0x001F);  // 5-6-5 masks
    return b;
}

// Runs the whole pipeline on `file` as the program does (fitted to `display`
// when given) and checks the memory promised from the header against the
// most the buffers held at once: never less, and above it by no more than a
// small working buffer.
void expectPromiseKept(const Bytes& file, const PrepareOptions& prepare, const Renderer& renderer,
                       const RenderOptions& render, const Fit* display = nullptr) {
    const uint64_t before = bufferBytesHeld();
    resetBufferPeak();
    PictureReader reader;
    ASSERT_EQ(openPictureInMemory(file.v.data(), file.v.size(), reader), LoadStatus::ok);
    DisplayFit fit;
    if (display != nullptr)
        fit = displayFitFor(reader.header.width, reader.header.height, display->width, display->height, display->mode,
                            prepare);
    const uint64_t promised =
        runPeakBytes(reader, prepare, renderer, render, display != nullptr ? &fit : nullptr) - kProgramBytes;
    Picture picture;
    ASSERT_TRUE(allocatePicture(reader.header, picture));
    LoadOptions load;
    load.keepAlpha = keepsAlpha(prepare.rgb, prepare.mask);
    ASSERT_EQ(decodePicture(reader, load, picture), LoadStatus::ok);
    if (display != nullptr) {
        Picture canvas;
        ASSERT_TRUE(fitPicture(picture, fit.canvasWidth, fit.canvasHeight, fit.at, 255, canvas, load.keepAlpha));
        picture = std::move(canvas);
    }
    BitPlane plane;
    ASSERT_TRUE(buildPlane(picture, prepare, plane));
    ResultText text;
    ASSERT_TRUE(renderText(renderer, plane, render, text, std::move(picture.pixels)));
    const uint64_t held = bufferPeakBytes() - before;
    EXPECT_LE(held, promised);
    EXPECT_LE(promised, held + (uint64_t{1} << 20));
}

TEST(RunMemory, PromisedPeakCoversWhatTheRunHolds) {
    for (const Shape& shape : kShapes) {
        const Bytes file = claim(shape);
        for (const RunKind& run : kRuns) {
            SCOPED_TRACE(std::string(shape.what) + ", " + run.format + ", dither " +
                         std::to_string(int(run.dither)) + ", rotate " + std::to_string(run.rotate));
            PrepareOptions prepare;
            prepare.dither = run.dither;
            prepare.rotate = run.rotate;
            RenderOptions render;
            render.prefix = run.prefix;
            render.layout = run.layout;
            render.name = "picture";
            render.sourceName = "picture.bmp";
            expectPromiseKept(file, prepare, *findRenderer(run.format), render);
        }
    }
}

// Colour e-paper: rows of error for the ditherers, a band for a quarter
// turn, the indices two pixels a byte.
TEST(RunMemory, PromisedPeakCoversColourEpaper) {
    const RunKind runs[] = {{"c", ByteLayout::rows, false, Dither::floyd, 0},
                            {"raw", ByteLayout::rows, false, Dither::atkinson, 90},
                            {"png", ByteLayout::rows, false, Dither::none, 270}};
    for (const Shape& shape : kShapes) {
        const Bytes file = claim(shape);
        for (const RunKind& run : runs) {
            SCOPED_TRACE(std::string(shape.what) + ", " + run.format + ", dither " + std::to_string(int(run.dither)));
            PrepareOptions prepare;
            prepare.dither = run.dither;
            prepare.rotate = run.rotate;
            prepare.indexed = IndexedPalette::sevenColour;
            RenderOptions render;
            render.name = "picture";
            render.sourceName = "picture.bmp";
            render.indexed = prepare.indexed;
            expectPromiseKept(file, prepare, *findRenderer(run.format), render);
        }
    }
}

TEST(RunMemory, PromisedPeakCoversFittingTheDisplay) {
    const Fit fits[] = {{296, 128, FitMode::contain, 0}, {296, 128, FitMode::cover, 90}, {2000, 1500, FitMode::stretch, 0}};
    for (const Shape& shape : kShapes) {
        const Bytes file = claim(shape);
        for (const Fit& f : fits) {
            SCOPED_TRACE(std::string(shape.what) + " to " + std::to_string(f.width) + "x" + std::to_string(f.height));
            PrepareOptions prepare;
            prepare.rotate = f.rotate;
            RenderOptions render;
            render.name = "picture";
            expectPromiseKept(file, prepare, *findRenderer("c"), render, &f);
        }
    }
}

// A colour display's plane holds four bytes a pixel, with the rows of
// error its ditherers carry and, fitted with alpha, four sums a column.
TEST(RunMemory, PromisedPeakCoversColourDisplays) {
    const Fit fit{320, 240, FitMode::contain, 90};
    const char* formats[] = {"raw", "c", "png", "lvgl"};
    for (const Shape& shape : kShapes) {
        const Bytes file = claim(shape);
        for (RgbFormat rgb : {RgbFormat::rgb565, RgbFormat::argb8888, RgbFormat::rgb332})
            for (Dither dither : {Dither::none, Dither::floyd, Dither::atkinson})
                for (const char* format : formats) {
                    if (rgb == RgbFormat::argb8888 && dither != Dither::none) continue;
                    if (rgb == RgbFormat::rgb332 && std::string(format) == "lvgl") continue;
                    SCOPED_TRACE(std::string(shape.what) + ", " + rgbFormatName(rgb) + ", " + format + ", dither " +
                                 std::to_string(int(dither)));
                    PrepareOptions prepare;
                    prepare.rgb = rgb;
                    prepare.dither = dither;
                    prepare.mask = dither == Dither::floyd;
                    RenderOptions render;
                    render.name = "picture";
                    render.rgb = rgb;
                    render.mask = prepare.mask;
                    expectPromiseKept(file, prepare, *findRenderer(format), render);
                    if (dither == Dither::atkinson) expectPromiseKept(file, prepare, *findRenderer(format), render, &fit);
                }
    }
}

// A run over every frame of an animation: each frame prepared and rendered
// while decoding keeps its screens, which framesHeldBytes adds to the promise.
TEST(RunMemory, PromisedPeakCoversARunOverEveryFrame) {
    GifPlan plan{900, 700, {{0, 0, 0}, {255, 255, 255}}, {}};
    for (int i = 0; i < 4; ++i) plan.frames.push_back({i * 100, i * 50, 500, 400, i == 1 ? 3 : 2, -1, {}});
    const WrittenGif gif = writeGif(plan);
    for (const RunKind& run : {kRuns[1], kRuns[4], kRuns[8]}) {
        SCOPED_TRACE(run.format);
        PrepareOptions prepare;
        prepare.dither = run.dither;
        prepare.rotate = run.rotate;
        RenderOptions render;
        render.name = "picture";
        const uint64_t before = bufferBytesHeld();
        resetBufferPeak();
        PictureReader reader;
        ASSERT_EQ(openPictureInMemory(gif.bytes.data(), gif.bytes.size(), reader), LoadStatus::ok);
        ASSERT_EQ(countFrames(reader), LoadStatus::ok);
        ASSERT_EQ(reader.header.frames, 4u);
        const Renderer& renderer = *findRenderer(run.format);
        const uint64_t promised =
            runPeakBytes(reader, prepare, renderer, render) + framesHeldBytes(reader) - kProgramBytes;
        for (uint32_t i = 0; i < reader.header.frames; ++i) {
            Picture picture;
            ASSERT_TRUE(allocatePicture(reader.header, picture));
            ASSERT_EQ(decodeNextFrame(reader, LoadOptions(), picture), LoadStatus::ok);
            BitPlane plane;
            ASSERT_TRUE(buildBitPlane(picture, prepare, plane));
            ResultText text;
            ASSERT_TRUE(renderText(renderer, plane, render, text, std::move(picture.pixels)));
        }
        EXPECT_LE(bufferPeakBytes() - before, promised);
    }
}

TEST(RunMemory, PicturesBeyondWhatCanBeHeldAreRefused) {
    // 2^32 pixels cannot be counted; the claim itself is tiny.
    const Bytes file = bmpHeaders(54, 65536, 65536, 1);
    PictureReader reader;
    EXPECT_EQ(openPictureInMemory(file.v.data(), file.v.size(), reader), LoadStatus::tooLarge);
}

TEST(RunMemory, AnEmptyPictureNeedsOnlyTheProgram) {
    const Bytes file = bmpHeaders(54, 5, 0, 24);
    PictureReader reader;
    ASSERT_EQ(openPictureInMemory(file.v.data(), file.v.size(), reader), LoadStatus::ok);
    const uint64_t need = runPeakBytes(reader, PrepareOptions(), *findRenderer("c"), RenderOptions());
    EXPECT_GT(need, kProgramBytes);  // the header's text
    EXPECT_LT(need, kProgramBytes + 1024);
}

}  // namespace

namespace {

// Several pictures: each decoded and prepared in turn while the planes of
// those before it are kept (each its own, or all in one block), then one
// text of them all.
void expectSetPromiseKept(const std::vector<Bytes>& files, const Renderer& renderer, bool oneBlock) {
    const uint64_t before = bufferBytesHeld();
    resetBufferPeak();
    uint64_t largest = 0;
    std::vector<PlaneSize> planned;
    for (const Bytes& file : files) {
        PictureReader reader;
        ASSERT_EQ(openPictureInMemory(file.v.data(), file.v.size(), reader), LoadStatus::ok);
        largest = std::max(largest, picturePeakBytes(reader, PrepareOptions(), nullptr));
        planned.push_back(planeSizeFor(reader.header.width, reader.header.height, PrepareOptions()));
    }
    RenderOptions render;
    render.name = "set";
    const uint64_t promised =
        setPeakBytes(largest, planned, setTextSize(renderer, planned, render), oneBlock) - kProgramBytes;
    ByteBuffer block;
    uint64_t blockBytes = 0, used = 0;
    for (const PlaneSize& p : planned) blockBytes += uint64_t{p.width} * p.height;
    if (oneBlock) {
        ASSERT_TRUE(allocateBuffer(block, blockBytes, false));
    }
    std::vector<BitPlane> planes;
    for (const Bytes& file : files) {
        PictureReader reader;
        ASSERT_EQ(openPictureInMemory(file.v.data(), file.v.size(), reader), LoadStatus::ok);
        Picture picture;
        ASSERT_TRUE(allocatePicture(reader.header, picture));
        ASSERT_EQ(decodePicture(reader, LoadOptions(), picture), LoadStatus::ok);
        BitPlane plane;
        if (oneBlock) {
            plane.bits = borrowBytes(block.data + used, picture.pixelCount());
            used += picture.pixelCount();
        }
        ASSERT_TRUE(buildBitPlane(picture, PrepareOptions(), plane));
        if (oneBlock) {
            EXPECT_EQ(plane.bits.data, block.data + used - picture.pixelCount());  // built in place
        }
        planes.push_back(std::move(plane));
    }
    ResultText text;
    ASSERT_TRUE(renderSetText(renderer, planes, render, text));
    const uint64_t held = bufferPeakBytes() - before;
    EXPECT_LE(held, promised);
    EXPECT_LE(promised, 2 * held + (uint64_t{1} << 20));
}

}  // namespace

TEST(RunMemory, PromisedPeakCoversASet) {
    std::vector<Bytes> files;
    for (const Shape& shape : kShapes) files.push_back(claim(shape));
    for (const char* format : {"c", "bin", "raw"})
        for (bool oneBlock : {false, true}) {
            SCOPED_TRACE(std::string(format) + (oneBlock ? ", one block" : ""));
            expectSetPromiseKept(files, *findRenderer(format), oneBlock);
        }
}

// A million tiles of a pixel: their records and sizes count, not only
// their bytes and their text.
TEST(RunMemory, EveryPictureOfASetCountsBesidesItsBytes) {
    const std::vector<PlaneSize> tiles(1000000, PlaneSize{1, 1});
    RenderOptions render;
    render.name = "sheet";
    const uint64_t text = setTextSize(*findRenderer("c"), tiles, render);
    // Each tile's macros, array and row of the table.
    EXPECT_GT(text, uint64_t{1000000} * 100);
    const uint64_t need = setPeakBytes(0, tiles, text, true);
    EXPECT_GE(need, kProgramBytes + text + uint64_t{1000000} * (1 + kBytesPerSetPicture));
}
