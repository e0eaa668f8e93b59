#!/usr/bin/env bash
# Compares this working tree with an earlier revision on the same machine, in one run:
#   1. display fingerprints (torvane_display_trace: displays, registers and expanded tape rows) of every fuzz
#      seed and of random key streams: every line must be the same, or the script fails;
#   2. the engine benchmarks, the two builds taking turns, side by side: time per key of each sequence, its
#      slowest key and the display rebuild;
#   3. with --fuzz SECONDS: the engine fuzzer of each build: the processor time it takes for the seeds (loaded
#      as a corpus, and run through the target alone), and its inputs per second fuzzing for SECONDS from the
#      seeds, both builds at the same time so that both see the same machine.
#
#   bench/compare.sh [--fuzz SECONDS] [REVISION]        (REVISION defaults to main)
#
# TORVANE_COMPARE_RANDOM sets the number of random key streams (default 20000), TORVANE_COMPARE_ROUNDS the
# turns each benchmark binary takes (default 2; the lower median of its turns is shown). Builds: the
# revision's files in build-compare/base-src, its builds in build-compare/base and build-compare/base-fuzz,
# this tree's in build-bench and build-fuzz.
set -euo pipefail
cd "$(dirname "$0")/.."

fuzz_seconds=0
if [ "${1:-}" = "--fuzz" ]; then
    fuzz_seconds=$2
    shift 2
fi
revision=${1:-main}
random=${TORVANE_COMPARE_RANDOM:-20000}
rounds=${TORVANE_COMPARE_ROUNDS:-2}
jobs=${TORVANE_COMPARE_JOBS:-2}
work=build-compare

# The revision's files; the trace tool is always this tree's, so that both builds fingerprint the same things
# (its build target is added when the revision has none).
rm -rf "$work/base-src"
mkdir -p "$work/base-src"
git archive "$revision" | tar -x -C "$work/base-src"
had_trace=$([ -f "$work/base-src/bench/display_trace.cpp" ] && echo yes || echo no)
cp bench/display_trace.cpp "$work/base-src/bench/"
if [ "$had_trace" = no ]; then
    sed -n '/^# Fingerprints of the displays/,/^torvane_flags(torvane_display_trace)/p' bench/CMakeLists.txt \
        >>"$work/base-src/bench/CMakeLists.txt"
fi

release=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DTORVANE_SANITIZE=OFF -DTORVANE_BENCH=ON -DTORVANE_TESTS=OFF
    -DTORVANE_SHELL=OFF)
cmake -S "$work/base-src" -B "$work/base" "${release[@]}" >/dev/null
cmake -S . -B build-bench "${release[@]}" >/dev/null
cmake --build "$work/base" -j "$jobs" --target torvane_bench torvane_display_trace >/dev/null
cmake --build build-bench -j "$jobs" --target torvane_bench torvane_display_trace >/dev/null

echo "== Display fingerprints: $(ls fuzz/corpus | wc -l) fuzz seeds and $random random key streams"
"$work/base/bench/torvane_display_trace" --random "$random" 1 fuzz/corpus/* >"$work/trace-before.txt"
build-bench/bench/torvane_display_trace --random "$random" 1 fuzz/corpus/* >"$work/trace-after.txt"
if ! diff -q "$work/trace-before.txt" "$work/trace-after.txt" >/dev/null; then
    echo "DIFFERENT: $(diff "$work/trace-before.txt" "$work/trace-after.txt" | grep -c '^>') inputs; see" \
        "$work/trace-before.txt and $work/trace-after.txt (torvane_display_trace --verbose FILE shows the keys)"
    exit 1
fi
echo "same on all $(wc -l <"$work/trace-after.txt") inputs"

# One figure per benchmark from the console output: the per_key counter, the slowest key, or the processor
# time of a display rebuild, in microseconds.
figures() {
    "$1" --benchmark_filter='KeyCycle|SlowestKey|DisplayRebuild' --benchmark_repetitions=5 \
        --benchmark_report_aggregates_only=true 2>/dev/null | awk '
        function us(text,   v) {
            v = text; sub(/[a-z]+$/, "", v)
            if (text ~ /ns$/) return v / 1000
            if (text ~ /ms$/) return v * 1000
            return v
        }
        $1 ~ /_median$/ {
            name = $1; sub(/_median$/, "", name)
            for (i = 2; i <= NF; i++) {
                if ($i ~ /^per_key=/) { sub(/^per_key=/, "", $i); print name, us($i); next }
                if ($i ~ /^slowest_key_us=/) { sub(/^slowest_key_us=/, "", $i); print name, $i; next }
            }
            print name, $4 / 1000
        }'
}

echo
echo "== Benchmarks ($rounds turns each, median of 5 repetitions per turn, the lower turn shown)"
: >"$work/bench-before.txt"
: >"$work/bench-after.txt"
for ((round = 0; round < rounds; round++)); do
    figures "$work/base/bench/torvane_bench" >>"$work/bench-before.txt"
    figures build-bench/bench/torvane_bench >>"$work/bench-after.txt"
done
awk '
    FNR == 1 { file++ }
    {
        if (!($1 in seen)) { seen[$1] = 1; order[++n] = $1 }
        key = file SUBSEP $1
        if (!(key in best) || $2 < best[key]) best[key] = $2
    }
    END {
        printf "%-36s %12s %12s %8s\n", "benchmark (us: per key, slowest key, rebuild)", "before", "after", "ratio"
        for (i = 1; i <= n; i++) {
            b = best[1 SUBSEP order[i]]; a = best[2 SUBSEP order[i]]
            printf "%-36s %12.3f %12.3f %7.1fx\n", order[i], b, a, (a > 0 ? b / a : 0)
        }
    }' "$work/bench-before.txt" "$work/bench-after.txt"

[ "$fuzz_seconds" -gt 0 ] || exit 0

fuzz=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVANE_SANITIZE=ON -DTORVANE_FUZZ=ON -DTORVANE_TESTS=OFF
    -DTORVANE_SHELL=OFF)
CC=clang CXX=clang++ cmake -S "$work/base-src" -B "$work/base-fuzz" "${fuzz[@]}" >/dev/null
CC=clang CXX=clang++ cmake -S . -B build-fuzz "${fuzz[@]}" >/dev/null
cmake --build "$work/base-fuzz" -j "$jobs" --target torvane_fuzz_engine >/dev/null
cmake --build build-fuzz -j "$jobs" --target torvane_fuzz_engine >/dev/null
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Processor seconds of a command (user + system), its output dropped.
cpu_seconds() {
    local TIMEFORMAT='%U %S'
    { time "$@" >/dev/null 2>&1; } 2>&1 | awk '{print $1 + $2}'
}

echo
echo "== Fuzzer: processor seconds for the $(ls fuzz/corpus | wc -l) seeds (best of 3)"
echo "   corpus: the seeds run once as libFuzzer loads a corpus (its feature bookkeeping included)"
echo "   target: every seed run 10 times through the target alone (libFuzzer's file mode)"
for build in "$work/base-fuzz" build-fuzz; do
    for mode in corpus target; do
        best=""
        for _ in 1 2 3; do
            if [ "$mode" = corpus ]; then
                t=$(cpu_seconds "$build/fuzz/torvane_fuzz_engine" -runs=0 fuzz/corpus)
            else
                t=$(cpu_seconds "$build/fuzz/torvane_fuzz_engine" -runs=10 fuzz/corpus/*)
            fi
            if [ -z "$best" ] || awk "BEGIN { exit !($t < $best) }"; then best=$t; fi
        done
        echo "$build $mode: $best s"
    done
done

echo
echo "== Fuzzer: inputs per second over $fuzz_seconds s from the seeds (both builds at the same time)"
for build in "$work/base-fuzz" build-fuzz; do
    run="$work/fuzz-run-$(basename "$build")"
    rm -rf "$run"
    mkdir -p "$run/corpus" "$run/artifacts"
    "$build/fuzz/torvane_fuzz_engine" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
        -print_final_stats=1 -artifact_prefix="$run/artifacts/" "$run/corpus" fuzz/corpus 2>"$run/log" &
done
wait
for build in "$work/base-fuzz" build-fuzz; do
    run="$work/fuzz-run-$(basename "$build")"
    echo "$build: $(awk '/stat::average_exec_per_sec/ {print $2}' "$run/log") inputs/s," \
        "$(awk '/stat::number_of_executed_units/ {print $2}' "$run/log") inputs," \
        "corpus $(ls "$run/corpus" | wc -l) inputs of $(cat "$run/corpus"/* | wc -c) bytes"
done
