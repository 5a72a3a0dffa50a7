#!/usr/bin/env python3
"""Colour displays: RGB565 against the runs it is held to.

    python3 bench/colour_bench.py [--runs 7] [--build-dir build-bench]

A 6000 x 4000 JPEG fitted to a 320 x 240 RGB565 panel against the JPEG
library's reduced decode alone (the anchor of fit_bench.py), and the
benchmark's 24-bit picture at 8192 x 8192 in RGB565 (dithered and not) and
ARGB8888 against the one-bit `--dither:floyd` run, all to raw bytes, each
pair taken in turns. Needs djpeg and cjpeg (libjpeg-turbo-progs); the inputs
come from bench/run.py's generator.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run import bench_photo, bench_picture, paired_bench, paired_table  # noqa: E402


def main():
    args = paired_bench(__doc__)
    build = args.build_dir
    tool = args.tool
    scratch = os.path.join(build, "scratch")

    def picture(w, h):
        return bench_picture(build, w, h)

    photo = bench_photo(build)
    large = picture(8192, 8192) + ".bmp"
    run = f"{tool} {large} --format:raw --quiet --file-output:/dev/null"
    one_bit = f"{run} --dither:floyd"
    panel = "--size:320x240 --colors:rgb565 --format:raw"
    cases = [
        (f"6000 x 4000 JPEG to `{panel}`", f"djpeg -scale 1/8 -outfile /dev/null {photo}", "`djpeg -scale 1/8`",
         f"{tool} {photo} {panel} --quiet --file-output:/dev/null", 1.3),
        ("8192 x 8192 BMP to `--colors:rgb565 --dither:floyd`", one_bit, "one bit, `--dither:floyd`",
         f"{run} --colors:rgb565 --dither:floyd", 1.5),
        ("8192 x 8192 BMP to `--colors:rgb565`", one_bit, "one bit, `--dither:floyd`", f"{run} --colors:rgb565", ""),
        ("8192 x 8192 BMP to `--colors:argb8888`", one_bit, "one bit, `--dither:floyd`", f"{run} --colors:argb8888", ""),
    ]
    paired_table(build, cases, args.runs, scratch)
    # What the run promises before it decodes: the pixels, which become the
    # plane where they lie, the text of 2 bytes a pixel beside them, and 8 MiB.
    count = 8192 * 8192
    print(f"\nMemory promised for the 8192 x 8192 RGB565 runs to raw: 4 + 2 bytes a pixel + 8 MiB = "
          f"{(6 * count + (8 << 20)) / 2**20:.1f} MiB")


if __name__ == "__main__":
    main()
