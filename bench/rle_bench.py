#!/usr/bin/env python3
"""Compressed LVGL images: sizes and the time compression takes.

    python3 bench/rle_bench.py [--runs 7] [--build-dir build-bench] [--tool PROGRAM]

Sizes: the bundled examples (examples/) and the icon set (examples/icons) as
LVGL 9 images, each map's bytes (data_size, the 12-byte header of the
compressed ones included) uncompressed, with --compress:rle and with
--compress:lz4, and the RLE stream of a greedy encoder written here as the
anchor (runs of 16 or more blocks as repeats, everything else copied, 127
blocks a packet at most). The program's RLE stream is the shortest there is,
so it is never larger than the greedy one: the script fails if it is, on any
picture.

Time: an 800 x 480 picture (bench/make_inputs' photo-like one) as an I4
image (--levels:16) and as an RGB565 one (--colors:rgb565, RLE in 2-byte
blocks), with --compress:rle and with --compress:lz4: the median processor
time of each, and the wall time of each in turns with the run without
compression (see bench/run.py).
"""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run import ROOT, bench_picture, paired_bench, paired_table  # noqa: E402

EXAMPLES = os.path.join(ROOT, "examples")
ICONS = [os.path.join(EXAMPLES, "icons", f) for f in ("battery.png", "bell.png", "heart.png", "wifi.png")]
# What is compressed: the name shown, the pictures, the switches, and for a
# colour format its RLE block (bytes a pixel; 1 for the others).
PICTURES = [
    ("examples/logo.bmp", [os.path.join(EXAMPLES, "logo.bmp")], []),
    ("examples/icon.png", [os.path.join(EXAMPLES, "icon.png")], []),
    ("examples/icon.png, 16 levels", [os.path.join(EXAMPLES, "icon.png")], ["--levels:16"]),
    ("examples/photo.bmp, floyd", [os.path.join(EXAMPLES, "photo.bmp")], ["--dither:floyd"]),
    ("examples/photo.bmp, 4 levels, floyd", [os.path.join(EXAMPLES, "photo.bmp")], ["--levels:4", "--dither:floyd"]),
    ("examples/photo.bmp, 16 levels", [os.path.join(EXAMPLES, "photo.bmp")], ["--levels:16"]),
    ("examples/photo.bmp, 16 levels, floyd", [os.path.join(EXAMPLES, "photo.bmp")], ["--levels:16", "--dither:floyd"]),
    ("examples/spinner.gif, every frame", [os.path.join(EXAMPLES, "spinner.gif")], ["--frames"]),
] + [(f"examples/icons/{os.path.basename(p)}", [p], []) for p in ICONS] + [
    ("examples/icons, the set", ICONS, []),
    ("examples/icons, the set, 16 levels", ICONS, ["--levels:16"]),
    ("examples/photo.bmp, RGB565", [os.path.join(EXAMPLES, "photo.bmp")], ["--colors:rgb565"], 2),
    ("examples/photo.bmp, RGB565, floyd", [os.path.join(EXAMPLES, "photo.bmp")], ["--colors:rgb565", "--dither:floyd"],
     2),
    ("examples/icons, the set, RGB565", ICONS, ["--colors:rgb565"], 2),
    ("examples/icons, the set, RGB565A8 (`--mask`)", ICONS, ["--colors:rgb565", "--mask"], 2),
]
GREEDY_RUN = 16
MOST = 127


def maps_of(text):
    """Every map's bytes, in order."""
    maps = []
    for body in re.findall(r"_map\[\] = \{\n(.*?)\n\};", text, re.S):
        maps.append(bytes(int(h, 16) for h in re.findall(r"0x([0-9A-F]{2})", body)))
    return maps


def greedy_rle(data, block=1):
    """The anchor: runs of GREEDY_RUN or more blocks repeated, the rest copied."""
    blocks = [data[i:i + block].ljust(block, b"\0") for i in range(0, len(data), block)]
    size, copied, i = 0, 0, 0

    def flush(count):
        return (count + MOST - 1) // MOST + count * block

    while i < len(blocks):
        run = 1
        while i + run < len(blocks) and blocks[i + run] == blocks[i]:
            run += 1
        if run >= GREEDY_RUN:
            size += flush(copied)
            copied = 0
            size += (run + MOST - 1) // MOST * (1 + block)
        else:
            copied += run
        i += run
    return size + flush(copied)


def lvgl_text(tool, pictures, switches):
    command = [tool] + pictures + ["--format:lvgl", "--quiet", "--name:pic"] + switches
    return subprocess.run(command, check=True, capture_output=True, text=True, cwd=ROOT).stdout


def size_table(tool):
    print("| pictures | raw bytes | RLE bytes | greedy RLE bytes | LZ4 bytes |")
    print("|---|---:|---:|---:|---:|")
    larger = []
    for name, pictures, switches, *block in PICTURES:
        block = block[0] if block else 1
        raw = maps_of(lvgl_text(tool, pictures, switches))
        rle = maps_of(lvgl_text(tool, pictures, switches + ["--compress:rle"]))
        lz4 = maps_of(lvgl_text(tool, pictures, switches + ["--compress:lz4"]))
        greedy = [12 + greedy_rle(m, block) for m in raw]
        for k, (ours, anchor) in enumerate(zip(rle, greedy)):
            if len(ours) > anchor:
                larger.append(f"{name}, picture {k}: {len(ours)} > {anchor}")
        total = lambda maps: sum(len(m) for m in maps)
        print(f"| {name} | {total(raw)} | {total(rle)} | {sum(greedy)} | {total(lz4)} |")
    if larger:
        sys.exit("RLE larger than the greedy encoder's: " + "; ".join(larger))


def cpu_table(what, plain, runs):
    """Median processor time (user and system) of each run: on a busy machine
    steadier than the wall clock."""
    import resource
    import shlex

    def median_ms(command):
        times = []
        for _ in range(runs):
            before = resource.getrusage(resource.RUSAGE_CHILDREN)
            subprocess.run(shlex.split(command), check=True, stdout=subprocess.DEVNULL)
            after = resource.getrusage(resource.RUSAGE_CHILDREN)
            times.append(after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime)
        return sorted(times)[len(times) // 2] * 1e3

    base = median_ms(plain)
    print(f"| 800 x 480, {what} | median processor ms | added ms |")
    print("|---|---:|---:|")
    print(f"| uncompressed | {base:.1f} | |")
    for switch in ("--compress:rle", "--compress:lz4"):
        ms = median_ms(f"{plain} {switch}")
        print(f"| `{switch}` | {ms:.1f} | {ms - base:.1f} |")


def main():
    args = paired_bench(__doc__)
    size_table(args.tool)
    build = args.build_dir
    picture = bench_picture(build, 800, 480) + ".bmp"
    plain = f"{args.tool} {picture} --format:lvgl --levels:16 --quiet --nooutput --file-output:/dev/null"
    colour = f"{args.tool} {picture} --format:lvgl --colors:rgb565 --quiet --nooutput --file-output:/dev/null"
    for what, command in (("I4", plain), ("RGB565", colour)):
        print()
        cpu_table(what, command, args.runs * 3)
    print()
    paired_table(build, [
        ("800 x 480, I4, `--compress:rle`", plain, "uncompressed", f"{plain} --compress:rle", ""),
        ("800 x 480, I4, `--compress:lz4`", plain, "uncompressed", f"{plain} --compress:lz4", ""),
        ("800 x 480, RGB565, `--compress:rle`", colour, "uncompressed", f"{colour} --compress:rle", "1.2"),
        ("800 x 480, RGB565, `--compress:lz4`", colour, "uncompressed", f"{colour} --compress:lz4", ""),
    ], args.runs, os.path.join(build, "scratch"), digits=4)


if __name__ == "__main__":
    main()
