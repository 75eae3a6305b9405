#!/usr/bin/env bash
# The installed game: `cmake --install` into a temporary prefix, then the installed runner, from /
# and with no KRIMBLE_ASSETS, finds the installed scene and plays one autoplay case on it.
set -euo pipefail
cmake=$1
build=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" > /dev/null
test -x "$prefix/bin/krimble"
test -x "$prefix/bin/krimble-run"
scene=$prefix/share/krimble/assets/scenes/office.json
test -f "$scene"
cd /
run() { env -u KRIMBLE_ASSETS "$prefix/bin/krimble-run" --store :memory: --data "$prefix/data" "$@"; }
summary=$(run --seconds 0.1)
echo "$summary"
grep -qF "from $scene" <<< "$summary"
env -u KRIMBLE_ASSETS "$prefix/bin/krimble-run" --check-scene "$scene"
run --autoplay 1 | tee /dev/stderr | grep -q "1 cases: 1 won"
