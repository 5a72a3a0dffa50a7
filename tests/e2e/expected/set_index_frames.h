// delays_8x5.gif: 5 pictures, layout rows (bit 7 = leftmost pixel), 1 = light
#ifndef PIXELSIEVE_ICONS_H
#define PIXELSIEVE_ICONS_H
#include <stdint.h>
#ifndef PROGMEM
#define PROGMEM
#endif
// Three GIF frames and two BMP entries gathered in one table, with a delay table on the same
// index. The sizes differ, so there is no set-wide width or height, and callers take each size
// from its table entry or its numbered macros.
#define ICONS_COUNT 5
// 0: delays_8x5.gif frame 0
#define ICONS_IDX_DELAYS_8X5_0 0
// 1: delays_8x5.gif frame 1
#define ICONS_IDX_DELAYS_8X5_1 1
// 2: delays_8x5.gif frame 2
#define ICONS_IDX_DELAYS_8X5_2 2
// 3: example_10x3.bmp
#define ICONS_IDX_EXAMPLE_10X3 3
// 4: example_10x3.bmp
#define ICONS_IDX_EXAMPLE_10X3_2 4
#define ICONS_0_WIDTH 7
#define ICONS_0_HEIGHT 5
static const uint8_t icons_0[] PROGMEM = {
    0x10, // ...#...
    0xFE, // #######
    0x10, // ...#...
    0x54, // .#.#.#.
    0x10, // ...#...
};
#define ICONS_1_WIDTH 7
#define ICONS_1_HEIGHT 5
static const uint8_t icons_1[] PROGMEM = {
    0x10, // ...#...
    0x54, // .#.#.#.
    0x10, // ...#...
    0xFE, // #######
    0x10, // ...#...
};
#define ICONS_2_WIDTH 7
#define ICONS_2_HEIGHT 5
// Same bytes as icons_0, yet kept as its own array so that each index has its own picture.
static const uint8_t icons_2[] PROGMEM = {
    0x10, // ...#...
    0xFE, // #######
    0x10, // ...#...
    0x54, // .#.#.#.
    0x10, // ...#...
};
// Rows are now two bytes long: the row length is (width + 7) / 8, which gives 1 for width 7 and 2
// for width 10.
#define ICONS_3_WIDTH 10
#define ICONS_3_HEIGHT 3
static const uint8_t icons_3[] PROGMEM = {
    0x80, 0x40, // #........#
    0xCC, 0xC0, // ##..##..##
    0xAA, 0x80, // #.#.#.#.#.
};
#define ICONS_4_WIDTH 10
#define ICONS_4_HEIGHT 3
static const uint8_t icons_4[] PROGMEM = {
    0x80, 0x40, // #........#
    0xCC, 0xC0, // ##..##..##
    0xAA, 0x80, // #.#.#.#.#.
};
#ifndef PIXELSIEVE_PICTURE_DEFINED
#define PIXELSIEVE_PICTURE_DEFINED
typedef struct { uint16_t width; uint16_t height; const uint8_t* bits; } pixelsieve_picture;
#endif
// The order must follow the ICONS_IDX_ values. The trailing 2 in ICONS_IDX_EXAMPLE_10X3_2 marks a
// repeated name, and its index is 4.
static const pixelsieve_picture icons[ICONS_COUNT] = {
    { 7, 5, icons_0 },
    { 7, 5, icons_1 },
    { 7, 5, icons_2 },
    { 10, 3, icons_3 },
    { 10, 3, icons_4 },
};
// The two BMP entries carry 0, which keeps this table as long as icons.
static const uint16_t icons_delays[ICONS_COUNT] = { 50, 1200, 65535, 0, 0 };
#endif
