#!/usr/bin/env bash
# Converts every BMP of a corpus folder (its g/, q/ and b/ subfolders) in both
# output formats and checks that each run ends cleanly: exit status 0 or 1,
# nothing on standard error (where sanitizer reports go), within the time limit.
# Usage: tests/corpus_run.sh PIXELSIEVE CORPUS_DIR [SECONDS_PER_RUN]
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
slowest=0
for file in "$corpus"/g/*.bmp "$corpus"/q/*.bmp "$corpus"/b/*.bmp; do
  [ -e "$file" ] || continue
  for format in bin hex; do
    start=$(date +%s%N)
    timeout "$limit" "$program" "$file" --format:$format --prefix --nooutput \
      --file-output:"$work/out.txt" >"$work/stdout" 2>"$work/stderr"
    status=$?
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    runs=$((runs + 1))
    [ "$ms" -gt "$slowest" ] && slowest=$ms
    if { [ "$status" != 0 ] && [ "$status" != 1 ]; } || [ -s "$work/stderr" ]; then
      failures=$((failures + 1))
      echo "FAIL $file --format:$format: status $status after ${ms} ms"
      head -n 20 "$work/stderr"
    fi
  done
  if grep -q "invalid!" "$work/stdout"; then echo "refused  ${file#"$corpus"/}"; else echo "accepted ${file#"$corpus"/}"; fi
done
echo "corpus run: $runs runs, $failures failures, slowest ${slowest} ms"
[ "$runs" -gt 0 ] && [ "$failures" -eq 0 ]
