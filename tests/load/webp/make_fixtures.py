#!/usr/bin/python3
"""Writes the WebP fixtures of the tests and the pixels expected from them.

    /usr/bin/python3 tests/load/webp/make_fixtures.py     (needs python3-pil with WebP)

A development tool, not a test dependency: its output in data/ is checked in.
Pillow encodes each kind (lossy, lossless, either with alpha, an animation);
the expected R G B over white and over black (NAME.white.ppm, NAME.black.ppm)
are the source pixels for lossless kinds, checked against Pillow's decoding,
and Pillow's (libwebp's) decoding for lossy kinds. Then the damaged files.
"""
import io
import os
import struct

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "data")


def source(width, height, alpha, shift=0):
    im = Image.new("RGBA", (width, height))
    for y in range(height):
        for x in range(width):
            a = 255 if not alpha else (0 if (x + y) % 5 == 0 else (x * 40 + y * 9) % 256)
            im.putpixel((x, y), ((x * 16 + shift) % 256, y * 20 % 256, (x * y * 3 + 60) % 256, a))
    return im


def over(im, background):
    out = Image.new("RGB", im.size)
    for y in range(im.size[1]):
        for x in range(im.size[0]):
            r, g, b, a = im.getpixel((x, y))
            out.putpixel((x, y), tuple((c * a + background * (255 - a) + 127) // 255 for c in (r, g, b)))
    return out


def ppm(im):
    raw = io.BytesIO()
    im.save(raw, "PPM")
    return raw.getvalue()


def write(name, data):
    with open(os.path.join(DATA, name), "wb") as f:
        f.write(data)


def encode(im, **options):
    raw = io.BytesIO()
    im.save(raw, "WEBP", **options)
    return raw.getvalue()


def decoded(data):
    im = Image.open(io.BytesIO(data))
    im.seek(0)
    return im.convert("RGBA")


def main():
    os.makedirs(DATA, exist_ok=True)
    opaque, clear = source(16, 12, False), source(16, 12, True)
    second = source(16, 12, True, shift=100)
    kinds = {
        "lossy": (encode(opaque.convert("RGB"), quality=80), None),
        "lossless": (encode(opaque.convert("RGB"), lossless=True), opaque),
        "lossless_alpha": (encode(clear, lossless=True), clear),
        "lossy_alpha": (encode(clear, quality=80, alpha_quality=100), None),
        "animated": (encode(clear, lossless=True, save_all=True, append_images=[second], duration=100,
                            background=(0, 0, 0, 0)), clear),
    }
    for name, (data, expected) in kinds.items():
        write(name + ".webp", data)
        seen = decoded(data)
        if expected is None:
            expected = seen
        else:
            for y in range(12):
                for x in range(16):
                    want, got = expected.getpixel((x, y)), seen.getpixel((x, y))
                    assert got[3] == want[3] and (want[3] == 0 or got == want), (name, x, y, got, want)
        write(name + ".white.ppm", ppm(over(expected, 255)))
        write(name + ".black.ppm", ppm(over(expected, 0)))
    assert kinds["animated"][0][12:16] == b"VP8X"

    lossy, lossless = kinds["lossy"][0], kinds["lossless"][0]
    write("cut_in_data.webp", lossy[:len(lossy) // 2])
    write("riff_only.webp", lossy[:12])
    write("cut_in_header.webp", lossy[:24])
    write("bad_lossless_signature.webp", lossless[:20] + b"\x00" + lossless[21:])
    # The frame tag of a lossy picture: 3 bytes, then the start code 9D 01 2A.
    write("bad_start_code.webp", lossy[:23] + b"\x00" + lossy[24:])
    # Width and height (14 bits each) right after the start code.
    write("zero_width.webp", lossy[:26] + struct.pack("<H", 0) + lossy[28:])
    write("riff_longer_than_file.webp", lossy[:4] + struct.pack("<I", len(lossy) + 92) + lossy[8:])
    # A canvas of 2^24 x 2^24 pixels, and one of another size than its picture.
    vp8x = lambda flags, w, h: b"VP8X" + struct.pack("<I", 10) + bytes([flags, 0, 0, 0]) + \
        (w - 1).to_bytes(3, "little") + (h - 1).to_bytes(3, "little")
    body = vp8x(0, 1 << 24, 1 << 24) + lossless[12:]
    write("huge_canvas.webp", b"RIFF" + struct.pack("<I", len(body) + 4) + b"WEBP" + body)
    body = vp8x(0, 20, 12) + lossless[12:]
    write("canvas_mismatch.webp", b"RIFF" + struct.pack("<I", len(body) + 4) + b"WEBP" + body)
    anim = b"ANIM" + struct.pack("<I", 6) + bytes(6)
    body = vp8x(0x02, 16, 12) + anim
    write("animation_without_frames.webp", b"RIFF" + struct.pack("<I", len(body) + 4) + b"WEBP" + body)


if __name__ == "__main__":
    main()
