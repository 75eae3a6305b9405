#!/usr/bin/env bash
# Ad-network faults through the real scene: under each fault an offered tool asks for rewarded
# views twice; nothing is granted without a displayed view, and the run ends without a crash.
# The control row (no fault) shows that the same requests are granted once a view is displayed.
set -u
run=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
row() {  # name, fault commands (\n-separated, run before each request), expected store.gunUnlocked3
  local name=$1 fault=$2 want=$3
  {
    printf 'store set firstGame 1\nstore set gunRewarded3 1\nlaunch\nads account test\nrelaunch\n'
    printf "$fault\nadvance 5\ncall TouchManager.SetSilah 3\nadvance 6\n"
    printf "$fault\ncall TouchManager.SetSilah 3\nadvance 6\n"
    printf 'expect store.gunUnlocked3 == %s\n' "$want"
  } > "$dir/$name.krs"
  timeout 120 "$run" --store :memory: --seed 1 "$dir/$name.krs" > "$dir/$name.out" 2>&1
  local rc=$?
  if [ "$rc" -ne 0 ]; then
    echo "FAILED $name: exit $rc"; grep '"ok": false\|error' "$dir/$name.out" | head -n 3; failed=1
  else
    echo "ok $name: store.gunUnlocked3 == $want"
  fi
}
row no_fill 'ads ready rewarded false' null
row every_load_fails 'ads fail-load rewarded every' null
row every_display_fails 'ads fail-display rewarded' null
row no_internet 'internet false' null
row no_key 'ads account none\nrelaunch' null
row control '' 1
exit $failed
