#!/bin/sh
# Builds the release preset and runs every benchmark, reporting medians of five repetitions.
# Extra arguments go to each benchmark (for example --benchmark_filter=Reload).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
dir="$root/build/release"
export KRIMBLE_ASSETS="$root/assets"
for bench in "$dir"/bench/*_bench; do
  echo "== $(basename "$bench")"
  "$bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
done
