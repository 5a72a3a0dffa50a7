#!/usr/bin/env bash
# On a terminal, errors are bright red and the rows bright green, each followed
# by bright white, and the terminal's own colours come back before exit.
# Runs the program under a pseudo-terminal made by script(1).
#   terminal_colours.sh PIXELSIEVE FIXTURE_DIR
set -eu
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$2/rgb24_3x2.bmp" "$work/"
cd "$work"
seen=$(script -q -c "'$program' rgb24_3x2.bmp --bogus 2>/dev/null" /dev/null | tr -d '\r'; echo .)
seen=${seen%.}
esc=$'\e'
fail() { echo "$1"; printf '%s' "$seen" | cat -v; exit 1; }
expected="${esc}[91m
Argument \"--bogus\" invalid! Ignoring.
${esc}[97m => Done."
[[ "$seen" == *"$expected"* ]] || fail "red error then white not found"
expected="Result:
${esc}[92m101
000
${esc}[97m
${esc}[0m"
[[ "$seen" == *"$expected" ]] || fail "green rows, then white, then the reset at the very end, not found"

# A quiet run on a terminal: only the rows, no colour codes at all.
quiet=$(script -q -c "'$program' rgb24_3x2.bmp --quiet" /dev/null | tr -d '\r')
[[ "$quiet" == $'101\n000' ]] || { echo "quiet run on a terminal printed more than the rows"; printf '%s' "$quiet" | cat -v; exit 1; }
