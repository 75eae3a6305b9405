#!/usr/bin/env bash
# Autoplay under one ad-network behaviour: CASES cases finish (none skipped) and the run's
# audit finds no grant without a displayed rewarded view (krimble-run exits 1 on one). Where
# views display, some must have been granted, so that the row exercises the grants at all.
#   ad_matrix.sh KRIMBLE_RUN BEHAVIOUR CASES
set -u
run=$1 behaviour=$2 cases=$3
out=$(timeout 1800 "$run" --store :memory: --seed 1 --autoplay "$cases" --ads "$behaviour" 2>&1)
rc=$?
echo "$out"
if [ "$rc" -ne 0 ]; then echo "FAILED $behaviour: exit $rc"; exit 1; fi
if ! grep -q "^autoplay: $cases cases: .* 0 skipped" <<<"$out"; then
  echo "FAILED $behaviour: not every case finished"; exit 1
fi
line=$(grep "ad network: $behaviour;" <<<"$out") || { echo "FAILED $behaviour: no audit line"; exit 1; }
granted=$(sed -E 's/.* ([0-9]+) granted.*/\1/' <<<"$line")
case $behaviour in
  fill|slow) [ "$granted" -gt 0 ] || { echo "FAILED $behaviour: no view was granted"; exit 1; } ;;
esac
echo "ok $behaviour: $cases cases, $granted grants"
