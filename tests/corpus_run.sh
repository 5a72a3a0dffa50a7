#!/usr/bin/env bash
# Converts every picture of a corpus folder in three output formats and checks
# that each run ends cleanly: nothing on standard error but the program's own
# reason lines (sanitizer reports go there too), one for every refusal,
# within the time limit, and with the status the corpus calls for.
#   bmp: every BMP of the folder's g/, q/ and b/ subfolders; status 0 or 1
#        (a damaged file may be refused or read as far as it goes).
#   png: every PNG of the folder (the PNG suite); a file whose name starts
#        with "x" is damaged and must be refused (status 1, the invalid-file
#        message), every other one must convert (status 0).
# Usage: tests/corpus_run.sh bmp|png PIXELSIEVE CORPUS_DIR [SECONDS_PER_RUN]
set -u
kind=$1
program=$2
corpus=$3
limit=${4:-5}
export ASAN_OPTIONS="exitcode=86:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:exitcode=87:print_stacktrace=1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

case $kind in
  bmp) files=("$corpus"/g/*.bmp "$corpus"/q/*.bmp "$corpus"/b/*.bmp) ;;
  png) files=("$corpus"/*.png) ;;
  *) echo "corpus run: the first argument is bmp or png" >&2; exit 2 ;;
esac

# True when `status` and whether the file was refused are what the corpus
# calls for.
expected() {
  local name=$1 status=$2 refused=$3
  case $kind in
    bmp) [ "$status" = 0 ] || [ "$status" = 1 ] ;;
    png)
      case $name in
        x*) [ "$status" = 1 ] && [ "$refused" = yes ] ;;
        *) [ "$status" = 0 ] && [ "$refused" = no ] ;;
      esac ;;
  esac
}

failures=0
runs=0
slowest=0
for file in "${files[@]}"; do
  [ -e "$file" ] || continue
  name=$(basename "$file")
  refused=no
  for format in bin hex c; do
    start=$(date +%s%N)
    timeout "$limit" "$program" "$file" --format:$format --prefix --nooutput \
      --file-output:"$work/out.txt" >"$work/stdout" 2>"$work/stderr"
    status=$?
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    runs=$((runs + 1))
    [ "$ms" -gt "$slowest" ] && slowest=$ms
    refused=no
    grep -q 'invalid!' "$work/stdout" && refused=yes
    others=$(grep -cv '^pixelsieve: ' "$work/stderr")
    reasons=$(grep -c '^pixelsieve: ' "$work/stderr")
    if ! expected "$name" "$status" "$refused" || [ "$others" != 0 ] || { [ $refused = yes ] && [ "$reasons" != 1 ]; }; then
      failures=$((failures + 1))
      echo "FAIL ${file#"$corpus"/} --format:$format: status $status after ${ms} ms, refused: $refused"
      head -n 20 "$work/stderr"
    fi
  done
  if [ "$refused" = yes ]; then echo "refused  ${file#"$corpus"/}: $(head -n 1 "$work/stderr")"
  else echo "accepted ${file#"$corpus"/}"; fi
done
echo "$kind corpus run: $runs runs, $failures failures, slowest ${slowest} ms"
[ "$runs" -gt 0 ] && [ "$failures" -eq 0 ]
