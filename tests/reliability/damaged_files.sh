#!/usr/bin/env bash
# Damaged scene and settings files through the real app. A damaged scene stops the app with one
# error line and exit 1; a damaged settings.json gives one error line naming it and the game
# plays on without ads (exit 0). Never a crash (a signal's exit code is 128 and above).
set -u
run=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
check() {  # name, expected exit, expected pattern of the first error line, command...
  local name=$1 want=$2 pattern=$3
  shift 3
  timeout 60 "$@" > "$dir/out" 2> "$dir/err"
  local rc=$?
  local first
  first=$(grep -a -v '^\[warning\]' "$dir/err" | head -n 1)
  local errors
  errors=$(grep -a -v '^\[warning\]' "$dir/err" | grep -c .)
  if [ "$rc" -ne "$want" ] || [ "$errors" -ne 1 ] || ! grep -q -E -- "$pattern" <<< "$first"; then
    echo "FAILED $name: exit $rc (want $want), $errors error lines, first: $first"
    failed=1
  else
    echo "ok $name: exit $rc: $first" | cut -c1-160
  fi
}
# 4 KiB of fixed noise: a byte no JSON text starts with, then seeded bytes (the same on every run,
# so that the first line's reason never changes: noise that happened to start with a digit would
# be refused as "a number, not an object").
garbage() { { printf '\377'; LC_ALL=C awk 'BEGIN { srand(7); for (i = 1; i < 4096; i++) printf "%c", int(rand() * 256) }'; } > "$1"; }
scene() { printf '%s' "$2" > "$dir/$1.json"; check "scene $1" 1 "$3" "$run" --scene "$dir/$1.json" --store :memory: --seconds 0.5; }
scene truncated '{"objects": [{"name": "A"' 'truncated.json: /: : not valid JSON .*unexpected end of input'
scene empty '' 'empty.json: /: : not valid JSON'
scene not_an_object '[1, 2]' 'expected an object with "objects", got array'
scene number_overflow '{"objects": [{"name": "A", "position": [1e999, 0, 0]}]}' 'not valid JSON .*number overflow'
scene out_of_float '{"objects": [{"name": "A", "position": [1e39, 0, 0]}]}' '/A: position: .*out of range'
scene bad_include '{"include": ["../../../nowhere.json"], "objects": []}' 'nowhere.json'
garbage "$dir/garbage.json"
check "scene garbage" 1 'garbage.json: /: : not valid JSON' "$run" --scene "$dir/garbage.json" --store :memory: --seconds 0.5
check "scene missing" 1 'missing.json: /: : cannot read the file' "$run" --scene "$dir/missing.json" --store :memory: --seconds 0.5
settings() {  # name, how to damage data/settings.json, pattern
  rm -rf "$dir/data" && mkdir "$dir/data"
  eval "$2"
  check "settings $1" 0 "$3" "$run" --data "$dir/data" --store :memory: --seconds 0.5
}
settings truncated 'printf "{\"ad_sdk_key\": \"abc" > "$dir/data/settings.json"' 'settings.json: not valid JSON .*missing closing quote.*; ignored'
settings garbage 'garbage "$dir/data/settings.json"' 'settings.json: not valid JSON'
settings too_large 'head -c 1100000 /dev/zero | tr "\0" " " > "$dir/data/settings.json"' 'settings.json: larger than 1024 KiB; ignored'
settings a_folder 'mkdir "$dir/data/settings.json"' 'settings.json: is a folder, not a settings file; ignored'
settings not_an_object 'printf "[\"ad_sdk_key\"]" > "$dir/data/settings.json"' 'settings.json: .*; ignored'
exit $failed
