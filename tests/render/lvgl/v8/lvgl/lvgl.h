/* The LVGL 8 declarations an image source file uses, as LVGL publishes them
   (LVGL itself is in no distribution package): enough to compile the lvgl
   format with --lvgl:8 and check every field of its descriptor. */
#ifndef LVGL_H
#define LVGL_H

#include <stdint.h>

/* What lv_conf.h sets (LVGL's defaults when it does not); the tests give
   other values with -D. */
#ifndef LV_COLOR_DEPTH
#define LV_COLOR_DEPTH 16
#endif
#ifndef LV_COLOR_16_SWAP
#define LV_COLOR_16_SWAP 0
#endif

enum {
    LV_IMG_CF_TRUE_COLOR = 4,
    LV_IMG_CF_TRUE_COLOR_ALPHA = 5,
    LV_IMG_CF_INDEXED_1BIT = 7,
    LV_IMG_CF_INDEXED_2BIT = 8,
    LV_IMG_CF_INDEXED_4BIT = 9,
    LV_IMG_CF_ALPHA_1BIT = 11
};

typedef struct {
    uint32_t cf : 5;
    uint32_t always_zero : 3;
    uint32_t reserved : 2;
    uint32_t w : 11;
    uint32_t h : 11;
} lv_img_header_t;

typedef struct {
    lv_img_header_t header;
    uint32_t data_size;
    const uint8_t* data;
} lv_img_dsc_t;

/* LVGL 8.3's macro ends in its own ';'. */
#define LV_IMG_DECLARE(var) extern const lv_img_dsc_t var;

#endif
