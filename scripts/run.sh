#!/usr/bin/env bash
# Installs what is missing, builds the program and starts the desktop calculator.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh

build=${TORVANE_BUILD:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTORVANE_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
if [ -x "$build/src/shell/torvane" ]; then
    exec "$build/src/shell/torvane" "$@"
fi
if [ -x "$build/src/cli/torvane-cli" ]; then
    echo "The desktop calculator is not built yet; starting torvane-cli instead." >&2
    exec "$build/src/cli/torvane-cli" "$@"
fi
echo "The calculator does not run yet: only its numeric core and settings store are built." >&2
exit 0
