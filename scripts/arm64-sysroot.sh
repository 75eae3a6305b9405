#!/usr/bin/env bash
# Builds an arm64 sysroot for the cross build: downloads the arm64 packages of the libraries the
# headless build needs, with their dependencies, and unpacks them with `dpkg -x`.
#   scripts/arm64-sysroot.sh [SYSROOT]      (default: build/arm64-sysroot)
#
# The system's dpkg and apt state are never touched: apt runs with a configuration of its own
# (arm64 as its only architecture, an empty dpkg status, its own lists and cache under
# SYSROOT.apt/), so no `dpkg --add-architecture` and no :arm64 package reaches this machine,
# and the amd64 -dev packages everyone else builds with stay as they are.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sysroot=${1:-$root/build/arm64-sysroot}
mkdir -p "$(dirname "$sysroot")"
sysroot=$(cd "$(dirname "$sysroot")" && pwd)/$(basename "$sysroot")
state=$sysroot.apt

# What the headless build links and includes (the desktop app, the GL backend and the
# benchmarks are not part of the arm64 build). The C and C++ runtimes come in as dependencies,
# so that qemu finds the arm64 loader and libraries in the sysroot.
packages=(
  libspdlog-dev libfmt-dev libglm-dev nlohmann-json3-dev libcli11-dev
  libgtest-dev libgmock-dev libbullet-dev libsqlite3-dev libstb-dev libzip-dev libtinygltf-dev
)

stamp=$sysroot/.krimble-sysroot
wanted="${packages[*]}"
if [[ -f $stamp && $(cat "$stamp") == "$wanted" ]]; then
  echo "arm64-sysroot: $sysroot is up to date"
  exit 0
fi

for tool in apt-get dpkg-deb; do
  command -v "$tool" >/dev/null || { echo "arm64-sysroot: $tool is missing (a Debian machine is needed)" >&2; exit 1; }
done

# The machine's own Debian sources (only the Debian ones: other repositories seldom carry
# arm64), read again for arm64 into the private lists.
rm -rf "$state"
mkdir -p "$state"/{lists/partial,archives/partial,sources.list.d,preferences.d}
: >"$state/status"
sources_found=0
for src in /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list /etc/apt/sources.list; do
  [[ -f $src ]] || continue
  grep -qE 'debian\.org|debian-security' "$src" || continue
  cp "$src" "$state/sources.list.d/"
  sources_found=1
done
if ((!sources_found)); then
  echo "arm64-sysroot: no Debian source in /etc/apt to read arm64 packages from" >&2
  exit 1
fi
# A source pinned to other architectures would hide its arm64 packages.
sed -i -E '/^Architectures:/d; s/\[arch=[^]]*\] ?//' "$state"/sources.list.d/*

cat >"$state/apt.conf" <<EOF
APT::Architecture "arm64";
APT::Architectures { "arm64"; };
APT::Install-Recommends "false";
APT::Install-Suggests "false";
Dir::State "$state";
Dir::State::lists "$state/lists";
Dir::State::status "$state/status";
Dir::Cache "$state";
Dir::Cache::archives "$state/archives";
Dir::Cache::pkgcache "";
Dir::Cache::srcpkgcache "";
Dir::Etc::sourcelist "/dev/null";
Dir::Etc::sourceparts "$state/sources.list.d";
Dir::Etc::preferencesparts "$state/preferences.d";
Dir::Log "$state";
APT::Update::Post-Invoke-Success "";
EOF
apt_private() { APT_CONFIG="$state/apt.conf" apt-get -q "$@"; }

echo "arm64-sysroot: reading the arm64 package lists"
apt_private update >"$state/update.log" || { cat "$state/update.log" >&2; exit 1; }
echo "arm64-sysroot: downloading ${packages[*]} and their dependencies"
# The dpkg status is empty, so every dependency down to libc6 is downloaded.
apt_private install --download-only -y "${packages[@]}" >"$state/download.log" \
  || { cat "$state/download.log" >&2; exit 1; }

rm -rf "$sysroot"
mkdir -p "$sysroot"
count=0
for deb in "$state"/archives/*.deb; do
  dpkg-deb -x "$deb" "$sysroot"
  count=$((count + 1))
done

# Debian's merged /usr: the loader and libc live under /lib in their packages and under
# /usr/lib elsewhere; the links let both paths find both.
for dir in lib lib64; do
  if [[ -d $sysroot/$dir && ! -L $sysroot/$dir ]]; then
    mkdir -p "$sysroot/usr/$dir"
    cp -a "$sysroot/$dir/." "$sysroot/usr/$dir/"
    rm -rf "${sysroot:?}/$dir"
  fi
  [[ -e $sysroot/$dir ]] || ln -s "usr/$dir" "$sysroot/$dir"
done

# Absolute links (libfoo.so -> /usr/lib/...) would point into the build machine's own tree:
# make them relative to the sysroot.
while IFS= read -r -d '' link; do
  target=$(readlink "$link")
  [[ $target == /* ]] || continue
  ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$sysroot$target")" "$link"
done < <(find "$sysroot" -type l -print0)

echo "$wanted" >"$stamp"
echo "arm64-sysroot: $count packages unpacked into $sysroot"
