// tiny.pcf: 4 pictures, layout rows (bit 7 = leftmost pixel), 1 = light
#ifndef PIXELSIEVE_TINY_H
#define PIXELSIEVE_TINY_H
#include <stdint.h>
#ifndef PROGMEM
#define PROGMEM
#endif
// Indexes follow picture order, not code points: U+0067 is 3.
#define TINY_COUNT 4
// 0: tiny.pcf U+0020
#define TINY_IDX_TINY_U0020 0
// 1: tiny.pcf U+0041
#define TINY_IDX_TINY_U0041 1
// 2: tiny.pcf U+0042
#define TINY_IDX_TINY_U0042 2
// 3: tiny.pcf U+0067
#define TINY_IDX_TINY_U0067 3
#define TINY_0_WIDTH 0
#define TINY_0_HEIGHT 0
// The space has no pixels, but a C array needs at least one element, so a single zero byte stands
// here.
static const uint8_t tiny_0[] PROGMEM = {
    0x00,
};
#define TINY_1_WIDTH 5
#define TINY_1_HEIGHT 7
// Every row starts on a new byte: 0x88 is 10001000, and its top 5 bits give #...#.
static const uint8_t tiny_1[] PROGMEM = {
    0x20, // ..#..
    0x50, // .#.#.
    0x88, // #...#
    0x88, // #...#
    0xF8, // #####
    0x88, // #...#
    0x88, // #...#
};
#define TINY_2_WIDTH 4
#define TINY_2_HEIGHT 7
static const uint8_t tiny_2[] PROGMEM = {
    0xE0, // ###.
    0x90, // #..#
    0x90, // #..#
    0xE0, // ###.
    0x90, // #..#
    0x90, // #..#
    0xE0, // ###.
};
#define TINY_3_WIDTH 4
#define TINY_3_HEIGHT 6
static const uint8_t tiny_3[] PROGMEM = {
    0x70, // .###
    0x90, // #..#
    0x90, // #..#
    0x70, // .###
    0x10, // ...#
    0x60, // .##.
};
#ifndef PIXELSIEVE_PICTURE_DEFINED
#define PIXELSIEVE_PICTURE_DEFINED
// The guard lets several such headers share one definition.
typedef struct { uint16_t width; uint16_t height; const uint8_t* bits; } pixelsieve_picture;
#endif
// Entry order must match the TINY_IDX values. On AVR the bits pointers lead into program memory,
// though this table itself is not PROGMEM.
static const pixelsieve_picture tiny[TINY_COUNT] = {
    { 0, 0, tiny_0 },
    { 5, 7, tiny_1 },
    { 4, 7, tiny_2 },
    { 4, 6, tiny_3 },
};
#endif
