#!/usr/bin/env python3
"""Writes examples/photo.bmp: a small photo-like colour picture (a shaded
ball on a field under a sky with the sun), 128 x 96, 24-bit. Smooth
gradients and soft shading are what a plain threshold cuts badly and what
the ditherers are for.
"""
import math
import os
import struct

W, H = 128, 96
HORIZON = 62


def clamp(v):
    return max(0, min(255, int(round(v))))


def pixel(x, y):
    # Sky: deep blue at the top to a pale haze at the horizon; the sun with a glow.
    if y < HORIZON:
        t = y / HORIZON
        r, g, b = 70 + 150 * t, 120 + 110 * t, 200 + 45 * t
        d = math.hypot(x - 104, y - 18)
        glow = max(0.0, 1 - d / 34) ** 2
        r, g, b = r + 120 * glow, g + 100 * glow, b + 40 * glow
        if d < 8:
            r, g, b = 255, 250, 225
    else:
        # Field: sunlit green at the horizon, darker towards the front, with rows of furrows.
        t = (y - HORIZON) / (H - HORIZON)
        furrow = 0.5 + 0.5 * math.sin((x + 3 * y) * 0.45 + y * 0.8)
        r, g, b = 120 - 70 * t + 12 * furrow, 150 - 80 * t + 14 * furrow, 60 - 30 * t
        # The ball's soft shadow, thrown to the lower left.
        sd = math.hypot((x - 30) / 24, (y - 82) / 6)
        if sd < 1:
            k = 1 - 0.55 * (1 - sd * sd)
            r, g, b = r * k, g * k, b * k
    # The ball: a red sphere lit from the upper right, with a highlight.
    cx, cy, radius = 46, 58, 24
    dx, dy = (x - cx) / radius, (y - cy) / radius
    if dx * dx + dy * dy < 1:
        dz = math.sqrt(1 - dx * dx - dy * dy)
        lx, ly, lz = 0.55, -0.55, 0.63
        light = max(0.0, dx * lx + dy * ly + dz * lz)
        shine = max(0.0, light) ** 24
        r = 40 + 200 * light + 140 * shine
        g = 20 + 60 * light + 170 * shine
        b = 25 + 50 * light + 170 * shine
    return clamp(r), clamp(g), clamp(b)


def main():
    rows = []
    for y in reversed(range(H)):  # BMP rows are stored bottom row first
        row = b"".join(bytes((b, g, r)) for r, g, b in (pixel(x, y) for x in range(W)))
        rows.append(row + b"\0" * (-len(row) % 4))
    data = b"".join(rows)
    header = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    out = b"BM" + struct.pack("<IHHI", 14 + 40 + len(data), 0, 0, 14 + 40) + header + data
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "photo.bmp"), "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
