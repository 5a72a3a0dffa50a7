// Reference: the least a program can do while holding what PixelSieve holds:
// the whole picture as 4-byte pixels, a 1-byte plane and the whole text,
// written with one fwrite.
//   design_floor IN.bmp OUT.txt
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "floors.h"

int main(int argc, char** argv) {
    std::FILE *in, *out;
    Rgb24File info;
    if (!openFloorFiles(argc, argv, in, out, info)) return 1;
    const size_t w = info.width, h = info.height, count = w * h;
    auto* pixels = static_cast<uint8_t*>(std::malloc(count * 4));
    auto* plane = static_cast<uint8_t*>(std::malloc(count));
    auto* text = static_cast<char*>(std::malloc((w + 1) * h));
    std::vector<uint8_t> row(info.stride);
    if (!pixels || !plane || !text) return 1;
    std::fseek(in, long(info.offset), SEEK_SET);
    for (size_t y = 0; y < h; ++y) {
        if (std::fread(row.data(), 1, row.size(), in) != row.size()) return 1;
        uint8_t* p = pixels + y * w * 4;
        for (size_t x = 0; x < w; ++x, p += 4) {
            p[0] = row[x * 3 + 2];
            p[1] = row[x * 3 + 1];
            p[2] = row[x * 3];
            p[3] = 255;
        }
    }
    for (size_t k = 0; k < h; ++k) {
        const uint8_t* p = pixels + (h - 1 - k) * w * 4;
        for (size_t x = 0; x < w; ++x, p += 4) plane[k * w + x] = p[0] + p[1] + p[2] > 382;
    }
    char* t = text;
    for (size_t k = 0; k < h; ++k) {
        for (size_t x = 0; x < w; ++x) *t++ = char('0' + plane[k * w + x]);
        *t++ = '\n';
    }
    std::fwrite(text, 1, (w + 1) * h - 1, out);
    return std::fclose(out) == 0 ? 0 : 1;
}
