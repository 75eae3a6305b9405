# Cross build for Linux on arm64 with Debian's cross toolchain (crossbuild-essential-arm64) and a
# sysroot of arm64 Debian packages made by scripts/arm64-sysroot.sh. Tests run under qemu's user
# emulation, so ctest works on an amd64 machine as it does natively.
#   cmake --preset arm64      (or -DCMAKE_TOOLCHAIN_FILE=this -DKRIMBLE_ARM64_SYSROOT=DIR)
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

if(NOT KRIMBLE_ARM64_SYSROOT)
  get_filename_component(KRIMBLE_ARM64_SYSROOT "${CMAKE_CURRENT_LIST_DIR}/../../build/arm64-sysroot" ABSOLUTE)
endif()
if(NOT EXISTS "${KRIMBLE_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu")
  message(FATAL_ERROR "no arm64 sysroot at ${KRIMBLE_ARM64_SYSROOT}: run scripts/arm64-sysroot.sh first")
endif()
# try_compile projects read this file again without the cache: pass the folder on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KRIMBLE_ARM64_SYSROOT)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# Debian's cross compiler keeps its own C and C++ runtime and adds the sysroot's multiarch
# include and library folders after them.
set(CMAKE_SYSROOT "${KRIMBLE_ARM64_SYSROOT}")
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_FIND_ROOT_PATH "${KRIMBLE_ARM64_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The sysroot's .pc files only: the build machine's amd64 ones must never be found.
set(ENV{PKG_CONFIG_DIR} "")
set(ENV{PKG_CONFIG_LIBDIR} "${KRIMBLE_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${KRIMBLE_ARM64_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${KRIMBLE_ARM64_SYSROOT}")

# The loader and libraries of the executables are the sysroot's.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static -L "${KRIMBLE_ARM64_SYSROOT}")
