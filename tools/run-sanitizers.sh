#!/usr/bin/env bash
# Builds the tree once more with the address and undefined-behaviour sanitizers
# (tools/build-instrumented.sh) and runs the whole test suite on it. Any sanitizer report fails
# the run, also one from a program a test starts.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$("$top/tools/build-instrumented.sh")

# Reports go to files as well as failing the process, so that one in a child process whose
# output a test swallows is still seen; exit code 86 tells them from the program's own codes.
reports="$build/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:check_initialization_order=1:exitcode=86:log_path=$reports/asan"
export LSAN_OPTIONS="suppressions=$top/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=86:log_path=$reports/ubsan"

status=0
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 300 ||
  status=$?
if compgen -G "$reports/*" > /dev/null; then
  for report in "$reports"/*; do
    echo "=== $report"
    cat "$report"
  done
  echo "The sanitizers reported $(ls "$reports" | wc -l) fault(s)." >&2
  status=1
fi
exit "$status"
