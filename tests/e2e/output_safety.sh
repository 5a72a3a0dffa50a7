#!/usr/bin/env bash
# Runs that must never lose a file, never report a failure as success and
# never stall: one case per call, in a fresh folder.
#   output_safety.sh CASE PIXELSIEVE FIXTURE_DIR EXPECTED_DIR
set -u
case_name=$1
program=$2
data=$3
expected_dir=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "$case_name: $*"; exit 1; }

# A 54-byte file claiming a picture of 1 x 10,000,000 pixels (24-bit) with no
# pixel data at all.
tall_claim() {
  printf 'BM\x36\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x01\0\0\0\x80\x96\x98\0\x01\0\x18\0' > "$1"
  printf '\0%.0s' {1..24} >> "$1"
}

# Everything in the folder, one name a line (hidden names too).
listing() { ls -A "${1:-.}" | LC_ALL=C sort | tr '\n' ' '; }

case $case_name in
partial_write)
  # The file system refuses the write part-way (a 1 KiB file size limit;
  # the signal it would raise is ignored, so the write fails instead).
  cp "$data/px10000.bmp" pic.bmp
  printf 'old rows\r\nkept\n' > out.txt
  cp out.txt before.txt
  for target in out.txt new.txt; do
    stdout=$(bash -c "trap '' XFSZ; ulimit -f 1; exec '$program' pic.bmp --nooutput --file-output:$target" 2>err.txt)
    status=$?
    [ "$status" = 1 ] || fail "$target: status $status, expected 1"
    [[ "$stdout" == *"Writing generated mono-Bitmap to $target => Cannot write \"$target\"!" ]] ||
      fail "$target: no Cannot write message: $stdout"
    [ ! -s err.txt ] || fail "standard error: $(cat err.txt)"
  done
  cmp -s out.txt before.txt || fail "the old file was changed"
  [ "$(listing)" = "before.txt err.txt out.txt pic.bmp " ] || fail "left behind: $(listing)"
  ;;
symlink_target)
  # out.txt -> real/rows.txt: the file it points to is replaced, the link stays.
  cp "$data/rgb24_3x2.bmp" pic.bmp
  mkdir real
  echo old > real/rows.txt
  ln -s real/rows.txt out.txt
  "$program" pic.bmp --nooutput --file-output:out.txt > stdout.txt || fail "status $?"
  [ -L out.txt ] || fail "the link was replaced"
  [ "$(cat real/rows.txt)" = $'101\n000' ] || fail "rows.txt holds: $(cat real/rows.txt)"
  [ "$(listing real)" = "rows.txt " ] || fail "left behind: $(listing real)"
  ;;
permissions_kept)
  # An existing file keeps its mode; a new one gets 0666 less the umask.
  cp "$data/rgb24_3x2.bmp" pic.bmp
  echo old > old.txt
  chmod 604 old.txt
  (umask 027 && "$program" pic.bmp --nooutput --file-output:old.txt > /dev/null &&
     "$program" pic.bmp --nooutput --file-output:new.txt > /dev/null) || fail "status $?"
  [ "$(stat -c %a old.txt)" = 604 ] || fail "old.txt mode $(stat -c %a old.txt)"
  [ "$(stat -c %a new.txt)" = 640 ] || fail "new.txt mode $(stat -c %a new.txt)"
  [ "$(cat old.txt)" = $'101\n000' ] || fail "old.txt not replaced"
  ;;
dev_stdout_in_file)
  # The output file is standard output itself, redirected to a file: the
  # rows come after the progress, and nothing is written over.
  cp "$data/rgb24_3x2.bmp" pic.bmp
  "$program" pic.bmp --file-output:/dev/stdout > rows.txt 2> err.txt || fail "status $?"
  expected=$(cat "$expected_dir/dev_stdout_3x2.txt"; echo .)
  actual=$(cat rows.txt; echo .)
  [ "$actual" = "$expected" ] || fail "standard output differs:"$'\n'"$actual"
  [ ! -s err.txt ] || fail "standard error: $(cat err.txt)"
  ;;
dev_full)
  # Standard output that cannot be written is a failure; a file asked for is still written.
  cp "$data/rgb24_3x2.bmp" pic.bmp
  "$program" pic.bmp --file-output:out.txt > /dev/full 2> err.txt
  status=$?
  [ "$status" = 1 ] || fail "status $status, expected 1"
  [ "$(cat out.txt)" = $'101\n000' ] || fail "out.txt not written"
  [ ! -s err.txt ] || fail "standard error: $(cat err.txt)"
  ;;
closed_pipe)
  # The reader goes away after one byte of a megabyte of rows: the run
  # still writes its file, then reports the failed standard output.
  cp "$data/px1000000.bmp" pic.bmp
  "$program" pic.bmp --file-output:reference.txt > /dev/null || fail "reference run: status $?"
  "$program" pic.bmp --file-output:out.txt 2> err.txt | head -c 1 > /dev/null
  status=${PIPESTATUS[0]}
  [ "$status" = 1 ] || fail "status $status, expected 1"
  cmp -s out.txt reference.txt || fail "out.txt differs from the reference run"
  [ ! -s err.txt ] || fail "standard error: $(cat err.txt)"
  ;;
tall_empty_claim)
  # Ten million missing rows cost no reading: limited to 5 s of CPU time, the
  # run must finish with every row there (all dark, since the data is missing).
  tall_claim tall.bmp
  stdout=$(ulimit -t 5; "$program" tall.bmp --nooutput --file-output:rows.txt 2> err.txt)
  status=$?
  [ "$status" = 0 ] || fail "status $status, expected 0"
  [[ "$stdout" == *"Dimension: 1 x 10000000"* ]] || fail "no dimension line: $stdout"
  [ "$(wc -c < rows.txt)" = 19999999 ] || fail "rows.txt has $(wc -c < rows.txt) bytes"
  [ "$(tr -d '0\n' < rows.txt | wc -c)" = 0 ] || fail "rows.txt holds more than zeros"
  [ ! -s err.txt ] || fail "standard error: $(cat err.txt)"
  ;;
*)
  fail "unknown case"
  ;;
esac
