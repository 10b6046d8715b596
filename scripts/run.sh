#!/usr/bin/env bash
# Installs what the editor needs when it is missing, builds Lumadash and starts the editor.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh editor
# Without tests and benchmarks, also where scripts/test.sh built them in the same directory.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMADASH_BUILD_TESTS=OFF \
      -DLUMADASH_BUILD_BENCH=OFF
cmake --build build --target lumadash
exec build/lumadash
