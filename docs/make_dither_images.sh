#!/usr/bin/env bash
# Makes the pictures of the README's dithering section from PixelSieve's own
# pbm output: examples/photo.bmp, and the picture after the threshold and
# after each ditherer, as PNG files in docs/dither/, three times enlarged.
# Needs netpbm (bmptopnm, pnmenlarge, pnmtopng).
#
#   docs/make_dither_images.sh [path to pixelsieve, default build/pixelsieve]
set -euo pipefail
cd "$(dirname "$0")/.."
tool=${1:-build/pixelsieve}
input=examples/photo.bmp
out=docs/dither
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

png() { pnmenlarge 3 | pnmtopng -compression 9 > "$1"; }

bmptopnm "$input" 2>/dev/null | png "$out/input.png"
for run in threshold floyd atkinson bayer; do
  switches=(--format:pbm "--file-output:$work/$run.pbm" --quiet)
  if [ "$run" != threshold ]; then switches+=("--dither:$run"); fi
  "$tool" "$input" "${switches[@]}"
  png "$out/$run.png" < "$work/$run.pbm"
done
echo "wrote $out/input.png and the threshold, floyd, atkinson and bayer pictures"
