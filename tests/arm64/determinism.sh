#!/usr/bin/env bash
# The same runs on amd64 and on arm64 (under qemu), compared:
#   1. autoplay, 5 cases from seed 7: the end state hash and the bot's recorded input must match;
#   2. the interrogation scenario with the scene hash printed after every step: the hash of
#      everything but the transforms of the suspect's ragdoll must match at every step; the whole
#      hash is only reported, since the ragdoll's bodies are moved by Debian's Bullet, built for
#      each architecture on its own (README, "arm64").
#   tests/arm64/determinism.sh NATIVE_KRIMBLE_RUN ARM64_KRIMBLE_RUN
set -euo pipefail
native=$1
arm=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
export KRIMBLE_ASSETS=${KRIMBLE_ASSETS:-$root/assets}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

hash_of() { sed -nE 's/.*"hash":"([0-9a-f]+)".*/\1/p' "$1"; }
for arch in amd64 arm64; do
  run=$native
  [[ $arch == arm64 ]] && run=$arm
  "$run" --store :memory: --autoplay 5 --seed 7 --record "$work/$arch.replay" >"$work/$arch.autoplay"
done
a=$(hash_of "$work/amd64.autoplay")
b=$(hash_of "$work/arm64.autoplay")
[[ -n $a && $a == "$b" ]] || failed=1
same_input=same
cmp -s "$work/amd64.replay" "$work/arm64.replay" || { same_input=different; failed=1; }
echo "determinism: autoplay 5 cases, seed 7: state hash amd64 $a, arm64 $b; recorded input $same_input"

# After every step of the scenario: the scene hash without the ragdoll's transforms, and whole.
rig=/Interrogation/Suspects
sed -E "s|^(advance .*)\$|\\1\\nprint hash except $rig\\nprint hash|" \
  "$root/tests/scenarios/suspect_interrogation.krs" >"$work/probe.krs"
for arch in amd64 arm64; do
  run=$native
  [[ $arch == arm64 ]] && run=$arm
  "$run" --store :memory: --seed 1 "$work/probe.krs" | grep '"cmd": "print' | sed -E 's/, "t": .*//' >"$work/$arch.probe"
done
# Steps (of `print EXPR` lines) at which both runs printed the same value.
same_steps() { paste <(grep "\"expr\": \"$1\"" "$work/amd64.probe") <(grep "\"expr\": \"$1\"" "$work/arm64.probe") |
  awk -F'\t' '$1 == $2' | wc -l; }
points=$(grep -c '"expr": "hash"' "$work/amd64.probe" || true)
game=$(same_steps "hash except $rig")
whole=$(same_steps hash)
echo "determinism: interrogation, $points steps: hash without the ragdoll's transforms the same at $game," \
     "whole hash the same at $whole"
((points > 0 && game == points)) || failed=1
exit $failed
