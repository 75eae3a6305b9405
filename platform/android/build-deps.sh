#!/usr/bin/env bash
# Builds the libraries the game links for arm64 Android phones, from the same Debian source
# packages the desktop build's -dev packages come from, into one prefix that the phone build
# reads (-Pkrimble.depsPrefix=PREFIX). docs/android.md, step 3. Not run on the build machines
# (they have no NDK).
#   platform/android/build-deps.sh PREFIX [WORKDIR]
# Needs: ANDROID_NDK_HOME (NDK r26), cmake, ninja, make, dpkg-dev, and deb-src lines for
# Debian 12 in /etc/apt (apt-get source).
set -euo pipefail
prefix=$(realpath -m "${1:?usage: build-deps.sh PREFIX [WORKDIR]}")
work=$(realpath -m "${2:-$prefix.src}")
ndk=${ANDROID_NDK_HOME:?set ANDROID_NDK_HOME to the NDK}
api=24
abi=arm64-v8a
toolchain=$ndk/build/cmake/android.toolchain.cmake
clang=$ndk/toolchains/llvm/prebuilt/linux-x86_64/bin
[[ -f $toolchain ]] || { echo "build-deps: no NDK at $ndk" >&2; exit 1; }
mkdir -p "$prefix" "$work"
cd "$work"

# The same rounding as the game's own code: no fused multiply-adds (README, "arm64").
flags="-ffp-contract=off -fPIC"
cmake_build() {  # SOURCE_DIR [cmake options...]
  local src=$1
  shift
  cmake -S "$src" -B "$src/build-android" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DANDROID_ABI=$abi -DANDROID_PLATFORM=android-$api \
    -DANDROID_STL=c++_shared -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$src/build-android"
  cmake --install "$src/build-android"
}
source_of() {  # DEBIAN_SOURCE_PACKAGE -> its unpacked folder
  local pkg=$1
  if ! compgen -G "$pkg-*/" >/dev/null; then
    apt-get source -q "$pkg" >/dev/null
  fi
  compgen -G "$pkg-*/" | head -1 | sed 's:/$::'
}

cmake_build "$(source_of fmtlib)" -DFMT_TEST=OFF -DFMT_DOC=OFF
cmake_build "$(source_of spdlog)" -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF -DSPDLOG_BUILD_TESTS=OFF
cmake_build "$(source_of nlohmann-json3)" -DJSON_BuildTests=OFF -DJSON_Install=ON
cmake_build "$(source_of cli11)" -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF -DCLI11_BUILD_DOCS=OFF
cmake_build "$(source_of bullet)" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
  -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON
# libzip reads the packed assets; only deflate is needed (the NDK's zlib), no crypto or other codecs.
cmake_build "$(source_of libzip)" -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF \
  -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF -DENABLE_GNUTLS=OFF -DENABLE_OPENSSL=OFF \
  -DENABLE_MBEDTLS=OFF -DENABLE_COMMONCRYPTO=OFF -DENABLE_WINDOWS_CRYPTO=OFF
# Static, it needs zlib on its link line, which its .pc names only for pkg-config --static.
sed -i -E '/^Libs:/ { / -lz( |$)/! s/$/ -lz/ }' "$prefix/lib/pkgconfig/libzip.pc"

# glm is headers only; its release installs no CMake files, so the prefix gets the small config
# that Debian's package carries the equivalent of.
glm=$(source_of glm)
mkdir -p "$prefix/include" "$prefix/lib/cmake/glm"
cp -r "$glm/glm" "$prefix/include/"
cat >"$prefix/lib/cmake/glm/glmConfig.cmake" <<'CONFIG'
if(NOT TARGET glm::glm)
  add_library(glm::glm INTERFACE IMPORTED)
  set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_CURRENT_LIST_DIR}/../../../include")
endif()
set(glm_FOUND TRUE)
CONFIG

# SQLite: its own configure, cross-compiled with the NDK's clang.
sqlite=$(source_of sqlite3)
(
  cd "$sqlite"
  mkdir -p build-android
  cd build-android
  CC="$clang/aarch64-linux-android$api-clang" CFLAGS="-O2 $flags" \
    ../configure --host=aarch64-linux-android --prefix="$prefix" --enable-static --disable-shared \
    --disable-tcl --disable-readline >/dev/null
  make -j"$(nproc)" libsqlite3.la >/dev/null
  make install-libLTLIBRARIES install-includeHEADERS install-pkgconfigDATA >/dev/null
)

# stb and Dear ImGui: compiled from their sources into static libraries, with .pc files of the
# same names and flags as Debian's (stb, imgui), which the game's build asks pkg-config for.
stb=$(source_of libstb)
mkdir -p "$prefix/include/stb" "$prefix/lib/pkgconfig" "$work/stb-build"
cp "$stb"/*.h "$prefix/include/stb/"
cat >"$work/stb-build/stb.c" <<'IMPL'
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#include "stb_image.h"
#include "stb_image_write.h"
#include "stb_rect_pack.h"
#include "stb_truetype.h"
IMPL
"$clang/aarch64-linux-android$api-clang" -O2 $flags -I"$prefix/include/stb" -c "$work/stb-build/stb.c" -o "$work/stb-build/stb.o"
"$clang/llvm-ar" rcs "$prefix/lib/libstb.a" "$work/stb-build/stb.o"
cat >"$prefix/lib/pkgconfig/stb.pc" <<PC
prefix=$prefix
Name: stb
Description: single-file image and font libraries
Version: 0.0
Libs: -L\${prefix}/lib -lstb
Cflags: -I\${prefix}/include -I\${prefix}/include/stb
PC

imgui=$(source_of imgui)
mkdir -p "$prefix/include/imgui" "$work/imgui-build"
cp "$imgui"/imgui.h "$imgui"/imgui_internal.h "$imgui"/imconfig.h "$imgui"/imstb_*.h "$prefix/include/imgui/"
for unit in imgui imgui_draw imgui_tables imgui_widgets; do
  "$clang/aarch64-linux-android$api-clang++" -std=c++17 -O2 $flags -I"$imgui" -c "$imgui/$unit.cpp" \
    -o "$work/imgui-build/$unit.o"
done
"$clang/llvm-ar" rcs "$prefix/lib/libimgui.a" "$work"/imgui-build/*.o
cat >"$prefix/lib/pkgconfig/imgui.pc" <<PC
prefix=$prefix
Name: imgui
Description: Dear ImGui's core, for the game's 2D draw lists
Version: 1.86
Requires: stb
Libs: -L\${prefix}/lib -limgui
Cflags: -I\${prefix}/include/imgui
PC

# tinygltf (the models): Debian's patched header (it includes <nlohmann/json.hpp> and stb's
# headers by their bare names) with its implementation compiled once; stb_image's implementation
# is libstb's, as in Debian's own build. The .pc file has Debian's name and asks for stb after it.
tinygltf=$(source_of tinygltf)
mkdir -p "$work/tinygltf-build"
cp "$tinygltf/tiny_gltf.h" "$prefix/include/"
cat >"$work/tinygltf-build/tiny_gltf.cc" <<'IMPL'
#define TINYGLTF_IMPLEMENTATION
#include "tiny_gltf.h"
IMPL
"$clang/aarch64-linux-android$api-clang++" -std=c++17 -O2 $flags -I"$prefix/include" -I"$prefix/include/stb" \
  -c "$work/tinygltf-build/tiny_gltf.cc" -o "$work/tinygltf-build/tiny_gltf.o"
"$clang/llvm-ar" rcs "$prefix/lib/libtinygltf.a" "$work/tinygltf-build/tiny_gltf.o"
cat >"$prefix/lib/pkgconfig/tinygltf.pc" <<PC
prefix=$prefix
Name: TinyGLTF
Description: glTF loader and saver library
Version: 2.7.0
Requires: stb
Libs: -L\${prefix}/lib -ltinygltf
Cflags: -I\${prefix}/include
PC

echo "build-deps: the phone's libraries are in $prefix"
