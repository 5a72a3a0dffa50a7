/* The LVGL 9 declarations an image source file uses, as LVGL publishes them
   (LVGL itself is in no distribution package): enough to compile the lvgl
   format and check every field of its descriptor. */
#ifndef LVGL_H
#define LVGL_H

#include <stdint.h>

#define LV_IMAGE_HEADER_MAGIC 0x19

typedef enum {
    LV_COLOR_FORMAT_I1 = 0x07,
    LV_COLOR_FORMAT_I2 = 0x08,
    LV_COLOR_FORMAT_I4 = 0x09,
    LV_COLOR_FORMAT_A1 = 0x0B,
    LV_COLOR_FORMAT_RGB888 = 0x0F,
    LV_COLOR_FORMAT_ARGB8888 = 0x10,
    LV_COLOR_FORMAT_RGB565 = 0x12,
    LV_COLOR_FORMAT_RGB565A8 = 0x14,
    LV_COLOR_FORMAT_RGB565_SWAPPED = 0x1B
} lv_color_format_t;

typedef enum {
    LV_IMAGE_FLAGS_COMPRESSED = 0x0008
} lv_image_flags_t;

typedef struct {
    uint32_t magic : 8;
    uint32_t cf : 8;
    uint32_t flags : 16;
    uint32_t w : 16;
    uint32_t h : 16;
    uint32_t stride : 16;
    uint32_t reserved_2 : 16;
} lv_image_header_t;

typedef struct {
    lv_image_header_t header;
    uint32_t data_size;
    const uint8_t* data;
    const void* reserved;
} lv_image_dsc_t;

#define LV_IMAGE_DECLARE(var) extern const lv_image_dsc_t var

#endif
