// delays_8x5.gif: 2 pictures, layout rows (bit 7 = leftmost pixel), 1 = light
#ifndef PIXELSIEVE_WALK_H
#define PIXELSIEVE_WALK_H
#include <stdint.h>
#ifndef PROGMEM
#define PROGMEM
#endif
// Two frames taken from the middle of a GIF, with pictures and delays in parallel tables.
// Positions here start at 0 while the source frames start at 1, so walk[0] is source frame 1.
#define WALK_COUNT 2
// 0: delays_8x5.gif frame 1
#define WALK_IDX_DELAYS_8X5_0 0
// 1: delays_8x5.gif frame 2
#define WALK_IDX_DELAYS_8X5_1 1
#define WALK_WIDTH 7
#define WALK_HEIGHT 5
#define WALK_0_WIDTH 7
#define WALK_0_HEIGHT 5
static const uint8_t walk_0[] PROGMEM = {
    0x10, // ...#...
    0x54, // .#.#.#.
    0x10, // ...#...
    0xFE, // #######
    0x10, // ...#...
};
#define WALK_1_WIDTH 7
#define WALK_1_HEIGHT 5
static const uint8_t walk_1[] PROGMEM = {
    0x10, // ...#...
    0xFE, // #######
    0x10, // ...#...
    0x54, // .#.#.#.
    0x10, // ...#...
};
#ifndef PIXELSIEVE_PICTURE_DEFINED
#define PIXELSIEVE_PICTURE_DEFINED
typedef struct { uint16_t width; uint16_t height; const uint8_t* bits; } pixelsieve_picture;
#endif
// Both entries are 7 x 5, which is what lets WALK_WIDTH and WALK_HEIGHT stand for the whole set.
static const pixelsieve_picture walk[WALK_COUNT] = {
    { 7, 5, walk_0 },
    { 7, 5, walk_1 },
};
// Indexed like walk. 65535 is the largest delay a uint16_t can hold.
static const uint16_t walk_delays[WALK_COUNT] = { 1200, 65535 };
#endif
