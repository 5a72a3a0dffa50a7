// inks_9x3.bmp: 9 x 3 pixels, black/white/red planes, layout rows (bit 7 = leftmost pixel), 0 = ink
#ifndef PIXELSIEVE_INKS_9X3_H
#define PIXELSIEVE_INKS_9X3_H
#include <stdint.h>
#ifndef PROGMEM
#define PROGMEM
#endif
#define INKS_9X3_WIDTH 9
#define INKS_9X3_HEIGHT 3
static const uint8_t inks_9x3_black[] PROGMEM = {
    0x77, 0x00, // .###.###.
    0xED, 0x00, // ###.##.#.
    0x07, 0x80, // .....####
};
static const uint8_t inks_9x3_color[] PROGMEM = {
    0xDD, 0x80, // ##.###.##
    0x3B, 0x80, // ..###.###
    0xF8, 0x00, // #####....
};
#endif
