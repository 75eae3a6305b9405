#!/usr/bin/env bash
# The installed game: `cmake --install` into a temporary prefix, then the installed runner, from /
# and with no KRIMBLE_ASSETS, finds the installed scene and plays one autoplay case on it.
set -euo pipefail
cmake=$1
build=$2
desktop=$3  # ON when the build has the desktop app
emulator=("${@:4}")  # a cross build's emulator, which starts the installed runner
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" > /dev/null
[[ $desktop != ON ]] || test -x "$prefix/bin/krimble"
test -x "$prefix/bin/krimble-run"
scene=$prefix/share/krimble/assets/scenes/office.json
test -f "$scene"
cd /
runner() { env -u KRIMBLE_ASSETS "${emulator[@]}" "$prefix/bin/krimble-run" "$@"; }
run() { runner --store :memory: --data "$prefix/data" "$@"; }
summary=$(run --seconds 0.1)
echo "$summary"
grep -qF "from $scene" <<< "$summary"
runner --check-scene "$scene"
run --autoplay 1 | tee /dev/stderr | grep -q "1 cases: 1 won"
