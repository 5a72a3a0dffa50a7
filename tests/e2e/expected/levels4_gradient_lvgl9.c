// gradient_8x5.bmp: 8 x 5 pixels, LVGL 9 image, I2 (index = level)
#if defined(LV_LVGL_H_INCLUDE_SIMPLE)
#include "lvgl.h"
#else
#include "lvgl/lvgl.h"
#endif
#ifndef LV_ATTRIBUTE_LARGE_CONST
#define LV_ATTRIBUTE_LARGE_CONST
#endif
// The first 16 bytes are four palette entries of 4 bytes, then come the pixels at 2 bits each:
// 0x55, 0x6A reads 1,1,1,1,1,2,2,2.
static const LV_ATTRIBUTE_LARGE_CONST uint8_t grad_map[] = {
    0x00, 0x00, 0x00, 0xFF, 0x55, 0x55, 0x55, 0xFF, 0xAA, 0xAA, 0xAA, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0x55, 0x6A, // 11111222
    0x55, 0xAA, // 11112222
    0x55, 0xAA, // 11112222
    0x56, 0xAA, // 11122222
    0x5A, 0xAA, // 11222222
};
// The stride covers pixel rows only, 8 x 2 bits = 2 bytes, while data_size includes the palette:
// 16 + 10 = 26.
const lv_image_dsc_t grad = {
    .header.magic = LV_IMAGE_HEADER_MAGIC,
    .header.cf = LV_COLOR_FORMAT_I2,
    .header.flags = 0,
    .header.w = 8,
    .header.h = 5,
    .header.stride = 2,
    .data_size = sizeof(grad_map),
    .data = grad_map,
};
