#!/usr/bin/env bash
# The game runs from the build's packed assets alone: a copy of the pack in a folder of its own,
# started from / with no KRIMBLE_ASSETS, checks the scene and plays the same autoplay run as from
# the assets folder (the same state hash). A pack that is cut short is refused with one line.
#   assets_pack.sh KRIMBLE_RUN PACK ASSETS
set -euo pipefail
run=$1 pack=$2 assets=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$pack" "$dir/assets.pak"
cd /
runner() { env -u KRIMBLE_ASSETS "$run" "$@"; }
hash_of() { grep '"recorded"' | sed 's/.*"hash":"\([0-9a-f]*\)".*/\1/'; }
runner --assets-pack "$dir/assets.pak" --check-scene "$dir/assets.pak/scenes/office.json"
packed=$(runner --store :memory: --assets-pack "$dir/assets.pak" --autoplay 2 --record "$dir/pack.replay" | hash_of)
folder=$(runner --store :memory: --assets "$assets" --autoplay 2 --record "$dir/folder.replay" | hash_of)
echo "from the pack $packed, from the folder $folder"
[[ -n $packed && $packed == "$folder" ]]
head -c 100000 "$pack" > "$dir/cut.pak"
if runner --store :memory: --assets-pack "$dir/cut.pak" --seconds 0.1 2> "$dir/cut.err"; then exit 1; fi
cat "$dir/cut.err"
grep -q "cut.pak: not a readable pack" "$dir/cut.err"
[[ $(wc -l < "$dir/cut.err") == 1 ]]
