// What every format's loading shares: decompression bombs refused right
// after the header, animations whose frames would compose more screen
// pixels than a run may take, and streams (a FIFO, a device) read once.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "bmp_bytes.h"
#include "load/fixture_files.h"
#include "load/gif/gif_writer.h"
#include "load/load_picture.h"

namespace {

// A 24-bit BMP of `size` bytes claiming width x height pixels, its pixel
// data (none) starting at the file's end.
std::vector<uint8_t> bmpClaim(int32_t width, int32_t height, uint32_t size) {
    Bytes b = bmpHeaders(size, width, height, 24);
    b.fill(size - b.v.size());
    return b.v;
}

// A GIF's header alone: the logical screen and a table of two colours, then the trailer.
std::vector<uint8_t> gifScreen(uint16_t width, uint16_t height) {
    Bytes b;
    b.u8({'G', 'I', 'F', '8', '9', 'a'}).u16(width).u16(height).u8({0x80, 0, 0});
    b.u8({0, 0, 0, 255, 255, 255, ';'});
    return b.v;
}

uint32_t le32(const uint8_t* p) { return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24; }

// The animated fixture on a canvas of width x height, its first frame
// (which lies in the canvas's corner) repeated `frames` times.
std::vector<uint8_t> webpAnimation(uint32_t width, uint32_t height, int frames) {
    const std::vector<uint8_t> file = readFixture("webp/data/animated.webp");
    const char anmf[] = "ANMF";
    const auto first = std::search(file.begin(), file.end(), anmf, anmf + 4);
    EXPECT_NE(first, file.end());
    if (first == file.end()) return file;
    const size_t frameLength = 8 + le32(&*first + 4);
    std::vector<uint8_t> out(file.begin(), first);
    for (int i = 0; i < frames; ++i) out.insert(out.end(), first, first + long(frameLength));
    const uint32_t riff = uint32_t(out.size() - 8);
    std::memcpy(&out[4], &riff, 4);  // little-endian, like every test machine
    for (int i = 0; i < 3; ++i) {
        out[24 + i] = uint8_t((width - 1) >> (8 * i));
        out[27 + i] = uint8_t((height - 1) >> (8 * i));
    }
    return out;
}

struct Claim {
    const char* name;
    std::vector<uint8_t> bytes;
    LoadStatus status;
    const char* reason;  // the whole reason, or empty for none
};

void PrintTo(const Claim& c, std::ostream* os) { *os << c.name; }

class Bomb : public ::testing::TestWithParam<Claim> {};

// Refused right after the header, from a file and from memory alike, with
// nothing allocated; a file of enough bytes for its pixels opens.
TEST_P(Bomb, IsRefusedRightAfterItsHeader) {
    const Claim& c = GetParam();
    const std::string path = writeTempFile(Bytes{c.bytes}, "claim");
    for (bool fromMemory : {false, true}) {
        SCOPED_TRACE(fromMemory ? "from memory" : "from a file");
        PictureReader reader;
        const LoadStatus status = fromMemory ? openPictureInMemory(c.bytes.data(), c.bytes.size(), reader)
                                             : openPicture(path.c_str(), reader);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(reader.problem.what, c.reason);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, Bomb,
    ::testing::Values(
        Claim{"bmp_at_the_pixel_limit", bmpClaim(1, 16777216, 54), LoadStatus::ok, ""},
        Claim{"bmp_past_the_pixel_limit", bmpClaim(1, 16777217, 54), LoadStatus::tooLarge,
              "1 x 16777217 pixels in a file of 54 bytes, more than 65536 pixels a byte"},
        // 20,000,000 pixels need 306 bytes.
        Claim{"bmp_bytes_enough", bmpClaim(1, 20000000, 306), LoadStatus::ok, ""},
        Claim{"bmp_a_byte_short", bmpClaim(20000000, -1, 305), LoadStatus::tooLarge,
              "20000000 x 1 pixels in a file of 305 bytes, more than 65536 pixels a byte"},
        Claim{"gif_screen", gifScreen(65535, 65535), LoadStatus::tooLarge,
              "65535 x 65535 pixels in a file of 20 bytes, more than 65536 pixels a byte"},
        Claim{"gif_small_screen", gifScreen(4096, 4096), LoadStatus::ok, ""},
        Claim{"webp_canvas", webpAnimation(10000, 10000, 1), LoadStatus::tooLarge,
              "10000 x 10000 pixels in a file of 640 bytes, more than 65536 pixels a byte"},
        // Past 32 bits the count itself is the reason, as before.
        Claim{"bmp_beyond_32_bits", bmpClaim(70000, 70000, 54), LoadStatus::tooLarge,
              "70000 x 70000 pixels, more than 4294967295 in all"}),
    [](const ::testing::TestParamInfo<Claim>& info) { return std::string(info.param.name); });

// Frames counted over a screen: the work is frames times the screen, not
// the file's size.
TEST(FramePixels, MoreThanTwoToTheThirtyTwoInAllAreRefused) {
    GifPlan plan{8000, 8000, {{0, 0, 0}, {255, 255, 255}}, {}};
    // 67 screens of 64,000,000 pixels are 4,288,000,000; 68 are too many.
    for (int frames : {67, 68, 200}) {
        SCOPED_TRACE(frames);
        plan.frames.assign(size_t(frames), GifFramePlan{0, 0, 1, 1, 0, -1, {}});
        const WrittenGif gif = writeGif(plan);
        ASSERT_FALSE(gif.bytes.empty());
        PictureReader reader;
        ASSERT_EQ(openPictureInMemory(gif.bytes.data(), gif.bytes.size(), reader), LoadStatus::ok);
        if (frames == 67) {
            EXPECT_EQ(countFrames(reader), LoadStatus::ok);
            EXPECT_EQ(reader.header.frames, 67u);
            continue;
        }
        EXPECT_EQ(countFrames(reader), LoadStatus::tooLarge);
        EXPECT_EQ(reader.problem.what,
                  std::to_string(frames) + " frames of 8000 x 8000 pixels, more than 4294967296 pixels in all");
    }
    // WebP: 42 canvases of 100,000,000 pixels fit, 50 do not.
    for (int frames : {42, 50}) {
        SCOPED_TRACE(frames);
        const std::vector<uint8_t> webp = webpAnimation(10000, 10000, frames);
        PictureReader reader;
        ASSERT_EQ(openPictureInMemory(webp.data(), webp.size(), reader), LoadStatus::ok);
        EXPECT_EQ(countFrames(reader), frames == 42 ? LoadStatus::ok : LoadStatus::tooLarge) << reader.problem.what;
        if (frames == 50) {
            EXPECT_EQ(reader.problem.what, "50 frames of 10000 x 10000 pixels, more than 4294967296 pixels in all");
        }
    }
}

// ---- streams

// A FIFO in the test's folder that a thread writes `bytes` into, then
// closes; `written` tells how many the reader took before it closed its end.
struct Fifo {
    std::string path;
    std::thread writer;
    size_t written = 0;

    Fifo(const std::string& name, const std::vector<uint8_t>& bytes) {
        // A reader that stops early makes the writer's next write fail, not end the test.
        signal(SIGPIPE, SIG_IGN);
        path = ::testing::TempDir() + "pixelsieve_fifo_" + name;
        unlink(path.c_str());
        EXPECT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
        writer = std::thread([this, bytes] {
            const int fd = open(path.c_str(), O_WRONLY);
            if (fd < 0) return;
            while (written < bytes.size()) {
                const ssize_t n = write(fd, bytes.data() + written, std::min<size_t>(bytes.size() - written, 4096));
                if (n <= 0) break;
                written += size_t(n);
            }
            close(fd);
        });
    }
    ~Fifo() {
        if (writer.joinable()) {
            // A test that failed before opening the FIFO still lets the writer go.
            const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
            if (fd >= 0) close(fd);
            writer.join();
        }
        unlink(path.c_str());
    }
    size_t finish() {
        writer.join();
        return written;
    }
};

std::vector<uint8_t> followedBy(std::vector<uint8_t> bytes, size_t zeros) {
    bytes.resize(bytes.size() + zeros);
    return bytes;
}

// 3 x 2 pixels of 24 bits: rows of 12 bytes, bottom row first.
std::vector<uint8_t> smallBmp() {
    Bytes b = bmpHeaders(54, 3, 2, 24);
    for (int i = 0; i < 24; ++i) b.u8({uint8_t(i * 10)});
    return b.v;
}

std::vector<uint8_t> pixelsOf(const Picture& picture) {
    return std::vector<uint8_t>(picture.pixels.data, picture.pixels.data + picture.pixelCount() * 4);
}

// Decoded from a FIFO as from the same bytes in memory; of a file whose
// header tells its length, nothing after it is read.
TEST(Stream, IsReadOnceUpToTheLengthItsHeaderDeclares) {
    const struct {
        const char* name;
        std::vector<uint8_t> picture;
        bool lengthDeclared;
    } cases[] = {
        {"bmp", smallBmp(), true},
        {"webp", readFixture("webp/data/lossless.webp"), true},
        {"png", readFixture("../e2e/data/icon.png"), false},
        {"gif", readFixture("gif/data/transparent.gif"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A megabyte after the picture: read only where no header says where the file ends.
        const size_t after = c.lengthDeclared ? 1 << 20 : 0;
        Fifo fifo(c.name, followedBy(c.picture, after));
        PictureReader reader;
        ASSERT_EQ(openPicture(fifo.path.c_str(), reader), LoadStatus::ok) << reader.problem.what;
        EXPECT_TRUE(reader.in.readOnce);
        if (c.lengthDeclared) {
            EXPECT_LE(streamLength(reader.in), uint64_t{1024 + 54 + 24}) << "read past the declared length";
            EXPECT_LT(fifo.finish(), c.picture.size() + after);
        } else {
            EXPECT_EQ(streamLength(reader.in), c.picture.size());
        }
        Picture fromStream, fromMemory;
        ASSERT_TRUE(allocatePicture(reader.header, fromStream));
        ASSERT_EQ(decodePicture(reader, LoadOptions(), fromStream), LoadStatus::ok);
        ASSERT_EQ(loadPictureFromMemory(c.picture.data(), c.picture.size(), LoadOptions(), fromMemory), LoadStatus::ok);
        EXPECT_EQ(pixelsOf(fromStream), pixelsOf(fromMemory));
    }
}

TEST(Stream, ThatIsNoPictureIsRefusedAfterItsFirstBytes) {
    Fifo fifo("zeros", std::vector<uint8_t>(8 << 20));
    PictureReader reader;
    EXPECT_EQ(openPicture(fifo.path.c_str(), reader), LoadStatus::notAPicture);
    EXPECT_EQ(reader.problem.what, "");  // 64 zero bytes look like nothing known
    // The writer got no further than what a pipe holds.
    EXPECT_LE(fifo.finish(), size_t{1} << 20);
}

TEST(Stream, LongerThanTheLimitIsRefusedWhenItGetsThere) {
    // A PNG's header does not tell the file's length: read up to the limit, and no further.
    std::vector<uint8_t> png = readFixture("../e2e/data/icon.png");
    Fifo fifo("long_png", followedBy(png, 4 << 20));
    PictureReader reader;
    EXPECT_EQ(openPicture(fifo.path.c_str(), reader, 100000), LoadStatus::outOfMemory);
    EXPECT_EQ(reader.problem.streamLimit, 100000u);
    EXPECT_EQ(reader.in.storage.data, nullptr);
    EXPECT_LE(fifo.finish(), size_t{100001} + (size_t{1} << 20));
    // Within the limit the same picture loads.
    Fifo shorter("short_png", png);
    PictureReader again;
    EXPECT_EQ(openPicture(shorter.path.c_str(), again, 100000), LoadStatus::ok);
}

TEST(Stream, ACharacterDeviceIsReadOnceToo) {
    PictureReader reader;
    EXPECT_EQ(openPicture("/dev/zero", reader), LoadStatus::notAPicture);
    PictureReader empty;
    EXPECT_EQ(openPicture("/dev/null", empty), LoadStatus::notAPicture);
    EXPECT_EQ(empty.problem.what, "an empty file");
}

}  // namespace
