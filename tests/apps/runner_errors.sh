#!/usr/bin/env bash
# Script and replay input the runner refuses, through the real app and the default scene: each
# case exits 2 with one error line that names the line and says what is wrong.
set -u
run=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
head='{"replay": 1, "seed": 1, "scene": "office", "fps": 60}'
check() {  # name, error text, krimble-run arguments...
  local name=$1 want=$2
  shift 2
  timeout 60 "$run" --store :memory: "$@" > "$dir/out" 2> "$dir/err"
  local rc=$? got
  got=$(cat "$dir/out" "$dir/err")
  if [ "$rc" -ne 2 ] || ! grep -qF -- "$want" <<< "$got"; then
    echo "FAILED $name: exit $rc (want 2), got: $got"
    failed=1
  else
    echo "ok $name"
  fi
}
script() {  # name, last line of a script that launches and plays half a second, error text
  printf 'launch\nadvance 0.5\n%s\n' "$2" > "$dir/$1.krs"
  check "$1" "$3" "$dir/$1.krs"
}
replay() {  # name, lines after the header, error text
  printf '%s\n%s\n' "$head" "$2" > "$dir/$1.replay"
  check "$1" "$3" --replay "$dir/$1.replay"
}
script frames_1e10 'frames 1e10' "line 3: frames '1e10' is out of range (0 to 2147483647)"
script frames_half 'frames 0.5' "line 3: frames must be a whole number (0 to 2147483647), got '0.5'"
script advance_1e9 'advance 1e9' "line 3: advance '1e9' is longer than 2147483647 frames at 60 fps"
script press_out_of_float 'press 1e39 10' "line 3: X '1e39' is out of range"
script call_1e300 'call KrimbleManager.OnTorture 1e300' "line 3: argument 1 '1e300' is out of range (-2147483648 to 2147483647)"
script call_too_many 'call KrimbleManager.TortureExit 1' 'line 3: KrimbleManager.TortureExit: takes 0 arguments, got 1'
script static_as_method 'call GameConst.isUnlocked 3' 'line 3: GameConst.isUnlocked is a class-wide function: use call-static'
script static_int_range 'call-static GameConst.isUnlocked 4294967296' "line 3: argument 1 '4294967296' is out of range (-2147483648 to 2147483647)"
script store_int_range 'store set coin 2147483648' "line 3: '2147483648' is not a 32-bit integer"
script press_where_none 'press-where Key.NumberValue == 4' 'line 3: no active object has Key.NumberValue == 4'
script field_on_path 'print /Effects/TestBox:Image.fillAmount' "line 3: '/Effects/TestBox' has no Image"
script position_missing 'print position /Nowhere' "line 3: no object at '/Nowhere'"
script screen_missing 'print screen /Nowhere' "line 3: no object at '/Nowhere'"
script material_slot 'print material /Effects/TestBox.3' "line 3: '/Effects/TestBox' has 1 material slots, not 4"
script material_none 'print material /Customer' "line 3: '/Customer' has no renderer"
script texture_none 'print texture /Customer' "line 3: '/Customer' has no renderer or sprite"
script animator_param 'print animator /Customer run' "line 3: the Animator of '/Customer' has no parameter 'run'"
script animator_none 'print state /Effects/TestBox' "line 3: '/Effects/TestBox' has no Animator"
script playing_id 'print playing /Effects/TestBox#spin' "line 3: '/Effects/TestBox' has no scene tween 'spin'"
script playing_none 'print playing /Customer' "line 3: '/Customer' has no particle system or scene tween"
script zone_usage 'print zone-at 540' 'line 3: usage: zone-at X Y'
script zone_number 'print zone-at 540 up' "line 3: Y must be a number, got 'up'"
script hit_mask 'print hit 540 960 1e10' "line 3: LAYERMASK must be a 32-bit integer, got '1e10'"
script contains_number 'expect frame CONTAINS 3' 'line 3: CONTAINS needs a text or a list, got int'
# A replay holds store values for its start only: a recorded run may not edit the store later.
printf 'launch\nstore set coin 5\n' > "$dir/record.krs"
check record_store_after_launch 'line 2: store set after launch cannot be recorded in a replay' --record "$dir/rec.replay" "$dir/record.krs"
replay end_2_63 '{"end": 9223372036854775808}' "end_2_63.replay: line 2: end must be a frame number from the last event's (0) to 2147483647"
replay end_past_limit '{"end": 2147483648}' "line 2: end must be a frame number from the last event's (0) to 2147483647"
replay frame_2_63 '{"frame": 9223372036854775808, "event": {}}' 'line 2: frame 9223372036854775808 is out of range (1 to 2147483647)'
replay store_2_64 '{"store": "coin", "value": 18446744073709551615}' 'line 2: store value 18446744073709551615 is not a 32-bit integer'
exit $failed
