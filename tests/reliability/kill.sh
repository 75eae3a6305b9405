#!/usr/bin/env bash
# kill.sh RUN KILLS [SEED [MAX_SECONDS]]: autoplay in a child process is killed with SIGKILL at a random moment,
# KILLS times, each time relaunched on the same store file; the bot takes every offer and buys
# upgrades. After each kill the store must open and its committed values hold: level, davaIndex
# and toplamOyun never go back, and each raise of level comes with the same raise of davaIndex (a
# win or a skip raises both at once). davaIndex going back is the case rotation starting over at
# 0: it is then at most the cases finished since; the pairing is not checked across it.
# At the end, two audits over every run: the exact coin audit of the bot's ledger
# (kill_audit.awk: every coin paid or spent accounted for, every won case paid once), and every
# commit of every run, the state each kill left included, keeping the game's transactions whole
# (commits_check.awk, over the store's trace of commits).
set -u
run=$1
kills=$2
RANDOM=${3:-1}
most=${4:-8}  # the longest run before its kill, in whole seconds
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
store=$dir/progress.db
fail() { echo "FAILED after kill $k: $1"; exit 1; }
values() {  # level davaIndex toplamOyun coin unpaidFee, unset read as 0
  "$run" --store "$store" "$here/committed_values.krs" 2> "$dir/check.err" |
    sed -E 's/.*"value": (null|-?[0-9]+).*/\1/; s/null/0/' | tr '\n' ' '
}
read -r level dava total coin unpaid <<< "$(values)"
raises=0 wraps=0 finished=0 early=0 commits=0
: > "$dir/trace"
for ((k = 1; k <= kills; k++)); do
  # Every other run declines the offers, so that collected fees are audited as well as five-fold ones.
  offers=take
  [ $((k % 2)) -eq 1 ] && offers=decline
  KRIMBLE_STORE_TRACE=$dir/trace "$run" --store "$store" --seed "$k" --autoplay 1000 --offers "$offers" \
    --ledger "$dir/ledger" > "$dir/run.out" 2>&1 &
  pid=$!
  # Anywhere from start-up to a few cases in: the middle of a case, the moment one is written.
  sleep "$((RANDOM % most)).$(printf '%02d' $((RANDOM % 95 + 5)))"
  if kill -KILL "$pid" 2> /dev/null; then wait "$pid" 2> /dev/null; else wait "$pid"; early=$((early + 1)); fi
  now=$(values) || fail "the store did not open: $(head -n 3 "$dir/check.err")"
  read -r l d t c u <<< "$now"
  [ -n "$u" ] || fail "the store did not open: $(head -n 3 "$dir/check.err")"
  [ "$l" -ge "$level" ] || fail "level went back: $level -> $l"
  [ "$t" -ge "$total" ] || fail "toplamOyun went back: $total -> $t"
  if [ "$d" -lt "$dava" ]; then
    [ "$d" -le $((l - level)) ] || fail "davaIndex went back: $dava -> $d (level $level -> $l)"
    wraps=$((wraps + 1))
  elif [ $((l - level)) -ne $((d - dava)) ]; then
    # The list may have restarted (possibly more than once) and come back to or past its old
    # place; then the new index is reached from 0 within the cases finished since.
    [ "$d" -le $((l - level)) ] || fail "level rose by $((l - level)) but davaIndex by $((d - dava)) ($level/$dava -> $l/$d)"
    wraps=$((wraps + 1))
  fi
  # This run's commits, from the state the last one left (the kill's boundary is a commit too);
  # only the last is kept for the next, so the trace stays small however long the test runs.
  if ! broken=$(awk -f "$here/commits_check.awk" "$dir/trace"); then
    fail "a commit breaks a transaction of the game:
$(head -n 12 <<< "$broken")"
  fi
  commits=$((commits + $(wc -l < "$dir/trace") - 1))
  tail -n 1 "$dir/trace" > "$dir/trace.last" && mv "$dir/trace.last" "$dir/trace"
  [ "$l" -gt "$level" ] && raises=$((raises + l - level))
  [ "$t" -gt "$total" ] && finished=$((finished + t - total))
  level=$l dava=$d total=$t coin=$c unpaid=$u
done
k=$kills
audit=$(awk -v finalCoin="$coin" -v finalUnpaid="$unpaid" -v finalLevel="$level" -f "$here/kill_audit.awk" "$dir/ledger") ||
  fail "$audit"
echo "$audit"
echo "every one of $commits commits kept the game's transactions whole"
echo "ok: $kills kills ($early runs ended before their kill), $finished cases finished, $raises level raises," \
     "$wraps rotation restarts; final level $level, davaIndex $dava, toplamOyun $total, coins $coin"
