// Every frame of an animated GIF against the screens a reference composes
// from the frames the test wrote: each disposal, a transparent index, frames
// smaller than the screen, offset in it and reaching past it, a frame's own
// colour table.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "load/every_frame.h"
#include "load/fixture_files.h"
#include "load/gif/gif_writer.h"
#include "load/loaded.h"

namespace {

std::vector<GifColorType> colours(int count, int seed) {
    std::vector<GifColorType> table;
    for (int i = 0; i < count; ++i)
        table.push_back({GifByteType(i * 30 + seed), GifByteType(250 - i * 29), GifByteType((i * 70 + seed) % 256)});
    return table;
}

const GifPlan kAnimation = {12, 10, colours(8, 5), {
    // left, top, width, height, disposal, transparent index, own table
    {0, 1, 8, 9, 1, 0, {}},              // kept; index 0 leaves the empty screen
    {5, 4, 5, 4, 2, -1, {}},             // cleared after it is shown
    {0, 0, 4, 4, 3, 3, {}},              // the screen before it comes back
    {8, 6, 6, 6, 2, -1, {}},             // past the screen's corner, cleared as far as it is on it
    {3, 3, 5, 5, 0, 2, colours(4, 99)},  // kept, drawn from its own table
    {1, 7, 3, 3, 3, -1, {}},             // the last: its disposal never applies
}};

// The screens after each frame, R G B A, composed by the definition: the
// previous frame's disposal first, then the frame's pixels but those of its
// transparent index.
std::vector<std::vector<uint8_t>> referenceScreens(const GifPlan& gif) {
    const size_t w = size_t(gif.width), h = size_t(gif.height);
    std::vector<uint8_t> screen(w * h * 4, 0), before;
    std::vector<std::vector<uint8_t>> screens;
    for (size_t i = 0; i < gif.frames.size(); ++i) {
        if (i > 0) {
            const GifFramePlan& p = gif.frames[i - 1];
            if (p.disposal == 3) screen = before;
            for (int y = p.top; p.disposal == 2 && y < p.top + p.height; ++y)
                for (int x = p.left; x < p.left + p.width; ++x)
                    if (size_t(x) < w && size_t(y) < h) std::fill_n(&screen[(size_t(y) * w + size_t(x)) * 4], 4, 0);
        }
        before = screen;
        const GifFramePlan& f = gif.frames[i];
        const std::vector<GifColorType>& table = f.table.empty() ? gif.table : f.table;
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x) {
                const size_t sx = size_t(f.left + x), sy = size_t(f.top + y);
                const int index = gifIndexAt(gif, i, x, y);
                if (sx >= w || sy >= h || index == f.transparent) continue;
                uint8_t* p = &screen[(sy * w + sx) * 4];
                p[0] = table[size_t(index)].Red;
                p[1] = table[size_t(index)].Green;
                p[2] = table[size_t(index)].Blue;
                p[3] = 255;
            }
        screens.push_back(screen);
    }
    return screens;
}

// R G B of a screen whose pixels are either transparent or opaque, over the background.
std::vector<int> overBackground(const std::vector<uint8_t>& screen, uint8_t background) {
    std::vector<int> rgb;
    for (size_t i = 0; i < screen.size(); i += 4)
        for (int c = 0; c < 3; ++c) rgb.push_back(screen[i + 3] == 255 ? screen[i + size_t(c)] : background);
    return rgb;
}

void expectReferenceFrames(const FrameRun& run, uint8_t background, const char* how) {
    const std::vector<std::vector<uint8_t>> screens = referenceScreens(kAnimation);
    ASSERT_EQ(run.status, LoadStatus::ok) << how << ": " << run.what;
    ASSERT_EQ(run.counted, screens.size()) << how;
    ASSERT_EQ(run.frames.size(), screens.size()) << how;
    for (size_t i = 0; i < screens.size(); ++i) {
        EXPECT_EQ(run.frames[i].width, 12u);
        EXPECT_EQ(run.frames[i].height, 10u);
        EXPECT_EQ(rgbOf(run.frames[i]), overBackground(screens[i], background))
            << how << ", frame " << i << " over " << int(background);
    }
}

TEST(GifFrames, EachIsTheScreenTheReferenceComposes) {
    const WrittenGif gif = writeGif(kAnimation);
    ASSERT_FALSE(gif.bytes.empty());
    const std::string path = ::testing::TempDir() + "gif_frames_animation.gif";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(gif.bytes.data(), 1, gif.bytes.size(), f), gif.bytes.size());
    std::fclose(f);
    for (uint8_t background : {uint8_t{255}, uint8_t{0}}) {
        expectReferenceFrames(everyFrameInMemory(gif.bytes, background), background, "from memory");
        expectReferenceFrames(everyFrameOfFile(path, background), background, "from a file");
    }
    std::remove(path.c_str());
}

TEST(GifFrames, TheFirstIsThePictureDecodedAlone) {
    const WrittenGif gif = writeGif(kAnimation);
    const FrameRun run = everyFrameInMemory(gif.bytes, 0);
    ASSERT_EQ(run.status, LoadStatus::ok);
    Picture alone;
    LoadOptions options;
    options.background = 0;
    ASSERT_EQ(loadPictureFromMemory(gif.bytes.data(), gif.bytes.size(), options, alone), LoadStatus::ok);
    EXPECT_EQ(rgbOf(run.frames[0]), rgbOf(alone));
}

// Decoding every frame holds no more than decodePeakBytes promised, and for
// a large screen the running screen and its saved copy are counted.
TEST(GifFrames, DecodingHoldsWhatThePeakCounts) {
    GifPlan big = kAnimation;
    big.width = 700;
    big.height = 500;
    const WrittenGif gif = writeGif(big);
    PictureReader reader;
    ASSERT_EQ(openPictureInMemory(gif.bytes.data(), gif.bytes.size(), reader), LoadStatus::ok);
    const uint64_t stillPeak = decodePeakBytes(reader);
    const uint64_t before = bufferBytesHeld();
    resetBufferPeak();
    ASSERT_EQ(countFrames(reader), LoadStatus::ok);
    const uint64_t promised = decodePeakBytes(reader);
    EXPECT_GE(promised, stillPeak + 2 * 700 * 500 * 4);
    for (uint32_t i = 0; i < reader.header.frames; ++i) {
        Picture picture;
        ASSERT_TRUE(allocatePicture(reader.header, picture));
        ASSERT_EQ(decodeNextFrame(reader, LoadOptions(), picture), LoadStatus::ok) << i;
    }
    EXPECT_LE(bufferPeakBytes() - before, promised);
    EXPECT_EQ(bufferBytesHeld(), before);  // the screens are given back after the last frame
}

// Where the file stops or breaks, after the whole first frame.
struct Cut {
    const char* what;
    size_t frame;      // of the frame whose records the cut is in
    int from;          // 0: the frame's graphic control block, 1: its image data
    int offset;        // bytes after that
    bool breakRecord;  // the byte there is replaced by an unknown record type instead
    LoadStatus status;
    uint32_t frames;     // counted, when ok
    const char* reason;  // when refused
};

const Cut kCuts[] = {
    {"in the 2nd frame's control block", 1, 0, 3, false, LoadStatus::damaged, 0, "GIF data ends early"},
    {"in the 2nd frame's descriptor", 1, 1, -3, false, LoadStatus::damaged, 0, "GIF data ends early"},
    {"in the 2nd frame's image data", 1, 1, 4, false, LoadStatus::damaged, 0, "GIF data ends early"},
    {"a bad record after the 1st frame", 1, 0, 0, true, LoadStatus::damaged, 0, "damaged GIF: unknown record type"},
    {"right after the 1st frame", 1, 0, 0, false, LoadStatus::ok, 1, ""},
    {"right after the 4th frame", 4, 0, 0, false, LoadStatus::ok, 4, ""},
};

TEST(GifFrames, CountingWhereTheFileStopsOrBreaks) {
    const WrittenGif gif = writeGif(kAnimation);
    const std::vector<std::vector<uint8_t>> screens = referenceScreens(kAnimation);
    for (const Cut& cut : kCuts) {
        SCOPED_TRACE(cut.what);
        const size_t at = size_t(int64_t((cut.from == 0 ? gif.frameStarts : gif.dataStarts)[cut.frame]) + cut.offset);
        std::vector<uint8_t> bytes = gif.bytes;
        if (cut.breakRecord) bytes[at] = 0x2A;
        else bytes.resize(at);
        const FrameRun run = everyFrameInMemory(bytes);
        EXPECT_EQ(run.status, cut.status);
        if (cut.status != LoadStatus::ok) {
            EXPECT_NE(run.what.find(cut.reason), std::string::npos) << run.what;
            EXPECT_TRUE(run.frames.empty());
            continue;
        }
        ASSERT_EQ(run.counted, cut.frames);
        ASSERT_EQ(run.frames.size(), cut.frames);
        for (size_t i = 0; i < cut.frames; ++i) EXPECT_EQ(rgbOf(run.frames[i]), overBackground(screens[i], 255)) << i;
    }
    // Without the trailer every frame is there.
    std::vector<uint8_t> untrailed = gif.bytes;
    ASSERT_EQ(untrailed.back(), 0x3B);
    untrailed.pop_back();
    EXPECT_EQ(everyFrameInMemory(untrailed).counted, kAnimation.frames.size());
}

// Counting reads no image data: files whose first frame cannot be decoded
// count as one frame, which is then refused.
TEST(GifFrames, CountingDecodesNoPixels) {
    for (const char* file : {"gif/data/bad_code.gif", "gif/data/index_beyond_table.gif"}) {
        const FrameRun run = everyFrameOfFile(fixturePath(file));
        EXPECT_EQ(run.counted, 1u) << file;
        EXPECT_EQ(run.status, LoadStatus::damaged) << file;
        EXPECT_TRUE(run.frames.empty()) << file;
    }
}

}  // namespace

// Frames up to the last one asked for, the same as in a run over all of them;
// what comes after is neither counted nor decoded (here: data that breaks),
// and each counted frame keeps its delay in milliseconds, at most 65535.
TEST(GifFrames, ARangeStopsAfterItsLastFrame) {
    WrittenGif gif = writeGif(kAnimation);
    const int hundredths[] = {7, 0, 120, 6553, 7000, 1};
    for (size_t i = 0; i < gif.frameStarts.size(); ++i) {
        gif.bytes[gif.frameStarts[i] + 4] = uint8_t(hundredths[i] & 0xFF);
        gif.bytes[gif.frameStarts[i] + 5] = uint8_t(hundredths[i] >> 8);
    }
    const FrameRun all = everyFrameInMemory(gif.bytes, 0);
    ASSERT_EQ(all.status, LoadStatus::ok);
    std::vector<uint8_t> broken(gif.bytes.begin(), gif.bytes.begin() + long(gif.dataStarts[4]) + 2);
    PictureReader reader;
    ASSERT_EQ(openPictureInMemory(broken.data(), broken.size(), reader), LoadStatus::ok);
    ASSERT_EQ(countFrames(reader, 3), LoadStatus::ok);
    EXPECT_EQ(reader.header.frames, 4u);
    EXPECT_TRUE(reader.animated);
    EXPECT_EQ(reader.frameDelays, (std::vector<uint16_t>{70, 0, 1200, 65530}));
    for (uint32_t i = 0; i < 4; ++i) {
        Picture picture;
        ASSERT_TRUE(allocatePicture(reader.header, picture));
        LoadOptions options;
        options.background = 0;
        ASSERT_EQ(decodeNextFrame(reader, options, picture), LoadStatus::ok) << i;
        EXPECT_EQ(rgbOf(picture), rgbOf(all.frames[i])) << i;
    }
    // The whole file counts its delays to the last, capped.
    PictureReader whole;
    ASSERT_EQ(openPictureInMemory(gif.bytes.data(), gif.bytes.size(), whole), LoadStatus::ok);
    ASSERT_EQ(countFrames(whole), LoadStatus::ok);
    EXPECT_EQ(whole.frameDelays, (std::vector<uint16_t>{70, 0, 1200, 65530, 65535, 10}));
    // Asking for the first frame alone still tells an animation from a still.
    PictureReader first;
    ASSERT_EQ(openPictureInMemory(broken.data(), broken.size(), first), LoadStatus::ok);
    ASSERT_EQ(countFrames(first, 0), LoadStatus::ok);
    EXPECT_EQ(first.header.frames, 1u);
    EXPECT_TRUE(first.animated);
    EXPECT_EQ(first.frameDelays, (std::vector<uint16_t>{70}));
}
