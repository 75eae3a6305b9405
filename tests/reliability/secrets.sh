#!/bin/sh
# The ad SDK key of the deployment's settings.json never reaches the logs, the analytics file or
# the store, through the real app: a runner script and an autoplay run on one store file.
set -u
run=$1
script=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# A well-formed key (86 characters), so the ad service really starts with it.
key=$(printf 'K3yOfTheDeployment%068d' 0 | tr 0 x)
cat > "$dir/settings.json" <<JSON
{"ad_sdk_key": "$key", "ad_rewarded_unit": "0123456789abcdef", "ad_interstitial_unit": "0123456789abcde0",
 "ad_banner_unit": "0123456789abcde1"}
JSON
fail() { echo "FAILED: $1"; exit 1; }
if ! "$run" --data "$dir" --store "$dir/progress.db" --seed 1 "$script" > "$dir/script.out" 2> "$dir/script.err"; then
  tail -n 20 "$dir/script.out" "$dir/script.err"; fail "the script run"
fi
if ! "$run" --data "$dir" --store "$dir/progress.db" --seed 1 --autoplay 2 > "$dir/autoplay.out" 2> "$dir/autoplay.err"; then
  tail -n 20 "$dir/autoplay.out" "$dir/autoplay.err"; fail "the autoplay run"
fi
# The key was read and used: the settings line says it is set, the view was recorded.
grep -q 'ad settings: ad SDK key: set' "$dir/script.out" || { cat "$dir/script.out"; fail "the key was not read"; }
[ -s "$dir/analytics.jsonl" ] || fail "no analytics file"
[ -e "$dir/progress.db" ] || fail "no store file"
# A third of the key would give it away; look for each third in the text and bytes of every file.
for part in $(echo "$key" | cut -c1-29) $(echo "$key" | cut -c30-58) $(echo "$key" | cut -c59-); do
  for f in "$dir"/*; do
    [ "$(basename "$f")" = settings.json ] && continue
    if grep -a -q -F "$part" "$f"; then fail "the key is in $(basename "$f")"; fi
  done
done
echo "ok: the key is in none of: $(cd "$dir" && ls | grep -v '^settings.json$' | tr '\n' ' ')"
