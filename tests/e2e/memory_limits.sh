#!/usr/bin/env bash
# Runs whose memory need is told from the picture's header: refused with
# "Not enough memory!" before anything large is touched when the process
# limits leave too little, converted when they leave enough. One case per
# call, in a fresh folder.
#   memory_limits.sh CASE PIXELSIEVE
set -u
case_name=$1
program=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "$case_name: $*"; exit 1; }

# A 4 KiB 24-bit BMP claiming W x H pixels, with no pixel data at all: the
# pixel data starts at the file's end. Its bytes keep the claim from being a
# decompression bomb (more than 65536 pixels a byte).
claim() {
  local w=$1 h=$2 le
  le() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))"; 
         printf "\\x$(printf %02x $(($1 >> 16 & 255)))\\x$(printf %02x $(($1 >> 24 & 255)))"; }
  { printf 'BM\0\x10\0\0\0\0\0\0\0\x10\0\0\x28\0\0\0'; le "$w"; le "$h"; printf '\x01\0\x18\0'
    head -c 4066 /dev/zero; } > "$3"
}

# Runs the program under `ulimit $1 $2` with the other arguments; sets
# status, stdout (in out.txt), and peak_kb, the largest resident size.
run_limited() {
  local flag=$1 limit=$2
  shift 2
  peak_kb=$(python3 - "$flag" "$limit" "$program" "$@" <<'PY'
import resource, subprocess, sys
flag, limit, args = sys.argv[1], int(sys.argv[2]) * 1024, sys.argv[3:]
which = {"-v": resource.RLIMIT_AS, "-d": resource.RLIMIT_DATA}[flag]
def limited():
    resource.setrlimit(which, (limit, limit))
with open("out.txt", "wb") as out, open("err.txt", "wb") as err:
    status = subprocess.run(args, stdout=out, stderr=err, preexec_fn=limited).returncode
open("status.txt", "w").write(str(status))
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)
PY
)
  status=$(cat status.txt)
}

refused() {  # what the run was
  [ "$status" = 1 ] || fail "$1: status $status, expected 1"
  grep -q 'Try loading image => Not enough memory!' out.txt || fail "$1: not refused: $(cat out.txt)"
  [ ! -e rows.txt ] || fail "$1: rows.txt written"
  grep -Eqx 'pixelsieve: [a-z]+\.bmp: needs [0-9.]+ (MiB|GiB) of memory, [0-9.]+ (MiB|GiB) available' err.txt ||
    fail "$1: standard error: $(cat err.txt)"
  # Nothing large was touched: the program and its small buffers only.
  [ "$peak_kb" -lt 40000 ] || fail "$1: refused after touching $peak_kb KiB"
}

converted() {
  [ "$status" = 0 ] || fail "$1: status $status, expected 0: $(cat out.txt)"
  [ -s rows.txt ] || fail "$1: rows.txt not written"
  # The claims have no pixel data: that is all standard error may say, once a picture.
  [ -s err.txt ] &&
    ! grep -Evqx 'pixelsieve: [a-z]+\.bmp: pixel data ends early, after 0 of [0-9]+ rows; the rest reads as black' err.txt ||
    fail "$1: standard error: $(cat err.txt)"
  rm -f rows.txt
}

case $case_name in
address_and_data_limits)
  # 1 x 10,000,000 pixels take about 90 MB: refused under 50 MB of address
  # space or data, converted under 200 MB.
  claim 1 10000000 tall.bmp
  for flag in -v -d; do
    run_limited $flag 50000 tall.bmp --nooutput --file-output:rows.txt
    refused "ulimit $flag 50000"
    run_limited $flag 200000 tall.bmp --nooutput --file-output:rows.txt
    converted "ulimit $flag 200000"
  done
  ;;
each_format)
  # 1 x 20,000,000 pixels: 100 MB of pixels and plane, whose text fits the
  # pixels' memory for every format but c, whose 15 bytes a row do not (for
  # png: the bound of the file and the row it is encoded from; libspng's
  # own buffers come on top).
  claim 1 20000000 tall.bmp
  for format in bin hex xbm pbm raw png "c --layout:pages"; do
    run_limited -v 200000 tall.bmp --format:$format --nooutput --file-output:rows.txt
    converted "--format:$format under 200 MB"
  done
  run_limited -v 200000 tall.bmp --format:c --nooutput --file-output:rows.txt
  refused "--format:c under 200 MB"
  run_limited -v 450000 tall.bmp --format:c --nooutput --file-output:rows.txt
  converted "--format:c under 450 MB"
  # 1 x 40,000,000 pixels do not fit 200 MB in any format.
  claim 1 40000000 taller.bmp
  for format in bin hex c xbm pbm raw png; do
    run_limited -v 200000 taller.bmp --format:$format --nooutput --file-output:rows.txt
    refused "1 x 40000000, --format:$format"
  done
  ;;
quarter_turn)
  # 20,000,000 x 1 pixels turned a quarter become the narrow picture above;
  # so does its preparing, which must not hold 64 rows of the wide picture.
  claim 20000000 1 wide.bmp
  run_limited -v 200000 wide.bmp --rotate:90 --format:c --nooutput --file-output:rows.txt
  refused "--rotate:90 --format:c under 200 MB"
  for switches in "--rotate:90" "--rotate:270 --format:hex" "--rotate:90 --dither:floyd" \
                  "--rotate:90 --format:c --layout:pages"; do
    run_limited -v 200000 wide.bmp $switches --nooutput --file-output:rows.txt
    converted "$switches under 200 MB"
  done
  ;;
set)
  # Several pictures: the largest one's loading and preparing, every plane
  # and the text of them all. Two claims of 1 x 10,000,000 fit 200 MB, six
  # do not and are refused before the first is decoded; they fit 400 MB.
  claim 1 10000000 tall.bmp
  run_limited -v 200000 tall.bmp tall.bmp --nooutput --file-output:rows.txt
  [ "$(wc -l < err.txt)" = 2 ] || fail "two pictures: standard error: $(cat err.txt)"
  converted "two pictures under 200 MB"
  six="tall.bmp tall.bmp tall.bmp tall.bmp tall.bmp tall.bmp"
  run_limited -v 200000 $six --nooutput --file-output:rows.txt
  refused "six pictures under 200 MB"
  run_limited -v 400000 $six --nooutput --file-output:rows.txt
  [ "$(wc -l < err.txt)" = 6 ] || fail "six pictures: standard error: $(cat err.txt)"
  converted "six pictures under 400 MB"
  ;;
tiles)
  # A million tiles of a pixel each: every tile's plane record, size, name
  # and text count toward the need, which is checked before anything is
  # decoded. At every limit the run converts or is refused for memory; no
  # failed allocation ends it (a c set's names were made before the check).
  claim 1000 1000 sheet.bmp
  for format in bin c; do
    statuses=""
    for limit in 60000 180000 300000 540000 900000; do
      run_limited -v $limit sheet.bmp --tiles:1x1 --format:$format --nooutput --file-output:rows.txt
      case $status in
        0) converted "--format:$format under $limit KiB" ;;
        1) refused "--format:$format under $limit KiB" ;;
        *) fail "--format:$format under $limit KiB: status $status: $(cat err.txt)" ;;
      esac
      statuses+=$status
    done
    # The need is close to what the run takes: refused under 60 MB, converted under 900 MB.
    [ "${statuses:0:1}${statuses: -1}" = 10 ] || fail "--format:$format: statuses $statuses"
  done
  ;;
*)
  fail "no such case"
  ;;
esac
