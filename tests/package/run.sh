#!/usr/bin/env bash
# Builds the consumer project (tests/package/consumer) against PixelSieve and checks
# what pixelsieve_add_image promises: the headers hold the right bytes, an LVGL image
# (--format:lvgl) is a .c file compiled into the target with its descriptor, an LVGL set
# comes with its header, a second build
# has nothing to do, a touched picture, a changed switch or a new program regenerates
# exactly the headers concerned, and a damaged picture or an unknown switch fails the
# build with pixelsieve's message and leaves no header that a later build would trust;
# a second --format in OPTIONS is refused when CMake configures. Names: a default name
# that would not compile gets img_ in front; a header no call makes any more is deleted,
# so code still including it fails to build; a set whose third picture is damaged fails
# naming that picture; a NAME that would not compile, two NAMEs that differ only in case,
# a NAME another picture of the target defines for itself (pair_1, PAIR_COUNT) and a
# picture path with ; are refused when CMake configures.
#
#   run.sh [--generator NAME] [--work DIR] --install BUILD_DIR   install that build, use it
#   run.sh [--generator NAME] [--work DIR] --prefix PREFIX       use an existing install
#   run.sh [--generator NAME] [--work DIR] --subdir SOURCE_DIR   add_subdirectory the source
#
# The generator defaults to Ninja when installed, else Unix Makefiles. The work folder
# (default: a new temporary folder, removed afterwards) is emptied first.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
generator=""
work=""
mode=""
where=""
while [ $# -gt 0 ]; do
  case "$1" in
    --generator) generator=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    --install|--prefix|--subdir) mode=${1#--}; where=$(cd "$2" && pwd); shift 2 ;;
    *) echo "usage: $0 [--generator NAME] [--work DIR] (--install BUILD_DIR | --prefix PREFIX | --subdir SOURCE_DIR)" >&2
       exit 2 ;;
  esac
done
[ -n "$mode" ] || { echo "$0: say --install, --prefix or --subdir" >&2; exit 2; }
if [ -z "$generator" ]; then
  if command -v ninja >/dev/null; then generator=Ninja; else generator="Unix Makefiles"; fi
fi
if [ -z "$work" ]; then
  work=$(mktemp -d /tmp/pixelsieve-package.XXXXXX)
  trap 'rm -rf "$work"' EXIT
else
  rm -rf "$work" && mkdir -p "$work" && work=$(cd "$work" && pwd)
fi

passed=0
pass() { passed=$((passed + 1)); echo "ok: $*"; }
fail() { echo "FAILED: $*" >&2; echo "$passed passed, 1 failed"; exit 1; }

src=$work/src
build=$work/build
log=$work/build.log
cp -R "$here/consumer" "$src"
# LVGL 9's declarations of the image types, as the lvgl format's own tests have them.
mkdir -p "$src/lvgl"
cp "$here/../render/lvgl/v9/lvgl/lvgl.h" "$src/lvgl/"
headers=$build/pixelsieve/check_images
wave=$headers/_10x3_wave.h
seven=$headers/seven.h
pair=$headers/pair.h
lvgl_image=$headers/wave_lvgl.c

echo "== consumer: $mode $where, $generator"
configure_args=(-S "$src" -B "$build" -G "$generator")
case "$mode" in
  install)
    cmake --install "$where" --prefix "$work/install" >/dev/null
    prefix=$work/install
    configure_args+=(-DCMAKE_PREFIX_PATH="$prefix")
    program=$work/install/bin/pixelsieve ;;
  prefix)
    prefix=$where
    configure_args+=(-DCMAKE_PREFIX_PATH="$prefix")
    program="" ;;
  subdir)
    configure_args+=(-DPIXELSIEVE_SOURCE_DIR="$where")
    program=$build/pixelsieve-build/pixelsieve ;;
esac

configure() { cmake "${configure_args[@]}" "$@" >"$log" 2>&1 || { cat "$log"; fail "configure $*"; }; }
# configure_refused MESSAGE ARGS...: configuring fails and says MESSAGE.
configure_refused() {
  local message=$1
  shift
  if cmake "${configure_args[@]}" "$@" >"$log" 2>&1; then cat "$log"; fail "configure should fail: $*"; fi
  # CMake wraps its messages: look in the log as one line.
  tr -s ' \n' '  ' <"$log" | grep -q -- "$message" || { cat "$log"; fail "configure $*: no \"$message\""; }
}
build_ok() { cmake --build "$build" --parallel 2 >"$log" 2>&1 || { cat "$log"; fail "build: $1"; }; }
# A failing build goes on past its first failure, so that every conversion a
# damaged picture breaks is made, and each can be checked to leave no header.
keep_going=(-k)
[ "$generator" = Ninja ] && keep_going=(-k 0)
build_fails() {
  if cmake --build "$build" --parallel 2 -- "${keep_going[@]}" >"$log" 2>&1; then cat "$log"; fail "build should fail: $1"; fi
}
stamp() { stat -c %y "$1" 2>/dev/null || echo missing; }
check_bytes() { "$build/check_images" >"$work/check.log" 2>&1 || { cat "$work/check.log"; fail "bytes: $1"; }; }

configure
case "$mode" in
  install|prefix)
    found=$(sed -n 's/^PixelSieve_DIR:PATH=//p' "$build/CMakeCache.txt")
    case "$found" in
      "$prefix"/*) ;;
      *) fail "find_package took PixelSieve from $found" ;;
    esac ;;
  subdir)
    [ ! -e "$build/pixelsieve-build/tests" ] || fail "PixelSieve's own tests are configured in a consumer build"
    grep -q PixelSieveConfig "$build/pixelsieve-build/cmake_install.cmake" &&
      fail "PixelSieve's install rules are part of a consumer build"
    ;;
esac
build_ok "first build"
[ -f "$wave" ] && [ -f "$seven" ] || fail "first build wrote no headers"
[ -f "$lvgl_image" ] || fail "first build wrote no LVGL image"
[ ! -e "$headers/wave_lvgl.h" ] || fail "--format:lvgl wrote a header"
check_bytes "first build"
pass "first build: two headers, rows and pages, and an LVGL image hold the expected bytes"

before="$(stamp "$wave") $(stamp "$seven") $(stamp "$lvgl_image") $(stamp "$build/check_images")"
build_ok "second build"
after="$(stamp "$wave") $(stamp "$seven") $(stamp "$lvgl_image") $(stamp "$build/check_images")"
[ "$before" = "$after" ] || { cat "$log"; fail "a second build rewrote headers or the program"; }
if [ "$generator" = Ninja ]; then
  grep -q "no work to do" "$log" || { cat "$log"; fail "a second build had work to do"; }
fi
pass "second build has no work to do"

sleep 1
touch "$src/pictures/seven.bmp"
wave_before=$(stamp "$wave")
seven_before=$(stamp "$seven")
pair_before=$(stamp "$pair")
build_ok "after touching seven.bmp"
[ "$(stamp "$wave")" = "$wave_before" ] || fail "touching seven.bmp rewrote _10x3_wave.h"
[ "$(stamp "$seven")" != "$seven_before" ] || fail "touching seven.bmp did not rewrite seven.h"
[ "$(stamp "$pair")" != "$pair_before" ] || fail "touching seven.bmp did not rewrite the set pair.h"
check_bytes "after touching seven.bmp"
pass "touching one picture regenerates only its headers, the set's included"

configure -DCONSUMER_INVERT=ON
wave_before=$(stamp "$wave")
build_ok "with --invert added"
[ "$(stamp "$wave")" = "$wave_before" ] || fail "a switch of seven.bmp rewrote _10x3_wave.h"
check_bytes "with --invert added"
configure -DCONSUMER_INVERT=OFF
build_ok "with --invert removed"
check_bytes "with --invert removed"
pass "a changed switch regenerates the header"

if [ -n "$program" ]; then
  sleep 1
  touch "$program"
  wave_before=$(stamp "$wave")
  seven_before=$(stamp "$seven")
  build_ok "after a new program"
  [ "$(stamp "$wave")" != "$wave_before" ] && [ "$(stamp "$seven")" != "$seven_before" ] ||
    fail "a new program did not regenerate both headers"
  check_bytes "after a new program"
  pass "a new program regenerates every header"
fi

cp "$src/pictures/seven.bmp" "$work/seven.bmp"
sleep 1
printf 'this is not a picture\n' >"$src/pictures/seven.bmp"
build_fails "damaged seven.bmp"
grep -q 'pixelsieve: .*seven\.bmp: text; pixelsieve reads' "$log" || { cat "$log"; fail "no reason for the damaged picture"; }
[ ! -e "$seven" ] || fail "a failed conversion left seven.h"
build_fails "damaged seven.bmp, second time"
grep -q 'seven\.bmp: text' "$log" || { cat "$log"; fail "no reason for the damaged picture the second time"; }
# Cut short inside its pixel data: the program alone would fill in black.
head -c 100 "$work/seven.bmp" >"$src/pictures/seven.bmp"
build_fails "seven.bmp cut short"
grep -q 'pixelsieve: .*seven\.bmp: pixel data ends early' "$log" || { cat "$log"; fail "no reason for the cut-short picture"; }
tr -s ' \n' '  ' <"$log" | grep -q 'exit status 2' ||
  { cat "$log"; fail "the cut-short picture was not refused as --strict refuses"; }
[ ! -e "$seven" ] || fail "a cut-short picture left seven.h"
cp "$work/seven.bmp" "$src/pictures/seven.bmp"
build_ok "repaired seven.bmp"
check_bytes "repaired seven.bmp"
pass "a damaged or cut-short picture fails the build with its reason, every time, until repaired"

configure -DCONSUMER_EXTRA_OPTION=--bogus
build_fails "unknown switch"
grep -q 'pixelsieve: --bogus: unknown switch' "$log" || { cat "$log"; fail "no reason for the unknown switch"; }
[ ! -e "$wave" ] || fail "a rejected switch left _10x3_wave.h"
build_fails "unknown switch, second time"
configure -DCONSUMER_EXTRA_OPTION=
build_ok "unknown switch removed"
check_bytes "unknown switch removed"
pass "an unknown switch fails the build with the message"

configure -DCONSUMER_LVGL_OPTION=--lvgl-cf:a2
build_fails "an unknown colour format"
grep -q "pixelsieve: --lvgl-cf:a2: unknown value; use i1 or a1" "$log" ||
  { cat "$log"; fail "no reason for --lvgl-cf:a2"; }
[ ! -e "$lvgl_image" ] || fail "a rejected LVGL switch left wave_lvgl.c"
configure -DCONSUMER_LVGL_OPTION=
build_ok "a2 removed"
check_bytes "a2 removed"
pass "an LVGL switch the program rejects fails the build with its reason"

configure_refused "--format:xbm cannot be used here" -DCONSUMER_EXTRA_OPTION=--format:xbm
configure -DCONSUMER_EXTRA_OPTION=
pass "another format in OPTIONS is refused when CMake configures"

cp "$src/pictures/seven.bmp" "$src/pictures/int.bmp"
configure -DCONSUMER_EXTRA_IMAGE=pictures/int.bmp
build_ok "a picture named int.bmp"
grep -q "static const uint8_t img_int\[\]" "$headers/img_int.h" || fail "int.bmp did not give img_int.h"
[ ! -e "$headers/int.h" ] || fail "int.bmp gave int.h"
configure -DCONSUMER_EXTRA_IMAGE=
[ ! -e "$headers/img_int.h" ] || fail "img_int.h stayed after its call was removed"
build_ok "int.bmp removed again"
pass "int.bmp gives img_int.h, which goes when its call does"

configure -DCONSUMER_SEVEN_NAME=seven_v2
[ ! -e "$seven" ] || fail "seven.h stayed after NAME seven became seven_v2"
build_fails "seven.h still included after the rename"
grep -q 'seven\.h' "$log" || { cat "$log"; fail "the failed build does not name seven.h"; }
[ -f "$headers/seven_v2.h" ] || fail "no seven_v2.h"
configure -DCONSUMER_SEVEN_NAME=seven
[ ! -e "$headers/seven_v2.h" ] || fail "seven_v2.h stayed after the name went back"
build_ok "NAME seven again"
check_bytes "NAME seven again"
pass "a renamed header is deleted, so code still including it fails to build"

configure_refused "the names seven and SEVEN of check_images differ only in case" \
  -DCONSUMER_EXTRA_IMAGE=pictures/seven.bmp -DCONSUMER_EXTRA_NAME=SEVEN
configure_refused 'NAME "int" would not compile everywhere: it is a keyword of C or C++' \
  -DCONSUMER_EXTRA_IMAGE=pictures/seven.bmp -DCONSUMER_EXTRA_NAME=int
configure_refused 'NAME "_Logo" would not compile everywhere: .* begin with _ and an upper-case letter' \
  -DCONSUMER_EXTRA_IMAGE=pictures/seven.bmp -DCONSUMER_EXTRA_NAME=_Logo
# A NAME another picture of the target defines for itself, either one coming first.
for taken in pair_1 PAIR_COUNT Pair_Width pair_idx_wave seven_0 SEVEN_2_HEIGHT wave_lvgl_map; do
  configure_refused "the name $taken of check_images is one that the picture .* defines for itself" \
    -DCONSUMER_EXTRA_IMAGE=pictures/seven.bmp -DCONSUMER_EXTRA_NAME=$taken
done
configure_refused "the name pair_0 of check_images is one that the picture pair would define for itself" \
  -DCONSUMER_EXTRA_IMAGE= -DCONSUMER_EXTRA_NAME= -DCONSUMER_SEVEN_NAME=pair_0
configure -DCONSUMER_SEVEN_NAME=seven
cp "$src/pictures/seven.bmp" "$src/pictures/a;b.bmp"
configure_refused "a picture path cannot hold ;, which CMake takes as the separator of a list" \
  "-DCONSUMER_EXTRA_IMAGE=pictures/a;b.bmp" -DCONSUMER_EXTRA_NAME=
configure -DCONSUMER_EXTRA_IMAGE= -DCONSUMER_EXTRA_NAME=
build_ok "after the refusals"
check_bytes "after the refusals"
pass "NAMEs differing only in case, a NAME another picture defines, a NAME that would not compile, a path with ; are refused"

[ -f "$headers/icons.c" ] && [ -f "$headers/icons.h" ] || fail "the LVGL set gave no icons.c and icons.h"
cp "$src/pictures/seven.bmp" "$src/pictures/third.bmp"
printf 'this is not a picture\n' >"$src/pictures/third.bmp"
configure -DCONSUMER_SET_THIRD=pictures/third.bmp
build_fails "a damaged third picture of the set"
joined=$(tr -s ' \n' '  ' <"$log")
grep -q 'pixelsieve could not convert [^ ]*/third\.bmp: text; pixelsieve reads' <<<"$joined" ||
  { cat "$log"; fail "the failed build does not name third.bmp with its reason"; }
! grep -q 'could not convert [^:]*\(wave\|seven\)\.bmp' <<<"$joined" ||
  { cat "$log"; fail "the failed build names another picture of the set"; }
[ ! -e "$headers/icons.c" ] || fail "a damaged picture left icons.c"
configure -DCONSUMER_SET_THIRD=
build_ok "the third picture taken out again"
check_bytes "the third picture taken out again"
pass "an LVGL set compiles with its header; a damaged third picture fails the build naming it"

echo "$passed passed, 0 failed"
