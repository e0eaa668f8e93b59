#!/usr/bin/env bash
# Installs what is missing, builds the program and starts the desktop calculator.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh

build=${TORVANE_BUILD:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTORVANE_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
exec "$build/src/shell/torvane" "$@"
