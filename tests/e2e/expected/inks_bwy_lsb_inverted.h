// inks_9x3.bmp: 9 x 3 pixels, black/white/yellow planes, layout rows-lsb (bit 0 = leftmost pixel), 1 = ink
#ifndef PIXELSIEVE_INKS_9X3_H
#define PIXELSIEVE_INKS_9X3_H
#include <stdint.h>
#ifndef PROGMEM
#define PROGMEM
#endif
#define INKS_9X3_WIDTH 9
#define INKS_9X3_HEIGHT 3
static const uint8_t inks_9x3_black[] PROGMEM = {
    0x15, 0x01, // #.#.#...#
    0x69, 0x01, // #..#.##.#
    0x0B, 0x00, // ##.#.....
};
static const uint8_t inks_9x3_color[] PROGMEM = {
    0xC8, 0x00, // ...#..##.
    0x82, 0x00, // .#.....#.
    0xA0, 0x01, // .....#.##
};
#endif
