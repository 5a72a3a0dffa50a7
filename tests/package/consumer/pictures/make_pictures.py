#!/usr/bin/env python3
"""Writes the two pictures the consumer project converts ('#' is a white pixel).

Run from this folder; the files are checked in, so this is only needed to change them
(and then the expected bytes in check_images.c).
"""
import struct

WAVE = [  # 10 x 3, a 1-bit BMP
    "#........#",
    "##..##..##",
    "#.#.#.#.#.",
]

SEVEN = [  # 5 x 11, a 24-bit BMP
    "#####",
    "....#",
    "...#.",
    "...#.",
    "..#..",
    "..#..",
    ".#...",
    ".#...",
    "#....",
    "#....",
    "##...",
]


def bmp(width, height, bits, rows_bottom_first, palette=b""):
    data = b"".join(row + b"\0" * (-len(row) % 4) for row in rows_bottom_first)
    off = 14 + 40 + len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(data), 2835, 2835,
                       len(palette) // 4, 0)
    return b"BM" + struct.pack("<IHHI", off + len(data), 0, 0, off) + info + palette + data


def one_bit(art):
    rows = []
    for line in reversed(art):
        bits = "".join("1" if c == "#" else "0" for c in line)
        bits += "0" * (-len(bits) % 8)
        rows.append(bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8)))
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))  # entry 0 black, entry 1 white
    return bmp(len(art[0]), len(art), 1, rows, palette)


def rgb24(art):
    rows = [b"".join(b"\xff\xff\xff" if c == "#" else b"\0\0\0" for c in line)
            for line in reversed(art)]
    return bmp(len(art[0]), len(art), 24, rows)


with open("10x3 wave.bmp", "wb") as f:
    f.write(one_bit(WAVE))
with open("seven.bmp", "wb") as f:
    f.write(rgb24(SEVEN))
