#!/usr/bin/env bash
# Makes the font fixtures: small subsets of Debian's DejaVu fonts
# (fonts-dejavu-core; their licence allows copies and subsets), a
# collection of two of them, and a tiny BDF font with its PCF form
# (bdftopcf, from xfonts-utils). Needs python3-fonttools.
set -euo pipefail
cd "$(dirname "$0")/data"
dejavu=/usr/share/fonts/truetype/dejavu
keep="U+0020,U+0021,U+0041-0043,U+0061,U+00B0"
/usr/bin/python3 -m fontTools.subset "$dejavu/DejaVuSans.ttf" --unicodes="$keep" --output-file=sans.ttf \
  --no-hinting --drop-tables+=GPOS,GSUB,GDEF,kern
/usr/bin/python3 -m fontTools.subset "$dejavu/DejaVuSans-Bold.ttf" --unicodes="$keep" --output-file=bold.ttf \
  --no-hinting --drop-tables+=GPOS,GSUB,GDEF,kern
/usr/bin/python3 - <<'PY'
from fontTools.ttLib import TTFont
from fontTools.ttLib.ttCollection import TTCollection
c = TTCollection()
c.fonts = [TTFont("bold.ttf"), TTFont("sans.ttf")]
c.save("bold_first.ttc")
PY
rm bold.ttf
# An OpenType font with CFF outlines, drawn here: a space, a box for 'A'
# and a bar for 'B'.
/usr/bin/python3 - <<'PY'
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.t2CharStringPen import T2CharStringPen

def charString(draw, width):
    pen = T2CharStringPen(width, None)
    draw(pen)
    return pen.getCharString()

def box(pen):
    for x0, y0, x1, y1 in ((50, 0, 550, 700), (150, 100, 450, 600)):
        pen.moveTo((x0, y0)); pen.lineTo((x0, y1)); pen.lineTo((x1, y1)); pen.lineTo((x1, y0)); pen.closePath()

def bar(pen):
    pen.moveTo((100, 0)); pen.lineTo((100, 700)); pen.lineTo((250, 700)); pen.lineTo((250, 0)); pen.closePath()

fb = FontBuilder(1000, isTTF=False)
fb.setupGlyphOrder([".notdef", "space", "A", "B"])
fb.setupCharacterMap({0x20: "space", 0x41: "A", 0x42: "B"})
strings = {".notdef": charString(lambda p: None, 500), "space": charString(lambda p: None, 300),
           "A": charString(box, 600), "B": charString(bar, 350)}
fb.setupCFF("PixelSieveBoxes", {"FullName": "PixelSieve Boxes"}, strings, {})
fb.setupHorizontalMetrics({".notdef": (500, 0), "space": (300, 0), "A": (600, 50), "B": (350, 100)})
fb.setupHorizontalHeader(ascent=800, descent=-200)
fb.setupNameTable({"familyName": "PixelSieve Boxes", "styleName": "Regular"})
fb.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200)
fb.setupPost()
fb.save("boxes.otf")
PY
# A scalable font cut short inside its table directory, and one whose
# glyph outlines are garbage.
head -c 100 sans.ttf >cut_short.ttf
/usr/bin/python3 - <<'PY'
data = bytearray(open("sans.ttf", "rb").read())
count = int.from_bytes(data[4:6], "big")
for i in range(count):
    entry = data[12 + 16 * i: 28 + 16 * i]
    if entry[:4] == b"glyf":
        offset, length = int.from_bytes(entry[8:12], "big"), int.from_bytes(entry[12:16], "big")
        data[offset:offset + length] = b"\x7f" * length
open("damaged_glyphs.ttf", "wb").write(data)
PY
bdftopcf -o tiny.pcf tiny.bdf
