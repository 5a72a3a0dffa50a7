// inks_9x3.bmp: 9 x 3 pixels, 7color palette (0 = black, 1 = white, 2 = green, 3 = blue, 4 = red, 5 = yellow, 6 = orange), 2 pixels a byte (left pixel in the high nibble)
#ifndef PIXELSIEVE_INKS_9X3_H
#define PIXELSIEVE_INKS_9X3_H
#include <stdint.h>
#ifndef PROGMEM
#define PROGMEM
#endif
#define INKS_9X3_WIDTH 9
#define INKS_9X3_HEIGHT 3
static const uint8_t inks_9x3[] PROGMEM = {
    0x01, 0x45, 0x01, 0x45, 0x01, // 014501450
    0x46, 0x63, 0x14, 0x05, 0x31, // 466314053
    0x33, 0x36, 0x35, 0x65, 0x51, // 333635655
};
#endif
