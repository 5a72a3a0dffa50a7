#!/usr/bin/env bash
# Real readers read our xbm and pbm files back as the picture: netpbm
# (xbmtopbm, pnmtoplainpnm), ImageMagick and Pillow. The picture itself is
# taken from the program's binary rows (1 = light) of the same run; xbm and
# pbm hold 1 = dark.
#
# readers_agree.sh PROGRAM FIXTURE_DIR
set -euo pipefail
program=$1
fixtures=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "readers_agree: $*" >&2; exit 1; }

for tool in xbmtopbm pnmtoplainpnm pgmnoise ppmtobmp; do
  command -v "$tool" >/dev/null || fail "$tool not found (install netpbm)"
done
magick=""
for candidate in magick convert-im6.q16 convert-im6; do
  if command -v "$candidate" >/dev/null; then magick=$candidate; break; fi
done
[ -n "$magick" ] || fail "ImageMagick not found (install imagemagick)"
python=""
for candidate in python3 /usr/bin/python3; do
  if "$candidate" -c "import PIL" 2>/dev/null; then python=$candidate; break; fi
done
[ -n "$python" ] || fail "no Python with Pillow found (install python3-pil)"

# A plain PBM on standard input as "W H bits", the bits in one string.
plain_bits() {
  tr -d '\r' | sed 's/#.*//' | tr -s '[:space:]' ' ' |
    awk '{ if ($1 != "P1") exit 1; s = ""; for (i = 4; i <= NF; ++i) s = s $i; print $2, $3, s }'
}

# A plain PGM on standard input the same way, 1 for black (value 0).
# (ImageMagick writes PGM far faster than PBM.)
plain_gray_bits() {
  tr -d '\r' | sed 's/#.*//' | tr -s '[:space:]' ' ' |
    awk '{ if ($1 != "P2") exit 1; s = ""; for (i = 5; i <= NF; ++i) s = s ($i == 0 ? 1 : 0); print $2, $3, s }'
}

# Pillow's view of each file as "W H bits" lines, 1 for a dark pixel. Pillow
# shows the set bits of an XBM as white, those of a PBM as black.
pillow_bits() {
  "$python" - "$@" <<'PY'
import sys
from PIL import Image
for path in sys.argv[1:]:
    image = Image.open(path)
    image.load()
    dark = 255 if path.endswith(".xbm") else 0
    width, height = image.size
    print(width, height, "".join("1" if p == dark else "0" for p in image.convert("1").getdata()))
PY
}

# The picture as our binary rows show it, in dark bits: "W H bits".
expected_bits() {
  local rows
  rows=$("$program" "$@" --quiet | tr -d '\r')
  local width height
  width=$(printf '%s\n' "$rows" | head -n 1 | tr -d '\n' | wc -c)
  height=$(printf '%s\n' "$rows" | wc -l)
  echo "$width $height $(printf '%s' "$rows" | tr -d '\n' | tr 01 10)"
}

check() {
  local what=$1 want=$2 got=$3
  [ "$want" = "$got" ] || fail "$what differs:
  want $want
  got  $got"
}

cp "$fixtures/example_10x3.bmp" "$work/"
pictures=("$work/example_10x3.bmp")
# Noise pictures around byte edges and past the twelve-byte xbm lines.
for size in "1 1" "7 3" "8 8" "9 17" "17 9" "33 20" "100 37"; do
  set -- $size
  pgmnoise -randomseed=$(($1 * 131 + $2)) "$1" "$2" 2>/dev/null | ppmtobmp 2>/dev/null >"$work/noise_$1x$2.bmp"
  pictures+=("$work/noise_$1x$2.bmp")
done

# Every picture plain and inverted: our xbm and pbm files, and the bits they must show.
count=0
wants=()
for picture in "${pictures[@]}"; do
  for invert in "" --invert; do
    wants+=("$(expected_bits "$picture" $invert)")
    "$program" "$picture" $invert --format:xbm --file-output:"$work/x$count.xbm" --quiet --nooutput
    "$program" "$picture" $invert --format:pbm --file-output:"$work/p$count.pbm" --quiet
    count=$((count + 1))
  done
done

# One ImageMagick and one Pillow run for all files (each start-up is slow).
xbms=() pbms=()
for ((k = 0; k < count; ++k)); do xbms+=("$work/x$k.xbm"); pbms+=("$work/p$k.pbm"); done
"$magick" "${xbms[@]}" -compress none +adjoin "$work/magick_x%d.pgm"
"$magick" "${pbms[@]}" -compress none +adjoin "$work/magick_p%d.pgm"
mapfile -t pillow < <(pillow_bits "${xbms[@]}" "${pbms[@]}")
[ "${#pillow[@]}" = $((2 * count)) ] || fail "Pillow read ${#pillow[@]} of $((2 * count)) files"

for ((k = 0; k < count; ++k)); do
  want=${wants[$k]}
  check "case $k xbm via xbmtopbm" "$want" "$(xbmtopbm "$work/x$k.xbm" | pnmtoplainpnm | plain_bits)"
  check "case $k pbm via pnmtoplainpnm" "$want" "$(pnmtoplainpnm "$work/p$k.pbm" | plain_bits)"
  check "case $k xbm via ImageMagick" "$want" "$(plain_gray_bits <"$work/magick_x$k.pgm")"
  check "case $k pbm via ImageMagick" "$want" "$(plain_gray_bits <"$work/magick_p$k.pgm")"
  check "case $k xbm via Pillow" "$want" "${pillow[$k]}"
  check "case $k pbm via Pillow" "$want" "${pillow[$((count + k))]}"
done
echo "readers agree on $count pictures"
