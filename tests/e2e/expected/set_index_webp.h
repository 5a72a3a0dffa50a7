// delays.webp: 3 pictures, LVGL 9 image declarations
#ifndef PIXELSIEVE_WALK_LVGL_H
#define PIXELSIEVE_WALK_LVGL_H
#if defined(LV_LVGL_H_INCLUDE_SIMPLE)
#include "lvgl.h"
#else
#include "lvgl/lvgl.h"
#endif
// Declares the images and tables for other sources, with C linkage under C++. Count and index
// values must equal those in the source that defines them.
#define WALK_COUNT 3
// 0: delays.webp frame 0
#define WALK_IDX_DELAYS_0 0
// 1: delays.webp frame 1
#define WALK_IDX_DELAYS_1 1
// 2: example_10x3.bmp
#define WALK_IDX_EXAMPLE_10X3 2
#ifdef __cplusplus
extern "C" {
#endif
LV_IMAGE_DECLARE(walk_0);
LV_IMAGE_DECLARE(walk_1);
LV_IMAGE_DECLARE(walk_2);
// The explicit length lets users apply sizeof to the table.
extern const lv_image_dsc_t* const walk[WALK_COUNT];
extern const uint32_t walk_count;
extern const void * walk_src[WALK_COUNT];
extern const uint16_t walk_delays[WALK_COUNT];
#ifdef __cplusplus
}
#endif
#endif
