/* Reference for animations: giflib's own decode of every frame of a GIF
   (DGifSlurp reads and decompresses all of them), and nothing else.
     gif_floor IN.gif  */
#include <gif_lib.h>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(argv[1], &error);
    if (!gif || DGifSlurp(gif) != GIF_OK) return 1;
    const int frames = gif->ImageCount;
    DGifCloseFile(gif, &error);
    return frames > 0 ? 0 : 1;
}
