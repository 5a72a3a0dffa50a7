// Builds BMP files byte by byte for the tests, so every header field a test
// depends on is visible in the test itself.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "load/load_picture.h"

struct Bytes {
    std::vector<uint8_t> v;

    Bytes& u8(std::initializer_list<uint8_t> bytes) {
        v.insert(v.end(), bytes);
        return *this;
    }
    Bytes& u16(uint32_t x) { return u8({uint8_t(x), uint8_t(x >> 8)}); }
    Bytes& u32(uint32_t x) { return u8({uint8_t(x), uint8_t(x >> 8), uint8_t(x >> 16), uint8_t(x >> 24)}); }
    Bytes& fill(size_t n, uint8_t byte = 0) {
        v.insert(v.end(), n, byte);
        return *this;
    }
};

// The 14-byte file header: "BM", size (unused), two reserved words, bfOffBits.
inline Bytes fileHeader(uint32_t offBits) {
    Bytes b;
    b.u8({'B', 'M'}).u32(0).u16(0).u16(0).u32(offBits);
    return b;
}

// File header plus a 40-byte info header with the fields tests vary.
inline Bytes bmpHeaders(uint32_t offBits, int32_t width, int32_t height, uint16_t bitCount,
                        uint32_t compression = 0, uint32_t clrUsed = 0) {
    Bytes b = fileHeader(offBits);
    b.u32(40).u32(uint32_t(width)).u32(uint32_t(height)).u16(1).u16(bitCount).u32(compression);
    b.u32(0).u32(2835).u32(2835).u32(clrUsed).u32(0);
    return b;
}

// Writes the bytes to a fresh file in the test's temporary folder.
inline std::string writeTempFile(const Bytes& bytes, const std::string& name) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string file = std::string(info->test_suite_name()) + "_" + info->name() + "_" + name;
    for (char& c : file)
        if (c == '/') c = '_';  // parameterised test names contain slashes
    std::string path = ::testing::TempDir() + "pixelsieve_" + file;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    EXPECT_NE(f, nullptr) << path;
    if (f != nullptr) {
        if (!bytes.v.empty())
            std::fwrite(bytes.v.data(), 1, bytes.v.size(), f);
        std::fclose(f);
    }
    return path;
}

// A picture loaded from bytes, read back in the order the file stores its
// pixels (stored row 0 is the last row printed).
struct Loaded {
    LoadStatus status = LoadStatus::ok;
    Picture picture;

    const uint8_t* stored(size_t index) const {
        const uint64_t w = picture.width, h = picture.height;
        const uint64_t y = index / w, x = index % w;
        return picture.pixels.data + ((h - 1 - y) * w + x) * 4;
    }
};

inline Loaded loadBytes(const Bytes& bytes, uint64_t memoryBudget = 0) {
    Loaded l;
    LoadOptions options;
    options.memoryBudget = memoryBudget;
    l.status = loadPictureFromMemory(bytes.v.data(), bytes.v.size(), options, l.picture);
    return l;
}
