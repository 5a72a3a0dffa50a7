#!/usr/bin/env bash
# Writes seeds for run_fuzzer into a folder: runs over the test pictures,
# single ones, sets and animations, with switches picked from the fuzzer's
# table by their place in it (fuzz/run_fuzzer.cpp, kSwitches).
#   make_run_seeds.sh FOLDER
set -euo pipefail
out=$1
root="$(cd "$(dirname "$0")/.." && pwd)"
e2e="$root/tests/e2e/data"
load="$root/tests/load"
mkdir -p "$out"

# Places in kSwitches.
bin=0 hex=1 c=2 xbm=3 pbm=4 raw=5 pgm=6 lvgl=7 png=8 frames=9
tiles1=10 tiles2=11 tiles8x4=12 tiles16=13 size16=14 size7x3=15 size1=16 cover=17 stretch=18
floyd=19 atkinson=20 bayer=21 levels4=22 levels16=23 bwr=24 bwy=25 lvgl8=26 a1=27
rotate90=28 flip_h=31 invert=33 prefix=34 pages=36 threshold=38 scale3=41 name_icon=43
color7=54 color6=55 gfxfont=56 size12=57 chars=58 size3=59
rgb565=60 rgb565s=61 rgb332=62 rgb888=63 argb8888=64 mask=65
none=255

n=0
# seed "SWITCH..." OUTPUT PICTURE...: up to five switches, where the output
# goes (0 a file, 1 the default name, 2 the console, 3 and 4 an input's own
# name, 5 standard output, 6 a missing folder, 7 a file in a quiet run).
seed() {
  local -a picks=($1)
  local output=$2 i
  shift 2
  while [ ${#picks[@]} -lt 5 ]; do picks+=($none); done
  local file="$out/run-$(printf '%03d' $n)"
  n=$((n + 1))
  : > "$file"
  for i in "${picks[@]}" "$output"; do printf "\\$(printf '%03o' "$i")" >> "$file"; done
  for i in "$@"; do
    [ "$i" = "$1" ] || printf 'NEXTPIC!' >> "$file"
    cat "$i" >> "$file"
  done
}

# One picture in every format.
for format in $bin $hex $c $xbm $pbm $raw $lvgl $png; do
  seed "$format" 0 "$e2e/example_10x3.bmp"
  seed "$format $invert $prefix" 2 "$e2e/icon.png"
done
seed "$pgm $levels4" 0 "$e2e/gradient_8x5.bmp"
seed "$c $levels16 $pages" 0 "$e2e/gradient_8x5.bmp"
seed "$raw $bwr $floyd" 0 "$e2e/inks_9x3.bmp"
seed "$png $bwy $scale3" 0 "$e2e/inks_9x3.bmp"
seed "$c $color7 $floyd" 0 "$e2e/inks_9x3.bmp"
seed "$raw $color6 $atkinson $rotate90" 0 "$e2e/inks_9x3.bmp"
seed "$png $color7 $size7x3 $scale3" 0 "$e2e/turned_24x16.jpg"
seed "$c $color6 $frames" 0 "$e2e/animated_8x5.gif" "$e2e/inks_9x3.bmp"
seed "$lvgl $lvgl8 $a1" 0 "$e2e/logo.png"
seed "$c $size16 $cover $atkinson" 1 "$e2e/turned_24x16.jpg"
seed "$hex $size7x3 $stretch $bayer" 2 "$e2e/alpha_16x12.webp"
seed "$pbm $rotate90 $flip_h $threshold" 0 "$e2e/rgb24_3x2.png"
seed "$bin $size1" 2 "$load/xbm/data/logo_10x3.xbm"
seed "$c $tiles1" 0 "$e2e/empty_5x0.bmp"

# Fonts in the font formats, as glyph sets, and refused.
fonts="$load/font/data"
seed "$gfxfont $size12" 0 "$fonts/sans.ttf"
seed "$lvgl $size12 $levels4" 0 "$fonts/sans.ttf"
seed "$gfxfont $size3" 0 "$fonts/boxes.otf"
seed "$lvgl $lvgl8 $levels16 $chars" 2 "$fonts/bold_first.ttc"
seed "$png $size3 $scale3" 0 "$fonts/sans.ttf"
seed "$c" 1 "$fonts/tiny.bdf"
seed "$gfxfont $invert" 2 "$fonts/tiny.pcf"
seed "$raw $levels4" 0 "$fonts/tiny.pcf"
seed "$hex $size12" 2 "$fonts/damaged_glyphs.ttf"
seed "$gfxfont" 2 "$fonts/cut_short.ttf"

# Sets: further files in every format that holds several pictures.
for format in $bin $hex $c $pbm $raw $lvgl $png; do
  seed "$format" 0 "$e2e/example_10x3.bmp" "$e2e/rgb24_3x2.bmp" "$e2e/logo.png"
done
seed "$c $name_icon $size16" 7 "$e2e/icon.png" "$e2e/logo.png" "$e2e/turned_24x16.jpg"
seed "$xbm" 0 "$e2e/icon.png" "$e2e/logo.png"
seed "$c" 3 "$e2e/icon.png" "$e2e/logo.png"
seed "$raw" 4 "$e2e/icon.png" "$e2e/logo.png"
seed "$hex" 5 "$e2e/example_10x3.bmp" "$e2e/gradient_8x5.bmp"
seed "$bin" 6 "$e2e/example_10x3.bmp" "$e2e/gradient_8x5.bmp"

# Colour displays: alpha kept for the mask and ARGB8888, fitted, turned, dithered, in sets and tiles.
seed "$c $rgb565 $mask $size7x3 $floyd" 0 "$e2e/icon.png"
seed "$lvgl $rgb565 $mask $rotate90" 0 "$e2e/alpha_16x12.webp"
seed "$png $rgb332 $bayer $scale3" 0 "$e2e/rgb24_3x2.png"
seed "$raw $rgb565s $atkinson $tiles2" 0 "$e2e/icon.png" "$e2e/logo.png"
seed "$lvgl $lvgl8 $argb8888 $size16 $cover" 0 "$e2e/transparent_7x5.gif"
seed "$c $rgb888 $frames" 0 "$e2e/animated_8x5.gif"

# Animations: frames, frames cut into tiles, with a still picture beside them.
for format in $c $raw $lvgl $pbm; do
  seed "$format $frames" 0 "$e2e/animated_8x5.gif"
  seed "$format $frames" 0 "$e2e/animated.webp"
done
seed "$c $frames $tiles2" 0 "$e2e/animated_8x5.gif" "$e2e/logo.png"
seed "$hex $frames $tiles8x4 $levels4" 0 "$load/gif/data/animated.gif" "$load/webp/data/animated.webp"
seed "$raw $frames $size16 $floyd" 1 "$load/gif/data/small_frame.gif" "$load/gif/data/transparent.gif" "$e2e/transparent_7x5.gif"
seed "$c $tiles16" 0 "$e2e/icon.png"
seed "$bin $tiles8x4 $frames" 2 "$load/gif/data/past_the_screen.gif" "$load/gif/data/cut_in_image_data.gif"
seed "$raw $frames" 0 "$load/webp/data/huge_canvas.webp" "$load/webp/data/canvas_mismatch.webp"

# Damaged and odd files among good ones.
seed "$c" 0 "$e2e/icon.png" "$load/gif/data/bad_code.gif"
seed "$raw $frames" 0 "$load/jpeg/data/cut_in_scan.jpg" "$e2e/png_truncated.png" "$e2e/cut_short_4x4.bmp"
seed "$pbm" 0 "$e2e/pal8rle.bmp" "$e2e/rle8_5x2.bmp" "$e2e/pal4_3x1.bmp"
for f in "$load"/netpbm/data/*; do seed "$c $frames" 0 "$f" "$e2e/px1.bmp"; done
echo "$n seeds in $out"
