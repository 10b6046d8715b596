#!/usr/bin/env bash
# Installs what the tests and benchmarks need when it is missing, builds Lumadash with them and
# runs every test.
# Usage: scripts/test.sh [build-dir] [extra cmake arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
shift || true
scripts/deps.sh tests
# Tests and benchmarks on, also where scripts/run.sh turned them off in the same directory; the
# extra arguments come last, so they may turn them off again.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMADASH_BUILD_TESTS=ON \
      -DLUMADASH_BUILD_BENCH=ON "$@"
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
