// example_10x3.bmp: 10 x 3 pixels, LVGL 9 image, A1 (1 = drawn)
#if defined(LV_LVGL_H_INCLUDE_SIMPLE)
#include "lvgl.h"
#else
#include "lvgl/lvgl.h"
#endif
#ifndef LV_ATTRIBUTE_LARGE_CONST
#define LV_ATTRIBUTE_LARGE_CONST
#endif
// LVGL 9 alpha bitmap with a 1 bit for each drawn pixel.
static const LV_ATTRIBUTE_LARGE_CONST uint8_t logo_map[] = {
    0x7F, 0x80, // .########.
    0x33, 0x00, // ..##..##..
    0x55, 0x40, // .#.#.#.#.#
};
// The stride is the row length in bytes, 10 pixels rounded up to 2, and must match the map: 3 rows
// of 2 give 6 bytes.
const lv_image_dsc_t logo = {
    .header.magic = LV_IMAGE_HEADER_MAGIC,
    .header.cf = LV_COLOR_FORMAT_A1,
    .header.flags = 0,
    .header.w = 10,
    .header.h = 3,
    .header.stride = 2,
    .data_size = sizeof(logo_map),
    .data = logo_map,
};
