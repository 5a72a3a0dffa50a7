// gradient_8x5.bmp: 8 x 5 pixels, 4 levels, layout rows (leftmost pixel in the high bits), 0 = black
#ifndef PIXELSIEVE_GRADIENT_8X5_H
#define PIXELSIEVE_GRADIENT_8X5_H
#include <stdint.h>
#ifndef PROGMEM
#define PROGMEM
#endif
#define GRADIENT_8X5_WIDTH 8
#define GRADIENT_8X5_HEIGHT 5
static const uint8_t gradient_8x5[] PROGMEM = {
    0x55, 0x6A, // 11111222
    0x55, 0xAA, // 11112222
    0x55, 0xAA, // 11112222
    0x56, 0xAA, // 11122222
    0x5A, 0xAA, // 11222222
};
#endif
