#!/usr/bin/env bash
# A run recorded to a replay and the replay played back end in the same state (same hash).
set -euo pipefail
run=$1
script=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$run" --store :memory: --seed 5 --record "$dir/run.replay" "$script" > "$dir/run.out"
recorded=$(grep '"expr": "hash"' "$dir/run.out" | tail -n 1 | sed 's/.*"value": "\([0-9a-f]*\)".*/\1/')
replayed=$("$run" --store :memory: --replay "$dir/run.replay" | sed 's/.*"hash":"\([0-9a-f]*\)".*/\1/')
echo "recorded $recorded, replayed $replayed"
[[ -n "$recorded" && "$recorded" == "$replayed" ]]
# A damaged replay is refused with a line number, not played.
head -n 2 "$dir/run.replay" > "$dir/bad.replay"
echo '{"frame": "x", "event": {}}' >> "$dir/bad.replay"
if "$run" --store :memory: --replay "$dir/bad.replay" 2> "$dir/bad.err"; then exit 1; fi
grep -q 'line 3: expected {"frame": N, "event": {...}}' "$dir/bad.err"
