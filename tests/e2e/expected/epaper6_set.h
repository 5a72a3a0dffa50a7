// inks_9x3.bmp: 2 pictures, 6color palette (0 = black, 1 = white, 2 = yellow, 3 = red, 5 = blue, 6 = green), 2 pixels a byte (left pixel in the high nibble)
#ifndef PIXELSIEVE_INKS_H
#define PIXELSIEVE_INKS_H
#include <stdint.h>
#ifndef PROGMEM
#define PROGMEM
#endif
#define INKS_COUNT 2
// 0: inks_9x3.bmp
#define INKS_IDX_INKS_9X3 0
// 1: gradient_8x5.bmp
#define INKS_IDX_GRADIENT_8X5 1
#define INKS_0_WIDTH 9
#define INKS_0_HEIGHT 3
static const uint8_t inks_0[] PROGMEM = {
    0x01, 0x32, 0x01, 0x32, 0x01, // 013201320
    0x32, 0x10, 0x13, 0x02, 0x51, // 321013025
    0x55, 0x55, 0x52, 0x22, 0x21, // 555552222
};
#define INKS_1_WIDTH 8
#define INKS_1_HEIGHT 5
static const uint8_t inks_1[] PROGMEM = {
    0x55, 0x55, 0x02, 0x22, // 55550222
    0x55, 0x55, 0x22, 0x22, // 55552222
    0x55, 0x55, 0x22, 0x22, // 55552222
    0x55, 0x51, 0x22, 0x22, // 55512222
    0x55, 0x51, 0x22, 0x22, // 55512222
};
#ifndef PIXELSIEVE_PICTURE_DEFINED
#define PIXELSIEVE_PICTURE_DEFINED
typedef struct { uint16_t width; uint16_t height; const uint8_t* bits; } pixelsieve_picture;
#endif
static const pixelsieve_picture inks[INKS_COUNT] = {
    { 9, 3, inks_0 },
    { 8, 5, inks_1 },
};
#endif
