#!/usr/bin/env bash
# kill.sh RUN KILLS [SEED [MAX_SECONDS]]: autoplay in a child process is killed with SIGKILL at a random moment,
# KILLS times, each time relaunched on the same store file. After each kill the store must open
# and its committed values hold: level, davaIndex, toplamOyun and the coins never go back (the
# bot buys no upgrades and declines offers, so coins only rise), and each raise of level comes
# with the same raise of davaIndex (a win or a skip raises both at once). davaIndex going back is
# the case rotation starting over at 0: it is then at most the cases finished since; the pairing
# is not checked across it.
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
values() {  # level davaIndex toplamOyun coin, unset read as 0
  "$run" --store "$store" "$here/committed_values.krs" 2> "$dir/check.err" |
    sed -E 's/.*"value": (null|-?[0-9]+).*/\1/; s/null/0/' | tr '\n' ' '
}
read -r level dava total coin <<< "$(values)"
raises=0 wraps=0 finished=0 early=0
for ((k = 1; k <= kills; k++)); do
  "$run" --store "$store" --seed "$k" --autoplay 1000 --no-upgrades --offers decline > "$dir/run.out" 2>&1 &
  pid=$!
  # Anywhere from start-up to a few cases in: the middle of a case, the moment one is written.
  sleep "$((RANDOM % most)).$(printf '%02d' $((RANDOM % 95 + 5)))"
  if kill -KILL "$pid" 2> /dev/null; then wait "$pid" 2> /dev/null; else wait "$pid"; early=$((early + 1)); fi
  now=$(values) || fail "the store did not open: $(head -n 3 "$dir/check.err")"
  read -r l d t c <<< "$now"
  [ -n "$c" ] || fail "the store did not open: $(head -n 3 "$dir/check.err")"
  [ "$l" -ge "$level" ] || fail "level went back: $level -> $l"
  [ "$t" -ge "$total" ] || fail "toplamOyun went back: $total -> $t"
  [ "$c" -ge "$coin" ] || fail "coins went back: $coin -> $c"
  if [ "$d" -lt "$dava" ]; then
    [ "$d" -le $((l - level)) ] || fail "davaIndex went back: $dava -> $d (level $level -> $l)"
    wraps=$((wraps + 1))
  elif [ $((l - level)) -ne $((d - dava)) ]; then
    # The list may have restarted (possibly more than once) and come back to or past its old
    # place; then the new index is reached from 0 within the cases finished since.
    [ "$d" -le $((l - level)) ] || fail "level rose by $((l - level)) but davaIndex by $((d - dava)) ($level/$dava -> $l/$d)"
    wraps=$((wraps + 1))
  fi
  [ "$l" -gt "$level" ] && raises=$((raises + l - level))
  [ "$t" -gt "$total" ] && finished=$((finished + t - total))
  level=$l dava=$d total=$t coin=$c
done
echo "ok: $kills kills ($early runs ended before their kill), $finished cases finished, $raises level raises," \
     "$wraps rotation restarts; final level $level, davaIndex $dava, toplamOyun $total, coins $coin"
