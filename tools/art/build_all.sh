#!/bin/sh
# Regenerates the game's 2D art (icons, interface kit, faces) and its manifest ui/kit.json.
#
#   tools/art/build_all.sh            write into assets/textures
#   tools/art/build_all.sh --out DIR  write into DIR instead
#   tools/art/build_all.sh --check    build into a scratch folder and compare with the committed
#                                     files: exits non-zero if any differs or is missing
#
# Needs Python 3 with PIL and numpy (Debian: python3-pil, python3-numpy); set PYTHON to choose
# the interpreter. The output is the same, byte for byte, on every run.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
textures=$(cd "$here/../../assets/textures" && pwd)
py=${PYTHON:-/usr/bin/python3}
[ -x "$py" ] || py=python3

out=$textures
check=0
case "${1:-}" in
    --out) [ $# -ge 2 ] || { echo "--out needs a folder" >&2; exit 2; }; out=$2 ;;
    --check) check=1; out=$(mktemp -d); trap 'rm -rf "$out"' EXIT ;;
    "") ;;
    *) echo "usage: $0 [--out DIR | --check]" >&2; exit 2 ;;
esac
mkdir -p "$out"

# The families are independent: paint them side by side.
pids=""
for family in icons_tools icons_ui icons_shop kit_ui faces; do
    "$py" "$here/$family.py" --out "$out" > "$out/.$family.log" 2>&1 &
    pids="$pids $!:$family"
done
failed=0
for entry in $pids; do
    if ! wait "${entry%%:*}"; then
        echo "${entry#*:} failed:" >&2
        cat "$out/.${entry#*:}.log" >&2
        failed=1
    fi
done
[ $failed -eq 0 ] || exit 1
"$py" "$here/manifest.py" --out "$out" > /dev/null
made=$(cat "$out"/.*.log | wc -l)
rm -f "$out"/.*.log

if [ $check -eq 0 ]; then
    echo "$made pictures and ui/kit.json written to $out"
    exit 0
fi
differ=0
for f in $(cd "$out" && find . -type f | sort); do
    if ! cmp -s "$out/$f" "$textures/$f"; then
        echo "differs from its script: assets/textures/${f#./}" >&2
        differ=1
    fi
done
# icons/ and ui/ hold nothing but the scripts' pictures: anything else there is left over.
for f in $(cd "$textures" && find icons ui -type f 2>/dev/null | sort); do
    if [ ! -e "$out/$f" ]; then
        echo "made by no script: assets/textures/$f" >&2
        differ=1
    fi
done
[ $differ -eq 0 ] && echo "all $made pictures and ui/kit.json match their scripts"
exit $differ
