/* A compressed LVGL 9 image (pic.c) against the uncompressed map
   (expected.h): the flag, the 12-byte header (method, compressed size,
   uncompressed size) and data_size, and the data decoded as LVGL decodes it,
   into a buffer of the uncompressed size: RLE in blocks of BLOCK bytes, or
   liblz4's LZ4_decompress_safe. Built with -DCF, -DWIDTH, -DHEIGHT, -DSTRIDE,
   -DMETHOD (1 RLE, 2 LZ4) and -DBLOCK, linked with -llz4. */
#include <stdio.h>
#include <string.h>
#include <lz4.h>
#include "lvgl/lvgl.h"
#include "expected.h"
LV_IMAGE_DECLARE(pic);
#define CHECK(what) if (!(what)) { printf("wrong: %s\n", #what); ok = 0; }
static uint32_t little32(const uint8_t* p) {
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}
/* LVGL's reading: c >= 0x80 copies c - 0x80 blocks, 1 <= c <= 0x7F repeats one
   block c times; a packet may run past the end by less than a block, a copy
   then writes what fits, a repeat leaves its last block out. */
static uint32_t rle_decode(const uint8_t* in, uint32_t length, uint8_t* out, uint32_t room, uint32_t block) {
    uint32_t read = 0, written = 0, i;
    while (read < length) {
        uint32_t control = in[read++], bytes;
        if (control & 0x80) {
            bytes = block * (control & 0x7F);
            if (read + bytes > length) return 0;
            if (written + bytes > room) {
                if (written + bytes > room + block) return 0;
                memcpy(out + written, in + read, room - written);
                return room;
            }
            memcpy(out + written, in + read, bytes);
            read += bytes;
            written += bytes;
        } else {
            if (read + block > length) return 0;
            bytes = block * control;
            if (written + bytes > room) {
                if (written + bytes > room + block) return 0;
                for (i = 0; i + 1 < control; i++) memcpy(out + written + i * block, in + read, block);
                return room;
            }
            for (i = 0; i < control; i++) memcpy(out + written + i * block, in + read, block);
            read += block;
            written += bytes;
        }
    }
    return written;
}
int main(void) {
    int ok = 1;
    static uint8_t data[sizeof expected];
    const uint8_t* map = pic.data;
    uint32_t length;
    CHECK(pic.header.magic == LV_IMAGE_HEADER_MAGIC);
    CHECK(pic.header.cf == CF);
    CHECK(pic.header.flags == LV_IMAGE_FLAGS_COMPRESSED);
    CHECK(pic.header.w == WIDTH);
    CHECK(pic.header.h == HEIGHT);
    CHECK(pic.header.stride == STRIDE);
    CHECK(little32(map) == METHOD);
    CHECK(pic.data_size == 12 + little32(map + 4));
    CHECK(little32(map + 8) == sizeof expected);
    if (METHOD == 1) {
        length = rle_decode(map + 12, little32(map + 4), data, sizeof data, BLOCK);
    } else {
        int got = LZ4_decompress_safe((const char*)map + 12, (char*)data, (int)little32(map + 4), (int)sizeof data);
        length = got < 0 ? 0 : (uint32_t)got;
    }
    CHECK(length == sizeof expected);
    CHECK(memcmp(data, expected, sizeof expected) == 0);
    return ok ? 0 : 1;
}
