#!/usr/bin/python3
"""Writes the JPEG fixtures of the tests and the pixels expected from them.

    /usr/bin/python3 tests/load/jpeg/make_fixtures.py
    (needs python3-pil and libjpeg-turbo-progs: cjpeg and djpeg)

A development tool, not a test dependency: its output in data/ is checked in.
The expected pixels are djpeg's decoding of the same files (RGB, and reduced
with -scale 1/d), so they come from libjpeg-turbo's own program, not from
the loader under test. The EXIF-turned files are checked upright against
Pillow's exif_transpose.
"""
import io
import os
import struct
import subprocess

from PIL import Image, ImageOps

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "data")


def cjpeg(image, name, *args):
    raw = io.BytesIO()
    image.save(raw, "PPM")
    out = subprocess.run(["cjpeg", *args], input=raw.getvalue(), capture_output=True, check=True).stdout
    write(name, out)
    return out


def djpeg(name, out, *args):
    ppm = subprocess.run(["djpeg", "-rgb", "-pnm", *args, os.path.join(DATA, name)],
                         capture_output=True, check=True).stdout
    write(out, ppm)


def write(name, data):
    with open(os.path.join(DATA, name), "wb") as f:
        f.write(data)


def photo(width, height):
    """Gradients and a few hard edges: every block differs."""
    im = Image.new("RGB", (width, height))
    for y in range(height):
        for x in range(width):
            edge = 200 if (x // 5 + y // 4) % 3 == 0 else 0
            im.putpixel((x, y), ((x * 255 // width + edge) % 256, y * 255 // height, (x * y * 7 + edge) % 256))
    return im


def exif(orientation, big_endian):
    """An APP1 marker whose first directory holds one orientation entry."""
    order = ">" if big_endian else "<"
    tiff = (b"MM" if big_endian else b"II") + struct.pack(order + "HI", 42, 8)
    tiff += struct.pack(order + "H", 1) + struct.pack(order + "HHIHH", 0x0112, 3, 1, orientation, 0)
    tiff += struct.pack(order + "I", 0)
    body = b"Exif\0\0" + tiff
    return b"\xFF\xE1" + struct.pack(">H", len(body) + 2) + body


# Stored pictures for each orientation, from the upright one: the inverse
# of what exif_transpose does for it.
STORED = {1: None, 2: Image.Transpose.FLIP_LEFT_RIGHT, 3: Image.Transpose.ROTATE_180,
          4: Image.Transpose.FLIP_TOP_BOTTOM, 5: Image.Transpose.TRANSPOSE, 6: Image.Transpose.ROTATE_90,
          7: Image.Transpose.TRANSVERSE, 8: Image.Transpose.ROTATE_270}

BLOCKS = [(230, 30, 30), (30, 200, 40), (40, 60, 220), (240, 240, 40), (20, 20, 20), (250, 250, 250)]


def upright_blocks():
    """24 x 16: 3 x 2 blocks of 8 x 8 flat colour; no turn or mirror maps it onto itself."""
    im = Image.new("RGB", (24, 16))
    for i, colour in enumerate(BLOCKS):
        im.paste(colour, ((i % 3) * 8, (i // 3) * 8, (i % 3) * 8 + 8, (i // 3) * 8 + 8))
    return im


def set_sof(data, offset, value, size):
    """The SOF0 marker's field at `offset` after its length set to `value`."""
    at = data.index(b"\xFF\xC0") + 4 + offset
    return data[:at] + value.to_bytes(size, "big") + data[at + size:]


def main():
    os.makedirs(DATA, exist_ok=True)
    colour = cjpeg(photo(41, 23), "colour.jpg", "-quality", "90")
    djpeg("colour.jpg", "colour.ppm")
    for d in (2, 4, 8):
        djpeg("colour.jpg", "colour_1_%d.ppm" % d, "-scale", "1/%d" % d)
    cjpeg(photo(41, 23), "progressive.jpg", "-quality", "90", "-progressive")
    djpeg("progressive.jpg", "progressive.ppm")
    djpeg("progressive.jpg", "progressive_1_4.ppm", "-scale", "1/4")
    cjpeg(photo(41, 23), "restart.jpg", "-quality", "90", "-restart", "1B")
    djpeg("restart.jpg", "restart.ppm")
    cjpeg(photo(41, 23).convert("L").convert("RGB"), "grey.jpg", "-quality", "90", "-grayscale")
    djpeg("grey.jpg", "grey.ppm")
    cjpeg(photo(41, 23), "colour444.jpg", "-quality", "90", "-sample", "1x1")
    djpeg("colour444.jpg", "colour444.ppm")
    cmyk = io.BytesIO()
    photo(16, 8).convert("CMYK").save(cmyk, "JPEG", quality=90)
    write("cmyk.jpg", cmyk.getvalue())

    upright = upright_blocks()
    for n, method in STORED.items():
        stored = upright if method is None else upright.transpose(method)
        raw = io.BytesIO()
        stored.save(raw, "PPM")
        plain = subprocess.run(["cjpeg", "-quality", "95", "-sample", "1x1"], input=raw.getvalue(),
                               capture_output=True, check=True).stdout
        data = plain[:2] + exif(n, big_endian=n % 2 == 0) + plain[2:]
        write("orientation_%d.jpg" % n, data)
        seen = ImageOps.exif_transpose(Image.open(io.BytesIO(data))).convert("RGB")
        assert seen.size == (24, 16), (n, seen.size)
        for i, want in enumerate(BLOCKS):
            got = seen.getpixel(((i % 3) * 8 + 4, (i // 3) * 8 + 4))
            assert all(abs(a - b) <= 3 for a, b in zip(got, want)), (n, i, got, want)
    djpeg("orientation_1.jpg", "orientation_upright.ppm")

    # Damaged and refused files, from the good colour picture.
    write("cut_in_scan.jpg", colour[:len(colour) // 2])
    write("no_end_marker.jpg", colour[:-2])
    write("start_only.jpg", colour[:3])
    write("cut_in_tables.jpg", colour[:colour.index(b"\xFF\xDB") + 20])
    write("zero_width.jpg", set_sof(colour, 3, 0, 2))
    write("too_wide.jpg", set_sof(colour, 3, 65535, 2))
    write("huge.jpg", set_sof(set_sof(colour, 3, 65500, 2), 1, 65500, 2))
    write("bad_marker.jpg", colour.replace(b"\xFF\xDB", b"\xFF\x02", 1))
    write("lossless.jpg", colour.replace(b"\xFF\xC0", b"\xFF\xC3", 1))
    write("twelve_bit.jpg", set_sof(colour, 0, 12, 1))
    scan = colour.index(b"\xFF\xDA")
    middle = (scan + len(colour)) // 2
    write("stray_marker.jpg", colour[:middle] + b"\xFF\xD3" + colour[middle:])


if __name__ == "__main__":
    main()
