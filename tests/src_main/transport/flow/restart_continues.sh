#!/usr/bin/env bash
# The cavity marched 2N steps in one run, and the same run stopped at step N
# and continued from its restart file, write byte-identical result files.
#   restart_continues.sh KESTROVAN
set -u
prog="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/kstrv-restart.XXXXXX")"
trap 'rm -rf "$work"' EXIT
# run DIR START END: the solver in DIR with the control file's marks filled.
run() {
  mkdir -p "$1"
  cp "$here/cavity/geom" "$here/cavity/dimen.h_serial" "$1/"
  sed -e "s/@START@/$2/" -e "s/@END@/$3/" -e "s/@HALF@/4/" "$here/cavity/fort.1" >"$1/fort.1"
  (cd "$1" && "$prog" >stdout 2>stderr <&-) || { echo "kestrovan failed in $1"; cat "$1/stderr"; exit 1; }
}
run "$work/whole" -1 8
run "$work/first" -1 4
# The continuation starts in a directory of its own (no "distance" to ask
# about), from the first half's restart file.
mkdir -p "$work/second" && cp "$work/first/run.rst" "$work/second/"
run "$work/second" 4 8
cmp "$work/whole/run.res.kestrovan" "$work/second/run.res.kestrovan" || { echo "the continued run's result differs"; exit 1; }
exit 0
