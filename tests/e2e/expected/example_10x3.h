// example_10x3.bmp: 10 x 3 pixels, layout rows (bit 7 = leftmost pixel), 1 = light
#ifndef PIXELSIEVE_EXAMPLE_10X3_H
#define PIXELSIEVE_EXAMPLE_10X3_H
#include <stdint.h>
#ifndef PROGMEM
#define PROGMEM
#endif
#define EXAMPLE_10X3_WIDTH 10
#define EXAMPLE_10X3_HEIGHT 3
static const uint8_t example_10x3[] PROGMEM = {
    0x80, 0x40, // #........#
    0xCC, 0xC0, // ##..##..##
    0xAA, 0x80, // #.#.#.#.#.
};
#endif
