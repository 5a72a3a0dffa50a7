// example_10x3.bmp: 10 x 3 pixels, layout pages-msb (bit 7 = top row of the page), 1 = dark
#ifndef PIXELSIEVE_LOGO_H
#define PIXELSIEVE_LOGO_H
#include <stdint.h>
#ifndef PROGMEM
#define PROGMEM
#endif
#define LOGO_WIDTH 10
#define LOGO_HEIGHT 3
static const uint8_t logo[] PROGMEM = {
    0x00, 0xA0, 0xC0, 0xE0, 0x80, 0xA0, 0xC0, 0xE0, 0x80, 0x20,
};
#endif
