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

# A 4 KiB file claiming a picture of 1 x 10,000,000 pixels (24-bit) with no
# pixel data at all; a second argument claims that many rows instead.
tall_claim() {
  local rows=${2:-10000000} height="" i
  for i in 0 8 16 24; do height+=$(printf '\\x%02x' $(((rows >> i) & 255))); done
  # 4 KiB with the pixel data starting at its end: enough bytes that the
  # claim is no decompression bomb, and still no pixel data at all.
  printf 'BM\0\x10\0\0\0\0\0\0\0\x10\0\0\x28\0\0\0\x01\0\0\0'"$height"'\x01\0\x18\0' > "$1"
  head -c 4066 /dev/zero >> "$1"
}

# Ends the case as skipped (ctest counts status 77 as a skip).
skip() { echo "$case_name: skipped: $*"; exit 77; }

# The status a shell reports for a run ended by signal $1.
signal_status() { echo $((128 + $(kill -l "$1"))); }

# A prefix that starts a program with the signals below at their default
# actions, whatever this shell ignores (a shell without job control makes its
# background jobs ignore SIGINT), so that the program itself decides what
# they do. Without env's option, job control keeps SIGINT as it is.
default_signals=(env --default-signal=INT,TERM,HUP,XFSZ)
env --default-signal=INT true 2> /dev/null || { default_signals=(); set -m; }

# Temporary files left in the folder, if any.
leftovers() { compgen -G "${1:-.}/.pixelsieve-*"; }

# Standard error must hold exactly these lines.
expect_errors() {
  local want
  want=$(printf '%s\n' "$@")
  [ "$(cat err.txt)" = "$want" ] || fail "standard error: $(cat err.txt)"$'\n'"expected: $want"
}

# The warning of a claim whose pixel data is missing.
missing_rows() { echo "pixelsieve: $1: pixel data ends early, after 0 of $2 rows; the rest reads as black"; }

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
    expect_errors "pixelsieve: $target: cannot write: file too large (a file size limit)"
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
  expect_errors "$(missing_rows tall.bmp 10000000)"
  ;;
file_size_limit)
  # 200 KB of rows under a 100 KiB file size limit, the signal it raises at
  # its default action: the run is not killed midway but reports the failed
  # write, the old file stays and no temporary file is left.
  tall_claim tall.bmp 100000
  printf 'old rows\n' > out.txt
  cp out.txt before.txt
  for target in out.txt new.txt; do
    stdout=$(ulimit -f 100; "${default_signals[@]}" "$program" tall.bmp --nooutput --file-output:$target 2> err.txt)
    status=$?
    [ "$status" = 1 ] || fail "$target: status $status, expected 1"
    [[ "$stdout" == *"Writing generated mono-Bitmap to $target => Cannot write \"$target\"!" ]] ||
      fail "$target: no Cannot write message: $stdout"
    expect_errors "$(missing_rows tall.bmp 100000)" \
      "pixelsieve: $target: cannot write: file too large (a file size limit)"
  done
  cmp -s out.txt before.txt || fail "the old file was changed"
  [ "$(listing)" = "before.txt err.txt out.txt tall.bmp " ] || fail "left behind: $(listing)"
  ;;
interrupted_write)
  # A signal while 100 MB of rows are being written: the temporary file is
  # removed, the old file stays and the run ends with the signal's status.
  # The signal is sent as soon as the temporary file appears; should the run
  # have finished all the same, it is tried again with twice the rows, and
  # after three tries the case is skipped.
  printf 'old rows\n' > out.txt
  cp out.txt before.txt
  for signal in TERM INT HUP; do
    rows=50000000
    for attempt in 1 2 3; do
      tall_claim tall.bmp $rows
      "${default_signals[@]}" "$program" tall.bmp --nooutput --file-output:out.txt > /dev/null 2> err.txt &
      pid=$!
      until leftovers > /dev/null || ! kill -0 $pid 2> /dev/null; do :; done
      kill -$signal $pid 2> /dev/null
      wait $pid
      status=$?
      [ -z "$(leftovers)" ] || fail "$signal: left behind: $(listing)"
      expect_errors "$(missing_rows tall.bmp $rows)"
      cmp -s out.txt before.txt && break
      # Done before the signal came: the new file must be whole.
      [ "$(wc -c < out.txt)" = $((rows * 2 - 1)) ] || fail "$signal: out.txt has $(wc -c < out.txt) bytes"
      [ $attempt = 3 ] && skip "every run finished before $signal arrived"
      cp before.txt out.txt
      rows=$((rows * 2))
    done
    [ "$status" = "$(signal_status $signal)" ] || fail "$signal: status $status, expected $(signal_status $signal)"
  done
  ;;
ignored_interrupt)
  # SIGTERM ignored by whoever started the run (as nohup does for SIGHUP)
  # stays ignored once the run writes its file: sent while the rows are
  # written, it changes nothing, and the run ends with its whole file.
  rows=20000000
  tall_claim tall.bmp $rows
  bash -c "trap '' TERM; exec '$program' tall.bmp --nooutput --file-output:out.txt" > /dev/null 2> err.txt &
  pid=$!
  until leftovers > /dev/null || ! kill -0 $pid 2> /dev/null; do :; done
  kill -TERM $pid 2> /dev/null
  wait $pid
  status=$?
  [ "$status" = 0 ] || fail "status $status, expected 0"
  expect_errors "$(missing_rows tall.bmp $rows)"
  [ "$(wc -c < out.txt)" = $((rows * 2 - 1)) ] || fail "out.txt has $(wc -c < out.txt) bytes"
  [ -z "$(leftovers)" ] || fail "left behind: $(listing)"
  ;;
parallel_runs)
  # Ten runs at a time replace one file (by its name, or through a chain of
  # thirty links, whose following leaves the most room for the others to
  # rename in between), round after round: every run succeeds, and the file
  # is always one run's complete output.
  cp "$data/rgb24_3x2.bmp" a.bmp
  cp "$data/example_10x3.bmp" b.bmp
  for pic in a b; do
    "$program" $pic.bmp --nooutput --file-output:$pic.txt > /dev/null || fail "$pic: reference run: status $?"
  done
  ln -s link1 chain.txt
  for i in $(seq 29); do ln -s link$((i + 1)) link$i; done
  ln -s out.txt link30
  for plan in out.txt:3 chain.txt:20; do
    target=${plan%:*}
    for round in $(seq ${plan#*:}); do
      pids=()
      for run in a b a b a b a b a b; do
        "$program" $run.bmp --nooutput --file-output:$target > /dev/null 2>> err.txt &
        pids+=($!)
      done
      for pid in "${pids[@]}"; do
        wait $pid || fail "$target, round $round: a run ended with status $?"
      done
      cmp -s out.txt a.txt || cmp -s out.txt b.txt || fail "$target, round $round: out.txt is no run's output"
    done
  done
  [ -L chain.txt ] && [ -L link30 ] || fail "a link was replaced"
  [ -z "$(leftovers)" ] || fail "left behind: $(listing)"
  [ ! -s err.txt ] || fail "standard error: $(cat err.txt)"
  ;;
sticky_links)
  # Anyone may put a link under the default output name in a world-writable
  # sticky folder. A link is followed only when it belongs to the user
  # running or to the folder's owner; otherwise nothing is touched. Each line:
  # the folder's mode and owner, the owners of the links from the output name
  # on (each points to the next, the last to victim.txt), and the outcome.
  [ "$(id -u)" = 0 ] || skip "giving links away needs root"
  cp "$data/rgb24_3x2.bmp" pic.bmp
  while read -r mode folder_owner link_owners outcome; do
    rm -rf shared
    mkdir shared
    chmod $mode shared
    chown $folder_owner shared
    cp pic.bmp shared/pic.bmp
    echo victim > victim.txt
    name=generatedPixelSieve.txt
    IFS=, read -r -a owners <<< "$link_owners"
    for i in "${!owners[@]}"; do
      next=link$((i + 1))
      [ $((i + 1)) = ${#owners[@]} ] && next=../victim.txt
      ln -s $next shared/$name
      chown -h ${owners[i]} shared/$name
      name=$next
    done
    line="$mode $folder_owner $link_owners"
    stdout=$("$program" shared/pic.bmp --nooutput --file-output 2> err.txt)
    status=$?
    if [ $outcome = followed ]; then
      expect_errors
    else
      expect_errors "pixelsieve: shared/generatedPixelSieve.txt: cannot write: permission denied"
    fi
    [ -L shared/generatedPixelSieve.txt ] || fail "$line: the link was replaced"
    [ -z "$(leftovers shared)" ] || fail "$line: left behind: $(listing shared)"
    if [ $outcome = followed ]; then
      [ "$status" = 0 ] || fail "$line: status $status, expected 0"
      [ "$(cat victim.txt)" = $'101\n000' ] || fail "$line: victim.txt holds: $(cat victim.txt)"
    else
      [ "$status" = 1 ] || fail "$line: status $status, expected 1"
      [[ "$stdout" == *'=> Cannot write "shared/generatedPixelSieve.txt"!' ]] || fail "$line: not refused: $stdout"
      [ "$(cat victim.txt)" = victim ] || fail "$line: victim.txt was changed"
    fi
  done <<'EOF'
1777 root   nobody      refused
1777 root   root        followed
1777 nobody nobody      followed
1777 root   root,nobody refused
1777 root   nobody,root refused
0777 root   nobody      followed
1775 root   nobody      followed
EOF
  ;;
sticky_folder_links)
  # The same rule for every folder on the way to the output file: a link in
  # a world-writable sticky folder that leads to another folder is followed
  # only when it belongs to the user running or to the folder's owner, also
  # when the path reaches it through other links. Each line: the folder's
  # mode and owner, the owner of the link shared/dir (to ../victims), the
  # output path and the outcome. via and entry.txt are the runner's own links
  # to shared/dir and shared/dir/out.txt.
  [ "$(id -u)" = 0 ] || skip "giving links away needs root"
  cp "$data/rgb24_3x2.bmp" pic.bmp
  mkdir victims
  ln -s shared/dir via
  ln -s shared/dir/out.txt entry.txt
  while read -r mode folder_owner link_owner path outcome; do
    rm -rf shared
    mkdir shared
    chmod $mode shared
    chown $folder_owner shared
    ln -s ../victims shared/dir
    chown -h $link_owner shared/dir
    echo victim > victims/out.txt
    line="$mode $folder_owner $link_owner $path"
    stdout=$("$program" pic.bmp --nooutput --file-output:$path 2> err.txt)
    status=$?
    [ -z "$(leftovers victims)" ] || fail "$line: left behind: $(listing victims)"
    [ -L shared/dir ] && [ -L via ] && [ -L entry.txt ] || fail "$line: a link was replaced"
    if [ $outcome = followed ]; then
      expect_errors
      [ "$status" = 0 ] || fail "$line: status $status, expected 0"
      [ "$(cat victims/out.txt)" = $'101\n000' ] || fail "$line: out.txt holds: $(cat victims/out.txt)"
    else
      expect_errors "pixelsieve: $path: cannot write: permission denied"
      [ "$status" = 1 ] || fail "$line: status $status, expected 1"
      [[ "$stdout" == *"=> Cannot write \"$path\"!" ]] || fail "$line: not refused: $stdout"
      [ "$(cat victims/out.txt)" = victim ] || fail "$line: out.txt was changed"
    fi
  done <<'EOF'
1777 root   nobody shared/dir/out.txt   refused
1777 root   nobody ./shared/./dir/out.txt refused
1777 root   nobody via/out.txt          refused
1777 root   nobody entry.txt            refused
1777 root   nobody victims/../shared/dir/out.txt refused
1777 root   root   shared/dir/out.txt   followed
1777 root   root   via/out.txt          followed
1777 root   root   entry.txt            followed
1777 nobody nobody shared/dir/out.txt   followed
0777 root   nobody shared/dir/out.txt   followed
1775 root   nobody via/out.txt          followed
EOF
  ;;
read_only_target)
  # A read-only file in a folder everyone may write: replaced exactly when
  # the user running could open it for writing, so root replaces it (as a
  # shell redirection would) and keeps its mode, and anyone else is refused.
  cp "$data/rgb24_3x2.bmp" pic.bmp
  chmod 755 .
  mkdir open
  chmod 777 open
  runners="$(id -un):refused"
  if [ "$(id -u)" = 0 ]; then
    runners="root:replaced"
    # Another user runs the program only when the build is within reach.
    if setpriv --reuid=nobody --regid=nogroup --clear-groups test -x "$program" 2> /dev/null; then
      runners+=" nobody:refused"
    fi
  fi
  for runner in $runners; do
    user=${runner%:*}
    echo old > open/out.txt
    chmod 444 open/out.txt
    run=("$program")
    [ "$user" = "$(id -un)" ] || run=(setpriv --reuid="$user" --regid="$(id -gn "$user")" --clear-groups "$program")
    stdout=$("${run[@]}" pic.bmp --nooutput --file-output:open/out.txt 2> err.txt)
    status=$?
    if [ ${runner#*:} = replaced ]; then
      expect_errors
    else
      expect_errors "pixelsieve: open/out.txt: cannot write: permission denied"
    fi
    [ -z "$(leftovers open)" ] || fail "$user: left behind: $(listing open)"
    [ "$(stat -c %a open/out.txt)" = 444 ] || fail "$user: mode $(stat -c %a open/out.txt)"
    if [ ${runner#*:} = replaced ]; then
      [ "$status" = 0 ] || fail "$user: status $status, expected 0"
      [ "$(cat open/out.txt)" = $'101\n000' ] || fail "$user: out.txt holds: $(cat open/out.txt)"
    else
      [ "$status" = 1 ] || fail "$user: status $status, expected 1"
      [[ "$stdout" == *'=> Cannot write "open/out.txt"!' ]] || fail "$user: not refused: $stdout"
      [ "$(cat open/out.txt)" = old ] || fail "$user: out.txt was changed"
    fi
    rm -f open/out.txt
  done
  ;;
*)
  fail "unknown case"
  ;;
esac
