/* Reference for PNG pictures: decodes each PNG with libspng into memory, as
   R G B A bytes like pixelsieve asks for, and does nothing else. A large
   picture's buffer is a huge-page mapping like pixelsieve's, so both pay the
   same for fresh memory; a small one comes from malloc.
     png_floor IN.png...  */
#include <spng.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/mman.h>

#define HUGE_PAGE ((size_t)2 << 20)

static int decode(const char* path) {
    FILE* in = fopen(path, "rb");
    if (!in) return 1;
    static char buffer[1 << 20];
    setvbuf(in, buffer, _IOFBF, sizeof buffer);
    spng_ctx* ctx = spng_ctx_new(0);
    size_t size = 0;
    if (!ctx || spng_set_png_file(ctx, in) || spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size)) return 1;
    uint8_t* pixels;
    uint8_t* map = NULL;
    const size_t rounded = (size + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE;
    if (size >= HUGE_PAGE) {
        map = mmap(NULL, rounded + HUGE_PAGE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (map == MAP_FAILED) return 1;
        pixels = (uint8_t*)(((uintptr_t)map + HUGE_PAGE - 1) & ~(uintptr_t)(HUGE_PAGE - 1));
        madvise(pixels, rounded, MADV_HUGEPAGE);
    } else if (!(pixels = malloc(size))) {
        return 1;
    }
    if (spng_decode_image(ctx, pixels, size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) || spng_decode_chunks(ctx)) return 1;
    spng_ctx_free(ctx);
    fclose(in);
    if (map) munmap(map, rounded + HUGE_PAGE);
    else free(pixels);
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    for (int i = 1; i < argc; ++i)
        if (decode(argv[i])) return 1;
    return 0;
}
