#!/usr/bin/env bash
# Runs one end-to-end case: a program in a fresh working directory holding
# the case's input files, with standard input closed, and compares what it
# prints and writes with the case's expectations.
#   run_case.sh PROGRAM CASE_DIR
# CASE_DIR holds:
#   input/          files copied into the working directory (may be absent)
#   args            the program's arguments, one a line (may be absent)
#   stdout, stderr  expected output (each optional: absent means not compared)
#   status          expected exit status (default 0)
#   files/          expected files of the working directory after the run
#   absent          names of files that must not exist after the run
set -u
prog="$1"
case_dir="$(cd "$2" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/kstrv-e2e.XXXXXX")"
trap 'rm -rf "$work"' EXIT
[ -d "$case_dir/input" ] && cp -r "$case_dir/input/." "$work/"
cd "$work"
args=()
[ -f "$case_dir/args" ] && mapfile -t args <"$case_dir/args"
"$prog" ${args[@]+"${args[@]}"} >"$work/.stdout" 2>"$work/.stderr" <&-
status=$?
# Clock and date fields change from run to run: compare them masked.
mask="$here/mask.sed"
masked=("$work/.stdout" "$work/.stderr")
if [ -d "$case_dir/files" ]; then
  for f in "$case_dir/files/"*; do masked+=("$work/$(basename "$f")"); done
fi
for f in "${masked[@]}"; do
  [ -f "$f" ] && grep -Iq . "$f" 2>/dev/null && sed -E -i -f "$mask" "$f"
done
fail=0
want_status=0
[ -f "$case_dir/status" ] && want_status="$(cat "$case_dir/status")"
if [ "$status" != "$want_status" ]; then
  echo "exit status $status, expected $want_status"
  fail=1
fi
for s in stdout stderr; do
  if [ -f "$case_dir/$s" ] && ! diff -u "$case_dir/$s" "$work/.$s"; then
    echo "$s differs"
    fail=1
  fi
done
if [ -d "$case_dir/files" ]; then
  for f in "$case_dir/files/"*; do
    name="$(basename "$f")"
    if ! diff -u "$f" "$work/$name"; then
      echo "file $name differs"
      fail=1
    fi
  done
fi
if [ -f "$case_dir/absent" ]; then
  while read -r name; do
    [ -n "$name" ] && [ -e "$work/$name" ] && { echo "file $name should not exist"; fail=1; }
  done <"$case_dir/absent"
fi
if [ $fail -ne 0 ]; then
  echo "--- stdout"; cat "$work/.stdout"; echo "--- stderr"; cat "$work/.stderr"
fi
exit $fail
