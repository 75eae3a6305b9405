#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite (release build, then the sanitizer build).
#   scripts/test.sh            both builds
#   scripts/test.sh release    one build
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
presets=("$@")
((${#presets[@]})) || presets=(release sanitize)
for preset in "${presets[@]}"; do
  "$root/scripts/setup.sh" "$preset"
  (cd "$root" && ctest --preset "$preset" -j "$(nproc)")
done
