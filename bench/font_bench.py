#!/usr/bin/env python3
"""A font to an Adafruit GFX font against FreeType rendering the same glyphs.

    python3 bench/font_bench.py [--runs 7] [--build-dir build-bench] [--font PATH]

The 95 printable ASCII glyphs of DejaVu Sans (Debian's fonts-dejavu-core) at
16 px, one bit a pixel, to `--format:gfxfont` on /dev/null, each run taken in
turns with bench/font_floor.c, which only opens the font and renders the
same glyphs with FreeType.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run import paired_bench, paired_table  # noqa: E402

DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def main():
    font = DEJAVU
    if "--font" in sys.argv:
        at = sys.argv.index("--font")
        font = sys.argv[at + 1]
        del sys.argv[at:at + 2]
    args = paired_bench(__doc__)
    build = args.build_dir
    floor = os.path.join(build, "bench", "font_floor")
    run = f"{args.tool} {font} --font-size:16 --format:gfxfont --quiet --file-output:/dev/null"
    cases = [
        ("95 glyphs at 16 px to `--format:gfxfont`", f"{floor} {font} 16 32 126", "FreeType rendering them",
         run, 1.5),
        ("the same, `--levels:16 --format:lvgl`", f"{floor} {font} 16 32 126", "FreeType rendering them (1 bit)",
         f"{args.tool} {font} --font-size:16 --levels:16 --format:lvgl --quiet --file-output:/dev/null", ""),
    ]
    paired_table(build, cases, args.runs, os.path.join(build, "scratch"), digits=4)


if __name__ == "__main__":
    main()
