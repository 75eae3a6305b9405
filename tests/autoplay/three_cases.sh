#!/bin/sh
# krimble-run --autoplay 3 --seed 1: every case gets an outcome, the summary has all its lines,
# the report has one CSV row per case and its three plots.
set -u
run=$1
report=$2
rm -rf "$report"
out=$("$run" --autoplay 3 --seed 1 --report "$report") || { echo "exit $?"; echo "$out"; exit 1; }
echo "$out"
fail() { echo "FAILED: $1"; exit 1; }
line=$(echo "$out" | grep -E '^autoplay: 3 cases: [0-9]+ won, [0-9]+ lost, [0-9]+ skipped$') || fail "cases line"
total=$(echo "$line" | sed -E 's/.*: ([0-9]+) won, ([0-9]+) lost, ([0-9]+) skipped/\1+\2+\3/')
[ $(($total)) -eq 3 ] || fail "outcomes add up to $(($total)), not 3"
echo "$out" | grep -qE '^  coins -?[0-9]+, level [0-9]+$' || fail "coins line"
echo "$out" | grep -qE '^  upgrades: furniture [0-9]+, decor [0-9]+, tables [0-9]+$' || fail "upgrades line"
echo "$out" | grep -qE '^  simulated [0-9]+ s in [0-9.e-]+ s real: [0-9]+ x real time$' || fail "speed line"
echo "$out" | grep -qE '^  peak memory [0-9]+ MB$' || fail "memory line"
[ "$(wc -l < "$report/cases.csv")" -eq 4 ] || fail "cases.csv rows"
head -1 "$report/cases.csv" | grep -q '^case,outcome,kind,sim_seconds,coin,level,furniture,decor,tables,stuck_at$' ||
  fail "cases.csv header"
for plot in coins level upgrades; do
  grep -q '<polyline' "$report/$plot.svg" || fail "$plot.svg"
done
# A second run from the same seed plays the same cases.
again=$("$run" --autoplay 3 --seed 1 --report "$report.again") || fail "second run"
cmp -s "$report/cases.csv" "$report.again/cases.csv" || fail "the same seed played differently"
echo "ok"
