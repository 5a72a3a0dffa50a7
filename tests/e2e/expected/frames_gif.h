// animated_8x5.gif: 2 pictures, layout rows (bit 7 = leftmost pixel), 1 = light
#ifndef PIXELSIEVE_ANIM_H
#define PIXELSIEVE_ANIM_H
#include <stdint.h>
#ifndef PROGMEM
#define PROGMEM
#endif
// Two animation frames as packed bitmaps, with a picture table and a delay table that share one
// index. This count sizes both tables.
#define ANIM_COUNT 2
// 0: animated_8x5.gif frame 0
#define ANIM_IDX_ANIMATED_8X5_0 0
// 1: animated_8x5.gif frame 1
#define ANIM_IDX_ANIMATED_8X5_1 1
#define ANIM_WIDTH 7
#define ANIM_HEIGHT 5
#define ANIM_0_WIDTH 7
#define ANIM_0_HEIGHT 5
// Seven pixels fill bits 7 to 1 and bit 0 is padding: 0x98 is 1001100 plus a spare 0.
static const uint8_t anim_0[] PROGMEM = {
    0x98, // #..##..
    0xFE, // #######
    0x32, // ..##..#
    0x54, // .#.#.#.
    0x98, // #..##..
};
#define ANIM_1_WIDTH 7
#define ANIM_1_HEIGHT 5
static const uint8_t anim_1[] PROGMEM = {
    0x10, // ...#...
    0x54, // .#.#.#.
    0x10, // ...#...
    0xFE, // #######
    0x10, // ...#...
};
#ifndef PIXELSIEVE_PICTURE_DEFINED
#define PIXELSIEVE_PICTURE_DEFINED
// Holds a pointer to the bits, not a copy. The guard lets several such headers meet in one source
// file.
typedef struct { uint16_t width; uint16_t height; const uint8_t* bits; } pixelsieve_picture;
#endif
static const pixelsieve_picture anim[ANIM_COUNT] = {
    { 7, 5, anim_0 },
    { 7, 5, anim_1 },
};
// Entry i belongs to anim[i], so reorder both together.
static const uint16_t anim_delays[ANIM_COUNT] = { 100, 0 };
#endif
