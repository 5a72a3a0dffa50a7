/* Reference for animations: giflib's own decode of every frame of a GIF
   (DGifSlurp reads and decompresses all of them), and nothing else.
     gif_floor IN.gif
   With OUT and BYTES it also writes BYTES bytes to a new file beside OUT
   and renames it over OUT, as the tool replaces its output: the floor of a
   run that has to leave a file behind.
     gif_floor IN.gif OUT BYTES  */
#include <gif_lib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int replaceFile(const char* out, unsigned long long bytes) {
    /* A small buffer written again and again: fresh memory for the whole
       text would cost the floor page faults the tool does not pay. */
    static char piece[65536];
    char temporary[4096];
    if (snprintf(temporary, sizeof temporary, "%s.new", out) >= (int)sizeof temporary) return 0;
    memset(piece, '0', sizeof piece);
    FILE* f = fopen(temporary, "wb");
    int ok = f != NULL;
    while (ok && bytes > 0) {
        const size_t n = bytes < sizeof piece ? (size_t)bytes : sizeof piece;
        ok = fwrite(piece, 1, n, f) == n;
        bytes -= n;
    }
    ok = f && fclose(f) == 0 && ok;
    return ok && rename(temporary, out) == 0;
}

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) return 2;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(argv[1], &error);
    if (!gif || DGifSlurp(gif) != GIF_OK) return 1;
    const int frames = gif->ImageCount;
    DGifCloseFile(gif, &error);
    if (argc == 4 && !replaceFile(argv[2], strtoull(argv[3], NULL, 10))) return 1;
    return frames > 0 ? 0 : 1;
}
