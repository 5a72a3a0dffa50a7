// example_10x3.bmp: 2 pictures, LVGL 8 image, I1 (index 1 = light)
#if defined(LV_LVGL_H_INCLUDE_SIMPLE)
#include "lvgl.h"
#else
#include "lvgl/lvgl.h"
#endif
#ifndef LV_ATTRIBUTE_LARGE_CONST
#define LV_ATTRIBUTE_LARGE_CONST
#endif
// Two LVGL 8 indexed images of different sizes, reachable through a typed and an untyped pointer
// table in the same order.
#define LOGO_COUNT 2
// 0: example_10x3.bmp
#define LOGO_IDX_EXAMPLE_10X3 0
// 1: rgb24_3x2.bmp
#define LOGO_IDX_RGB24_3X2 1
// Two 4-byte palette entries, black then white, come before the pixel rows.
static const LV_ATTRIBUTE_LARGE_CONST uint8_t logo_0_map[] = {
    0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0x80, 0x40, // #........#
    0xCC, 0xC0, // ##..##..##
    0xAA, 0x80, // #.#.#.#.#.
};
// This header has no stride field, so rows must be packed to whole bytes: 10 pixels take 2.
const lv_img_dsc_t logo_0 = {
    .header.cf = LV_IMG_CF_INDEXED_1BIT,
    .header.always_zero = 0,
    .header.reserved = 0,
    .header.w = 10,
    .header.h = 3,
    .data_size = sizeof(logo_0_map),
    .data = logo_0_map,
};
// 8 palette bytes and two 1-byte rows, 10 in all.
static const LV_ATTRIBUTE_LARGE_CONST uint8_t logo_1_map[] = {
    0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xA0, // #.#
    0x00, // ...
};
const lv_img_dsc_t logo_1 = {
    .header.cf = LV_IMG_CF_INDEXED_1BIT,
    .header.always_zero = 0,
    .header.reserved = 0,
    .header.w = 3,
    .header.h = 2,
    .data_size = sizeof(logo_1_map),
    .data = logo_1_map,
};
// Sized by its initializer; keep logo_count and LOGO_COUNT equal to it.
const lv_img_dsc_t* const logo[] = { &logo_0, &logo_1 };
const uint32_t logo_count = 2;
const void * logo_src[LOGO_COUNT] = { &logo_0, &logo_1 };
