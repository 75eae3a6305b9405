#!/usr/bin/env bash
# The gallery in the window on a virtual X display: every shot of its script is written as a
# picture of the right size that is not blank, and nothing else is.
#   gallery.sh KRIMBLE CHECKER SCRIPT OUTDIR [WIDTHxHEIGHT [krimble options...]]
set -euo pipefail
krimble=$1 checker=$2 script=$3 out=$4 size=${5:-540x960}
shift $(( $# < 5 ? $# : 5 ))
rm -rf "$out"
mapfile -t shots < <(sed -n 's/^shot \([a-z0-9_-]*\).*/\1/p' "$script")
if (( ${#shots[@]} < 20 )); then
  echo "FAILED: the gallery script takes ${#shots[@]} shots, fewer than 20"
  exit 1
fi
args=(--gallery "$out" --gallery-script "$script" --size "$size" "$@")
if command -v xvfb-run >/dev/null; then
  unset WAYLAND_DISPLAY SDL_VIDEODRIVER
  # A screen taller than any window asked for: a window hanging over the edge draws nothing there.
  xvfb-run -a -s "-screen 0 2048x2048x24" "$krimble" "${args[@]}" > "$out.log"
else
  SDL_VIDEODRIVER=offscreen "$krimble" "${args[@]}" > "$out.log"
fi
failed=0
for name in "${shots[@]}"; do
  "$checker" "$out/$name.png" --size "$size" > /dev/null || { echo "FAILED: $name.png"; "$checker" "$out/$name.png" --size "$size" || true; failed=1; }
done
written=$(find "$out" -name '*.png' | wc -l)
if (( written != ${#shots[@]} )); then
  echo "FAILED: $written pictures written for ${#shots[@]} shots"
  failed=1
fi
(( failed == 0 )) && echo "ok: ${#shots[@]} pictures in $out"
exit $failed
