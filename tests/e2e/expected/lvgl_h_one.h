// example_10x3.bmp: 10 x 3 pixels, LVGL 8 image declarations
#ifndef PIXELSIEVE_LOGO_LVGL_H
#define PIXELSIEVE_LOGO_LVGL_H
#if defined(LV_LVGL_H_INCLUDE_SIMPLE)
#include "lvgl.h"
#else
#include "lvgl/lvgl.h"
#endif
#ifdef __cplusplus
extern "C" {
#endif
LV_IMG_DECLARE(logo)
#ifdef __cplusplus
}
#endif
#endif
