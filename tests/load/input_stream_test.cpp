// Reading rows across the stream's buffer boundary, seeking, and the end of the file.
#include "load/input_stream.h"

#include <gtest/gtest.h>

#include <vector>

#include "bmp_bytes.h"

namespace {

uint8_t patternAt(size_t i) { return static_cast<uint8_t>(i * 7 + i / 251); }

TEST(InputStream, RowsAcrossBufferRefillsAndTheEndOfTheFile) {
    // Two and a half buffers' worth, read in rows of an odd size (some lie
    // wholly in the buffer, some straddle a refill), then one row past the end.
    const size_t size = InputStream::kBufferSize * 5 / 2;
    Bytes file;
    for (size_t i = 0; i < size; ++i) file.v.push_back(patternAt(i));
    InputStream in;
    ASSERT_TRUE(openInput(in, writeTempFile(file, "a.bin").c_str()));
    ASSERT_TRUE(seekTo(in, 3));
    const size_t n = 100003;
    std::vector<uint8_t> scratch(n);
    for (size_t start = 3; start < size; start += n) {
        const uint8_t* row = readRow(in, scratch.data(), n);
        for (size_t i = 0; i < n; ++i) {
            const uint8_t want = start + i < size ? patternAt(start + i) : 0;
            if (row[i] != want) FAIL() << "byte " << start + i;
        }
        EXPECT_EQ(currentPosition(in), start + n < size ? start + n : size);
    }
    EXPECT_EQ(readByte(in), -1);

    // Back to the start, and a single large read that bypasses the buffer.
    ASSERT_TRUE(seekTo(in, 0));
    EXPECT_EQ(readByte(in), patternAt(0));
    std::vector<uint8_t> all(size);
    EXPECT_EQ(readBytes(in, all.data(), size), size - 1);
    EXPECT_EQ(all[size - 2], patternAt(size - 1));
    EXPECT_EQ(readByte(in), -1);
}

TEST(InputStream, BufferSizedByTheFile) {
    // A small file is read whole; one below a megabyte goes through a small
    // buffer, and its rows still read right across refills and after a seek
    // back to a place the buffer no longer holds.
    struct Case {
        size_t size;
        size_t buffer;     // the read buffer's size
        bool readWhole;    // read at once and closed
    };
    const Case cases[] = {
        {1000, 1001, true},
        {InputStream::kWholeFileSize - 1, InputStream::kWholeFileSize, true},
        {InputStream::kWholeFileSize, InputStream::kSmallFileBufferSize, false},
        {InputStream::kBufferSize - 1, InputStream::kSmallFileBufferSize, false},
        {InputStream::kBufferSize, InputStream::kBufferSize, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        Bytes file;
        for (size_t i = 0; i < c.size; ++i) file.v.push_back(patternAt(i));
        InputStream in;
        ASSERT_TRUE(openInput(in, writeTempFile(file, "sized.bin").c_str()));
        EXPECT_EQ(in.storage.size, c.buffer);
        EXPECT_EQ(in.file == nullptr, c.readWhole);
        const size_t n = 999;
        std::vector<uint8_t> scratch(n);
        for (uint64_t start : {uint64_t{0}, uint64_t{c.size / 2}, uint64_t{7}}) {
            ASSERT_TRUE(seekTo(in, start));
            for (uint64_t at = start; at < c.size; at += n) {
                const uint8_t* row = readRow(in, scratch.data(), n);
                for (size_t i = 0; i < n; ++i) {
                    const uint8_t want = at + i < c.size ? patternAt(at + i) : 0;
                    if (row[i] != want) FAIL() << "byte " << at + i << " read from " << start;
                }
            }
        }
    }
}

}  // namespace
