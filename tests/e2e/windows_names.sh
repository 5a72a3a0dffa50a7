#!/usr/bin/env bash
# The Windows program under Wine with names beyond the ANSI code page: every
# character reaches the file system as it is, and a console shows it as it is.
# One case per call, in a fresh folder.
#   windows_names.sh CASE WINE PIXELSIEVE.EXE FIXTURE_DIR
set -u
case_name=$1
wine=$2
program=$3
data=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/run"
cd "$work/run"
# Wine hands the program its arguments and names files in the locale's
# character set: UTF-8.
export LC_ALL=C.UTF-8
# A failure shows what the program (or Wine) said on standard error too.
fail() {
  echo "$case_name: $*"
  if [ -s err.txt ]; then echo "standard error:"; cat err.txt; fi
  exit 1
}
run() { "$wine" "$program" "$@" 2> err.txt; }
rows_3x2=$'101\r\n000'
no_errors() { [ ! -s err.txt ] || fail "something on standard error"; rm -f err.txt; }
# Standard error holds exactly this reason line (line ends as the system writes them).
reason_is() { [ "$(tr -d '\r' < err.txt)" = "$1" ] || fail "expected on standard error: $1"; rm -f err.txt; }
listing() { ls -A | LC_ALL=C sort | tr '\n' ' '; }

case $case_name in
unicode_names)
  # Input and output names in Greek, Japanese and with an Omega convert and
  # write the right files; the names come out on a pipe as UTF-8.
  for name in Ω 日本 Ελληνικά; do
    cp "$data/rgb24_3x2.bmp" "$name.bmp"
    stdout=$(run "$name.bmp" --nooutput "--file-output:$name-rows.txt")
    status=$?
    [ "$status" = 0 ] || fail "$name: status $status, stdout: $stdout"
    no_errors
    [[ "$stdout" == *"Writing generated mono-Bitmap to $name-rows.txt => Done."* ]] ||
      fail "$name: stdout: $stdout"
    [ "$(cat "$name-rows.txt")" = "$rows_3x2" ] || fail "$name-rows.txt holds: $(cat "$name-rows.txt")"
  done
  [ "$(listing)" = "Ελληνικά-rows.txt Ελληνικά.bmp Ω-rows.txt Ω.bmp 日本-rows.txt 日本.bmp " ] ||
    fail "files: $(listing)"
  ;;
lookalike_names)
  # Ωmega is not Omega, and fullwidth dots and backslash are not a way up.
  cp "$data/rgb24_3x2.bmp" Ωmega.bmp
  cp "$data/logo.bmp" Omega.bmp
  echo keep > Omega.txt
  run Ωmega.bmp --nooutput --file-output:Ωmega.txt > /dev/null || fail "status $?"
  no_errors
  [ "$(cat Ωmega.txt)" = "$rows_3x2" ] || fail "Ωmega.txt holds: $(cat Ωmega.txt)"
  [ "$(cat Omega.txt)" = keep ] || fail "Omega.txt was changed"
  run Ωmega.bmp --nooutput '--file-output:．．＼x.txt' > /dev/null || fail "fullwidth: status $?"
  no_errors
  [ -e '．．＼x.txt' ] || fail "．．＼x.txt not written: $(listing)"
  [ ! -e ../x.txt ] || fail "written one folder up"
  ;;
same_file_unicode)
  # The input itself, spelt another way, is refused and stays as it was.
  cp "$data/rgb24_3x2.bmp" 日本.bmp
  for spelling in '.\日本.bmp' '日本.BMP' "Z:$work\\run\\日本.bmp"; do
    stdout=$(run 日本.bmp --nooutput "--file-output:$spelling")
    status=$?
    [ "$status" = 1 ] || fail "$spelling: status $status"
    reason_is "pixelsieve: $spelling: is the input file; give --file-output another path"
    [[ "$stdout" == *"to $spelling => Refusing to overwrite the input file \"$spelling\"!"* ]] ||
      fail "$spelling: stdout: $stdout"
    cmp -s 日本.bmp "$data/rgb24_3x2.bmp" || fail "$spelling: the input was changed"
  done
  ;;
replace_and_devices)
  # An existing file is replaced and nothing else stays behind; a
  # write-protected one is left alone; the NUL device is written in place.
  cp "$data/rgb24_3x2.bmp" Ω.bmp
  echo old > Ω.txt
  run Ω.bmp --nooutput --file-output:Ω.txt > /dev/null || fail "status $?"
  no_errors
  [ "$(cat Ω.txt)" = "$rows_3x2" ] || fail "Ω.txt holds: $(cat Ω.txt)"
  echo old > locked.txt
  chmod 444 locked.txt
  stdout=$(run Ω.bmp --nooutput --file-output:locked.txt)
  [ $? = 1 ] || fail "locked.txt: not refused"
  [[ "$stdout" == *'Cannot write "locked.txt"!'* ]] || fail "locked.txt: $stdout"
  [ "$(cat locked.txt)" = old ] || fail "locked.txt was changed"
  reason_is "pixelsieve: locked.txt: cannot write: permission denied"
  stdout=$(run Ω.bmp --nooutput --file-output:NUL) || fail "NUL: status $?"
  [[ "$stdout" == *'to NUL => Done.'* ]] || fail "NUL: $stdout"
  no_errors
  [ "$(listing)" = "locked.txt Ω.bmp Ω.txt " ] || fail "files: $(listing)"
  ;;
console)
  # On a console (Wine's, on a pseudo-terminal) the name shows exactly, and
  # after a run that changed colours the console has its own back: what cmd
  # prints next is not in the program's bright white.
  command -v script > /dev/null || { echo "no script(1): skipped"; exit 0; }
  cp "$data/rgb24_3x2.bmp" Ω.bmp
  exe="Z:${program//\//\\}"
  seen=$(script -q -c "'$wine' cmd /c \"$exe Ω.bmp --bogus --file-output:日本.txt & echo AFTER\"" /dev/null < /dev/null)
  # Wine's console draws a space as "erase, move right" and hides the cursor while drawing.
  seen=$(printf '%s' "$seen" | sed -e 's/\x1b\[?25[lh]//g' -e 's/\x1b\[K\x1b\[1C/ /g' | tr -d '\r')
  [[ "$seen" == *"Writing generated mono-Bitmap to 日本.txt => Done."* ]] ||
    fail "name not shown exactly: $(printf '%s' "$seen" | cat -v)"
  [[ "$seen" == *$'\e[91mArgument "--bogus" invalid! Ignoring.'* ]] || fail "no red error: $(printf '%s' "$seen" | cat -v)"
  [[ "$seen" == *$'\e[mAFTER'* ]] || fail "colours not restored: $(printf '%s' "$seen" | cat -v)"
  ;;
*)
  fail "unknown case"
  ;;
esac
