// gradient_8x5.bmp: 8 x 5 pixels, 16 levels, layout rows-lsb (leftmost pixel in the low bits), 0 = white
#ifndef PIXELSIEVE_GRADIENT_8X5_H
#define PIXELSIEVE_GRADIENT_8X5_H
#include <stdint.h>
#ifndef PROGMEM
#define PROGMEM
#endif
#define GRADIENT_8X5_WIDTH 8
#define GRADIENT_8X5_HEIGHT 5
static const uint8_t gradient_8x5[] PROGMEM = {
    0xAB, 0x9A, 0x78, 0x67, // BAA98776
    0xAA, 0x88, 0x77, 0x56, // AA887765
    0x9A, 0x88, 0x67, 0x55, // A9887655
    0x89, 0x78, 0x66, 0x45, // 98876654
    0x88, 0x67, 0x55, 0x44, // 88765544
};
#endif
