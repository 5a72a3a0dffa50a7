/* Compares the headers and the LVGL image written at build time with the bytes
   worked out by hand from the two pictures (see pictures/make_pictures.py);
   status 1 on a difference. */
#include <stdio.h>
#include <string.h>

#include "_10x3_wave.h"
#include "icons.h"
#include "pair.h"
#include "lvgl/lvgl.h"
#include "seven.h"
#include "seven_epaper.h"

/* Adafruit GFX's font types, as its gfxfont.h declares them. */
typedef struct {
    uint16_t bitmapOffset;
    uint8_t width;
    uint8_t height;
    uint8_t xAdvance;
    int8_t xOffset;
    int8_t yOffset;
} GFXglyph;
typedef struct {
    uint8_t *bitmap;
    GFXglyph *glyph;
    uint16_t first;
    uint16_t last;
    uint8_t yAdvance;
} GFXfont;
#include "sans8px.h"
#include "tiny.h"

/* tiny.bdf's 'A', 5 x 7 pixels, its rows one stream of bits: 00100 01010 10001 10001 11111 10001 10001. */
static const uint8_t expected_tiny_a[] = {0x22, 0xA3, 0x1F, 0xC6, 0x20};
#include "wave_rgb.h"

LV_IMAGE_DECLARE(wave_lvgl);
LV_FONT_DECLARE(sans_lvgl)

/* LVGL's own functions, which an LVGL font names: here only so that it links. */
bool lv_font_get_glyph_dsc_fmt_txt(const lv_font_t *font, lv_font_glyph_dsc_t *dsc, uint32_t letter, uint32_t next) {
    (void)font;
    (void)dsc;
    (void)letter;
    (void)next;
    return false;
}
const void *lv_font_get_bitmap_fmt_txt(lv_font_glyph_dsc_t *glyph, lv_draw_buf_t *buffer) {
    (void)glyph;
    (void)buffer;
    return NULL;
}

/* "10x3 wave.bmp", layout rows: ceil(10 / 8) = 2 bytes a row, bit 7 the leftmost pixel. */
static const uint8_t expected_wave[] = {0x80, 0x40, 0xCC, 0xC0, 0xAA, 0x80};

/* The same as an LVGL 9 I1 image: the palette, black then white as B, G, R, A,
   then the rows bytes. */
static const uint8_t expected_wave_lvgl[] = {0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                             0x80, 0x40, 0xCC, 0xC0, 0xAA, 0x80};

/* seven.bmp, layout pages: 5 bytes a page, bit 0 the page's top row; the second page
   has 3 rows, its other bits stay 0 even when inverted. */
static const uint8_t plain_seven[] = {0x01, 0xC1, 0x31, 0x0D, 0x03, 0x07, 0x04, 0x00, 0x00, 0x00};

/* The wave in layout pages: one page of 3 rows, bit 0 the top row. */
static const uint8_t wave_pages[] = {0x07, 0x02, 0x04, 0x00, 0x06, 0x02, 0x04, 0x00, 0x06, 0x03};

/* seven.bmp for a 7-colour panel: index 1 white, 0 black, two pixels a byte, the left
   one high; each row's sixth nibble is blank paper (white). */
static const uint8_t expected_seven_epaper[] = {
    0x11, 0x11, 0x11, 0x00, 0x00, 0x11, 0x00, 0x01, 0x01, 0x00, 0x01, 0x01, 0x00, 0x10, 0x01, 0x00, 0x10,
    0x01, 0x01, 0x00, 0x01, 0x01, 0x00, 0x01, 0x10, 0x00, 0x01, 0x10, 0x00, 0x01, 0x11, 0x00, 0x01};

#ifdef EXPECT_INVERTED
static const uint8_t expected_seven[] = {0xFE, 0x3E, 0xCE, 0xF2, 0xFC, 0x00, 0x03, 0x07, 0x07, 0x07};
#else
static const uint8_t expected_seven[] = {0x01, 0xC1, 0x31, 0x0D, 0x03, 0x07, 0x04, 0x00, 0x00, 0x00};
#endif

static int same(const char *what, const uint8_t *got, size_t got_size, const uint8_t *want,
                size_t want_size, long width, long height, long want_width, long want_height) {
    size_t i;
    if (width != want_width || height != want_height) {
        printf("%s: %ld x %ld, expected %ld x %ld\n", what, width, height, want_width, want_height);
        return 0;
    }
    if (got_size != want_size || memcmp(got, want, want_size) != 0) {
        printf("%s:", what);
        for (i = 0; i < got_size; ++i) printf(" %02X", got[i]);
        printf("\n expected:");
        for (i = 0; i < want_size; ++i) printf(" %02X", want[i]);
        printf("\n");
        return 0;
    }
    return 1;
}

int main(void) {
    int ok = same("_10x3_wave", _10x3_wave, sizeof _10x3_wave, expected_wave, sizeof expected_wave,
                  _10X3_WAVE_WIDTH, _10X3_WAVE_HEIGHT, 10, 3);
    ok &= same("seven", seven, sizeof seven, expected_seven, sizeof expected_seven, SEVEN_WIDTH,
               SEVEN_HEIGHT, 5, 11);
    ok &= same("seven_epaper", seven_epaper, sizeof seven_epaper, expected_seven_epaper,
               sizeof expected_seven_epaper, SEVEN_EPAPER_WIDTH, SEVEN_EPAPER_HEIGHT, 5, 11);
    /* The set, read through its table only. */
    ok &= PAIR_COUNT == 2;
    ok &= same("pair[0]", pair[0].bits, sizeof pair_0, wave_pages, sizeof wave_pages, pair[0].width,
               pair[0].height, 10, 3);
    ok &= same("pair[1]", pair[1].bits, sizeof pair_1, plain_seven, sizeof plain_seven, pair[1].width,
               pair[1].height, 5, 11);
    if (wave_lvgl.header.magic != LV_IMAGE_HEADER_MAGIC || wave_lvgl.header.cf != LV_COLOR_FORMAT_I1 ||
        wave_lvgl.header.flags != 0 || wave_lvgl.header.stride != 2) {
        printf("wave_lvgl: header magic %u, cf %u, flags %u, stride %u\n", (unsigned)wave_lvgl.header.magic,
               (unsigned)wave_lvgl.header.cf, (unsigned)wave_lvgl.header.flags, (unsigned)wave_lvgl.header.stride);
        ok = 0;
    }
    ok &= same("wave_lvgl", wave_lvgl.data, wave_lvgl.data_size, expected_wave_lvgl, sizeof expected_wave_lvgl,
               (long)wave_lvgl.header.w, (long)wave_lvgl.header.h, 10, 3);
    /* The LVGL set, through its header: which picture is which, and the addresses
       lv_animimg_set_src takes. */
    if (ICONS_COUNT != 2 || icons_count != ICONS_COUNT || ICONS_IDX_10X3_WAVE != 0 || ICONS_IDX_SEVEN != 1 ||
        icons_src[ICONS_IDX_SEVEN] != &icons_1 || icons[ICONS_IDX_10X3_WAVE] != &icons_0) {
        printf("icons: the count, the index names or the addresses are wrong\n");
        ok = 0;
    }
    ok &= same("icons_0", icons_0.data, icons_0.data_size, expected_wave_lvgl, sizeof expected_wave_lvgl,
               (long)icons_0.header.w, (long)icons_0.header.h, 10, 3);
    /* The GFX fonts: from the space to the last code point, empty glyphs between. */
    {
        const GFXglyph *a = &tiny.glyph['A' - tiny.first];
        const GFXglyph *c = &tiny.glyph['C' - tiny.first];
        if (tiny.first != ' ' || tiny.last != 'g' || tiny.yAdvance != 8 || a->width != 5 || a->height != 7 ||
            a->xAdvance != 6 || a->xOffset != 0 || a->yOffset != -6 || c->width != 0 || c->xAdvance != 0 ||
            sans8px.first != ' ' || sans8px.last != 'a') {
            printf("tiny, sans8px: the font's fields are wrong\n");
            ok = 0;
        }
        const lv_font_fmt_txt_dsc_t *lvgl = (const lv_font_fmt_txt_dsc_t *)sans_lvgl.dsc;
        /* space and '!', A to C, 'a': three runs of code points, glyph 1 the space */
        if (lvgl->bpp != 1 || lvgl->cmap_num != 3 || lvgl->cmaps[1].range_start != 'A' ||
            lvgl->cmaps[1].glyph_id_start != 3 || sans_lvgl.line_height <= 0) {
            printf("sans_lvgl: the font's fields are wrong\n");
            ok = 0;
        }
        ok &= same("tiny 'A'", tiny.bitmap + a->bitmapOffset, sizeof expected_tiny_a, expected_tiny_a,
                   sizeof expected_tiny_a, a->width, a->height, 5, 7);
    }
    /* The colour display's wave: white 0xFFFF where the bit is 1, black 0x0000. */
    {
        int x, y;
        for (y = 0; y < 3; ++y)
            for (x = 0; x < 10; ++x) {
                const uint16_t want = (expected_wave[y * 2 + x / 8] >> (7 - x % 8)) & 1 ? 0xFFFF : 0x0000;
                if (wave_rgb[y * WAVE_RGB_WIDTH + x] != want) {
                    printf("wave_rgb: pixel %d, %d is 0x%04X\n", x, y, (unsigned)wave_rgb[y * WAVE_RGB_WIDTH + x]);
                    ok = 0;
                }
            }
    }
    if (ok) printf("all headers and the LVGL images hold the expected bytes\n");
    return ok ? 0 : 1;
}
