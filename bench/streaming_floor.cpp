// Reference: the least work for a 24-bit picture to binary rows. Reads blocks
// of rows (last stored block first), thresholds and writes each block's text
// with one fwrite; a few MiB of memory whatever the picture size.
//   streaming_floor IN.bmp OUT.txt
#include <cstdio>
#include <vector>

#include "floors.h"

int main(int argc, char** argv) {
    std::FILE *in, *out;
    Rgb24File info;
    if (!openFloorFiles(argc, argv, in, out, info)) return 1;
    const uint32_t block = 64;
    std::vector<uint8_t> rows(info.stride * block);
    std::vector<char> text((info.width + 1) * size_t(block));
    for (uint32_t end = info.height; end > 0;) {
        uint32_t first = end > block ? end - block : 0, n = end - first;
        std::fseek(in, long(info.offset + first * info.stride), SEEK_SET);
        if (std::fread(rows.data(), 1, n * info.stride, in) != n * info.stride) return 1;
        char* t = text.data();
        for (uint32_t r = n; r-- > 0;) {
            const uint8_t* p = &rows[r * info.stride];
            for (uint32_t x = 0; x < info.width; ++x, p += 3) *t++ = char('0' + (p[0] + p[1] + p[2] > 382));
            *t++ = '\n';
        }
        if (first == 0) --t;  // no line break after the last row
        std::fwrite(text.data(), 1, size_t(t - text.data()), out);
        end = first;
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
