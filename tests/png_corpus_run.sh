#!/usr/bin/env bash
# Converts every PNG of a folder (the PNG suite) in both output formats and
# checks each run: a file whose name starts with "x" is damaged and must be
# refused (status 1, the invalid-file message), every other file must convert
# (status 0); nothing may appear on standard error (where sanitizer reports go).
# Usage: tests/png_corpus_run.sh PIXELSIEVE PNG_DIR [SECONDS_PER_RUN]
set -u
program=$1
corpus=$2
limit=${3:-5}
export ASAN_OPTIONS="exitcode=86:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:exitcode=87:print_stacktrace=1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
runs=0
for file in "$corpus"/*.png; do
  [ -e "$file" ] || continue
  name=$(basename "$file")
  for format in bin hex; do
    timeout "$limit" "$program" "$file" --format:$format --nooutput --file-output:"$work/out.txt" \
      >"$work/stdout" 2>"$work/stderr"
    status=$?
    runs=$((runs + 1))
    refused=no
    grep -q 'invalid!' "$work/stdout" && refused=yes
    case $name in
      x*) ok=$([ "$status" = 1 ] && [ $refused = yes ] && echo yes || echo no) ;;
      *) ok=$([ "$status" = 0 ] && [ $refused = no ] && echo yes || echo no) ;;
    esac
    if [ $ok = no ] || [ -s "$work/stderr" ]; then
      failures=$((failures + 1))
      echo "FAIL $name --format:$format: status $status, refused: $refused"
      head -n 20 "$work/stderr"
    fi
  done
done
echo "PNG corpus run: $runs runs, $failures failures"
[ "$runs" -gt 0 ] && [ "$failures" -eq 0 ]
