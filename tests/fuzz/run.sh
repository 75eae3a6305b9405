#!/usr/bin/env bash
# Runs one libFuzzer target of a fuzz build (README, "Fuzzing") for a while, with the longest
# input its reader can be given, from the committed seeds and from large ones made for the run
# (make_seeds.py --large); what it finds new goes to a corpus of the build folder, the committed
# seeds are left alone. Ends with libFuzzer's final statistics.
#
#   tests/fuzz/run.sh TARGET SECONDS [BUILD_DIR]      TARGET: scene, settings, script or replay
set -eu
target=$1
seconds=$2
build=${3:-build/fuzz}
here=$(cd "$(dirname "$0")" && pwd)
case "$target" in
  scene) max_len=1000000 ;;     # a deep or wide scene, a few files of an include graph
  settings) max_len=1100000 ;;  # past the settings' own limit of 1 MiB, so that its refusal is reached
  script | replay) max_len=1000000 ;;
  *) echo "unknown target '$target' (scene, settings, script or replay)" >&2; exit 2 ;;
esac
corpus="$build/corpus/$target"
large="$build/large-seeds/$target"  # made for the run, near the longest input: never committed
mkdir -p "$corpus"
[ -d "$large" ] || python3 "$here/make_seeds.py" --large "$target" "$large"
exec "$build/tests/fuzz/fuzz_$target" -max_len=$max_len -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$build/fuzz_${target}_" "$corpus" "$here/corpus/$target" "$large"
