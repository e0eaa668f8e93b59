#!/usr/bin/env bash
# Runs a fuzz target for a bounded time: run_fuzzer.sh FUZZER SECONDS WORK_FOLDER SEED_FOLDER [libFuzzer options]
# New inputs go to WORK_FOLDER/corpus (the seed folder is only read), crashing inputs to WORK_FOLDER/artifacts.
# Exits non-zero when the fuzzer found a crash, a leak, a time-out or a broken invariant.
set -euo pipefail
fuzzer=$1 seconds=$2 work=$3 seeds=$4
shift 4
mkdir -p "$work/corpus" "$work/artifacts"
# Leaks are reported by the fuzzer itself; one input taking over 10 s counts as a hang.
exec "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" "$@" "$work/corpus" "$seeds"
