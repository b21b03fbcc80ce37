#!/usr/bin/env bash
# Configures and builds the whole tree in build/ (or $QUORVIAL_BUILD_DIR).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${QUORVIAL_BUILD_DIR:-$top/build}
# Line tables only (-g1): enough for a readable backtrace, at two thirds of the compile time of
# full debug information.
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" "$@"
cmake --build "$build" -j"$(nproc)"
