#!/bin/sh
# A fixed autoplay run (seed 7, three cases, an empty store) is pinned by two recorded values:
# - the state hash it ends on: every object, transform and reflected field of the scene loaded
#   after the last case, so it follows what a case leaves behind (progress, the case rotation,
#   class-wide fields), but not how the cases went;
# - the digest of the bot's recorded input: every press lands on a body zone or key where the
#   game drew it, on the frame the bot saw the meters, hints and panels reach it, so it follows
#   how each case went (the suspect's body, the meters' timing, the puzzle). Different seeds
#   end on the same state but record different input.
#
# When behaviour changes on purpose, run
#   krimble-run --store :memory: --autoplay 3 --seed 7 --record /tmp/determinism.jsonl
# take the hash from its last line and the first 16 digits of `sha256sum /tmp/determinism.jsonl`,
# put them below, and say in the commit what changed and why.
set -u
run=$1
expected_hash=b75a30df89b4386e
expected_input=64f5070f31a07b53
record=$(mktemp)
trap 'rm -f "$record"' EXIT
out=$("$run" --store :memory: --autoplay 3 --seed 7 --record "$record") || { echo "exit $?"; echo "$out"; exit 1; }
got=$(echo "$out" | sed -n 's/.*"hash":"\([0-9a-f]*\)".*/\1/p')
input=$(sha256sum "$record" | cut -c1-16)
status=0
if [ "$got" != "$expected_hash" ]; then
  echo "FAILED: the run ended on state hash '$got', recorded $expected_hash"
  status=1
fi
if [ "$input" != "$expected_input" ]; then
  echo "FAILED: the bot's recorded input has digest '$input', recorded $expected_input"
  status=1
fi
if [ $status -ne 0 ]; then
  echo "$out"
  echo "If behaviour changed on purpose, update the values in $0 (see its comment)."
  exit 1
fi
echo "ok: $got, input $input"
