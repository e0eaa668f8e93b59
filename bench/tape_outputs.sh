#!/usr/bin/env bash
# Prints the final display and the expanded tape `torvane-cli --tape` writes for every `keys:` line of
# tests/cases/*.cases and for COUNT random key strings (the same strings for the same SEED), each after a line
# naming the keys. Two builds whose listings are byte for byte the same showed and wrote the same:
#
#   bench/tape_outputs.sh CLI [COUNT [SEED]] >listing.txt
#
# Each run starts from a first run (a fresh settings file), as the key tables do.
set -euo pipefail
cd "$(dirname "$0")/.."
cli=$1
count=${2:-3000}
seed=${3:-1}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

run() {
    printf '== %s\n' "$1"
    rm -f "$folder/settings.ini"
    "$cli" --settings "$folder/settings.ini" --tape --keys "$1" </dev/null || true
}

sed -n 's/^keys: //p' tests/cases/*.cases | while IFS= read -r keys; do run "$keys"; done
# Mostly digits and arithmetic, with every other key now and then: units, Conv, memories, the shop keys.
awk -v count="$count" -v seed="$seed" 'BEGIN {
    srand(seed)
    common = "0123456789.+-*/=="
    other = "nvimc#a<hbzdrtoegpys\\%fjlqwux,"
    for (i = 0; i < count; i++) {
        n = 1 + int(rand() * 40)
        s = ""
        for (k = 0; k < n; k++) {
            if (rand() < 0.6) s = s substr(common, 1 + int(rand() * length(common)), 1)
            else s = s substr(other, 1 + int(rand() * length(other)), 1)
        }
        print s
    }
}' | while IFS= read -r keys; do run "$keys"; done
