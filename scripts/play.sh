#!/usr/bin/env bash
# Sets up, builds and starts the game in a window. Without a display (no DISPLAY or
# WAYLAND_DISPLAY) the game says so and plays headless through krimble-run instead.
#   scripts/play.sh [krimble options: --scene FILE, --store FILE, --seed N, --size WxH, ...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" release
exec "$root/build/release/apps/krimble/krimble" "$@"
