#!/usr/bin/env bash
# Builds libmain.so's target (app/jni/libmain.cmake: the same sources, flags and libraries as the
# phone's) on this desktop, with Debian's SDL2 and SDL2_mixer, a JDK's jni.h, and a stand-in for
# the one call only SDL's Android build has (SDL_AndroidGetJNIEnv). It links with no symbol left
# undefined, so a module the app has come to need and the phone's list lacks, or a source the
# phone's build would compile without the game's flags, shows up here and not first on a phone.
# What it cannot show: anything of the NDK, the phone's libraries or Java (docs/android.md).
#   platform/android/check-jni.sh [BUILD_DIR]      (default: build/android-check)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build/android-check}")
project=$build/project
mkdir -p "$project"
# jni.h from a JDK (Debian: openjdk-17-jdk-headless): JAVA_HOME's, else javac's.
jdk=${JAVA_HOME:-}
if [[ -z $jdk ]] && command -v javac >/dev/null; then jdk=$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")"); fi
[[ -n $jdk && -f $jdk/include/jni.h ]] || { echo "check-jni: no JDK's jni.h (set JAVA_HOME)" >&2; exit 1; }

cat >"$project/stand_ins.h" <<'H'
// Declared by SDL_system.h on Android only.
extern "C" void* SDL_AndroidGetJNIEnv(void);
H
cat >"$project/stand_ins.cpp" <<'CPP'
extern "C" void* SDL_AndroidGetJNIEnv(void) { return nullptr; }
CPP
cat >"$project/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.24)
project(krimble_android_check LANGUAGES C CXX)
# The game's options as app/jni/CMakeLists.txt sets them.
set(KRIMBLE_DESKTOP OFF CACHE BOOL "" FORCE)
set(KRIMBLE_GL ON CACHE BOOL "" FORCE)
set(KRIMBLE_MIXER ON CACHE BOOL "" FORCE)
set(KRIMBLE_TESTS OFF CACHE BOOL "" FORCE)
set(KRIMBLE_BENCH OFF CACHE BOOL "" FORCE)
# Everything goes into one shared library, as on the phone.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(repo $root)
add_subdirectory(\${repo} krimble)
find_package(SDL2 CONFIG REQUIRED)
# The phone's system libraries, which the desktop does not have: nothing to link.
add_library(android INTERFACE)
add_library(log INTERFACE)
include($root/platform/android/app/jni/libmain.cmake)
target_sources(main PRIVATE \${CMAKE_CURRENT_SOURCE_DIR}/stand_ins.cpp)
target_include_directories(main SYSTEM PRIVATE $jdk/include $jdk/include/linux)
target_compile_options(main PRIVATE -include \${CMAKE_CURRENT_SOURCE_DIR}/stand_ins.h)
target_link_options(main PRIVATE -Wl,--no-undefined)
CMAKE

cmake -S "$project" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "${KRIMBLE_JOBS:-6}" --target main
echo "check-jni: libmain.so's target builds and links on the desktop ($build/libmain.so)"
