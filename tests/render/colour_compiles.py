#!/usr/bin/env python3
"""A colour display's outputs against the compilers and the libraries' rules.

- The c header compiles without a warning as C99, C++11 and C++17 and holds
  exactly the raw bytes (the values, then the mask), for every format, with
  and without a mask and dithering; a set's pixelsieve_colour_picture table
  points at each picture's arrays.
- Adafruit GFX's drawRGBBitmap (written here as the library defines it, with
  and without a mask) draws the RGB565 arrays into a 16-bit canvas that shows
  exactly the preview's pixels.
- The lvgl file compiles as C99 against LVGL 9's and 8's declarations
  (tests/render/lvgl) with every field and byte as the format says, and an
  LVGL 8 file fails to compile under an lv_conf.h of another colour depth or
  byte order.
- Compressed LVGL 9 images (RLE and LZ4) of every colour format compile as
  well, and decode as LVGL decodes them into exactly the uncompressed map.

colour_compiles.py PROGRAM LVGL_HEADERS_DIR
"""
import atexit
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

program, headers = sys.argv[1], sys.argv[2]
work = tempfile.mkdtemp()
atexit.register(shutil.rmtree, work, True)
W, H = 13, 7


def fail(what):
    sys.exit("colour_compiles: " + what)


def png_rgba(path, width, height, pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    rows = b"".join(b"\0" + bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


# Colours across and down, alpha of every kind (clear, below and above 128, opaque).
pixels = []
for y in range(H):
    for x in range(W):
        pixels += [(x * 20 + y * 3) % 256, (255 - y * 35) % 256, (x * y * 11) % 256, [0, 64, 127, 128, 200, 255][(x + y) % 6]]
png_rgba(os.path.join(work, "colours.png"), W, H, pixels)
png_rgba(os.path.join(work, "second.png"), 5, 3, pixels[:5 * 3 * 4])


def run(*args):
    done = subprocess.run([program] + list(args) + ["--quiet"], cwd=work, capture_output=True)
    if done.returncode != 0:
        fail(" ".join(args) + ": the program failed: " + done.stderr.decode())


def raw(*args):
    run("colours.png", "--format:raw", "--file-output:out.bin", *args)
    with open(os.path.join(work, "out.bin"), "rb") as f:
        return f.read()


def compiles(command, what, expect_failure=False):
    done = subprocess.run(command, cwd=work, capture_output=True, shell=True)
    if expect_failure:
        return done
    if done.returncode != 0:
        fail(what + ": did not compile cleanly:\n" + done.stderr.decode())
    return done


def write(name, text):
    with open(os.path.join(work, name), "w") as f:
        f.write(text)


ELEMENT = {"rgb565": 2, "rgb565-swapped": 2, "rgb332": 1, "rgb888": 1, "argb8888": 4}
PIXEL = {"rgb565": 2, "rgb565-swapped": 2, "rgb332": 1, "rgb888": 3, "argb8888": 4}
checked = 0

# The c header holds the raw bytes.
write("dump.c", """#include <stdio.h>
#include "pic.h"
#include "pic.h" /* the guard makes a second inclusion harmless */
int main(void) {
    if (sizeof pic != (size_t)PIC_WIDTH * PIC_HEIGHT * PIXEL) return 2;
    if (fwrite(pic, 1, sizeof pic, stdout) != sizeof pic) return 1;
#ifdef MASK
    if (sizeof pic_mask != (size_t)(PIC_WIDTH + 7) / 8 * PIC_HEIGHT) return 2;
    if (fwrite(pic_mask, 1, sizeof pic_mask, stdout) != sizeof pic_mask) return 1;
#endif
    return 0;
}
""")
write("dump.cpp", open(os.path.join(work, "dump.c")).read())
for fmt in ELEMENT:
    for mask in ([], ["--mask"]):
        for dither in ([], ["--dither:floyd"], ["--dither:bayer"]):
            if dither and fmt in ("rgb888", "argb8888"):
                continue
            args = ["--colors:" + fmt] + mask + dither
            what = " ".join(args)
            run("colours.png", "--format:c", "--name:pic", "--file-output:pic.h", "--nooutput", *args)
            expected = raw(*args)
            defines = "-DPIXEL=%d %s" % (PIXEL[fmt], "-DMASK" if mask else "")
            for compiler in ("gcc -std=c99 dump.c", "g++ -std=c++11 dump.cpp", "g++ -std=c++17 dump.cpp"):
                compiles(compiler + " -Wall -Wextra -Wpedantic -Werror %s -o dump" % defines, what + " " + compiler)
                written = subprocess.run([os.path.join(work, "dump")], capture_output=True)
                if written.returncode != 0 or written.stdout != expected:
                    fail(what + ": " + compiler + ": the arrays are not the raw bytes")
                checked += 1

# A set's table.
run("colours.png", "second.png", "--format:c", "--colors:rgb565", "--mask", "--name:pics", "--file-output:pics.h",
    "--nooutput")
write("table.c", """#include "pics.h"
int main(void) {
    int ok = PICS_COUNT == 2 && pics[0].width == 13 && pics[1].height == 3;
    ok &= pics[0].pixels == (const void*)pics_0 && pics[1].mask == pics_1_mask;
    return ok ? 0 : 1;
}
""")
write("table.cpp", open(os.path.join(work, "table.c")).read())
for compiler in ("gcc -std=c99 table.c", "g++ -std=c++11 table.cpp"):
    compiles(compiler + " -Wall -Wextra -Wpedantic -Werror -o table", "a set " + compiler)
    if subprocess.run([os.path.join(work, "table")]).returncode != 0:
        fail("a set: " + compiler + ": the table does not point at the arrays")
    checked += 1

# drawRGBBitmap into a white 16-bit canvas, shown as the panel shows RGB565.
write("gfx.c", """#include <stdio.h>
#include "pic.h"
static uint16_t canvas[PIC_WIDTH * PIC_HEIGHT];
static void writePixel(int x, int y, uint16_t colour) { canvas[y * PIC_WIDTH + x] = colour; }
/* Adafruit_GFX::drawRGBBitmap(x, y, bitmap, w, h) and (x, y, bitmap, mask, w, h). */
static void drawRGBBitmap(int x, int y, const uint16_t* bitmap, const uint8_t* mask, int w, int h) {
    int bw = (w + 7) / 8, i, j;
    uint8_t byte = 0;
    for (j = 0; j < h; j++, y++)
        for (i = 0; i < w; i++) {
            if (mask == NULL) {
                writePixel(x + i, y, bitmap[j * w + i]);
                continue;
            }
            if (i & 7) byte <<= 1;
            else byte = mask[j * bw + i / 8];
            if (byte & 0x80) writePixel(x + i, y, bitmap[j * w + i]);
        }
}
int main(void) {
    int k;
    for (k = 0; k < PIC_WIDTH * PIC_HEIGHT; k++) canvas[k] = 0xFFFF;
#ifdef MASK
    drawRGBBitmap(0, 0, pic, pic_mask, PIC_WIDTH, PIC_HEIGHT);
#else
    drawRGBBitmap(0, 0, pic, NULL, PIC_WIDTH, PIC_HEIGHT);
#endif
    for (k = 0; k < PIC_WIDTH * PIC_HEIGHT; k++) {
        unsigned r = canvas[k] >> 11, g = (canvas[k] >> 5) & 63, b = canvas[k] & 31;
        putchar((int)(r * 8 + r / 4));
        putchar((int)(g * 4 + g / 16));
        putchar((int)(b * 8 + b / 4));
    }
    return 0;
}
""")
for mask in ([], ["--mask"]):
    for extra in ([], ["--dither:atkinson"], ["--size:9x9", "--rotate:90"]):
        args = ["--colors:rgb565"] + mask + extra
        run("colours.png", "--format:c", "--name:pic", "--file-output:pic.h", "--nooutput", *args)
        run("colours.png", "--format:png", "--file-output:preview.png", *args)
        # The preview read back, transparency laid over white like the canvas.
        run("preview.png", "--colors:rgb888", "--format:raw", "--file-output:shown.bin")
        compiles("gcc -std=c99 -Wall -Wextra -Werror %s -o gfx gfx.c" % ("-DMASK" if mask else ""), "gfx")
        drawn = subprocess.run([os.path.join(work, "gfx")], capture_output=True).stdout
        if drawn != open(os.path.join(work, "shown.bin"), "rb").read():
            fail(" ".join(args) + ": drawRGBBitmap does not draw what the preview shows")
        checked += 1

# LVGL images.
write("check.c", """#include <stdio.h>
#include <string.h>
#include "lvgl/lvgl.h"
#include "expected.h"
#if LVGL == 9
LV_IMAGE_DECLARE(pic);
#else
LV_IMG_DECLARE(pic)
#endif
#define CHECK(what) if (!(what)) { printf("wrong: %s\\n", #what); ok = 0; }
int main(void) {
    int ok = 1;
#if LVGL == 9
    CHECK(pic.header.magic == LV_IMAGE_HEADER_MAGIC);
    CHECK(pic.header.flags == 0);
    CHECK(pic.header.stride == STRIDE);
#endif
    CHECK(pic.header.cf == CF);
    CHECK(pic.header.w == WIDTH);
    CHECK(pic.header.h == HEIGHT);
    CHECK(pic.data_size == sizeof expected);
    CHECK(memcmp(pic.data, expected, sizeof expected) == 0);
    return ok ? 0 : 1;
}
""")
rgb565, swapped, rgb332 = raw("--colors:rgb565"), raw("--colors:rgb565-swapped"), raw("--colors:rgb332")
argb = raw("--colors:argb8888")
rgb888 = raw("--colors:rgb888")
alpha = argb[3::4]
bgr = b"".join(bytes([rgb888[i + 2], rgb888[i + 1], rgb888[i]]) for i in range(0, len(rgb888), 3))
# With a mask the colours are kept, not laid over the background.
kept = raw("--colors:rgb565", "--mask")[:2 * W * H]
low_high_alpha = b"".join(kept[2 * i:2 * i + 2] + alpha[i:i + 1] for i in range(W * H))
cases = [
    # version, switches, colour format, stride, data, lv_conf.h settings
    (9, ["--colors:rgb565"], "LV_COLOR_FORMAT_RGB565", 2 * W, rgb565, ""),
    (9, ["--colors:rgb565", "--mask"], "LV_COLOR_FORMAT_RGB565A8", 2 * W, kept + alpha, ""),
    (9, ["--colors:rgb565-swapped"], "LV_COLOR_FORMAT_RGB565_SWAPPED", 2 * W, swapped, ""),
    (9, ["--colors:rgb888"], "LV_COLOR_FORMAT_RGB888", 3 * W, bgr, ""),
    (9, ["--colors:argb8888"], "LV_COLOR_FORMAT_ARGB8888", 4 * W, argb, ""),
    (8, ["--colors:rgb565"], "LV_IMG_CF_TRUE_COLOR", 0, rgb565, "-DLV_COLOR_DEPTH=16 -DLV_COLOR_16_SWAP=0"),
    (8, ["--colors:rgb565", "--mask"], "LV_IMG_CF_TRUE_COLOR_ALPHA", 0, low_high_alpha, "-DLV_COLOR_DEPTH=16"),
    (8, ["--colors:rgb565-swapped"], "LV_IMG_CF_TRUE_COLOR", 0, swapped, "-DLV_COLOR_16_SWAP=1"),
    (8, ["--colors:rgb332"], "LV_IMG_CF_TRUE_COLOR", 0, rgb332, "-DLV_COLOR_DEPTH=8"),
    (8, ["--colors:argb8888"], "LV_IMG_CF_TRUE_COLOR_ALPHA", 0, argb, "-DLV_COLOR_DEPTH=32"),
]
# lv_conf.h settings each LVGL 8 file must refuse.
wrong = {"--colors:rgb565": ["-DLV_COLOR_DEPTH=32", "-DLV_COLOR_16_SWAP=1"],
         "--colors:rgb565-swapped": ["-DLV_COLOR_16_SWAP=0", "-DLV_COLOR_DEPTH=8 -DLV_COLOR_16_SWAP=1"],
         "--colors:rgb332": ["-DLV_COLOR_DEPTH=16"], "--colors:argb8888": ["-DLV_COLOR_DEPTH=16"]}
for version, args, cf, stride, data, conf in cases:
    what = "LVGL %d %s" % (version, " ".join(args))
    run("colours.png", "--format:lvgl", "--lvgl:%d" % version, "--name:pic", "--file-output:pic.c", "--nooutput", *args)
    write("expected.h", "static const unsigned char expected[] = {%s};\n" % ", ".join(str(b) for b in data))
    base = "gcc -std=c99 -Wall -Wextra -Wpedantic -Werror -I %s/v%d -DLVGL=%d -DCF=%s -DWIDTH=%d -DHEIGHT=%d -DSTRIDE=%d" % (
        headers, version, version, cf, W, H, stride)
    compiles(base + " " + conf + " -o check check.c pic.c", what)
    if subprocess.run([os.path.join(work, "check")]).returncode != 0:
        fail(what + ": the descriptor or the map is wrong")
    checked += 1
    if version == 8 and "--mask" not in args:
        for setting in wrong[args[0]]:
            done = compiles(base + " " + setting + " -c pic.c -o pic.o", what, expect_failure=True)
            if done.returncode == 0 or b"this image needs" not in done.stderr:
                fail(what + ": compiled under lv_conf.h's " + setting)
            checked += 1

# Compressed LVGL 9 images (tests/render/lvgl/check_compressed.c): RLE in
# blocks of the format's bytes a pixel, RGB565A8's alpha plane in blocks of 2
# as well. 13 x 7 is an odd pixel count: RGB565A8's data ends inside a block.
BLOCK = {"LV_COLOR_FORMAT_RGB565": 2, "LV_COLOR_FORMAT_RGB565A8": 2, "LV_COLOR_FORMAT_RGB565_SWAPPED": 2,
         "LV_COLOR_FORMAT_RGB888": 3, "LV_COLOR_FORMAT_ARGB8888": 4}
for version, args, cf, stride, data, conf in cases:
    if version != 9:
        continue
    for method, number in (("rle", 1), ("lz4", 2)):
        what = "LVGL 9 %s --compress:%s" % (" ".join(args), method)
        run("colours.png", "--format:lvgl", "--compress:" + method, "--name:pic", "--file-output:pic.c", "--nooutput",
            *args)
        write("expected.h", "static const unsigned char expected[] = {%s};\n" % ", ".join(str(b) for b in data))
        compiles("gcc -std=c99 -Wall -Wextra -Wpedantic -Werror -I %s/v9 -DCF=%s -DWIDTH=%d -DHEIGHT=%d -DSTRIDE=%d "
                 "-DMETHOD=%d -DBLOCK=%d -I . -o check_compressed %s/check_compressed.c pic.c -llz4" % (
                     headers, cf, W, H, stride, number, BLOCK[cf], headers), what)
        if subprocess.run([os.path.join(work, "check_compressed")]).returncode != 0:
            fail(what + ": the descriptor, the header or the data is wrong")
        checked += 1

print("colour_compiles: %d checks passed" % checked)
