#!/usr/bin/env bash
# Fails, naming the files, when a C++ file of the repository is not as clang-format (.clang-format) leaves it.
# Run by the test suite; `clang-format -i` on the named files fixes them.
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format=${1:-clang-format}

mapfile -d '' files < <(find src tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
[ ${#files[@]} -gt 0 ] || { echo "no C++ files found" >&2; exit 1; }
"$clang_format" --dry-run --Werror "${files[@]}"
echo "${#files[@]} files formatted"
