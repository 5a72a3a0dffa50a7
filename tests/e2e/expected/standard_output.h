// rgb24_3x2.bmp: 3 x 2 pixels, layout rows (bit 7 = leftmost pixel), 1 = light
#ifndef PIXELSIEVE_RGB24_3X2_H
#define PIXELSIEVE_RGB24_3X2_H
#include <stdint.h>
#ifndef PROGMEM
#define PROGMEM
#endif
#define RGB24_3X2_WIDTH 3
#define RGB24_3X2_HEIGHT 2
static const uint8_t rgb24_3x2[] PROGMEM = {
    0xA0, // #.#
    0x00, // ...
};
#endif
