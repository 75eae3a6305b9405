#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite (release build, then the sanitizer build).
#   scripts/test.sh            both builds
#   scripts/test.sh release    one build
#   scripts/test.sh arm64      the arm64 cross build, its headless suite under qemu, and the same
#                              runs compared with the release build's (README, "arm64")
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
presets=("$@")
((${#presets[@]})) || presets=(release sanitize)
for preset in "${presets[@]}"; do
  "$root/scripts/setup.sh" "$preset"
  (cd "$root" && ctest --preset "$preset" -j "$(nproc)")
  if [[ $preset == arm64 ]]; then
    native=$root/build/release/apps/krimble-run/krimble-run
    (cd "$root" && cmake --preset release >/dev/null && cmake --build --preset release --target krimble-run)
    "$root/tests/arm64/determinism.sh" "$native" "$root/build/arm64/emulated/krimble-run"
  fi
done
