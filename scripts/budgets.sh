#!/bin/sh
# The desktop game's budgets, measured side by side in one run, rounds interleaved so that a busy
# machine weighs on every figure alike; medians of the rounds:
#   - the first frame after process start, timed from outside (this script's clock from just
#     before the start to the moment the game says the frame was presented);
#   - a frame of the interrogation view (bench/views/interrogation.krs, played as a replay)
#     against an empty frame of the same process, and the office view likewise;
#   - the window's peak resident memory in both views (a replay plays on the runner's 1080 x 1920
#     screen, so its fade snapshot is four times the window's); where /usr/bin/time is, also the
#     peak of the interrogation played at the window's own screen and of the whole gallery;
#   - the models and textures held in GL at the end, and their files.
# Needs a display (under Xvfb: xvfb-run -a scripts/budgets.sh) and a release build.
#   scripts/budgets.sh [ROUNDS] [BENCH_SECONDS]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KRIMBLE_BUILD:-$root/build/release}
game=$build/apps/krimble/krimble
runner=$build/apps/krimble-run/krimble-run
rounds=${1:-5}
seconds=${2:-3}
export KRIMBLE_ASSETS="$root/assets"
for exe in "$game" "$runner"; do
  [ -x "$exe" ] || { echo "budgets: no $exe (build the release preset first)" >&2; exit 1; }
done
[ -n "${DISPLAY:-}" ] || { echo "budgets: no display (run it as: xvfb-run -a $0)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
replay=$work/interrogation.replay
"$runner" --store :memory: --record "$replay" "$root/bench/views/interrogation.krs" >"$work/record.log" 2>&1 ||
  { echo "budgets: the interrogation script failed:" >&2; cat "$work/record.log" >&2; exit 1; }

now_ms() { date +%s%N | awk '{ printf "%.1f\n", $1 / 1e6 }'; }

# Prints the milliseconds from the start to the first frame; the bench's report goes to $1.
cold_start() {
  start=$(now_ms)
  "$game" --store :memory: --bench 0.3 2>/dev/null | {
    while IFS= read -r line; do
      case $line in
        "krimble --bench: first frame presented") now_ms >"$1.first" ;;
        *) echo "$line" >>"$1" ;;
      esac
    done
  }
  awk -v s="$start" '{ printf "%.1f\n", $1 - s }' "$1.first"
}

field() {  # field FILE KIND COLUMN: a median of the bench's report (wall or cpu)
  awk -v k="$2" -v c="$3" '$1 == k { for (i = 1; i <= NF; i++) if ($i == c && $(i + 1) == "median") print $(i + 2) }' "$1"
}
peak() { awk '/peak resident memory/ { print $4 }' "$1"; }
held() { awk '/models and textures in GL/ { for (i = 1; i <= NF; i++) if ($i == "together") print $(i + 1) }' "$1"; }

# The same interrogation played by the gallery, whose screen is the window's: one shot at the end.
{ cat "$root/bench/views/interrogation.krs"; echo "advance 3"; echo "shot interrogation"; } >"$work/window.krs"
timed_peak() {  # timed_peak ARGS...: the game's peak resident memory in MiB, by the system's own count
  /usr/bin/time -f %M -o "$work/time" "$game" --store :memory: "$@" >/dev/null 2>&1 &&
    awk '{ printf "%.1f\n", $1 / 1024 }' "$work/time"
}
: >"$work/first"; : >"$work/office"; : >"$work/interrogation"; : >"$work/window"; : >"$work/gallery"
i=0
while [ "$i" -lt "$rounds" ]; do
  i=$((i + 1))
  cold_start "$work/cold$i" >>"$work/first"
  "$game" --store :memory: --bench "$seconds" >"$work/office$i" 2>/dev/null
  "$game" --store :memory: --replay "$replay" --bench "$seconds" >"$work/interrogation$i" 2>/dev/null
  if [ -x /usr/bin/time ]; then
    timed_peak --gallery "$work/shots$i" --gallery-script "$work/window.krs" >>"$work/window"
    timed_peak --gallery "$work/gallery$i" >>"$work/gallery"
  fi
  for view in office interrogation; do
    f=$work/$view$i
    echo "$(field "$f" scene wall) $(field "$f" empty wall) $(peak "$f") $(held "$f")" >>"$work/$view"
  done
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
col() { awk -v c="$2" '{ print $c }' "$1" | median; }
ratio() { awk '{ printf "%.2f\n", $1 / $2 }' "$1" | median; }

commit=$(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)
echo "budgets at $commit, $rounds rounds (medians), ${seconds} s of frames per view"
echo "  first frame after process start: $(median <"$work/first") ms (budget 300)"
for view in office interrogation; do
  echo "  $view view: frame $(col "$work/$view" 1) ms, empty frame $(col "$work/$view" 2) ms," \
    "ratio $(ratio "$work/$view") (budget 3); peak memory $(col "$work/$view" 3) MiB (budget 150 MB = 143 MiB)"
done
if [ -s "$work/window" ]; then
  echo "  peak memory at the window's own screen: interrogation $(median <"$work/window") MiB," \
    "every screen of the gallery $(median <"$work/gallery") MiB"
fi
files=$(du -cb "$root"/assets/models/*.glb $(find "$root/assets/textures" -name '*.png') | awk 'END { printf "%.1f", $1 / 1e6 }')
echo "  models and textures: $(col "$work/interrogation" 4) MB held in GL in the interrogation," \
  "$files MB of files (budget 30 MB)"
