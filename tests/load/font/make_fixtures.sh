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
