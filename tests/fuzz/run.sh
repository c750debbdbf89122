#!/usr/bin/env bash
# Builds the fuzzers with clang and runs each for a given time.
#   tests/fuzz/run.sh [SECONDS] [TARGET...]
# SECONDS a target (default 180); TARGETs of tests/fuzz (default: all).
# KSTRV_FUZZ_PARALLEL=N runs N targets at a time (default 1).
# Work goes to build/fuzz: the growing corpus in corpus/<target> (seeded
# from tests/fuzz/corpus/<target>), each fault's input in
# artifacts/<target>/ and the fuzzer's log in logs/<target>.log. The exit
# status is 1 when a target found a fault. build/fuzz/tests/fuzz/fuzz_<target>
# FILE runs one input again (KSTRV_FUZZ_VERBOSE=1 shows what the readers
# say). Commit a fault's input, named for what it shows, to
# tests/fuzz/corpus/<target>/ once it is mended: the ordinary tests replay
# it from then on.
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
seconds="${1:-180}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(namelist fieldview tormex kvr_grid general_file dimension)

bash "$top/scripts/install-deps" --fuzz
build="$top/build/fuzz"
CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKSTRV_FUZZ=ON \
  -DKSTRV_TESTS=OFF >/dev/null
cmake --build "$build" -j "${KSTRV_JOBS:-6}" --target "${targets[@]/#/fuzz_}"

# Runs one target; its status tells whether it found a fault.
fuzz_one() {
  local t="$1" corpus="$build/corpus/$1" artifacts="$build/artifacts/$1" log="$build/logs/$1.log"
  mkdir -p "$corpus" "$artifacts" "$build/logs"
  # Each input may take 10 s and 2 GiB at most: beyond is a hang or a
  # runaway allocation, and counts as a fault.
  if ! "$build/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$artifacts/" -print_final_stats=1 "$corpus" "$top/tests/fuzz/corpus/$t" >"$log" 2>&1; then
    echo "  $t: a fault, see $log and $artifacts/"
    return 1
  fi
  echo "  $t: nothing found in $(grep -o 'number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs"
}

echo "fuzzing ${targets[*]} for ${seconds}s each"
found=0
running=0
for t in "${targets[@]}"; do
  fuzz_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "${KSTRV_FUZZ_PARALLEL:-1}" ]; then
    wait -n || found=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || found=1
  running=$((running - 1))
done
exit $found
