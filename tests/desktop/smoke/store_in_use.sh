#!/usr/bin/env bash
# The desktop game on a store another game holds: the window shows the message over the whole
# screen instead of the game, and the game ends with exit code 3 having read and written nothing.
#   store_in_use.sh KRIMBLE KRIMBLE_RUN CHECKER ASSETS OUT.png [checker options...]
set -uo pipefail
krimble=$1 runner=$2 checker=$3 assets=$4 out=$5
shift 5
export KRIMBLE_ASSETS=$assets
dir=$(mktemp -d)
holder=
trap '[ -n "$holder" ] && kill -KILL "$holder" 2> /dev/null; rm -rf "$dir"' EXIT
"$runner" --store "$dir/progress.db" --autoplay 1000000 > /dev/null 2>&1 &
holder=$!
for _ in $(seq 100); do [ -s "$dir/progress.db.lock" ] && break; sleep 0.1; done
rm -f "$out"
args=(--store "$dir/progress.db" --data "$dir/data" --screenshot 0.5 "$out")
if command -v xvfb-run > /dev/null; then
  unset WAYLAND_DISPLAY SDL_VIDEODRIVER
  xvfb-run -a -s "-screen 0 1280x1024x24" "$krimble" "${args[@]}" 2> "$dir/err"
else
  SDL_VIDEODRIVER=offscreen "$krimble" "${args[@]}" 2> "$dir/err"
fi
rc=$?
if [ "$rc" -ne 3 ]; then
  echo "FAILED: exit $rc, not 3"
  cat "$dir/err"
  exit 1
fi
grep -q "is in use by another process of the game (process $holder)" "$dir/err" || { echo "FAILED: no line naming the holder"; cat "$dir/err"; exit 1; }
"$checker" "$out" "$@"
