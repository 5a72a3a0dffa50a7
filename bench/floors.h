// Shared by the two reference programs: the header fields of an uncompressed,
// bottom-up 24-bit BMP.
#pragma once

#include <cstdint>
#include <cstdio>

struct Rgb24File {
    uint32_t width = 0, height = 0, offset = 0;
    uint64_t stride = 0;
};

inline bool readRgb24Header(std::FILE* f, Rgb24File& info) {
    uint8_t h[54];
    if (std::fread(h, 1, 54, f) != 54 || h[0] != 'B' || h[1] != 'M' || h[28] != 24) return false;
    auto u32 = [&](int at) { return h[at] | uint32_t(h[at + 1]) << 8 | uint32_t(h[at + 2]) << 16 | uint32_t(h[at + 3]) << 24; };
    info.offset = u32(10);
    info.width = u32(18);
    info.height = u32(22);
    info.stride = (uint64_t(info.width) * 3 + 3) / 4 * 4;
    return info.width < (1u << 30) && info.height < (1u << 30);
}

// Opens IN.bmp and OUT.txt from the command line and reads the input's header.
inline bool openFloorFiles(int argc, char** argv, std::FILE*& in, std::FILE*& out, Rgb24File& info) {
    if (argc != 3) return false;
    in = std::fopen(argv[1], "rb");
    out = std::fopen(argv[2], "wb");
    return in && out && readRgb24Header(in, info);
}
