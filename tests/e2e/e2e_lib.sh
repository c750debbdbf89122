# What the end-to-end runners share: a fresh working directory holding a
# case's input files, masking of the fields that change from run to run, and
# the comparisons with the case's expectations. A comparison that fails says
# so and sets fail=1.
e2e_here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
fail=0

# Sets case_dir and work: a fresh working directory, removed on exit, that
# holds the files of CASE_DIR/input (which may be absent); enters it.
e2e_enter() {  # CASE_DIR
  case_dir="$(cd "$1" && pwd)"
  work="$(mktemp -d "${TMPDIR:-/tmp}/kstrv-e2e.XXXXXX")"
  trap 'rm -rf "$work"' EXIT
  [ -d "$case_dir/input" ] && cp -r "$case_dir/input/." "$work/"
  cd "$work" || exit 1
}

# Clock and date fields change from run to run: the text files among the
# given ones are compared masked.
e2e_mask() {  # FILE...
  local f
  for f in "$@"; do
    [ -f "$f" ] && grep -Iq . "$f" 2>/dev/null && sed -E -i -f "$e2e_here/mask.sed" "$f"
  done
  return 0
}

# The working directory's copies of the files in CASE_DIR/files, masked.
e2e_mask_files() {
  [ -d "$case_dir/files" ] || return 0
  local f
  for f in "$case_dir/files/"*; do e2e_mask "$work/$(basename "$f")"; done
}

# The exit status against the one in WANT_FILE (0 when it is absent).
e2e_check_status() {  # PREFIX STATUS WANT_FILE
  local want=0
  [ -f "$3" ] && want="$(cat "$3")"
  if [ "$2" != "$want" ]; then
    echo "${1}exit status $2, expected $want"
    fail=1
  fi
}

# What a program printed against EXPECTED, when the case has it.
e2e_check_output() {  # LABEL EXPECTED ACTUAL
  if [ -f "$2" ] && ! diff -u "$2" "$3"; then
    echo "$1 differs"
    fail=1
  fi
}

# Every file in CASE_DIR/files against the working directory's copy.
e2e_check_files() {
  [ -d "$case_dir/files" ] || return 0
  local f name
  for f in "$case_dir/files/"*; do
    name="$(basename "$f")"
    if ! diff -u "$f" "$work/$name"; then
      echo "file $name differs"
      fail=1
    fi
  done
}
