#!/usr/bin/python3
"""Writes the examples of picture sets: four 16 x 16 status icons drawn as
pixel art (examples/icons/*.png, black on transparent) and an 8-frame
16 x 16 spinner (examples/spinner.gif, each frame cleared before the next,
as a GIF's disposal 2 does).

    /usr/bin/python3 examples/make_icons.py     (needs python3-pil)
"""
import os

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))

ICONS = {
    "battery": [
        "................",
        "................",
        "................",
        ".############...",
        ".#..........#...",
        ".#.##.##.##.###.",
        ".#.##.##.##.#.#.",
        ".#.##.##.##.#.#.",
        ".#.##.##.##.#.#.",
        ".#.##.##.##.###.",
        ".#..........#...",
        ".############...",
        "................",
        "................",
        "................",
        "................",
    ],
    "bell": [
        ".......##.......",
        "......####......",
        ".....######.....",
        "....########....",
        "....########....",
        "....########....",
        "....########....",
        "...##########...",
        "...##########...",
        "..############..",
        "..############..",
        ".##############.",
        "................",
        "......####......",
        ".......##.......",
        "................",
    ],
    "heart": [
        "................",
        "................",
        "..####....####..",
        ".######..######.",
        "################",
        "################",
        "################",
        ".##############.",
        "..############..",
        "...##########...",
        "....########....",
        ".....######.....",
        "......####......",
        ".......##.......",
        "................",
        "................",
    ],
    "wifi": [
        "................",
        "................",
        "....########....",
        "..##........##..",
        ".#............#.",
        "#....######....#",
        "...##......##...",
        "..#..........#..",
        ".....######.....",
        "....#......#....",
        "................",
        ".......##.......",
        "......####......",
        ".......##.......",
        "................",
        "................",
    ],
}


def icon(rows):
    im = Image.new("RGBA", (16, 16), (0, 0, 0, 0))
    for y, row in enumerate(rows):
        for x, c in enumerate(row):
            if c == "#":
                im.putpixel((x, y), (0, 0, 0, 255))
    return im


def spinner():
    # A ring of eight dots; in frame k the dot k is drawn large.
    spots = [(7, 1), (12, 3), (14, 7), (12, 12), (7, 14), (2, 12), (0, 7), (2, 3)]
    frames = []
    for k in range(8):
        im = Image.new("P", (16, 16), 0)
        im.putpalette([255, 255, 255, 0, 0, 0] + [0] * 762)
        for i, (x, y) in enumerate(spots):
            size = 2 if i == k else 1
            for dy in range(size):
                for dx in range(size):
                    im.putpixel((min(15, x + dx), min(15, y + dy)), 1)
        frames.append(im)
    frames[0].save(os.path.join(HERE, "spinner.gif"), save_all=True, append_images=frames[1:], duration=100,
                   loop=0, disposal=2, transparency=0, optimize=False)


if __name__ == "__main__":
    os.makedirs(os.path.join(HERE, "icons"), exist_ok=True)
    for name, rows in ICONS.items():
        icon(rows).save(os.path.join(HERE, "icons", name + ".png"))
    spinner()
