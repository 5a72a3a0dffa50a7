#!/usr/bin/python3
"""Benchmark peer: the same conversion with Pillow (python3-pil). Reads a
picture, makes a pixel 1 when R + G + B > 382, and writes the binary rows,
one line per row, to a file.

    pillow_peer.py IN.png OUT.txt
"""
import sys

from PIL import Image, ImageMath


def main(src, dst):
    im = Image.open(src).convert("RGB")
    r, g, b = im.split()
    light = ImageMath.eval("convert((a + b + c) > 382, 'L')", a=r, b=g, c=b)
    width, height = im.size
    digits = light.tobytes().translate(bytes([48, 49]) + bytes(254))
    with open(dst, "wb") as out:
        out.write(b"\n".join(digits[y * width:(y + 1) * width] for y in range(height)))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
