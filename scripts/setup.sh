#!/usr/bin/env bash
# Installs the missing Debian packages, then configures and builds one preset (default: release).
#   scripts/setup.sh [debug|release|sanitize|arm64]
# arm64 is the cross build (tests under qemu): it also installs scripts/packages-arm64.txt and
# makes the arm64 sysroot (scripts/arm64-sysroot.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
preset=${1:-release}

lists=("$root/scripts/packages.txt")
[[ $preset == arm64 ]] && lists+=("$root/scripts/packages-arm64.txt")
missing=()
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done < <(cat "${lists[@]}")

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

cd "$root"
[[ $preset == arm64 ]] && "$root/scripts/arm64-sysroot.sh"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
