#!/bin/sh
# Every performance target measured in one run on the current build, each with its figure, the
# ratio it is judged by and pass or miss, and the commit measured (medians of repeated runs):
#   1 the interrogation's fixed step against the bare Bullet step (time; instructions by callgrind)
#   2 a whole case headless at 60 fps with the store on a file, as a multiple of real time
#   3 the scene reload (ms, and against the build from the parsed file), and the parse alone
#   4 a frame of the interrogation view against an empty frame, and the game's own CPU per frame
#   5 the first frame after process start, from outside
#   6 the peak memory of 20 cases headless
#   7 the reload with 8 000 more static colliders against the reload without them
# The desktop figures (4, 5) need a display: xvfb-run -a -s "-screen 0 1280x1024x24" scripts/perf_targets.sh
#   scripts/perf_targets.sh [REPETITIONS]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KRIMBLE_BUILD:-$root/build/release}
reps=${1:-5}
export KRIMBLE_ASSETS="$root/assets"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

bench() {  # bench NAME FILTER: the medians of REPS repetitions, as the benchmark prints them
  "$build/bench/$1" --benchmark_filter="$2" --benchmark_repetitions="$reps" \
    --benchmark_report_aggregates_only=true 2>/dev/null |
    awk '/^BM_/ { if ($1 ~ /_median$/) m = $0; else if (f == "") f = $0 } END { print (m != "") ? m : f }'
}
counter() {  # counter FILE NAME: a user counter of the median line
  sed -n "s/.* $2=\([0-9.k]*\).*/\1/p" "$1" | head -1 | sed 's/k$/e3/' | awk '{ printf "%.4g\n", $1 }'
}
verdict() {  # verdict VALUE OP LIMIT
  awk -v v="$1" -v o="$2" -v l="$3" 'BEGIN { ok = (o == "<=") ? v <= l : v >= l; print ok ? "pass" : "MISS" }'
}
line() {  # line TARGET WHAT VALUE OP LIMIT [NOTE]
  printf '  %-2s %-52s %10s  %s %-6s %s %s\n' "$1" "$2" "$3" "$4" "$5" "$(verdict "$3" "$4" "$5")" "${6:-}"
}

bench interrogation_bench 'BM_InterrogationFixedStep$' >"$work/step"
instr=$("$root/bench/step_instructions.sh" "$build" | sed -n 's/.*(instructions): //p')
bench case_bench 'BM_WholeCase' >"$work/case"
bench reload_cost_bench 'BM_ReloadAgainstBuild' >"$work/reload"
bench scene_reload_bench 'BM_SceneParse' >"$work/parse"
bench reload_cost_bench 'BM_ReloadWith8000StaticColliders' >"$work/crates"
# Alone in its process: ru_maxrss is the process's peak.
"$build/bench/case_bench" --benchmark_filter=PeakMemory 2>/dev/null | grep BM_ >"$work/peak"

commit=$(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)
echo "performance targets at $commit (medians of $reps repetitions; desktop: the medians of scripts/budgets.sh)"
line 1 "fixed step / bare Bullet step (time)" "$(counter "$work/step" step_vs_bullet)" "<=" 1.3 \
  "($(counter "$work/step" step_us) us / $(counter "$work/step" bullet_us) us)"
line 1 "fixed step / bare Bullet step (callgrind instructions)" "$instr" "<=" 1.3
line 2 "whole case at 60 fps, x real time" "$(counter "$work/case" x_real_time)" ">=" 1000
line 3 "reload, ms" "$(counter "$work/reload" reload_ms)" "<=" 5
line 3 "reload / build from the parsed file" "$(counter "$work/reload" reload_vs_build)" "<=" 1.5 \
  "(build $(counter "$work/reload" build_ms) ms; parse alone $(awk '{ print $2 }' "$work/parse") ms)"
line 6 "peak memory of 20 cases headless, MB" "$(counter "$work/peak" peak_MB)" "<=" 32
line 7 "reload with 8 000 static colliders / without" "$(counter "$work/crates" ratio)" "<=" 3 \
  "($(counter "$work/crates" with_crates_ms) ms / $(counter "$work/crates" reload_ms) ms)"

if [ -z "${DISPLAY:-}" ]; then
  echo "  4, 5: no display (run under xvfb-run -a for the desktop figures)"
  exit 0
fi
"$root/scripts/budgets.sh" 3 3 >"$work/budgets"
first=$(sed -n 's/.*first frame after process start: \([0-9.]*\) ms.*/\1/p' "$work/budgets")
frame=$(sed -n 's/.*interrogation view: frame \([0-9.]*\) ms, empty frame \([0-9.]*\) ms, ratio \([0-9.]*\).*/\1 \2 \3/p' "$work/budgets")
# The game's own CPU in the interrogation view: the engine's tick and the drawing calls' CPU on
# the main thread, medians of one bench run each. A software GL also shades and bins every vertex
# on the calling thread, work a phone's GPU does: the judged figure is taken with Mesa's no-op
# driver under the same GL (GALLIUM_NOOP=1: every call goes through the GL's own checks and state,
# nothing is drawn), the other with the software GL drawing, for comparison.
"$build/apps/krimble-run/krimble-run" --store :memory: --record "$work/replay" "$root/bench/views/interrogation.krs" \
  >/dev/null 2>&1
own_cpu() {  # own_cpu [ENV...]: tick + the drawing calls' main-thread CPU, ms
  env "$@" "$build/apps/krimble/krimble" --store :memory: --replay "$work/replay" --bench 3 >"$work/view" 2>/dev/null
  sed -n 's/.*engine tick \([0-9.]*\) ms; drawing calls [0-9.]* ms wall, \([0-9.]*\) ms of main-thread CPU.*/\1 \2/p' \
    "$work/view" | awk '{ printf "%.3f\n", $1 + $2 }'
}
cpu=$(own_cpu GALLIUM_NOOP=1)
cpu_drawing=$(own_cpu)
line 4 "interrogation frame / empty frame" "$(echo "$frame" | awk '{ print $3 }')" "<=" 3 \
  "($(echo "$frame" | awk '{ print $1 " ms / " $2 " ms" }'))"
line 4 "game CPU per frame (tick + drawing calls), ms" "$cpu" "<=" 1 \
  "(with the software GL's vertex work on the same thread: $cpu_drawing ms)"
line 5 "first frame after process start (outside), ms" "$first" "<=" 200
