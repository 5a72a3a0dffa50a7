#!/usr/bin/python3
"""Writes the GIF fixtures of the tests and the pixels expected from them.

    /usr/bin/python3 tests/load/gif/make_fixtures.py     (needs python3-pil)

A development tool, not a test dependency: its output in data/ is checked in.
It writes each GIF with its own small encoder (global and local colour
tables, transparency, interlacing, frames smaller than, offset in and
reaching past the logical screen, several frames), computes the first
frame on the screen laid over white and over black (NAME.white.ppm,
NAME.black.ppm), and checks every pixel of the frame against Pillow's
reading of the same file (on the screen; Pillow widens a screen that a
frame reaches past, the program cuts the frame off). Then the damaged files, each refused by the test.
"""
import io
import os
import struct

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "data")


def bits_for(count):
    bits = 1
    while (1 << bits) < count:
        bits += 1
    return bits


def table(palette):
    bits = bits_for(len(palette))
    entries = list(palette) + [(0, 0, 0)] * ((1 << bits) - len(palette))
    return bits, b"".join(bytes(e) for e in entries)


def lzw(indices, code_size):
    """Every index a literal code; a clear code before the table would need wider codes."""
    clear = 1 << code_size
    width = code_size + 1
    codes = []
    for start in range(0, len(indices), clear - 3):
        codes.append(clear)
        codes.extend(indices[start:start + clear - 3])
    codes.append(clear + 1)
    value = nbits = 0
    out = bytearray()
    for code in codes:
        value |= code << nbits
        nbits += width
        while nbits >= 8:
            out.append(value & 255)
            value >>= 8
            nbits -= 8
    if nbits:
        out.append(value & 255)
    return bytes(out)


def sub_blocks(data):
    out = b"".join(bytes([len(data[i:i + 255])]) + data[i:i + 255] for i in range(0, len(data), 255))
    return out + b"\0"


def interlaced_order(height):
    return [y for start, step in ((0, 8), (4, 8), (2, 4), (1, 2)) for y in range(start, height, step)]


class Frame:
    def __init__(self, rows, left=0, top=0, palette=None, transparent=None, interlaced=False, code_size=None):
        self.rows, self.left, self.top = rows, left, top
        self.palette, self.transparent, self.interlaced = palette, transparent, interlaced
        self.code_size = code_size


def gif(width, height, frames, palette=None, version=b"GIF89a"):
    flags = 0
    colours = b""
    if palette is not None:
        bits, colours = table(palette)
        flags = 0x80 | (bits - 1) << 4 | (bits - 1)
    out = version + struct.pack("<HHBBB", width, height, flags, 0, 0) + colours
    for f in frames:
        if f.transparent is not None:
            out += b"\x21\xF9\x04" + bytes([1]) + struct.pack("<H", 10) + bytes([f.transparent]) + b"\0"
        fh, fw = len(f.rows), len(f.rows[0]) if f.rows else 0
        flags = 0x40 if f.interlaced else 0
        local = b""
        if f.palette is not None:
            bits, local = table(f.palette)
            flags |= 0x80 | (bits - 1)
        out += b"\x2C" + struct.pack("<HHHHB", f.left, f.top, fw, fh, flags) + local
        order = interlaced_order(fh) if f.interlaced else range(fh)
        indices = [i for y in order for i in f.rows[y]]
        used = f.palette or palette or [(0, 0, 0)] * 4
        code_size = f.code_size or max(2, bits_for(len(used)))
        out += bytes([code_size]) + sub_blocks(lzw(indices, code_size))
    return out + b";"


def first_frame(width, height, frame, palette, background):
    colours = frame.palette or palette
    out = [[(background,) * 3 for _ in range(width)] for _ in range(height)]
    for y, row in enumerate(frame.rows):
        for x, index in enumerate(row):
            sx, sy = frame.left + x, frame.top + y
            if sx < width and sy < height and index != frame.transparent:
                out[sy][sx] = colours[index]
    return out


def ppm(rows):
    return b"P6\n%d %d\n255\n" % (len(rows[0]), len(rows)) + bytes(c for row in rows for p in row for c in p)


def check_with_pillow(name, data, width, height, frame, palette):
    im = Image.open(io.BytesIO(data))
    im.seek(0)
    im = im.convert("RGBA")
    # Pillow widens the screen to hold a frame that reaches past it; the
    # program keeps the screen's size and cuts the frame off.
    assert im.size[0] >= width and im.size[1] >= height, (name, im.size)
    colours = frame.palette or palette
    for y, row in enumerate(frame.rows):
        for x, index in enumerate(row):
            sx, sy = frame.left + x, frame.top + y
            if sx >= width or sy >= height:
                continue
            got = im.getpixel((sx, sy))
            if index == frame.transparent:
                assert got[3] == 0, (name, sx, sy, got)
            else:
                assert got == colours[index] + (255,), (name, sx, sy, got, colours[index])


def write(name, data):
    with open(os.path.join(DATA, name), "wb") as f:
        f.write(data)


def pattern(width, height, colours):
    return [[(x * 3 + y * 5 + x * y) % colours for x in range(width)] for y in range(height)]


FOUR = [(0, 0, 0), (255, 255, 255), (200, 30, 40), (20, 90, 210)]
EIGHT = [(10, 10, 10), (250, 240, 230), (0, 128, 0), (128, 0, 128), (255, 255, 0), (0, 255, 255), (90, 90, 90),
         (180, 120, 60)]


def kinds():
    """name: (width, height, frames, global palette, version)"""
    second = Frame(pattern(7, 5, 4)[::-1], palette=EIGHT)
    return {
        "global_palette": (7, 5, [Frame(pattern(7, 5, 4))], FOUR, b"GIF89a"),
        "gif87a": (7, 5, [Frame(pattern(7, 5, 4))], FOUR, b"GIF87a"),
        "local_palette": (7, 5, [Frame(pattern(7, 5, 8), palette=EIGHT)], None, b"GIF89a"),
        "local_over_global": (7, 5, [Frame(pattern(7, 5, 8), palette=EIGHT)], FOUR, b"GIF89a"),
        "transparent": (7, 5, [Frame(pattern(7, 5, 4), transparent=2)], FOUR, b"GIF89a"),
        "interlaced": (6, 11, [Frame(pattern(6, 11, 8), palette=EIGHT, interlaced=True)], None, b"GIF89a"),
        "small_frame": (10, 8, [Frame(pattern(4, 3, 4), left=3, top=2)], FOUR, b"GIF89a"),
        "past_the_screen": (6, 4, [Frame(pattern(5, 4, 8), left=3, top=2, palette=EIGHT, interlaced=True)], None,
                            b"GIF89a"),
        "animated": (7, 5, [Frame(pattern(7, 5, 4), transparent=0), second], FOUR, b"GIF89a"),
        "wide_codes": (7, 5, [Frame(pattern(7, 5, 4), code_size=8)], FOUR, b"GIF89a"),
    }


def main():
    os.makedirs(DATA, exist_ok=True)
    for name, (width, height, frames, palette, version) in kinds().items():
        data = gif(width, height, frames, palette, version)
        write(name + ".gif", data)
        check_with_pillow(name, data, width, height, frames[0], palette)
        for background, suffix in ((255, "white"), (0, "black")):
            write("%s.%s.ppm" % (name, suffix), ppm(first_frame(width, height, frames[0], palette, background)))

    good = gif(7, 5, [Frame(pattern(7, 5, 4))], FOUR)
    image_at = good.index(b"\x2C")
    write("cut_in_image_data.gif", good[:image_at + 14])
    write("cut_in_screen.gif", good[:9])
    write("cut_in_colour_table.gif", good[:16])
    write("zero_screen.gif", gif(0, 5, [Frame(pattern(7, 5, 4))], FOUR))
    write("no_colour_table.gif", gif(7, 5, [Frame(pattern(7, 5, 4))], None))
    write("index_beyond_table.gif", gif(7, 5, [Frame(pattern(7, 5, 4))], FOUR[:2]))
    write("no_frame.gif", good[:image_at] + b";")
    write("unknown_record.gif", good[:image_at] + b"\x00" + good[image_at:])
    # A code the table does not have yet, right after the clear code.
    bad_code = bytes([2]) + sub_blocks(bytes([0x3C, 0x00])) + b";"
    write("bad_code.gif", good[:image_at + 10] + bad_code)
    write("no_end_of_data.gif", good[:-2])


if __name__ == "__main__":
    main()
