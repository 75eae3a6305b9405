#!/usr/bin/env bash
# Makes every sound of the game from scratch into assets/sounds/ and checks the result.
#
#   tools/sounds/build_all.sh [--pictures DIR]
#
# Needs espeak-ng, sox (with its Vorbis support), oggenc (vorbis-tools) and a Python 3 with
# numpy (PYTHON, /usr/bin/python3 by default). Every sound comes from a fixed seed, so a run
# on the same tool versions writes the same files. With --pictures, a spectrogram and waveform
# of each sound is written to DIR for looking over.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out="$root/assets/sounds"
python="${PYTHON:-/usr/bin/python3}"

pictures=()
if [[ $# -gt 0 ]]; then
    if [[ $1 == --pictures && $# -eq 2 ]]; then
        pictures=(--pictures "$2")
    else
        echo "usage: $0 [--pictures DIR]" >&2
        exit 2
    fi
fi

missing=()
for tool in espeak-ng sox soxi oggenc "$python"; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
if [[ ${#missing[@]} -gt 0 ]]; then
    echo "missing tools: ${missing[*]}" >&2
    echo "(Debian: espeak-ng sox libsox-fmt-all vorbis-tools python3-numpy)" >&2
    exit 1
fi
"$python" -c "import numpy" 2>/dev/null || { echo "$python has no numpy" >&2; exit 1; }

# Only the files this script makes are cleared, so nothing else in the folder is lost.
mkdir -p "$out"
rm -f "$out"/*.ogg "$out"/*.wav "$out"/manifest.json

jobs="$(nproc 2>/dev/null || echo 2)"
(( jobs > 6 )) && jobs=6
"$python" "$root/tools/sounds/make_sounds.py" "$out" -j "$jobs"
"$python" "$root/tools/sounds/check_sounds.py" "$out" "${pictures[@]}"
