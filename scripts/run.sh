#!/usr/bin/env bash
# Installs what is missing, builds Lumadash and starts the editor.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target lumadash
exec build/lumadash
