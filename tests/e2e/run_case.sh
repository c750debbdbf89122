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
source "$(dirname "$0")/e2e_lib.sh"
prog="$1"
e2e_enter "$2"
args=()
[ -f "$case_dir/args" ] && mapfile -t args <"$case_dir/args"
"$prog" ${args[@]+"${args[@]}"} >"$work/.stdout" 2>"$work/.stderr" <&-
status=$?
e2e_mask "$work/.stdout" "$work/.stderr"
e2e_mask_files
e2e_check_status "" "$status" "$case_dir/status"
for s in stdout stderr; do e2e_check_output "$s" "$case_dir/$s" "$work/.$s"; done
e2e_check_files
if [ -f "$case_dir/absent" ]; then
  while read -r name; do
    [ -n "$name" ] && [ -e "$work/$name" ] && { echo "file $name should not exist"; fail=1; }
  done <"$case_dir/absent"
fi
if [ $fail -ne 0 ]; then
  echo "--- stdout"; cat "$work/.stdout"; echo "--- stderr"; cat "$work/.stderr"
fi
exit $fail
