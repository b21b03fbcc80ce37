#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz in the instrumented build (tools/build-instrumented.sh)
# and runs each over its corpus in tests/fuzz/corpus/<target>/ for $QUORVIAL_FUZZ_SECONDS
# (30 by default), as many at a time as there are cores. A crash, a broken property, a leak or
# a hang fails the run; the input that caused it is written into the target's corpus folder,
# where it stays as a regression case, and printed in base64.
#
# By hand each run mutates from a new random seed and keeps what it found for the next one.
# Under CI (CI=true) each run starts from the corpus alone, seed 1, for at most
# $QUORVIAL_FUZZ_RUNS inputs (100,000 by default). The walk is then nearly the same each time
# (Qt's caches and the address layout still steer it a little), so CI replays what a run with
# CI=true passed here; new ground is for the runs by hand, whose finds land as corpus files.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$("$top/tools/build-instrumented.sh" --target fuzzers)
seconds=${QUORVIAL_FUZZ_SECONDS:-30}
limits=(-max_total_time="$seconds")
if [ "${CI:-}" = true ]; then
  limits+=(-seed=1 -runs="${QUORVIAL_FUZZ_RUNS:-100000}")
  # Qt seeds its hashes at random; their order must not steer the inputs either.
  export QT_HASH_SEED=0
  rm -rf "$build/fuzz-found"
fi

# The same leak suppressions as the sanitizer run: what the libraries below us keep for the
# process's life is not ours to judge.
export LSAN_OPTIONS="suppressions=$top/tools/lsan.supp:print_suppressions=0"

logs="$build/fuzz-logs"
rm -rf "$logs"
mkdir -p "$logs"

fuzz() {
  local target=$1
  local corpus="$top/tests/fuzz/corpus/$target"
  # New inputs found on the way go to a scratch folder; the corpus keeps seeds and regressions.
  local found="$build/fuzz-found/$target"
  mkdir -p "$corpus" "$found"
  "$build/tests/fuzz/$target" "${limits[@]}" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$corpus/" "$found" "$corpus" > "$logs/$target.log" 2>&1
}

targets=()
for binary in "$build"/tests/fuzz/fuzz_*; do
  [ -x "$binary" ] && [ -f "$binary" ] && targets+=("$(basename "$binary")")
done
[ ${#targets[@]} -gt 0 ] || { echo "No fuzz target was built." >&2; exit 1; }

# Each run writes its exit status beside its log.
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do
    wait -n || true
  done
  (
    status=0
    fuzz "$target" || status=$?
    echo "$status" > "$logs/$target.status"
  ) &
done
wait

passed=0
failed=()
for target in "${targets[@]}"; do
  if [ "$(cat "$logs/$target.status")" = 0 ]; then
    passed=$((passed + 1))
    echo "$target: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$logs/$target.log" |
      grep -o '[0-9]*$') runs, no fault"
  else
    failed+=("$target")
    echo "=== $target failed:"
    tail -n 60 "$logs/$target.log"
    for input in $(grep -o "Test unit written to .*" "$logs/$target.log" | sed 's/Test unit written to //'); do
      echo "--- $input (base64):"
      base64 "$input"
    done
  fi
done
echo "fuzz: $passed passed, ${#failed[@]} failed"
[ ${#failed[@]} -eq 0 ]
