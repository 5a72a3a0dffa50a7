// The checked-in picture fixtures of the loader tests (under tests/load/),
// the PPM files of the pixels expected from them, and how a loaded picture
// differs from those.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "load/load_picture.h"

inline std::string fixturePath(const std::string& relative) {
    return std::string(PIXELSIEVE_LOAD_FIXTURES) + "/" + relative;
}

inline std::vector<uint8_t> readFixture(const std::string& relative) {
    std::vector<uint8_t> bytes;
    std::FILE* f = std::fopen(fixturePath(relative).c_str(), "rb");
    EXPECT_NE(f, nullptr) << relative;
    if (f == nullptr) return bytes;
    uint8_t block[4096];
    for (size_t got; (got = std::fread(block, 1, sizeof block, f)) > 0;) bytes.insert(bytes.end(), block, block + got);
    std::fclose(f);
    return bytes;
}

// A binary PPM (P6, maximum 255) as written by djpeg and Pillow.
struct Rgb {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> rgb;
};

inline Rgb readPpm(const std::string& relative) {
    const std::vector<uint8_t> bytes = readFixture(relative);
    Rgb out;
    size_t at = 0;
    auto number = [&]() {
        while (at < bytes.size() && (bytes[at] == ' ' || bytes[at] == '\n' || bytes[at] == '\r' || bytes[at] == '\t'))
            ++at;
        uint32_t n = 0;
        while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9') n = n * 10 + uint32_t(bytes[at++] - '0');
        return n;
    };
    if (bytes.size() < 2 || bytes[0] != 'P' || bytes[1] != '6') {
        ADD_FAILURE() << relative << " is no binary PPM";
        return out;
    }
    at = 2;
    out.width = number();
    out.height = number();
    const uint32_t most = number();
    EXPECT_EQ(most, 255u) << relative;
    ++at;  // the single whitespace before the samples
    const size_t size = size_t{out.width} * out.height * 3;
    EXPECT_EQ(bytes.size() - at, size) << relative;
    out.rgb.assign(bytes.begin() + long(at), bytes.begin() + long(std::min(bytes.size(), at + size)));
    return out;
}

// Where the picture differs from the expected R G B by more than
// `tolerance` in any colour, or is not opaque; empty when nowhere.
inline std::string differences(const Picture& picture, const Rgb& expected, int tolerance = 0) {
    if (picture.width != expected.width || picture.height != expected.height)
        return "size " + std::to_string(picture.width) + " x " + std::to_string(picture.height) + ", expected " +
               std::to_string(expected.width) + " x " + std::to_string(expected.height);
    std::string out;
    for (uint64_t i = 0; i < picture.pixelCount() && out.size() < 400; ++i) {
        const uint8_t* p = picture.pixels.data + i * 4;
        const uint8_t* e = expected.rgb.data() + i * 3;
        bool same = p[3] == 255;
        for (int c = 0; c < 3; ++c) same = same && std::abs(int(p[c]) - int(e[c])) <= tolerance;
        if (!same)
            out += "pixel " + std::to_string(i % picture.width) + "," + std::to_string(i / picture.width) + ": " +
                   std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]) + " " +
                   std::to_string(p[3]) + ", expected " + std::to_string(e[0]) + " " + std::to_string(e[1]) + " " +
                   std::to_string(e[2]) + "\n";
    }
    return out;
}

inline LoadStatus loadFixture(const std::string& relative, Picture& picture, uint8_t background = 255,
                              uint64_t budget = 0) {
    LoadOptions options;
    options.background = background;
    options.memoryBudget = budget;
    return loadPicture(fixturePath(relative).c_str(), options, picture);
}

// A refused file: its status and a phrase its reason must contain.
struct Refusal {
    const char* file;
    LoadStatus status;
    const char* reason;
};

// Loads the file from disk and from memory; both must be refused alike,
// with no pixels left behind.
inline void expectRefused(const Refusal& r, uint64_t budget = uint64_t{1} << 30) {
    for (bool fromMemory : {false, true}) {
        PictureReader reader;
        Picture picture;
        const std::vector<uint8_t> bytes = readFixture(r.file);
        LoadStatus status = fromMemory ? openPictureInMemory(bytes.data(), bytes.size(), reader)
                                       : openPicture(fixturePath(r.file).c_str(), reader);
        if (status == LoadStatus::ok) {
            const uint64_t need = decodePeakBytes(reader);
            if (need == UINT64_MAX || need > budget) {
                status = LoadStatus::tooLarge;
            } else {
                ASSERT_TRUE(allocatePicture(reader.header, picture)) << r.file;
                status = decodePicture(reader, LoadOptions(), picture);
            }
        }
        EXPECT_EQ(status, r.status) << r.file << (fromMemory ? " from memory" : " from a file");
        EXPECT_NE(reader.problem.what.find(r.reason), std::string::npos)
            << r.file << ": \"" << reader.problem.what << "\" lacks \"" << r.reason << "\"";
        EXPECT_EQ(picture.pixels.data, nullptr) << r.file;
    }
}
