#!/bin/sh
# Regenerates every model in assets/models from the scripts in this folder, then the manifest,
# then checks them. Needs Blender 3.4 (Debian package "blender") and /usr/bin/python3 with numpy.
#   tools/models/build_all.sh            all families
#   tools/models/build_all.sh suspects   one family (its script's name), then manifest and checks
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
models="$root/assets/models"
python=${PYTHON:-/usr/bin/python3}
families="suspects customers characters sheep interrogation interrogation_tools office devices revealed"
[ $# -gt 0 ] && families="$*"

mkdir -p "$models"
if [ $# -eq 0 ]; then
    # From scratch: nothing stale can survive a full build.
    rm -f "$models"/*.glb "$models/manifest.json"
fi
for f in $families; do
    echo "== $f"
    log=$(mktemp)
    if ! blender -b --factory-startup --python "$here/$f.py" >"$log" 2>&1; then
        cat "$log"; rm -f "$log"; exit 1
    fi
    # Blender keeps going after a Python error in a script; catch it here.
    if grep -q "^Error: Python\|Traceback" "$log"; then
        cat "$log"; rm -f "$log"; exit 1
    fi
    grep "^wrote" "$log" | sed "s|$root/||" || true
    rm -f "$log"
done
"$python" "$here/manifest.py"
"$python" "$here/check_models.py"
