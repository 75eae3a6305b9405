#!/usr/bin/env bash
# kill_points.sh RUN [short|full] [JOBS]: the kill-point sweep. A short autoplay run is killed with
# SIGKILL just before its N-th write or sync of a store file (the store's test seam,
# KRIMBLE_STORE_KILL_AT), for every N from the first until the run gets through unkilled, each on
# a fresh copy of the same store. After each kill the store must open on the state of the last
# transaction the killed run committed (the store's trace of commits, KRIMBLE_STORE_TRACE, says
# which) or of the one it was committing; a state older than that lost values, a state no
# transaction of the run ever left is torn. Every transaction of the unkilled run must keep what
# the game's transactions keep together (commits_check.awk: no level without its davaIndex, no
# coins spent without the upgrade, no unpaid fee without its win...), so a state the run left is
# never half of one. Then the game starts twice on the killed store: the first start pays a fee
# the win left unpaid and the second pays nothing more, else a value was lost or credited twice.
#
# Scenarios, each from its own store:
#   play     a returning player with coins: cases with every offer taken and upgrades bought
#   collect  the same player declining the offers: each fee is collected
#   restore  the store file is gone and its backup is there: the start restores it, then a case
#   damaged  the store file is garbage and its backup is there: set aside and restored, then a case
# The short form (the suite) sweeps one case of play and of collect and the start of restore and
# damaged; the full form sweeps more cases and every point of each.
set -u
run=$1
form=${2:-short}
jobs=${3:-4}
here=$(cd "$(dirname "$0")" && pwd)
self=$here/$(basename "$0")

# One point, run by the sweep below in parallel: prints "N RESULT LOST DUPLICATED TORN".
if [ "$form" = point ]; then
  seed=$3 ref=$4 cases=$5 offers=$6 n=$7 work=$8
  d=$work/$n
  rm -rf "$d" && cp -r "$seed" "$d"
  # In a group whose stderr is closed, so that the shell's own "Killed" line stays out of the log.
  { KRIMBLE_STORE_KILL_AT=$n KRIMBLE_STORE_TRACE=$d/trace \
      "$run" --store "$d/p.db" --seed 1 --autoplay "$cases" --offers "$offers" > "$d/run.out" 2>&1; } 2> /dev/null
  rc=$?
  if [ "$rc" -eq 0 ]; then echo "$n end 0 0 0"; rm -rf "$d"; exit 0; fi
  if [ "$rc" -ne 137 ]; then echo "$n crashed($rc) 0 0 0"; exit 0; fi
  touch "$d/trace"
  if ! state=$("$run" --store "$d/p.db" --print-store 2> "$d/open.err"); then
    echo "$n unopened 0 0 0"
    exit 0
  fi
  m=$(wc -l < "$d/trace")
  if [ "$m" -gt 0 ] && ! head -n "$m" "$ref" | cmp -s - "$d/trace"; then
    echo "$n diverged 0 0 0"
    exit 0
  fi
  # The last committed state, and the one the killed run was committing (the reference's next).
  last=$(sed -n "$((m > 0 ? m : 1))p" "$ref")
  next=$(sed -n "$((m + 1))p" "$ref")
  differing() { comm -3 <(tr ' ' '\n' <<< "$1" | sort) <(tr ' ' '\n' <<< "$2" | sort) | sed 's/=.*//; s/^\t//' | sort -u | grep -c .; }
  lost=0 duplicated=0 torn=0 result=ok
  if [ "$state" != "$last" ] && { [ "$m" -eq 0 ] || [ "$state" != "$next" ]; }; then
    if head -n "$m" "$ref" | grep -q -x -F -- "$state"; then
      result=lost lost=$(differing "$state" "$last")
    else
      result=torn torn=$(differing "$state" "$last")
    fi
  fi
  # The next two starts: an unpaid fee is paid by the first, once.
  value() { sed -n "s/^$1=\(-\{0,1\}[0-9]*\)$/\1/p" <<< "$(tr ' ' '\n' <<< "$state")"; }
  coin=$(value coin) unpaid=$(value unpaidFee)
  coin=${coin:-0} unpaid=${unpaid:-0}
  [ "$unpaid" -lt 0 ] && unpaid=0
  read -r first owed second <<< "$("$run" --store "$d/p.db" --seed 1 "$here/kill_points_start.krs" 2> /dev/null |
    sed -E 's/.*"value": (null|-?[0-9]+).*/\1/; s/null/0/' | tr '\n' ' ')"
  if [ -z "${second:-}" ]; then
    result="$result,unstarted"
  else
    if [ "$first" -gt $((coin + unpaid)) ] || [ "$second" -ne "$first" ] || [ "$owed" -ne 0 ]; then
      result="$result,credited-twice" duplicated=$((duplicated + 1))
    elif [ "$first" -lt $((coin + unpaid)) ]; then
      result="$result,fee-lost" lost=$((lost + 1))
    fi
  fi
  echo "$n $result $lost $duplicated $torn"
  case $result in ok) rm -rf "$d" ;; esac
  exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
case $form in
  short) scenarios="play:1:0:take collect:1:0:decline restore:1:40:take damaged:1:40:take" ;;
  full) scenarios="play:4:0:take collect:4:0:decline restore:2:0:take damaged:2:0:take" ;;
  *) echo "usage: kill_points.sh RUN [short|full] [JOBS]"; exit 2 ;;
esac

# A returning player at level 4 with 2000 coins, whose scene load has made a backup.
mkdir "$work/base"
if ! "$run" --store "$work/base/p.db" "$here/kill_points_seed.krs" > /dev/null 2>&1 || [ ! -s "$work/base/p.db.bak" ]; then
  echo "FAILED: the seed store could not be made"
  exit 1
fi

failed=0
total_points=0 total_lost=0 total_duplicated=0 total_torn=0 total_broken=0
for entry in $scenarios; do
  IFS=: read -r name cases most offers <<< "$entry"
  seed=$work/seed-$name
  cp -r "$work/base" "$seed"
  case $name in
    restore) rm "$seed/p.db" ;;
    damaged) LC_ALL=C awk 'BEGIN { srand(7); printf "%c", 255; for (i = 1; i < 8192; i++) printf "%c", int(rand() * 256) }' > "$seed/p.db" ;;
  esac
  # The reference: the same run, unkilled, with its trace of commits.
  ref=$work/ref-$name
  cp -r "$seed" "$ref"
  if ! KRIMBLE_STORE_TRACE=$ref/trace "$run" --store "$ref/p.db" --seed 1 --autoplay "$cases" --offers "$offers" > "$ref/out" 2>&1; then
    echo "FAILED: the reference run of $name"
    cat "$ref/out"
    exit 1
  fi
  broken=$(awk -f "$here/commits_check.awk" "$ref/trace" | grep -c -v '^    ')
  if [ "$broken" -gt 0 ]; then
    echo "FAILED: $broken commits of the $name run break a transaction of the game:"
    awk -f "$here/commits_check.awk" "$ref/trace" | head -n 12
    failed=1
  fi
  points=0 lost=0 duplicated=0 torn=0 first=1 ended=0
  mkdir -p "$work/points-$name"
  results=$work/results-$name
  : > "$results"
  while [ "$ended" -eq 0 ]; do
    last=$((first + jobs * 8 - 1))
    [ "$most" -gt 0 ] && [ "$last" -gt "$most" ] && last=$most
    seq "$first" "$last" | xargs -P "$jobs" -I{} "$self" "$run" point "$seed" "$ref/trace" "$cases" "$offers" {} "$work/points-$name" >> "$results"
    # A run with a thread of its own can make a write more or less near the end: the sweep ends
    # when a whole batch got through unkilled.
    if ! awk -v a="$first" -v b="$last" '$1 >= a && $1 <= b && $2 != "end" { found = 1 } END { exit !found }' "$results"; then
      ended=1
    fi
    [ "$most" -gt 0 ] && [ "$last" -ge "$most" ] && ended=1
    first=$((last + 1))
  done
  read -r points lost duplicated torn bad <<< "$(awk '$2 != "end" { p++; l += $3; d += $4; t += $5; if ($2 != "ok") b++ }
      END { print p + 0, l + 0, d + 0, t + 0, b + 0 }' "$results")"
  echo "$name: $points kill points over $(wc -l < "$ref/trace") commits, $lost lost values, $duplicated duplicated values," \
       "$torn torn values, $broken broken transactions"
  if [ "$bad" -gt 0 ]; then
    failed=1
    sort -n "$results" | awk '$2 != "ok" && $2 != "end"' | head -n 20 | sed 's/^/  FAILED at write /'
  fi
  total_points=$((total_points + points)) total_lost=$((total_lost + lost))
  total_duplicated=$((total_duplicated + duplicated)) total_torn=$((total_torn + torn))
  total_broken=$((total_broken + broken))
done
echo "sweep ($form): $total_points kill points, $total_lost lost values, $total_duplicated duplicated values," \
     "$total_torn torn values, $total_broken broken transactions"
if [ "$form" = short ] && [ "$total_points" -lt 100 ]; then
  echo "FAILED: fewer than 100 kill points"
  failed=1
fi
exit $failed
