#!/usr/bin/env python3
"""Writes the end-to-end tests' small files that claim far more pixels than
they hold: each must be refused right after its header, or after its frames
are counted, in a moment.

Run from this folder (it reads animated.webp); the files are checked in.
"""
import struct


def gif(width, height, frames):
    """A GIF of `frames` 1 x 1 frames (index 0) on a width x height screen."""
    out = b"GIF89a" + struct.pack("<HHBBB", width, height, 0x80, 0, 0) + bytes((0, 0, 0, 255, 255, 255))
    # LZW of one pixel with 2-bit codes (3 bits wide): clear (4), 0, end (5).
    frame = b"," + struct.pack("<HHHHB", 0, 0, 1, 1, 0) + bytes((2, 2, 0x44, 0x01, 0))
    return out + frame * frames + b";"


def webp_frames(canvas, frames):
    """animated.webp on a canvas x canvas canvas, its first frame repeated."""
    data = open("animated.webp", "rb").read()
    first = data.index(b"ANMF")
    length = 8 + struct.unpack_from("<I", data, first + 4)[0]
    body = data[12:first] + data[first:first + length] * frames
    out = bytearray(b"RIFF" + struct.pack("<I", 4 + len(body)) + b"WEBP" + body)
    out[24:27] = (canvas - 1).to_bytes(3, "little")
    out[27:30] = (canvas - 1).to_bytes(3, "little")
    return bytes(out)


FIXTURES = {
    # A pixel on a 65535 x 65535 screen, in 35 bytes.
    "gif_screen_bomb.gif": gif(65535, 65535, 1),
    # 200 frames of a pixel each, each composed on an 8000 x 8000 screen.
    "gif_frames_8000.gif": gif(8000, 8000, 200),
    # 20 frames on a 16000 x 16000 canvas.
    "webp_frames_16000.webp": webp_frames(16000, 20),
}

if __name__ == "__main__":
    for name, content in FIXTURES.items():
        with open(name, "wb") as f:
            f.write(content)
