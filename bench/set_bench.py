#!/usr/bin/env python3
"""Picture sets: many small files, or every frame of an animation, in one run.

    python3 bench/set_bench.py [--runs 7] [--build-dir build-bench] [--tool build-release/pixelsieve]

1,000 16 x 16 PNG icons to one `c` header in one run, against 1,000 runs
of one icon each and against libspng decoding the same files (png_floor);
a 200-frame 128 x 64 GIF to a `c` set, against giflib decoding all its
frames (gif_floor), once replacing the header and once writing nothing
(/dev/null); and against giflib decoding all frames, then replacing a file
of the header's size as the tool does. Pairs are taken in turns as in
fit_bench.py. The inputs are made with Pillow (python3-pil).
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run import paired_bench, paired_table  # noqa: E402

PYTHON = "/usr/bin/python3"  # the one with Pillow

MAKE_ICONS = """
import random, sys
from PIL import Image, ImageDraw
random.seed(1)
for i in range(1000):
    im = Image.new("RGBA", (16, 16), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    for k in range(4):
        x, y = random.randrange(12), random.randrange(12)
        d.rectangle([x, y, x + random.randrange(1, 5), y + random.randrange(1, 5)],
                    fill=(random.randrange(256), random.randrange(256), random.randrange(256), 255))
    im.save(f"{sys.argv[1]}/icon{i:04d}.png")
"""

MAKE_ANIMATION = """
import sys
from PIL import Image, ImageDraw
frames = []
for i in range(200):
    im = Image.new("P", (128, 64), 0)
    im.putpalette([0, 0, 0, 255, 255, 255, 255, 0, 0] + [0] * 759)
    d = ImageDraw.Draw(im)
    d.ellipse([i % 112, (i * 3) % 48, i % 112 + 16, (i * 3) % 48 + 16], fill=1)
    d.text((4 + i % 60, 40), str(i), fill=2)
    frames.append(im)
frames[0].save(sys.argv[1], save_all=True, append_images=frames[1:], duration=40, loop=0, disposal=1)
"""


def main():
    args = paired_bench(__doc__)
    build = args.build_dir
    tool = args.tool
    icons = os.path.join(build, "inputs", "icons")
    scratch = os.path.join(build, "scratch")
    os.makedirs(icons, exist_ok=True)
    if not os.path.exists(os.path.join(icons, "icon0999.png")):
        subprocess.run([PYTHON, "-c", MAKE_ICONS, icons], check=True)
    animation = os.path.join(build, "inputs", "animation_128x64x200.gif")
    if not os.path.exists(animation):
        subprocess.run([PYTHON, "-c", MAKE_ANIMATION, animation], check=True)
    out = os.path.join(scratch, "set.h")
    files = " ".join(os.path.join(icons, f"icon{i:04d}.png") for i in range(1000))
    one_run = f"{tool} {files} --format:c --quiet --nooutput --file-output:{out}"
    runs = (f"for f in {files}; do {tool} $f --format:c --quiet --nooutput --file-output:{out}; done")
    frames = f"{tool} {animation} --frames --format:c --quiet --nooutput --file-output:"
    # The header's size, for the floor that writes as much.
    subprocess.run(frames + out, shell=True, check=True)
    header_bytes = os.path.getsize(out)
    floor_out = os.path.join(scratch, "floor.h")
    cases = [
        ("1,000 16 x 16 PNG icons to one `c` header", runs, "1,000 runs, one icon each", one_run, "1/20"),
        ("1,000 16 x 16 PNG icons to one `c` header", f"{build}/bench/png_floor {files}",
         "libspng decoding the files", one_run, "2"),
        ("200-frame 128 x 64 GIF to a `c` set (`--frames`)", f"{build}/bench/gif_floor {animation}",
         "giflib decoding every frame", frames + out, "1.5"),
        # Against a floor that leaves the same number of bytes behind as the
        # header, the way the tool replaces a file.
        ("the same", f"{build}/bench/gif_floor {animation} {floor_out} {header_bytes}",
         "giflib decoding every frame, then replacing a file of the header's size", frames + out, "—"),
        # The same with nothing written: how much of the run is the header's file.
        ("the same, to /dev/null", f"{build}/bench/gif_floor {animation}", "giflib decoding every frame",
         frames + "/dev/null", "—"),
    ]
    paired_table(build, cases, args.runs, scratch, digits=4)

if __name__ == "__main__":
    main()
