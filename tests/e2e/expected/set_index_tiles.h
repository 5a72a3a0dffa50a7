// gradient_8x5.bmp: 4 pictures, layout rows (bit 7 = leftmost pixel), 1 = light
#ifndef PIXELSIEVE_TILES_H
#define PIXELSIEVE_TILES_H
#include <stdint.h>
#ifndef PROGMEM
#define PROGMEM
#endif
// An 8 x 5 picture cut into two 4-wide tiles and listed twice, which makes four entries of one
// size. In the index names the repeat number comes before the tile number, so _2_0 is tile 0 of
// the second listing, at index 2.
#define TILES_COUNT 4
// 0: gradient_8x5.bmp tile 0
#define TILES_IDX_GRADIENT_8X5_0 0
// 1: gradient_8x5.bmp tile 1
#define TILES_IDX_GRADIENT_8X5_1 1
// 2: gradient_8x5.bmp tile 0
#define TILES_IDX_GRADIENT_8X5_2_0 2
// 3: gradient_8x5.bmp tile 1
#define TILES_IDX_GRADIENT_8X5_2_1 3
#define TILES_WIDTH 4
#define TILES_HEIGHT 5
#define TILES_0_WIDTH 4
#define TILES_0_HEIGHT 5
// Four pixels sit in the high half of each byte and the low half is padding: 0x30 is ..## and then
// four unused bits.
static const uint8_t tiles_0[] PROGMEM = {
    0x00, // ....
    0x00, // ....
    0x00, // ....
    0x10, // ...#
    0x30, // ..##
};
#define TILES_1_WIDTH 4
#define TILES_1_HEIGHT 5
static const uint8_t tiles_1[] PROGMEM = {
    0x70, // .###
    0xF0, // ####
    0xF0, // ####
    0xF0, // ####
    0xF0, // ####
};
#define TILES_2_WIDTH 4
#define TILES_2_HEIGHT 5
// Repeats tiles_0, as tiles_3 repeats tiles_1.
static const uint8_t tiles_2[] PROGMEM = {
    0x00, // ....
    0x00, // ....
    0x00, // ....
    0x10, // ...#
    0x30, // ..##
};
#define TILES_3_WIDTH 4
#define TILES_3_HEIGHT 5
static const uint8_t tiles_3[] PROGMEM = {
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
// Must stay in the order of the TILES_IDX_ values.
static const pixelsieve_picture tiles[TILES_COUNT] = {
    { 4, 5, tiles_0 },
    { 4, 5, tiles_1 },
    { 4, 5, tiles_2 },
    { 4, 5, tiles_3 },
};
#endif
