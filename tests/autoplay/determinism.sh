#!/bin/sh
# A fixed autoplay run (seed 7, three cases, an empty store) ends on a recorded state hash: the
# hash covers every object, transform and reflected field, so any change of the game's behaviour
# or of the engine's timing, however small, changes it.
#
# When behaviour changes on purpose, take the new hash from
#   krimble-run --store :memory: --autoplay 3 --seed 7 --record /tmp/determinism.jsonl
# (its last line), put it below, and say in the commit what changed and why.
set -u
run=$1
expected=d01c84e2a18a3427
record=$(mktemp)
trap 'rm -f "$record"' EXIT
out=$("$run" --store :memory: --autoplay 3 --seed 7 --record "$record") || { echo "exit $?"; echo "$out"; exit 1; }
got=$(echo "$out" | sed -n 's/.*"hash":"\([0-9a-f]*\)".*/\1/p')
if [ "$got" != "$expected" ]; then
  echo "$out"
  echo "FAILED: the run ended on state hash '$got', recorded $expected"
  echo "If behaviour changed on purpose, update the hash in $0 (see its comment)."
  exit 1
fi
echo "ok: $got"
