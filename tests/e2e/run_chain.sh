#!/usr/bin/env bash
# Runs one two-program end-to-end case: the first program, then the second
# in the same fresh working directory, each with its own expectations.
#   run_chain.sh FIRST SECOND CASE_DIR
# CASE_DIR holds:
#   input/            files copied into the working directory
#   answers           console input of the second program (absent: closed)
#   stdout.1, stdout.2, stderr.1, stderr.2
#                     expected output of each program (each optional)
#   status.1, status.2
#                     expected exit statuses (default 0)
#   files/            expected files of the working directory after both runs
set -u
progs=("$1" "$2")
case_dir="$(cd "$3" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/kstrv-e2e.XXXXXX")"
trap 'rm -rf "$work"' EXIT
[ -d "$case_dir/input" ] && cp -r "$case_dir/input/." "$work/"
cd "$work"
mask="$here/mask.sed"
fail=0
for n in 1 2; do
  prog="${progs[$((n - 1))]}"
  if [ "$n" = 2 ] && [ -f "$case_dir/answers" ]; then
    "$prog" >"$work/.stdout.$n" 2>"$work/.stderr.$n" <"$case_dir/answers"
  else
    "$prog" >"$work/.stdout.$n" 2>"$work/.stderr.$n" <&-
  fi
  status=$?
  want=0
  [ -f "$case_dir/status.$n" ] && want="$(cat "$case_dir/status.$n")"
  if [ "$status" != "$want" ]; then
    echo "program $n: exit status $status, expected $want"
    fail=1
  fi
  for s in stdout stderr; do
    sed -E -i -f "$mask" "$work/.$s.$n"
    if [ -f "$case_dir/$s.$n" ] && ! diff -u "$case_dir/$s.$n" "$work/.$s.$n"; then
      echo "program $n: $s differs"
      fail=1
    fi
  done
done
if [ -d "$case_dir/files" ]; then
  for f in "$case_dir/files/"*; do
    name="$(basename "$f")"
    [ -f "$work/$name" ] && grep -Iq . "$work/$name" 2>/dev/null && sed -E -i -f "$mask" "$work/$name"
    if ! diff -u "$f" "$work/$name"; then
      echo "file $name differs"
      fail=1
    fi
  done
fi
if [ $fail -ne 0 ]; then
  for n in 1 2; do
    echo "--- stdout $n"; cat "$work/.stdout.$n"; echo "--- stderr $n"; cat "$work/.stderr.$n"
  done
fi
exit $fail
