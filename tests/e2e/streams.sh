#!/usr/bin/env bash
# Pictures that can be read only once: standard input, FIFOs and devices,
# first or later. Each is read once, up to the length its header declares
# or within the memory the run has, and one that is no picture is refused
# after its first bytes. One case per call, in a fresh folder.
#   streams.sh CASE PIXELSIEVE DATA
set -u
case_name=$1
program=$2
data=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "$case_name: $*"; exit 1; }

# Runs the program with the other arguments, standard input as it comes,
# at most 60 seconds, under an address-space limit of $limit_kb KiB when set;
# sets status, out.txt, err.txt and peak_kb, the largest resident size.
runner='
import resource, subprocess, sys
limit, args = int(sys.argv[1]) * 1024, sys.argv[2:]
def limited():
    if limit:
        resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
with open("out.txt", "wb") as out, open("err.txt", "wb") as err:
    try:
        status = subprocess.run(args, stdout=out, stderr=err, preexec_fn=limited, timeout=60).returncode
    except subprocess.TimeoutExpired:
        status = "timeout"
open("status.txt", "w").write(str(status))
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)
'
run() {
  peak_kb=$(python3 -c "$runner" "${limit_kb:-0}" "$program" "$@")
  status=$(cat status.txt)
}
# A run at the end of a pipeline sets its variables here.
shopt -s lastpipe

# Nothing large was touched: the program and a stream's first bytes only.
small() { [ "$peak_kb" -lt 40000 ] || fail "$1: took $peak_kb KiB"; }

# The same run on a FIFO and on a regular file of the same name and bytes
# gives the same output: first the FIFO, written by a background cat.
same_as_file() {
  local name=$1
  shift
  mkfifo "$name"
  cat "$data/rgb24_3x2.bmp" > "$name" &
  local writer=$!
  run "$@"
  # A run that never opened the FIFO leaves the writer waiting.
  kill $writer 2> /dev/null
  wait $writer
  [ "$status" = 0 ] || fail "FIFO $name: status $status: $(cat err.txt)"
  mv out.txt from_fifo.txt
  rm "$name"
  cp "$data/rgb24_3x2.bmp" "$name"
  run "$@"
  [ "$status" = 0 ] || fail "file $name: status $status: $(cat err.txt)"
  cmp -s out.txt from_fifo.txt || fail "FIFO $name: output differs from the file's"
}

case $case_name in
fifo_pictures)
  # A FIFO as a later picture was opened twice (once for its header, once
  # for its pixels) and waited for ever; first or later it is read once.
  cp "$data/example_10x3.bmp" first.bmp
  same_as_file later.bmp first.bmp later.bmp --format:c --quiet
  same_as_file first_fifo.bmp first_fifo.bmp first.bmp --format:hex --quiet
  same_as_file only.bmp only.bmp --quiet
  ;;
devices)
  # A device as a later picture: read once, refused after its first bytes.
  cp "$data/rgb24_3x2.bmp" pic.bmp
  run pic.bmp /dev/zero --quiet
  [ "$status" = 1 ] || fail "/dev/zero: status $status"
  grep -qx 'pixelsieve: /dev/zero: not a picture; .*' err.txt || fail "/dev/zero: $(cat err.txt)"
  small /dev/zero
  run pic.bmp /dev/null --quiet
  grep -qx 'pixelsieve: /dev/null: an empty file; .*' err.txt || fail "/dev/null: $(cat err.txt)"
  ;;
standard_input_not_a_picture)
  # A gigabyte of zeros is no picture: refused after its first bytes.
  head -c 1G /dev/zero | run - --quiet
  [ "$status" = 1 ] || fail "status $status"
  grep -qx 'pixelsieve: -: not a picture; pixelsieve reads .*' err.txt || fail "$(cat err.txt)"
  small "zeros"
  ;;
standard_input_declared_length)
  # A BMP's header tells how far its rows go: what follows is never read.
  { cat "$data/rgb24_3x2.bmp"; head -c 1G /dev/zero; } | run - --quiet
  [ "$status" = 0 ] || fail "status $status: $(cat err.txt)"
  [ "$(cat out.txt)" = "$(printf '101\n000')" ] || fail "rows: $(cat out.txt)"
  small "a BMP and a gigabyte after it"
  ;;
standard_input_beyond_memory)
  # A PNG's header does not tell the file's length: read up to the memory
  # the run has (100 MB of address space here) and refused past it.
  { head -c 8 "$data/icon.png"; head -c 1G /dev/zero; } | limit_kb=100000 run - --quiet
  [ "$status" = 1 ] || fail "status $status"
  grep -Eqx 'pixelsieve: -: (not enough memory to read it|reading it needs more than the [0-9.]+ MiB of memory available)' \
    err.txt || fail "$(cat err.txt)"
  # Within the limit it is read whole, and refused for what it is.
  { head -c 8 "$data/icon.png"; head -c 10M /dev/zero; } | limit_kb=100000 run - --quiet
  [ "$status" = 1 ] || fail "10 MB: status $status"
  grep -q 'PNG' err.txt || fail "10 MB: $(cat err.txt)"
  ;;
*)
  fail "no such case"
  ;;
esac
