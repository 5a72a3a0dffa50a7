#!/usr/bin/env python3
"""Grey levels and e-paper colours against the one-bit ditherer.

    python3 bench/levels_bench.py [--runs 7] [--build-dir build-bench]

The benchmark's 24-bit picture at 8192 x 8192 to raw bytes on /dev/null,
each run taken in turns with the one-bit `--dither:floyd` run, as in
fit_bench.py (the inputs come from bench/run.py's generator).
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run import paired_bench, paired_table  # noqa: E402


def main():
    args = paired_bench(__doc__)
    build = args.build_dir
    tool = args.tool
    inputs = os.path.join(build, "inputs")
    scratch = os.path.join(build, "scratch")
    picture = os.path.join(inputs, "rgb24_8192x8192.bmp")
    if not os.path.exists(picture):
        subprocess.run([os.path.join(build, "bench", "make_inputs"), inputs, "8192", "8192"], check=True)
    run = f"{tool} {picture} --format:raw --quiet --file-output:/dev/null"
    one_bit = f"{run} --dither:floyd"
    cases = [
        ("`--levels:16 --dither:floyd`", one_bit, "one bit, `--dither:floyd`", f"{run} --levels:16 --dither:floyd", 1.3),
        ("`--levels:4 --dither:floyd`", one_bit, "one bit, `--dither:floyd`", f"{run} --levels:4 --dither:floyd", 1.3),
        ("`--colors:bwr --dither:floyd`", one_bit, "one bit, `--dither:floyd`", f"{run} --colors:bwr --dither:floyd", 2),
        ("`--colors:bwr --dither:atkinson`", one_bit, "one bit, `--dither:floyd`",
         f"{run} --colors:bwr --dither:atkinson", ""),
    ]
    paired_table(build, cases, args.runs, scratch)


if __name__ == "__main__":
    main()
