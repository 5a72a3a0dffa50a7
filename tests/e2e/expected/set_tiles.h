// gradient_8x5.bmp: 2 pictures, layout rows (bit 7 = leftmost pixel), 1 = light
#ifndef PIXELSIEVE_GRADIENT_8X5_H
#define PIXELSIEVE_GRADIENT_8X5_H
#include <stdint.h>
#ifndef PROGMEM
#define PROGMEM
#endif
// One 8 x 5 picture split into a left and a right tile, each 4 x 5, behind one table.
#define GRADIENT_8X5_COUNT 2
// 0: gradient_8x5.bmp tile 0
#define GRADIENT_8X5_IDX_GRADIENT_8X5_0 0
// 1: gradient_8x5.bmp tile 1
#define GRADIENT_8X5_IDX_GRADIENT_8X5_1 1
// This is the tile width, not the 8 of the source picture.
#define GRADIENT_8X5_WIDTH 4
#define GRADIENT_8X5_HEIGHT 5
#define GRADIENT_8X5_0_WIDTH 4
#define GRADIENT_8X5_0_HEIGHT 5
static const uint8_t gradient_8x5_0[] PROGMEM = {
    0x00, // ....
    0x00, // ....
    0x00, // ....
    0x10, // ...#
    0x30, // ..##
};
#define GRADIENT_8X5_1_WIDTH 4
#define GRADIENT_8X5_1_HEIGHT 5
// Continues each row of tile 0: in the last row ..## and #### together give the source row
// ..######, with each half held in the high four bits of its own byte.
static const uint8_t gradient_8x5_1[] PROGMEM = {
    0x70, // .###
    0xF0, // ####
    0xF0, // ####
    0xF0, // ####
    0xF0, // ####
};
#ifndef PIXELSIEVE_PICTURE_DEFINED
#define PIXELSIEVE_PICTURE_DEFINED
typedef struct { uint16_t width; uint16_t height; const uint8_t* bits; } pixelsieve_picture;
#endif
static const pixelsieve_picture gradient_8x5[GRADIENT_8X5_COUNT] = {
    { 4, 5, gradient_8x5_0 },
    { 4, 5, gradient_8x5_1 },
};
#endif
