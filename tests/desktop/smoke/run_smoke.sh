#!/usr/bin/env bash
# Starts the desktop game on a virtual X display (Xvfb; SDL's offscreen driver where there is no
# xvfb-run), lets it play to a given time, saves that frame and checks it.
#   run_smoke.sh KRIMBLE CHECKER SCENE ASSETS SECONDS OUT.png [checker options...]
# The store is in memory unless KRIMBLE_SMOKE_STORE names one. With KRIMBLE_SMOKE_PACK the game
# reads its assets from that packed archive alone (SCENE and ASSETS are then not used).
# KRIMBLE_SMOKE_ARGS adds options of the game's (split at spaces).
set -euo pipefail
krimble=$1 checker=$2 scene=$3 assets=$4 seconds=$5 out=$6
shift 6
rm -f "$out"
args=(--store "${KRIMBLE_SMOKE_STORE:-:memory:}" --data "$(dirname "$out")/data" --screenshot "$seconds" "$out")
if [[ -n ${KRIMBLE_SMOKE_PACK:-} ]]; then
  unset KRIMBLE_ASSETS
  args+=(--assets-pack "$KRIMBLE_SMOKE_PACK")
else
  export KRIMBLE_ASSETS=$assets
  args+=(--scene "$scene")
fi
if [[ -n ${KRIMBLE_SMOKE_ARGS:-} ]]; then
  read -ra extra <<<"$KRIMBLE_SMOKE_ARGS"
  args+=("${extra[@]}")
fi
if command -v xvfb-run >/dev/null; then
  unset WAYLAND_DISPLAY SDL_VIDEODRIVER
  xvfb-run -a -s "-screen 0 1280x1024x24" "$krimble" "${args[@]}"
else
  SDL_VIDEODRIVER=offscreen "$krimble" "${args[@]}"
fi
"$checker" "$out" "$@"
