#!/usr/bin/env bash
# Builds the consumer project (tests/package/consumer) against PixelSieve and checks
# what pixelsieve_add_image promises: the headers hold the right bytes, a second build
# has nothing to do, a touched picture, a changed switch or a new program regenerates
# exactly the headers concerned, and a damaged picture or an unknown switch fails the
# build with pixelsieve's message and leaves no header that a later build would trust;
# a second --format in OPTIONS is refused when CMake configures.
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
wave=$build/pixelsieve/_10x3_wave.h
seven=$build/pixelsieve/seven.h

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
build_ok() { cmake --build "$build" --parallel 2 >"$log" 2>&1 || { cat "$log"; fail "build: $1"; }; }
build_fails() {
  if cmake --build "$build" --parallel 2 >"$log" 2>&1; then cat "$log"; fail "build should fail: $1"; fi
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
check_bytes "first build"
pass "first build: two headers, rows and pages, hold the expected bytes"

before="$(stamp "$wave") $(stamp "$seven") $(stamp "$build/check_images")"
build_ok "second build"
after="$(stamp "$wave") $(stamp "$seven") $(stamp "$build/check_images")"
[ "$before" = "$after" ] || { cat "$log"; fail "a second build rewrote headers or the program"; }
if [ "$generator" = Ninja ]; then
  grep -q "no work to do" "$log" || { cat "$log"; fail "a second build had work to do"; }
fi
pass "second build has no work to do"

sleep 1
touch "$src/pictures/seven.bmp"
wave_before=$(stamp "$wave")
seven_before=$(stamp "$seven")
build_ok "after touching seven.bmp"
[ "$(stamp "$wave")" = "$wave_before" ] || fail "touching seven.bmp rewrote _10x3_wave.h"
[ "$(stamp "$seven")" != "$seven_before" ] || fail "touching seven.bmp did not rewrite seven.h"
check_bytes "after touching seven.bmp"
pass "touching one picture regenerates only its header"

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
grep -q 'Input File ".*seven\.bmp" invalid!' "$log" || { cat "$log"; fail "no message for the damaged picture"; }
[ ! -e "$seven" ] || fail "a failed conversion left seven.h"
build_fails "damaged seven.bmp, second time"
grep -q 'invalid!' "$log" || { cat "$log"; fail "no message for the damaged picture the second time"; }
cp "$work/seven.bmp" "$src/pictures/seven.bmp"
build_ok "repaired seven.bmp"
check_bytes "repaired seven.bmp"
pass "a damaged picture fails the build with the message, every time, until repaired"

configure -DCONSUMER_EXTRA_OPTION=--bogus
build_fails "unknown switch"
grep -q 'Argument "--bogus" invalid!' "$log" || { cat "$log"; fail "no message for the unknown switch"; }
[ ! -e "$wave" ] || fail "a rejected switch left _10x3_wave.h"
build_fails "unknown switch, second time"
configure -DCONSUMER_EXTRA_OPTION=
build_ok "unknown switch removed"
check_bytes "unknown switch removed"
pass "an unknown switch fails the build with the message"

if cmake "${configure_args[@]}" -DCONSUMER_EXTRA_OPTION=--format:xbm >"$log" 2>&1; then
  cat "$log"; fail "OPTIONS took a second format"
fi
grep -q -- "--format:xbm cannot be used here" "$log" || { cat "$log"; fail "no message for a second format"; }
configure -DCONSUMER_EXTRA_OPTION=
pass "another format in OPTIONS is refused when CMake configures"

echo "$passed passed, 0 failed"
