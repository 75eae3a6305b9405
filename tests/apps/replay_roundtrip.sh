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
# An autoplay run records too, and its replay ends where the bot left the game.
"$run" --store :memory: --autoplay 2 --record "$dir/bot.replay" > "$dir/bot.out"
recorded=$(grep '"recorded"' "$dir/bot.out" | sed 's/.*"hash":"\([0-9a-f]*\)".*/\1/')
replayed=$("$run" --store :memory: --replay "$dir/bot.replay" 2>/dev/null | sed 's/.*"hash":"\([0-9a-f]*\)".*/\1/')
echo "autoplay recorded $recorded, replayed $replayed"
[[ -n "$recorded" && "$recorded" == "$replayed" ]]
# The ad network's behaviour is not in a replay: recording under it is refused.
if "$run" --store :memory: --autoplay 1 --ads no-fill --record "$dir/ads.replay" 2> "$dir/ads.err"; then exit 1; fi
grep -q 'does not go with --ads' "$dir/ads.err"
# A damaged replay is refused with a line number, not played.
head -n 2 "$dir/run.replay" > "$dir/bad.replay"
echo '{"frame": "x", "event": {}}' >> "$dir/bad.replay"
if "$run" --store :memory: --replay "$dir/bad.replay" 2> "$dir/bad.err"; then exit 1; fi
grep -q 'line 3: expected {"frame": N, "event": {...}}' "$dir/bad.err"
