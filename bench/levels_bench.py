#!/usr/bin/env python3
"""Grey levels and e-paper colours against the one-bit ditherer.

    python3 bench/levels_bench.py [--runs 7] [--build-dir build-bench]

The benchmark's 24-bit picture at 8192 x 8192 to raw bytes on /dev/null,
each run taken in turns with the one-bit `--dither:floyd` run, as in
fit_bench.py (the inputs come from bench/run.py's generator); colour
e-paper also at a panel's 800 x 480 against black/white/red.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run import bench_picture, paired_bench, paired_table  # noqa: E402


def main():
    args = paired_bench(__doc__)
    build = args.build_dir
    tool = args.tool
    scratch = os.path.join(build, "scratch")
    picture = bench_picture(build, 8192, 8192) + ".bmp"
    panel = f"{tool} {bench_picture(build, 800, 480)}.bmp --format:raw --quiet --file-output:/dev/null"
    run = f"{tool} {picture} --format:raw --quiet --file-output:/dev/null"
    one_bit = f"{run} --dither:floyd"
    cases = [
        ("`--levels:16 --dither:floyd`", one_bit, "one bit, `--dither:floyd`", f"{run} --levels:16 --dither:floyd", 1.3),
        ("`--levels:4 --dither:floyd`", one_bit, "one bit, `--dither:floyd`", f"{run} --levels:4 --dither:floyd", 1.3),
        ("`--colors:bwr --dither:floyd`", one_bit, "one bit, `--dither:floyd`", f"{run} --colors:bwr --dither:floyd", 2),
        ("`--colors:bwr --dither:atkinson`", one_bit, "one bit, `--dither:floyd`",
         f"{run} --colors:bwr --dither:atkinson", ""),
        ("`--colors:7color --dither:floyd`", one_bit, "one bit, `--dither:floyd`",
         f"{run} --colors:7color --dither:floyd", ""),
        ("`--colors:6color --dither:atkinson`", one_bit, "one bit, `--dither:floyd`",
         f"{run} --colors:6color --dither:atkinson", ""),
        ("800 x 480, `--colors:7color --dither:floyd`", f"{panel} --colors:bwr --dither:floyd",
         "800 x 480, `--colors:bwr --dither:floyd`", f"{panel} --colors:7color --dither:floyd", ""),
    ]
    paired_table(build, cases, args.runs, scratch)


if __name__ == "__main__":
    main()
