#!/usr/bin/env bash
# A longer fuzzing run of the engine: ./scripts/fuzz.sh [SECONDS [libFuzzer options...]] (default one hour).
# Builds the fuzzer with clang, ASan and UBSan in build-fuzz; new inputs collect in build-fuzz/fuzz/long/corpus
# and crashing inputs in build-fuzz/fuzz/long/artifacts. The seeds in fuzz/corpus are only read.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh

seconds=${1:-3600}
[ $# -gt 0 ] && shift
build=${TORVANE_FUZZ_BUILD:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVANE_SANITIZE=ON \
    -DTORVANE_FUZZ=ON -DTORVANE_TESTS=OFF -DTORVANE_SHELL=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target torvane_fuzz_engine
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
exec fuzz/run_fuzzer.sh "$build/fuzz/torvane_fuzz_engine" "$seconds" "$build/fuzz/long" fuzz/corpus \
    -dict=fuzz/settings.dict "$@"
