#!/usr/bin/env python3
"""Writes the small BMP files the end-to-end tests run on.

Run from this folder; the files are checked in, so this is only needed to
change or add one. Every header field is spelled out below.
"""
import struct


def file_header(off_bits, total):
    return b"BM" + struct.pack("<IHHI", total, 0, 0, off_bits)


def info_header(width, height, bits, compression=0, clr_used=0, size=40):
    return struct.pack("<IiiHHIIiiII", size, width, height, 1, bits, compression, 0, 2835, 2835,
                       clr_used, 0)


def bmp(width, height, bits, data, palette=b"", compression=0, clr_used=0, extra=b""):
    header = info_header(width, height, bits, compression, clr_used) + extra
    off = 14 + len(header) + len(palette)
    return file_header(off, off + len(data)) + header + palette + data


def pad(row):
    return row + b"\0" * (-len(row) % 4)


def rgb24(rows_top_first, top_down=False, width_sign=1):
    """rows of (r, g, b) tuples, top row first."""
    stored = rows_top_first if top_down else rows_top_first[::-1]
    data = b"".join(pad(b"".join(bytes((b, g, r)) for r, g, b in row)) for row in stored)
    w = len(rows_top_first[0]) * width_sign
    h = -len(rows_top_first) if top_down else len(rows_top_first)
    return bmp(w, h, 24, data)


def one_bit(art, invert_palette=False):
    """art: list of strings, '#' is black, anything else white; top row first."""
    width = len(art[0])
    rows = []
    for line in art[::-1]:
        bits = "".join("0" if c == "#" else "1" for c in line)
        bits += "0" * (-len(bits) % 8)
        rows.append(pad(bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))))
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    return bmp(width, len(art), 1, b"".join(rows), palette, clr_used=2)


def rle8_blank(width, height):
    # Two palette entries and a stream that ends at once: every pixel black.
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    return bmp(width, height, 8, b"\x00\x01", palette, compression=1, clr_used=2)


W, K, R = (255, 255, 255), (0, 0, 0), (255, 0, 0)
G1, G2 = (127, 127, 127), (128, 128, 127)

FIXTURES = {
    # The picture of the console transcript: top row white, black, white; bottom row black.
    "rgb24_3x2.bmp": rgb24([[W, K, W], [K, K, K]]),
    # The same picture stored top row first, and with a negative width.
    "rgb24_3x2_topdown.bmp": rgb24([[W, K, W], [K, K, K]], top_down=True),
    "rgb24_3x2_negwidth.bmp": rgb24([[W, K, W], [K, K, K]], width_sign=-1),
    # Threshold neighbours: sums 381, 382 (dark), 383 (light), pure red (dark).
    "rgb24_threshold.bmp": rgb24([[G1, (128, 127, 127), G2, R]]),
    # 16-bit 5-5-5: 0x7FFF is light, 0x8000 (top bit only) dark, 0x7C00 (red) dark, 0x03FF light.
    "rgb16_4x1.bmp": bmp(4, 1, 16, struct.pack("<4H", 0x7FFF, 0x8000, 0x7C00, 0x03FF)),
    # 32-bit B G R A: transparent white is still light.
    "rgb32_4x1.bmp": bmp(4, 1, 32, bytes((255, 255, 255, 0, 0, 0, 0, 255, 127, 127, 127, 0,
                                          128, 128, 127, 255))),
    # 16-bit 5-6-5 bit fields (masks after a 40-byte header): white, black, blue, green.
    "bitfields565_4x1.bmp": bmp(4, 1, 16, struct.pack("<4H", 0xFFFF, 0x0000, 0x001F, 0x07E0),
                                compression=3, extra=struct.pack("<3I", 0xF800, 0x07E0, 0x001F)),
    # 8-bit RLE8: row 0 (bottom) = encoded run of 5 white; end of line; row 1 = absolute run
    # white, black, white (odd length, one padding byte) then a delta past the end.
    "rle8_5x2.bmp": bmp(5, 2, 8, bytes((5, 1, 0, 0, 0, 3, 1, 0, 1, 0, 0, 2, 9, 9, 0, 1)),
                        bytes((0, 0, 0, 0, 255, 255, 255, 0)), compression=1, clr_used=2),
    # 4-bit, width 3, palette entry 1 white, entry 2 grey (dark), entry 3 light grey.
    "pal4_3x1.bmp": bmp(3, 1, 4, bytes((0x12, 0x3F, 0, 0)),
                        bytes((0, 0, 0, 0, 255, 255, 255, 0, 100, 100, 100, 0, 200, 200, 200, 0)),
                        clr_used=4),
    # 1-bit 8x8 checkerboard: 94 bytes, shorter than both header reads together.
    "pal1_8x8.bmp": one_bit(["#.#.#.#.", ".#.#.#.#"] * 4),
    # Pixel counts at the remark thresholds (content all black).
    "px1.bmp": rle8_blank(1, 1),
    "px9999.bmp": rle8_blank(99, 101),
    "px10000.bmp": rle8_blank(100, 100),
    "px100000.bmp": rle8_blank(1000, 100),
    "px100001.bmp": rle8_blank(11, 9091),
    "px999999.bmp": rle8_blank(999, 1001),
    "px1000000.bmp": rle8_blank(1000, 1000),
    # The byte layouts' worked example, 10 x 3, '#' light: rows bytes 80 40 CC C0 AA 80.
    "example_10x3.bmp": rgb24([[W if c == "#" else K for c in line]
                               for line in ("#........#", "##..##..##", "#.#.#.#.#.")]),
    # A colour gradient for the threshold, dithering and turning: brighter to the
    # right and downwards, with green rising faster than red and blue falling.
    "gradient_8x5.bmp": rgb24([[(min(255, 30 * x + 12 * y), min(255, 28 * x + 20 * y + 10), 200 - 22 * x)
                                for x in range(8)] for y in range(5)]),
    # E-paper colours, 9 x 3 (a padded byte per row): pure black, white, red and
    # yellow, then colours between them; yellow is as far from white as from red.
    "inks_9x3.bmp": rgb24([[K, W, R, (255, 255, 0), K, W, R, (255, 255, 0), K],
                           [(128, 0, 0), (255, 128, 0), (255, 128, 128), (100, 100, 100), (200, 200, 200),
                            (200, 40, 30), (90, 10, 10), (240, 230, 60), (20, 20, 200)],
                           [(30 * x, 28 * x, 255 - 30 * x) for x in range(9)]]),
    # A picture with a height of 0.
    "empty_5x0.bmp": bmp(5, 0, 24, b""),
    # Refused: run-length encoded 4-bit data, and a 1x1 picture in a JPEG wrapper.
    "rle4.bmp": bmp(2, 1, 4, b"\x02\x11\x00\x01", bytes(8), compression=2, clr_used=2),
    "jpeg.bmp": bmp(1, 1, 0, b"\xff\xd8\xff\xd9", compression=4),
    # A small file that claims 100000 x 100000 pixels.
    "huge_claim.bmp": bmp(100000, 100000, 24, b"\0\0\0\0\0\0"),
}


def gif_frames(gif):
    """The bytes before a GIF's first record (it has a global table), and each frame's image
    descriptor, own table and data, without its graphic control block."""
    at = 13 + 3 * (2 << (gif[10] & 7))
    frames = []
    while gif[at] != 0x3B:
        if gif[at] == 0x21:  # an extension: skip its blocks
            at += 2
            while gif[at]:
                at += gif[at] + 1
            at += 1
            continue
        start = at
        flags = gif[at + 9]
        at += 10 + (3 * (2 << (flags & 7)) if flags & 0x80 else 0) + 1  # descriptor, own table, code size
        while gif[at]:
            at += gif[at] + 1
        at += 1
        frames.append(gif[start:at])
    return gif[:13 + 3 * (2 << (gif[10] & 7))], frames


def gif_with_delays(gif, plan):
    """The GIF's frames in the order `plan` gives (frame, delay in hundredths), each with its delay."""
    head, frames = gif_frames(gif)
    body = b"".join(b"\x21\xf9\x04\x00" + struct.pack("<H", delay) + b"\x00\x00" + frames[f] for f, delay in plan)
    return head + body + b"\x3b"


def webp_with_durations(webp, durations):
    """The animated WebP with each ANMF frame's duration (milliseconds, 24 bits) replaced."""
    out = bytearray(webp)
    at, k = 12, 0
    while at + 8 <= len(out):
        size = struct.unpack("<I", out[at + 4:at + 8])[0]
        if out[at:at + 4] == b"ANMF":
            out[at + 8 + 12:at + 8 + 15] = struct.pack("<I", durations[k])[:3]
            k += 1
        at += 8 + size + (size & 1)
    return bytes(out)


if __name__ == "__main__":
    # Frames shown for 50 ms, 1.2 s and 70 s (more than a 16-bit count of milliseconds);
    # a WebP animation for 40 ms and 70 s.
    with open("animated_8x5.gif", "rb") as f:
        FIXTURES["delays_8x5.gif"] = gif_with_delays(f.read(), [(0, 5), (1, 120), (0, 7000)])
    with open("animated.webp", "rb") as f:
        FIXTURES["delays.webp"] = webp_with_durations(f.read(), [40, 70000])
    for name, content in FIXTURES.items():
        with open(name, "wb") as f:
            f.write(content)
    with open("not_a_bmp.bmp", "w") as f:
        f.write("just some text\n")
