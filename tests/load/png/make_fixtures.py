#!/usr/bin/python3
"""Writes the PNG fixtures of the tests, with the pixels expected from them.

    /usr/bin/python3 tests/load/png/make_fixtures.py     (needs python3-pil)

A development tool, not a test dependency: its output is checked in.

It encodes small pictures of every PNG kind with its own small encoder (every
colour type and bit depth, Adam7 interlacing, all five row filters, tRNS,
extra chunks), computes the R G B the program must produce over a white and a
black background, and checks every decoded sample against Pillow's reading of
the same file, so the expected values do not rest on this script's encoder
alone. Where Pillow reads differently from the program's rules, the rules
win and the script says so below:
  - 16-bit grey: Pillow keeps all 16 bits; the program keeps the high byte.
  - tRNS colour keys: compared here with the stored samples at full precision
    (Pillow compares the key with its 8-bit reading, or with scaled 1/2/4-bit
    grey values).

Writes
  tests/load/png/png_kinds.inc   the table of the loader test
  tests/e2e/data/*.png           the pictures of the end-to-end runs: BMP
                                 pictures again as PNG, damaged files, the icon
  examples/icon.png              the icon with transparency
"""
import io
import os
import struct
import zlib

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
E2E_DATA = os.path.join(ROOT, "tests", "e2e", "data")

CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}
ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


# ---------------------------------------------------------------- encoder

def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def ihdr(width, height, depth, colour, interlace=0):
    return chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, interlace))


def pack_row(samples, depth):
    """One stored row from its samples (all channels of each pixel in turn)."""
    if depth == 16:
        return b"".join(struct.pack(">H", s) for s in samples)
    if depth == 8:
        return bytes(samples)
    bits = "".join(format(s, "0%db" % depth) for s in samples)
    bits += "0" * (-len(bits) % 8)
    return bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def filter_row(kind, row, prev, bpp):
    out = bytearray()
    for i, x in enumerate(row):
        a = row[i - bpp] if i >= bpp else 0
        b = prev[i] if prev else 0
        c = prev[i - bpp] if prev and i >= bpp else 0
        predictor = [0, a, b, (a + b) // 2, paeth(a, b, c)][kind]
        out.append((x - predictor) & 255)
    return bytes([kind]) + bytes(out)


def image_data(pixels, width, height, depth, colour, interlace):
    """pixels[y][x] is a tuple of samples; rows use all five filters in turn."""
    bpp = max(1, CHANNELS[colour] * depth // 8)
    passes = ADAM7 if interlace else [(0, 0, 1, 1)]
    raw = b""
    n = 0
    for x0, y0, dx, dy in passes:
        xs = range(x0, width, dx)
        prev = None
        for y in range(y0, height, dy):
            if not xs:
                break
            row = pack_row([s for x in xs for s in pixels[y][x]], depth)
            raw += filter_row(n % 5, row, prev, bpp)
            prev = row
            n += 1
    return raw


def png(pixels, depth, colour, interlace=0, palette=None, trns=None, extra=b""):
    height, width = len(pixels), len(pixels[0])
    out = b"\x89PNG\r\n\x1a\n" + ihdr(width, height, depth, colour, interlace) + extra
    if palette is not None:
        out += chunk(b"PLTE", b"".join(bytes(e) for e in palette))
    if trns is not None:
        out += chunk(b"tRNS", trns)
    out += chunk(b"IDAT", zlib.compress(image_data(pixels, width, height, depth, colour, interlace), 9))
    return out + chunk(b"IEND", b"")


# ---------------------------------------------------------------- the rules

def to8(sample, depth):
    """Samples of 1, 2, 4 bits scaled exactly; 16 bits keep the high byte."""
    if depth == 16:
        return sample >> 8
    return sample * 255 // ((1 << depth) - 1)


def rgba_of(px, depth, colour, palette, trns):
    if colour == 3:
        r, g, b = palette[px[0]]
        a = trns[px[0]] if trns is not None and px[0] < len(trns) else 255
        return r, g, b, a
    key = None
    if trns is not None:
        key = struct.unpack(">%dH" % (len(trns) // 2), trns)
    if colour == 0:
        v = to8(px[0], depth)
        return v, v, v, 0 if key is not None and px == key else 255
    if colour == 2:
        r, g, b = (to8(s, depth) for s in px)
        return r, g, b, 0 if key is not None and px == key else 255
    if colour == 4:
        v = to8(px[0], depth)
        return v, v, v, to8(px[1], depth)
    return tuple(to8(s, depth) for s in px)


def over(rgba, background):
    r, g, b, a = rgba
    return tuple((c * a + background * (255 - a) + 127) // 255 for c in (r, g, b))


# ---------------------------------------------------------------- Pillow

def pillow_rgba(data, depth, colour):
    """Pillow's reading as R G B A rows; 16-bit grey as its high byte, no keys."""
    im = Image.open(io.BytesIO(data))
    im.load()
    if colour in (0, 2):
        im.info.pop("transparency", None)
    if im.mode == "I":
        w, h = im.size
        return [[(v >> 8,) * 3 + (255,) for v in (im.getpixel((x, y)) for x in range(w))] for y in range(h)]
    im = im.convert("RGBA")
    w, h = im.size
    return [[im.getpixel((x, y)) for x in range(w)] for y in range(h)]


def check_with_pillow(name, data, pixels, depth, colour, palette, trns):
    got = pillow_rgba(data, depth, colour)
    keyless = trns if colour == 3 else None
    for y, row in enumerate(pixels):
        for x, px in enumerate(row):
            want = rgba_of(px, depth, colour, palette, keyless)
            assert got[y][x] == want, f"{name} ({x},{y}): Pillow {got[y][x]}, rules {want}"


# ---------------------------------------------------------------- pictures

W, H = 7, 5


def ramp(x, y, channel, depth):
    """A diagonal ramp over the whole sample range, shifted per channel, so
    both sides of the brightness threshold occur; 16-bit samples get a low
    byte of their own."""
    top = (1 << depth) - 1
    t = (x * 5 + y * 7 + channel * 11) % 35
    v = t * top // 34
    if depth == 16:
        v = (v & 0xFF00) | ((x * 37 + y * 101 + channel * 53) & 0xFF)
    return v


def picture(channels, depth, alpha_last=False):
    rows = []
    for y in range(H):
        row = []
        for x in range(W):
            px = [ramp(x, y, c, depth) for c in range(channels)]
            if alpha_last:  # alpha from fully transparent to opaque across the picture
                px[-1] = ((x + y * W) * ((1 << depth) - 1)) // (W * H - 1)
            row.append(tuple(px))
        rows.append(row)
    return rows


def indexed(depth, entries):
    return [[((x * 3 + y * 5) % entries,) for x in range(W)] for y in range(H)]


def palette(entries):
    return [((i * 97) % 256, (i * 57 + 30) % 256, (i * 23 + 200) % 256) for i in range(entries)]


def with_key(pixels, key, spots):
    """Puts the key colour at some spots, and near misses beside it."""
    rows = [list(r) for r in pixels]
    for x, y in spots:
        rows[y][x] = key
    return rows


def kinds():
    k = []

    def add(name, pixels, depth, colour, interlace=0, pal=None, trns=None, extra=b""):
        k.append((name, pixels, depth, colour, interlace, pal, trns, extra))

    for d in (1, 2, 4, 8, 16):
        add(f"grey{d}", picture(1, d), d, 0)
    for d, n in ((1, 2), (2, 4), (4, 16), (8, 200)):
        add(f"palette{d}", indexed(d, n), d, 3, pal=palette(n))
    for d in (8, 16):
        add(f"rgb{d}", picture(3, d), d, 2)
        add(f"grey_alpha{d}", picture(2, d, alpha_last=True), d, 4)
        add(f"rgba{d}", picture(4, d, alpha_last=True), d, 6)
    # tRNS colour keys. The 16-bit keys differ from other pixels in the low
    # byte only: those pixels stay opaque.
    add("grey4_key", with_key(picture(1, 4), (9,), [(0, 0), (6, 4)]), 4, 0, trns=struct.pack(">H", 9))
    add("grey8_key", with_key(picture(1, 8), (100,), [(3, 2)]), 8, 0, trns=struct.pack(">H", 100))
    grey16 = with_key(picture(1, 16), (0x8001,), [(1, 1), (5, 3)])
    grey16[0][0] = (0x8002,)
    add("grey16_key", grey16, 16, 0, trns=struct.pack(">H", 0x8001))
    add("rgb8_key", with_key(picture(3, 8), (10, 200, 30), [(2, 2), (4, 0)]), 8, 2, trns=struct.pack(">3H", 10, 200, 30))
    rgb16 = with_key(picture(3, 16), (0x1234, 0xABCD, 0x00FF), [(0, 4), (6, 0)])
    rgb16[2][3] = (0x1234, 0xABCD, 0x00FE)
    add("rgb16_key", rgb16, 16, 2, trns=struct.pack(">3H", 0x1234, 0xABCD, 0x00FF))
    # Keys beyond the sample range match nothing, even where their low bits do.
    add("grey4_key_beyond_range", with_key(picture(1, 4), (9,), [(2, 1)]), 4, 0, trns=struct.pack(">H", 0x0109))
    add("rgb8_key_beyond_range", with_key(picture(3, 8), (10, 200, 30), [(2, 2)]), 8, 2,
        trns=struct.pack(">3H", 0x010A, 200, 30))
    add("palette4_alpha", indexed(4, 16), 4, 3, pal=palette(16), trns=bytes([0, 128, 255, 7, 200]))
    add("palette8_alpha", indexed(8, 200), 8, 3, pal=palette(200), trns=bytes(range(0, 250, 2)))
    # Interlaced.
    add("grey1_interlaced", picture(1, 1), 1, 0, interlace=1)
    add("palette2_interlaced", indexed(2, 4), 2, 3, interlace=1, pal=palette(4))
    add("rgb8_interlaced", picture(3, 8), 8, 2, interlace=1)
    add("rgba16_interlaced", picture(4, 16, alpha_last=True), 16, 6, interlace=1)
    add("grey16_key_interlaced", grey16, 16, 0, interlace=1, trns=struct.pack(">H", 0x8001))
    # Gamma, significant bits and a colour profile change nothing.
    extra = (chunk(b"gAMA", struct.pack(">I", 100000)) + chunk(b"sBIT", bytes([3, 3, 3])) +
             chunk(b"iCCP", b"any\0\0" + zlib.compress(b"\0" * 200)))
    add("rgb8_gamma_sbit_profile", picture(3, 8), 8, 2, extra=extra)
    return k


def c_bytes(data, indent):
    lines = []
    for i in range(0, len(data), 16):
        lines.append(indent + ", ".join("0x%02X" % b for b in data[i:i + 16]) + ",")
    return "\n".join(lines)


def write_table():
    out = ["// Generated by make_fixtures.py: PNG files of every kind and the R G B",
           "// expected from them over a white and over a black background.", ""]
    names = []
    for name, pixels, depth, colour, interlace, pal, trns, extra in kinds():
        data = png(pixels, depth, colour, interlace, pal, trns, extra)
        check_with_pillow(name, data, pixels, depth, colour, pal, trns)
        rgba = [rgba_of(px, depth, colour, pal, trns) for row in pixels for px in row]
        white = bytes(c for p in rgba for c in over(p, 255))
        black = bytes(c for p in rgba for c in over(p, 0))
        ident = "k_" + name
        out.append(f"const uint8_t {ident}_png[] = {{\n{c_bytes(data, '    ')}\n}};")
        out.append(f"const uint8_t {ident}_white[] = {{\n{c_bytes(white, '    ')}\n}};")
        out.append(f"const uint8_t {ident}_black[] = {{\n{c_bytes(black, '    ')}\n}};")
        names.append((name, ident))
    out.append("")
    out.append("const PngKind kPngKinds[] = {")
    for name, ident in names:
        out.append(f'    {{"{name}", {ident}_png, sizeof {ident}_png, {W}, {H}, {ident}_white, {ident}_black}},')
    out.append("};")
    with open(os.path.join(HERE, "png_kinds.inc"), "w") as f:
        f.write("\n".join(out) + "\n")


# ---------------------------------------------------------------- end-to-end files

def bmp_pixels(path):
    """A BMP's pixels as Pillow reads them, as (r, g, b) rows top row first."""
    im = Image.open(path).convert("RGB")
    w, h = im.size
    return [[im.getpixel((x, y)) for x in range(w)] for y in range(h)]


def chunks_of(data):
    out, at = [], 8
    while at < len(data):
        n = struct.unpack(">I", data[at:at + 4])[0]
        out.append((data[at + 4:at + 8], data[at + 8:at + 8 + n], data[at + 8 + n:at + 12 + n]))
        at += 12 + n
    return out


def rebuild(parts):
    """Chunks (type, data, crc) again as a file; a crc of None is computed."""
    out = b"\x89PNG\r\n\x1a\n"
    for kind, data, crc in parts:
        out += struct.pack(">I", len(data)) + kind + data
        out += crc if crc is not None else struct.pack(">I", zlib.crc32(kind + data))
    return out


def flip_crc(parts, kind):
    return [(k, d, bytes([c[0] ^ 0x01]) + c[1:] if k == kind else c) for k, d, c in parts]


def icon():
    """16 x 16: a dark disc with soft edges and a light exclamation mark, on a
    transparent ground."""
    mark = {(7, y) for y in range(3, 10)} | {(8, y) for y in range(3, 10)} | {(7, 11), (8, 11), (7, 12), (8, 12)}
    rows = []
    for y in range(16):
        row = []
        for x in range(16):
            dist = ((x - 7.5) ** 2 + (y - 7.5) ** 2) ** 0.5
            alpha = max(0, min(255, round((7.5 - dist) * 255)))
            grey = 240 if (x, y) in mark else 24
            row.append((grey, grey, grey, alpha))
        rows.append(row)
    return png(rows, 8, 6)


def write_e2e_files():
    files = {}
    # Pictures of the BMP cases again, so both must print the same rows.
    files["rgb24_3x2.png"] = png(bmp_pixels(os.path.join(E2E_DATA, "rgb24_3x2.bmp")), 8, 2)
    suite = bmp_pixels(os.path.join(E2E_DATA, "rgb24.bmp"))
    files["rgb24.png"] = png(suite, 8, 2)
    files["rgb24_interlaced.png"] = png(suite, 8, 2, interlace=1)
    logo = bmp_pixels(os.path.join(E2E_DATA, "logo.bmp"))
    files["logo.png"] = png([[(1 if p[0] else 0,) for p in row] for row in logo], 1, 3, palette=[(0, 0, 0), (255, 255, 255)])
    files["icon.png"] = icon()

    # Damaged files, all from one good picture.
    good = png(picture(3, 8), 8, 2)
    parts = chunks_of(good)
    idat = [d for k, d, c in parts if k == b"IDAT"][0]
    files["png_truncated.png"] = good[:len(good) - 12 - len(idat) // 2]
    files["png_idat_crc.png"] = rebuild(flip_crc(parts, b"IDAT"))
    files["png_ihdr_crc.png"] = rebuild(flip_crc(parts, b"IHDR"))
    # The first deflate block gets the reserved block type; the CRC fits.
    bad = idat[:2] + bytes([idat[2] | 0x06]) + idat[3:]
    files["png_zlib.png"] = rebuild([(k, bad if k == b"IDAT" else d, None) for k, d, c in parts])
    files["png_no_iend.png"] = rebuild([p for p in parts if p[0] != b"IEND"])
    huge = struct.pack(">IIBBBBB", 0x7FFFFFFF, 0x7FFFFFFF, 8, 2, 0, 0, 0)
    files["png_huge.png"] = rebuild([(b"IHDR", huge, None)] + [p for p in parts if p[0] != b"IHDR"])
    # A colour profile of 12 KB that inflates to 12 MiB.
    profile = b"bomb\0\0" + zlib.compress(bytes(12 << 20), 9)
    files["png_bomb.png"] = rebuild(parts[:1] + [(b"iCCP", profile, None)] + parts[1:])

    for name, data in files.items():
        with open(os.path.join(E2E_DATA, name), "wb") as f:
            f.write(data)
    with open(os.path.join(ROOT, "examples", "icon.png"), "wb") as f:
        f.write(files["icon.png"])


if __name__ == "__main__":
    write_table()
    write_e2e_files()
