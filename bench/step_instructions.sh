#!/bin/sh
# The interrogation's fixed step against the bare Bullet step of the same world in instructions
# counted by callgrind (valgrind), which the machine's load does not move: each iteration of
# BM_InterrogationFixedStep counts only its engine frame and its bare step. Prints both per step
# and `step_vs_bullet`, judged against 1.3. Usage: bench/step_instructions.sh [BUILD_DIR]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build/release"}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
KRIMBLE_ASSETS="$root/assets" valgrind --tool=callgrind --collect-atstart=no \
  --callgrind-out-file="$out/cg" "$build/bench/interrogation_bench" \
  --benchmark_filter='BM_InterrogationFixedStep$' --benchmark_min_time=0.05 >"$out/log" 2>&1 ||
  { cat "$out/log"; exit 1; }
callgrind_annotate --inclusive=yes --tree=caller "$out/cg" >"$out/tree"
# Caller lines ("N (p%)  < caller (Kx) [...]") come before the line of the function they call
# ("N (p%)  *  function [...]"). Only the benchmark's loop is counted, so the engine's fixed steps
# (RunFixedSteps, all callers) and the bare steps (stepSimulation called by the benchmark itself)
# are the same number of steps: the number of the latter calls.
awk '
  function count(s) { gsub(/,/, "", s); return s + 0 }
  / < / { callers[++n] = $0; next }
  /  \*  / {
    if ($0 ~ /Engine::RunFixedSteps/) fixed = count($1)
    if ($0 ~ /btDiscreteDynamicsWorld::stepSimulation/)
      for (i = 1; i <= n; ++i)
        if (callers[i] ~ /BM_InterrogationFixedStep/) {
          bare = count(substr(callers[i], 1, index(callers[i], " ")))
          match(callers[i], /\([0-9]+x\)/); steps = substr(callers[i], RSTART + 1, RLENGTH - 3) + 0
        }
  }
  { n = 0 }
  END {
    if (!steps || !fixed) { print "no counts found" > "/dev/stderr"; exit 1 }
    printf "fixed step: %.0f instructions, bare Bullet step: %.0f (%d steps of each)\n", fixed / steps, bare / steps, steps
    printf "step_vs_bullet (instructions): %.3f\n", fixed / bare
  }' "$out/tree"
