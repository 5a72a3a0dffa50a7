/* Reference for small pictures: a static C program that does only what a
   conversion must do for a bottom-up 24-bit BMP: read the file, threshold
   R + G + B > 382, write the binary rows to a file. Its start-up is the floor
   for a whole run.
     small_floor IN.bmp OUT.txt */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

static uint32_t u32(const uint8_t* p) {
    return p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    FILE* in = fopen(argv[1], "rb");
    if (!in) return 1;
    uint8_t h[54];
    if (fread(h, 1, 54, in) != 54 || h[0] != 'B' || h[1] != 'M' || h[28] != 24) return 1;
    const uint32_t offset = u32(h + 10), w = u32(h + 18), ht = u32(h + 22);
    if (w > 65536 || ht > 65536) return 1;
    const size_t stride = ((size_t)w * 3 + 3) / 4 * 4;
    uint8_t* pixels = malloc(stride * ht);
    char* text = malloc(((size_t)w + 1) * ht + 1);
    if (!pixels || !text || fseek(in, (long)offset, SEEK_SET) != 0 || fread(pixels, 1, stride * ht, in) != stride * ht)
        return 1;
    fclose(in);
    char* t = text;
    for (uint32_t r = ht; r-- > 0;) {
        const uint8_t* p = pixels + r * stride;
        for (uint32_t x = 0; x < w; ++x, p += 3) *t++ = (char)('0' + (p[0] + p[1] + p[2] > 382));
        *t++ = '\n';
    }
    FILE* out = fopen(argv[2], "wb");
    if (!out) return 1;
    fwrite(text, 1, (size_t)(t - text - (ht > 0)), out);
    return fclose(out) == 0 ? 0 : 1;
}
