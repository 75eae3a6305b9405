#!/usr/bin/env bash
# store_files.sh RUN: store paths the game cannot use, through the real app. Each plays its case
# on in memory with exactly one line on stderr and exit 0, never a crash or a hang; a store that
# another game holds ends the run with exit 3 and one line naming that process, touching none of
# its files; a disk that fills up mid-run gives one line, and once space is back the progress is
# on disk.
set -u
run=$1
dir=$(mktemp -d)
holder=
trap '[ -n "$holder" ] && kill -KILL "$holder" 2> /dev/null; rm -rf "$dir"' EXIT
failed=0
check() {  # name, expected exit, pattern of the one stderr line, store path, [VAR=value...] [-- autoplay cases]
  local name=$1 want=$2 pattern=$3 store=$4
  shift 4
  local cases=1
  local envs=()
  while [ $# -gt 0 ]; do
    if [ "$1" = -- ]; then cases=$2; break; fi
    envs+=("$1")
    shift
  done
  timeout 60 env ${envs[@]+"${envs[@]}"} "$run" --store "$store" --seed 1 --autoplay "$cases" > "$dir/out" 2> "$dir/err"
  local rc=$?
  local lines first
  lines=$(grep -c . "$dir/err")
  first=$(head -n 1 "$dir/err")
  if [ "$rc" -ne "$want" ] || [ "$lines" -ne 1 ] || ! grep -q -E -- "$pattern" <<< "$first"; then
    echo "FAILED $name: exit $rc (want $want), $lines lines on stderr, first: $first"
    failed=1
  else
    echo "ok $name: exit $rc: $first" | cut -c1-200
  fi
}
memory='; progress is kept in memory only$'

mkdir "$dir/folder.db"
check folder 0 "Store file $dir/folder.db is a folder$memory" "$dir/folder.db"
mkfifo "$dir/fifo.db"
check fifo 0 "Store file $dir/fifo.db is a FIFO$memory" "$dir/fifo.db"
ln -s /dev/null "$dir/device.db"
check device 0 "Store file $dir/device.db is a device$memory" "$dir/device.db"
ln -s "$dir/gone.db" "$dir/dangling.db"
check dangling-link 0 "Store file $dir/dangling.db is a dangling symbolic link$memory" "$dir/dangling.db"
for companion in wal shm; do
  "$run" --store "$dir/$companion.db" --autoplay 1 > /dev/null 2>&1
  mkdir "$dir/$companion.db-$companion"
  check "$companion-folder" 0 "Store file $dir/$companion.db: its .* $dir/$companion.db-$companion is a folder$memory" \
    "$dir/$companion.db"
done

# A second game on a store in use: exit 3, one line, and the holder's store left alone.
"$run" --store "$dir/used.db" --seed 1 --autoplay 1000000 > /dev/null 2>&1 &
holder=$!
for _ in $(seq 100); do [ -s "$dir/used.db.lock" ] && [ -e "$dir/used.db-wal" ] && break; sleep 0.1; done
check in-use 3 "Store file $dir/used.db is in use by another process of the game \(process $holder\)" "$dir/used.db"
# The holder's own backups come and go while it plays; what a second game must never do is take
# the live store for damaged or missing, or take its lock.
if ls "$dir" | grep -q -E '^used\.db\.(damaged|restoring)' || [ "$(tr -d '\n' < "$dir/used.db.lock")" != "$holder" ]; then
  echo "FAILED in-use: the second game touched the holder's files: $(ls "$dir" | grep used.db | tr '\n' ' ')"
  failed=1
fi
kill -KILL "$holder"
wait "$holder" 2> /dev/null
holder=

# The disk is full from the store's 30th write to its 80th: the runner says so once; the game
# plays on; the writes kept in memory reach the file once space is back.
check full-disk 0 "^krimble-run: progress can't be saved right now: Store file $dir/full.db cannot be written \(database or disk is full\)" \
  "$dir/full.db" KRIMBLE_STORE_FULL=30-80 -- 3
played=$(sed -n -E 's/^  coins ([0-9]+), level ([0-9]+)$/coin=\1 level=\2/p' "$dir/out")
stored=$("$run" --store "$dir/full.db" --print-store | tr ' ' '\n' | grep -E '^(coin|level)=' | sort | paste -s -d ' ')
if [ -z "$played" ] || [ "$stored" != "$played" ]; then
  echo "FAILED full-disk: the game ended with $played, the file holds $stored"
  failed=1
else
  echo "ok full-disk: once space was back the file holds $stored"
fi
# Full from the start: the store cannot even be made; one line, the game plays in memory.
check full-from-start 0 "Store file $dir/never.db cannot be written \(database or disk is full\)" \
  "$dir/never.db" KRIMBLE_STORE_FULL=1-
exit $failed
