// example_10x3.bmp: 3 pictures, layout rows (bit 7 = leftmost pixel), 1 = light
#ifndef PIXELSIEVE_ICONS_H
#define PIXELSIEVE_ICONS_H
#include <stdint.h>
#ifndef PROGMEM
#define PROGMEM
#endif
// Three unrelated pictures of different sizes behind one table, with no delays. Readers must take
// width and height from the entry, since both the row length and the row count depend on them.
#define ICONS_COUNT 3
// 0: example_10x3.bmp
#define ICONS_IDX_EXAMPLE_10X3 0
// 1: rgb24_3x2.bmp
#define ICONS_IDX_RGB24_3X2 1
// 2: gradient_8x5.bmp
#define ICONS_IDX_GRADIENT_8X5 2
#define ICONS_0_WIDTH 10
#define ICONS_0_HEIGHT 3
static const uint8_t icons_0[] PROGMEM = {
    0x80, 0x40, // #........#
    0xCC, 0xC0, // ##..##..##
    0xAA, 0x80, // #.#.#.#.#.
};
#define ICONS_1_WIDTH 3
#define ICONS_1_HEIGHT 2
// Three pixels use bits 7 to 5: 0xA0 is 101 and five padding bits.
static const uint8_t icons_1[] PROGMEM = {
    0xA0, // #.#
    0x00, // ...
};
#define ICONS_2_WIDTH 8
#define ICONS_2_HEIGHT 5
// Width 8 fills each byte exactly, so no padding here.
static const uint8_t icons_2[] PROGMEM = {
    0x07, // .....###
    0x0F, // ....####
    0x0F, // ....####
    0x1F, // ...#####
    0x3F, // ..######
};
#ifndef PIXELSIEVE_PICTURE_DEFINED
#define PIXELSIEVE_PICTURE_DEFINED
typedef struct { uint16_t width; uint16_t height; const uint8_t* bits; } pixelsieve_picture;
#endif
// Keep in step with the ICONS_IDX_ values.
static const pixelsieve_picture icons[ICONS_COUNT] = {
    { 10, 3, icons_0 },
    { 3, 2, icons_1 },
    { 8, 5, icons_2 },
};
#endif
