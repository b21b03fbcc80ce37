#!/usr/bin/env bash
# Configures and builds the tree with clang, the address and undefined-behaviour sanitizers and
# libFuzzer's coverage (-DQUORVIAL_FUZZ=ON), in build-asan/ (or $QUORVIAL_ASAN_BUILD_DIR), and
# prints that folder. The sanitizer run tests it and the fuzz run fuzzes it: one build serves
# both. Arguments go to the build, e.g. `--target fuzzers`.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${QUORVIAL_ASAN_BUILD_DIR:-$top/build-asan}
"$top/tools/install-packages.sh" >&2

# -O1 keeps the build short and the stacks readable; the benchmarks are not built.
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
  -DQUORVIAL_FUZZ=ON -DQUORVIAL_BENCHMARKS=OFF >&2
cmake --build "$build" -j"$(nproc)" "$@" >&2
echo "$build"
