// Micro-benchmarks of the hot loops, in pixels per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "load/bmp/bit_fields.h"
#include "load/bmp/bmp_headers.h"
#include "load/bmp/direct_rows.h"
#include "load/bmp/indexed_rows.h"
#include "load/bmp/rle8.h"
#include "load/input_stream.h"
#include "prepare/bit_plane.h"
#include "prepare/fitting.h"
#include "render/compress/rle.h"
#include "render/renderers.h"

namespace {

// The picture is 2048 x 1024 = 2,097,152 pixels, or 8,388,608 bytes at four bytes a pixel. The
// width is a multiple of 8, so a one-bit row fills whole bytes and the eight-pixel groups of
// BM_Rle8 end exactly at a row's end.
constexpr uint32_t kWidth = 2048, kHeight = 1024, kCount = kWidth * kHeight;

// A linear congruential generator with the fixed seed 1, so each run measures the same data and a
// shorter result is the start of a longer one. The state wraps at 32 bits, and its top byte is
// used because the low bits of such a generator repeat after short periods. The first state is
// 1664525 + 1013904223 = 1015568748, which gives the byte 60.
std::vector<uint8_t> noise(size_t n) {
    std::vector<uint8_t> v(n);
    uint32_t s = 1;
    for (auto& b : v) b = uint8_t((s = s * 1664525u + 1013904223u) >> 24);
    return v;
}

// The name depends on the byte count alone, so a second call with the same size replaces the
// contents of the first. A benchmark therefore has to write its file itself before its loop reads
// it, and not count on one left by another.
std::string tempFile(const std::vector<uint8_t>& bytes) {
    std::string path = "/tmp/pixelsieve-bench-" + std::to_string(bytes.size()) + ".bin";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
}

// Decodes one row again and again, 6144 bytes in and 8192 out, so file reading stays out of the
// figure. DoNotOptimize keeps the compiler from dropping the decoding as unused work.
void BM_DirectRows24(benchmark::State& state) {
    std::vector<uint8_t> row = noise(kWidth * 3), pixels(kWidth * 4);
    for (auto _ : state) {
        decodeDirectRow(row.data(), kWidth, 24, pixels.data());
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kWidth);
}

void BM_IndexedRows(benchmark::State& state) {
    const uint32_t bits = uint32_t(state.range(0));
    // One byte a pixel is what the widest case, 8 bits, needs; 4 bits use the first 1024 bytes of
    // the row and 1 bit the first 256.
    std::vector<uint8_t> row = noise(kWidth), pixels(kWidth * 4);
    Palette palette;
    for (auto _ : state) {
        decodeIndexedRow(row.data(), kWidth, bits, palette, pixels.data());
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kWidth);
}

void BM_Rle8(benchmark::State& state) {
    // Alternating encoded runs of 4 and absolute runs of 4: both record kinds.
    std::vector<uint8_t> stream;
    // Each group is 8 bytes for 8 pixels: {4, i} repeats index i four times, and {0, 4, 1, 2, 3,
    // 4} gives four literal indices, an even count that needs no padding byte. So kCount / 8
    // groups cover the picture exactly, 256 to a row, and no run crosses a row's end.
    for (uint32_t i = 0; i < kCount / 8; ++i) stream.insert(stream.end(), {4, uint8_t(i), 0, 4, 1, 2, 3, 4});
    std::string path = tempFile(stream);
    std::vector<uint8_t> pixels(size_t(kCount) * 4);
    Palette palette;
    InputStream in;
    for (auto _ : state) {
        // Decoding uses up the stream, so each pass opens the file again, and the opening and
        // reading count in the measured time.
        openInput(in, path.c_str());
        decodeRle8(in, kWidth, kHeight, palette, pixels.data());
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kCount);
}

void BM_RleEncode(benchmark::State& state) {
    // Noise in blocks of range(0) bytes, a block equal to the one before about
    // one time in 16, as in a photo's RGB565 pixels.
    const uint32_t blockBytes = static_cast<uint32_t>(state.range(0));
    const std::vector<uint8_t> random = noise(size_t(kCount) * blockBytes);
    std::vector<uint8_t> data(random);
    // A first byte below 16 comes up for 16 of 256 values, hence one block in 16. The copy takes
    // the block before from data, already changed by earlier steps, so hits at b and b + 1 make
    // three equal blocks in a row; going upwards is what lets such runs grow.
    for (size_t b = 1; b < kCount; ++b)
        if (random[b * blockBytes] < 16)
            std::copy(data.begin() + (b - 1) * blockBytes, data.begin() + b * blockBytes, data.begin() + b * blockBytes);
    // Both buffers are allocated once, before the loop, so only the encoding is timed.
    std::vector<uint8_t> work(rleWorkBytes(data.size(), blockBytes)), out(rleBound(data.size(), blockBytes));
    for (auto _ : state) {
        benchmark::DoNotOptimize(rleEncode(data.data(), data.size(), blockBytes, work.data(), out.data()));
        benchmark::ClobberMemory();
    }
    // Items are blocks, not bytes: the rate stays in pixels while the bytes behind each pixel grow
    // from 1 to 4 with the argument.
    state.SetItemsProcessed(int64_t(state.iterations()) * kCount);
}

void BM_BitFields(benchmark::State& state) {
    const int32_t kRows = 512;
    BitmapInfoHeader header;
    header.biWidth = kWidth;
    header.biHeight = kRows;
    header.biBitCount = uint16_t(state.range(0));
    // The 32-bit case has three 10-bit channels with the top two bits unused, the 16-bit case
    // channels of 5, 6 and 5 bits. Any argument but 32 gets the 16-bit masks.
    const bool wide = header.biBitCount == 32;
    header.bV4RedMask = wide ? 0x3FF00000 : 0xF800;
    header.bV4GreenMask = wide ? 0x000FFC00 : 0x07E0;
    header.bV4BlueMask = wide ? 0x000003FF : 0x001F;
    const uint64_t stride = rowStride(kWidth, header.biBitCount);
    std::string path = tempFile(noise(stride * kRows));
    std::vector<uint8_t> row(stride), pixels(size_t(kWidth) * kRows * 4);
    InputStream in;
    for (auto _ : state) {
        openInput(in, path.c_str());
        decodeBitFields(in, header, stride, row.data(), pixels.data());
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kWidth * kRows);
}

Picture noisePicture() {
    Picture picture;
    picture.width = kWidth;
    picture.height = kHeight;
    allocateBuffer(picture.pixels, uint64_t{kCount} * 4, false);
    // The noise fills all four bytes of a pixel, so the fourth varies as well.
    std::vector<uint8_t> v = noise(size_t(kCount) * 4);
    std::copy(v.begin(), v.end(), picture.pixels.data);
    return picture;
}

// The preparing stage with the options of one run kind (the benchmark's argument).
PrepareOptions prepareKind(int64_t kind) {
    // The numbers must keep the order of the labels in BM_BuildBitPlane. Kind 0 leaves a plain
    // threshold, 5 only adds the turn, and 6 combines both choices: floyd with rotate = 90.
    PrepareOptions o;
    o.luma = kind == 1;
    o.dither = kind == 2 ? Dither::bayer : kind == 3 || kind == 6 ? Dither::floyd : kind == 4 ? Dither::atkinson : Dither::none;
    o.rotate = kind >= 5 ? 90 : 0;
    return o;
}

void BM_BuildBitPlane(benchmark::State& state) {
    static const char* const kinds[] = {"threshold", "luma", "bayer", "floyd", "atkinson", "rotate90", "floyd-rotate90"};
    state.SetLabel(kinds[state.range(0)]);
    const PrepareOptions options = prepareKind(state.range(0));
    for (auto _ : state) {
        // Making the noise would swamp the measurement, so the clock stands still for it. The
        // plane is declared after the clock resumes, so the memory buildBitPlane takes for it is
        // part of the result.
        state.PauseTiming();
        Picture picture = noisePicture();
        state.ResumeTiming();
        BitPlane plane;
        buildBitPlane(picture, options, plane);
        benchmark::DoNotOptimize(plane.bits.data);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kCount);
}

// Grey levels and e-paper colours against the one-bit run of the same
// ditherer: 0 levels-16 floyd, 1 levels-4 floyd, 2 colours (bwr) floyd,
// 3 levels-16 atkinson, 4 colours atkinson, 5 levels-16 bayer, 6 colours nearest.
void BM_BuildValuePlane(benchmark::State& state) {
    static const char* const kinds[] = {"levels16-floyd", "levels4-floyd", "bwr-floyd", "levels16-atkinson",
                                        "bwr-atkinson", "levels16-bayer", "bwr-nearest"};
    const int64_t kind = state.range(0);
    state.SetLabel(kinds[kind]);
    PrepareOptions options;
    // Kinds 0, 1 and 2 fall through to floyd. Kind 4, for example, gives atkinson, levels 0 and
    // the bwr palette: a run has either grey levels or colours, not both.
    options.dither = kind == 3 || kind == 4 ? Dither::atkinson : kind == 5 ? Dither::bayer : kind == 6 ? Dither::none
                                                                                                     : Dither::floyd;
    const bool colours = kind == 2 || kind == 4 || kind == 6;
    options.levels = colours ? 0 : kind == 1 ? 4 : 16;
    options.colours = colours ? ColourPalette::bwr : ColourPalette::none;
    for (auto _ : state) {
        state.PauseTiming();
        Picture picture = noisePicture();
        state.ResumeTiming();
        BitPlane plane;
        buildPlane(picture, options, plane);
        benchmark::DoNotOptimize(plane.bits.data);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kCount);
}

// The renderers write into memory touched before, as the program's pixel
// memory is: the loop measures the rendering, not the first touch of pages.
void renderLoop(benchmark::State& state, const Renderer& renderer, const RenderOptions& options) {
    BitPlane plane;
    Picture picture = noisePicture();
    buildBitPlane(picture, PrepareOptions(), plane);
    // The plane must be built before this move, since it is made from these pixels. From here the
    // buffer goes round: renderText receives it, and the result's bytes become the room of the
    // next pass.
    ByteBuffer room = std::move(picture.pixels);
    for (auto _ : state) {
        ResultText text;
        renderText(renderer, plane, options, text, std::move(room));
        benchmark::DoNotOptimize(text.bytes.data);
        room = std::move(text.bytes);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kCount);
}

void BM_RenderRows(benchmark::State& state) {
    RenderOptions options;
    options.prefix = true;
    renderLoop(state, rendererFor(static_cast<OutputFormat>(state.range(0))), options);
    state.SetLabel(rendererFor(static_cast<OutputFormat>(state.range(0))).name);
}

// The byte formats through the renderer table: Arg = OutputFormat, Arg 2 = layout.
void BM_RenderBytes(benchmark::State& state) {
    RenderOptions options;
    options.name = "bench";
    options.sourceName = "bench.bmp";
    // The registrations pass enum values as integers, and the casts here turn them back; xbm and
    // pbm pass a plain 0 as layout.
    options.layout = static_cast<ByteLayout>(state.range(1));
    const Renderer& renderer = rendererFor(static_cast<OutputFormat>(state.range(0)));
    renderLoop(state, renderer, options);
    state.SetLabel(std::string(renderer.name) + " layout " + std::to_string(state.range(1)));
}

// A photo fitted to a 296 x 128 display (Args: its width and height, the
// fit mode): the source is read once, so this is source pixels per second.
void BM_FitPicture(benchmark::State& state) {
    const uint32_t w = uint32_t(state.range(0)), h = uint32_t(state.range(1));
    const FitMode mode = static_cast<FitMode>(state.range(2));
    Picture source;
    source.width = w;
    source.height = h;
    allocateBuffer(source.pixels, uint64_t{w} * h * 4, false);
    uint32_t s = 1;
    // The same generator as noise(), written straight into the picture: the 8192 x 8192 source
    // takes 268,435,456 bytes, and a vector to copy from would double that.
    for (size_t i = 0; i < source.pixels.size; ++i) source.pixels.data[i] = uint8_t((s = s * 1664525u + 1013904223u) >> 24);
    const FitPlacement at = fitPlacement(w, h, 296, 128, mode);
    for (auto _ : state) {
        Picture out;
        fitPicture(source, 296, 128, at, 255, out);
        benchmark::DoNotOptimize(out.pixels.data);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * w * h);
    // Indexed by the FitMode's number, so the order has to follow the enum.
    static const char* const modes[] = {"contain", "cover", "stretch"};
    state.SetLabel(modes[state.range(2)]);
}

}  // namespace

BENCHMARK(BM_DirectRows24);
BENCHMARK(BM_IndexedRows)->Arg(1)->Arg(4)->Arg(8);
BENCHMARK(BM_Rle8);
BENCHMARK(BM_RleEncode)->Arg(1)->Arg(2)->Arg(3)->Arg(4);
BENCHMARK(BM_BitFields)->Arg(16)->Arg(32);
// DenseRange includes both ends: 0 to 6 makes seven runs, one for each label. A wider range would
// index past the end of the label table, here and in BM_BuildValuePlane.
BENCHMARK(BM_BuildBitPlane)->DenseRange(0, 6);
BENCHMARK(BM_BuildValuePlane)->DenseRange(0, 6);
BENCHMARK(BM_RenderRows)->Arg(int(OutputFormat::bin))->Arg(int(OutputFormat::hex));
BENCHMARK(BM_RenderBytes)
    ->Args({int(OutputFormat::c), int(ByteLayout::rows)})
    ->Args({int(OutputFormat::c), int(ByteLayout::pages)})
    ->Args({int(OutputFormat::xbm), 0})
    ->Args({int(OutputFormat::pbm), 0})
    ->Args({int(OutputFormat::raw), int(ByteLayout::rows)})
    ->Args({int(OutputFormat::raw), int(ByteLayout::rowsLsb)})
    ->Args({int(OutputFormat::raw), int(ByteLayout::pages)})
    ->Args({int(OutputFormat::raw), int(ByteLayout::pagesMsb)});
BENCHMARK(BM_FitPicture)
    ->Args({8192, 8192, int(FitMode::contain)})
    ->Args({6000, 4000, int(FitMode::contain)})
    ->Args({6000, 4000, int(FitMode::cover)})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
