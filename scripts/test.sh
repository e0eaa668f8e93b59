#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test through ctest (the formatting check of every C++ file among them).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh

build=${TORVANE_TEST_BUILD:-build-test}
jobs=$(nproc)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVANE_SANITIZE=ON >/dev/null
cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "$jobs" --no-tests=error

# The engine fuzzer: clang with libFuzzer in a build folder of its own, one bounded run of
# TORVANE_FUZZ_SECONDS (default 60) from the seeds in fuzz/corpus.
fuzz_build=${TORVANE_FUZZ_BUILD:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$fuzz_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVANE_SANITIZE=ON \
    -DTORVANE_FUZZ=ON -DTORVANE_TESTS=OFF -DTORVANE_SHELL=OFF -DTORVANE_FUZZ_SECONDS="${TORVANE_FUZZ_SECONDS:-60}" >/dev/null
cmake --build "$fuzz_build" -j "$jobs" --target torvane_fuzz_engine
ctest --test-dir "$fuzz_build/fuzz" --output-on-failure --no-tests=error
