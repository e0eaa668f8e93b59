#!/usr/bin/env bash
# Builds the benchmarks in Release without sanitizers (build-bench) and runs them; arguments go to the
# benchmark program (for example --benchmark_filter=KeyCycle).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh

build=${TORVANE_BENCH_BUILD:-build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTORVANE_SANITIZE=OFF -DTORVANE_BENCH=ON \
    -DTORVANE_TESTS=OFF -DTORVANE_SHELL=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target torvane_bench torvane-cli
exec "$build/bench/torvane_bench" "$@"
