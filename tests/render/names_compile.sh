#!/usr/bin/env bash
# Names that would break a c header: a picture whose file name is a keyword, a
# name of <stdint.h>, PROGMEM, main, a name a header defines for itself or a
# reserved form gets a default name with img_ in front, and all those headers
# together (and a set's header) compile without a warning as
# C (99, and 23 when the compiler takes it) and C++ (11, and 23), in the file
# that has main(). The same names given with --name are refused, and the
# default name is used instead.
#
# names_compile.sh PROGRAM FIXTURE_DIR
# Ends with status 77 (skipped) when cc or c++ is missing.
set -euo pipefail
program=$1
fixtures=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "names_compile: $*" >&2; exit 1; }
for compiler in cc c++; do
  command -v $compiler >/dev/null || { echo "names_compile: $compiler not found, skipped"; exit 77; }
done

# file name (without .bmp) and the array's name in its header
cases="
int img_int
static img_static
for img_for
bool img_bool
true img_true
constexpr img_constexpr
typeof img_typeof
class img_class
new img_new
and img_and
compl img_compl
co_await img_co_await
uint8_t img_uint8_t
int_fast16_t img_int_fast16_t
INT8_MAX img_INT8_MAX
SIZE_MAX img_SIZE_MAX
UINT16_C img_UINT16_C
INT8_WIDTH img_INT8_WIDTH
PROGMEM img_PROGMEM
main img_main
_WIN32 img_WIN32
_Noreturn img_Noreturn
a__b img_a_b
__x__ img_x_
int8 img_int8
size img_size
128x64 _128x64
Int Int
pixelsieve_picture img_pixelsieve_picture
PIXELSIEVE_PICTURE_DEFINED img_PIXELSIEVE_PICTURE_DEFINED
PIXELSIEVE_INT_H img_PIXELSIEVE_INT_H
"

# A set's header first: its table type and the guard of that type are defined
# before every other header.
cp "$fixtures/example_10x3.bmp" "$work/set_a.bmp"
cp "$fixtures/example_10x3.bmp" "$work/set_b.bmp"
(cd "$work" && "$program" set_a.bmp set_b.bmp --format:c --name:icons --file-output:icons.h --quiet --nooutput) ||
  fail "the set's run failed"
includes="#include \"icons.h\""$'\n'
uses="    sum += icons[1].width + ICONS_COUNT;"$'\n'

while read -r file identifier; do
  [ -n "$file" ] || continue
  cp "$fixtures/example_10x3.bmp" "$work/$file.bmp"
  (cd "$work" && "$program" "$file.bmp" --format:c --file-output:"$file.h" --quiet --nooutput) ||
    fail "$file.bmp: the run failed"
  grep -q "^static const uint8_t $identifier\[\] PROGMEM = {$" "$work/$file.h" ||
    fail "$file.bmp: the array is not named $identifier: $(grep 'static const' "$work/$file.h")"
  includes+="#include \"$file.h\""$'\n'
  uses+="    sum += $identifier[0] + sizeof $identifier + $(tr a-z A-Z <<<"$identifier")_WIDTH;"$'\n'

  # Given with --name, the same name is refused and the default name is used.
  [ "$file" = "$identifier" ] && continue
  out=$(cd "$work" && "$program" "$file.bmp" --format:c --name:"$file" --file-output:named.h --nooutput 2>&1) ||
    fail "--name:$file: the run failed"
  grep -qF "Argument \"--name:$file\" invalid! Ignoring." <<<"$out" || fail "--name:$file was not refused: $out"
  cmp -s "$work/named.h" "$work/$file.h" || fail "--name:$file: the header is not the one of the default name"
done <<<"$cases"

# Every header in one file, each array used, beside main().
{
  printf '%s' "$includes"
  printf 'int main(void) {\n    unsigned long sum = 0;\n%s    return sum == 0;\n}\n' "$uses"
} >"$work/all.c"
cp "$work/all.c" "$work/all.cpp"

# C99 and C++11 always; the newest standard under either of its names when the
# compiler takes it.
takes() { echo 'int x;' | "$1" "$2" -x "$3" -c -o /dev/null - 2>/dev/null; }
newest() { if takes "$1" "$2" "$4"; then echo "$2"; elif takes "$1" "$3" "$4"; then echo "$3"; fi; }
runs=("cc -std=c99 all.c" "c++ -std=c++11 all.cpp")
c23=$(newest cc -std=c23 -std=c2x c)
cxx23=$(newest c++ -std=c++23 -std=c++2b c++)
[ -z "$c23" ] || runs+=("cc $c23 all.c")
[ -z "$cxx23" ] || runs+=("c++ $cxx23 all.cpp")
for run in "${runs[@]}"; do
  set -- $run
  (cd "$work" && "$1" "$2" -Wall -Wextra -Wpedantic -Werror -o all "$3") ||
    fail "$1 $2 did not compile the headers cleanly"
  "$work/all" || fail "$1 $2: the arrays are empty"
done
echo "unsafe names give headers that compile: ${runs[*]}"
