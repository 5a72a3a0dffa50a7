#!/usr/bin/env python3
"""Fitting the display and the photo formats: pixelsieve against the JPEG
library's own decoding, and with --size against the run without it.

    python3 bench/fit_bench.py [--runs 7] [--build-dir build-bench]

Each pair is taken in turns, `runs` times after a warm-up (a slow spell of a
shared machine hits both); the ratio is the median of the pairs' ratios.
Needs djpeg and cjpeg (libjpeg-turbo-progs). The benchmark programs must be
built (bench/run.py builds them; so does -DPIXELSIEVE_BENCH=ON).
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
    out = os.path.join(scratch, "out.txt")

    def picture(w, h):
        return bench_picture(build, w, h)

    photo = bench_photo(build)
    large = picture(8192, 8192)

    fit = "--size:296x128 --dither:floyd"
    cases = [
        ("6000 x 4000 JPEG to `" + fit + "`", f"djpeg -scale 1/8 -outfile /dev/null {photo}", "djpeg -scale 1/8",
         f"{tool} {photo} {fit} --quiet --nooutput --file-output:{out}", 1.3),
        ("6000 x 4000 JPEG, whole, to `--format:raw`", f"djpeg -outfile /dev/null {photo}", "djpeg",
         f"{tool} {photo} --format:raw --quiet --file-output:/dev/null", 1.15),
    ]
    for kind in ["bmp", "png"]:
        src = f"{large}.{kind}"
        cases.append((f"8192 x 8192 {kind.upper()} to `--size:296x128`",
                      f"{tool} {src} --quiet --nooutput --file-output:{out}", "the run without --size",
                      f"{tool} {src} --size:296x128 --quiet --nooutput --file-output:{out}", 1.2))
    paired_table(build, cases, args.runs, scratch)
    reduced = 4 * ((6000 + 7) // 8) * ((4000 + 7) // 8) + (8 << 20)
    print(f"\nMemory allowed for the fitted JPEG run: 4 bytes per pixel of the 1/8 decode + 8 MiB = "
          f"{reduced / 2**20:.1f} MiB")


if __name__ == "__main__":
    main()
