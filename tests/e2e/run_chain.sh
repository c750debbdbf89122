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
source "$(dirname "$0")/e2e_lib.sh"
progs=("$1" "$2")
e2e_enter "$3"
for n in 1 2; do
  prog="${progs[$((n - 1))]}"
  if [ "$n" = 2 ] && [ -f "$case_dir/answers" ]; then
    "$prog" >"$work/.stdout.$n" 2>"$work/.stderr.$n" <"$case_dir/answers"
  else
    "$prog" >"$work/.stdout.$n" 2>"$work/.stderr.$n" <&-
  fi
  status=$?
  e2e_check_status "program $n: " "$status" "$case_dir/status.$n"
  e2e_mask "$work/.stdout.$n" "$work/.stderr.$n"
  for s in stdout stderr; do
    e2e_check_output "program $n: $s" "$case_dir/$s.$n" "$work/.$s.$n"
  done
done
e2e_mask_files
e2e_check_files
if [ $fail -ne 0 ]; then
  for n in 1 2; do
    echo "--- stdout $n"; cat "$work/.stdout.$n"; echo "--- stderr $n"; cat "$work/.stderr.$n"
  done
fi
exit $fail
