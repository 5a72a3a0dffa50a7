// delays.webp: 3 pictures, LVGL 9 image, I1 (index 1 = light)
#if defined(LV_LVGL_H_INCLUDE_SIMPLE)
#include "lvgl.h"
#else
#include "lvgl/lvgl.h"
#endif
#ifndef LV_ATTRIBUTE_LARGE_CONST
#define LV_ATTRIBUTE_LARGE_CONST
#endif
// Two WebP frames and a BMP as LVGL 9 indexed images, reachable through two pointer tables and a
// delay table that share one index. The companion header repeats this count and the index values
// and is not included here, so the compiler will not notice if the two drift apart.
#define WALK_COUNT 3
// 0: delays.webp frame 0
#define WALK_IDX_DELAYS_0 0
// 1: delays.webp frame 1
#define WALK_IDX_DELAYS_1 1
// 2: example_10x3.bmp
#define WALK_IDX_EXAMPLE_10X3 2
// The 8 leading bytes are two palette entries, black for index 0 and white for index 1, both
// opaque. Twelve rows of 2 bytes follow, 32 bytes in all.
static const LV_ATTRIBUTE_LARGE_CONST uint8_t walk_0_map[] = {
    0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xF5, 0xF7, // ####.#.#####.###
    0xF9, 0xF7, // #####..#####.###
    0xF3, 0xFF, // ####..##########
    0xF3, 0xFF, // ####..##########
    0xF3, 0xFF, // ####..##########
    0xF7, 0xFF, // ####.###########
    0xFB, 0xEF, // #####.#####.####
    0xFF, 0xEF, // ###########.####
    0xFF, 0xFF, // ################
    0xFF, 0xFF, // ################
    0xFF, 0xFF, // ################
    0xFF, 0xFF, // ################
};
// The stride describes pixel rows only, while data_size also counts the palette.
const lv_image_dsc_t walk_0 = {
    .header.magic = LV_IMAGE_HEADER_MAGIC,
    .header.cf = LV_COLOR_FORMAT_I1,
    .header.flags = 0,
    .header.w = 16,
    .header.h = 12,
    .header.stride = 2,
    .data_size = sizeof(walk_0_map),
    .data = walk_0_map,
};
static const LV_ATTRIBUTE_LARGE_CONST uint8_t walk_1_map[] = {
    0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFD, 0xE7, // ######.####..###
    0xF9, 0xC7, // #####..###...###
    0xFB, 0xE7, // #####.#####..###
    0xFF, 0xEF, // ###########.####
    0xFF, 0xFF, // ################
    0xFF, 0xFF, // ################
    0xFF, 0xEF, // ###########.####
    0xFF, 0xCF, // ##########..####
    0xFF, 0xDF, // ##########.#####
    0xFF, 0xDF, // ##########.#####
    0xFF, 0xFF, // ################
    0xFF, 0xDF, // ##########.#####
};
const lv_image_dsc_t walk_1 = {
    .header.magic = LV_IMAGE_HEADER_MAGIC,
    .header.cf = LV_COLOR_FORMAT_I1,
    .header.flags = 0,
    .header.w = 16,
    .header.h = 12,
    .header.stride = 2,
    .data_size = sizeof(walk_1_map),
    .data = walk_1_map,
};
// Ten pixels leave the low six bits of every second byte unused; 8 palette bytes and 3 rows of 2
// make 14.
static const LV_ATTRIBUTE_LARGE_CONST uint8_t walk_2_map[] = {
    0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0x80, 0x40, // #........#
    0xCC, 0xC0, // ##..##..##
    0xAA, 0x80, // #.#.#.#.#.
};
const lv_image_dsc_t walk_2 = {
    .header.magic = LV_IMAGE_HEADER_MAGIC,
    .header.cf = LV_COLOR_FORMAT_I1,
    .header.flags = 0,
    .header.w = 10,
    .header.h = 3,
    .header.stride = 2,
    .data_size = sizeof(walk_2_map),
    .data = walk_2_map,
};
// Its length comes from the initializer, so an added picture must also raise walk_count and
// WALK_COUNT.
const lv_image_dsc_t* const walk[] = { &walk_0, &walk_1, &walk_2 };
const uint32_t walk_count = 3;
// The same pictures as untyped pointers. The array itself is not const, so it can be passed where
// LVGL takes a const void *[], as lv_animimg_set_src does.
const void * walk_src[WALK_COUNT] = { &walk_0, &walk_1, &walk_2 };
// Parallel to walk; the still picture in the last place has 0.
const uint16_t walk_delays[WALK_COUNT] = { 40, 65535, 0 };
