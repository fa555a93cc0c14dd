#!/usr/bin/env bash
# arm-build.sh -- cross-builds the game, its tests and the bench programs
# for 32-bit ARM Linux (Debian armel) with arm-linux-gnueabi-g++, against
# the sysroot of arm-sysroot.sh, and builds the host-side qemu plugin that
# counts ARM instructions:
#   scripts/arm-build.sh [BUILD_DIR] [TARGET...]   (default: build-arm, all)
# Needs g++-arm-linux-gnueabi, qemu-user and dpkg-dev (install-deps.sh test).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$top/build-arm}")
shift || true
jobs=${JOBS:-$(nproc)}

"$top/scripts/arm-sysroot.sh" "$build/sysroot"
cmake -S "$top" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/toolchain-arm.cmake" \
      -DARM_SYSROOT="$build/sysroot" -DCOLOURTILT_WERROR=ON >/dev/null
targets=()
for target in "$@"; do
  targets+=(--target "$target")
done
cmake --build "$build" -j"$jobs" "${targets[@]}"

cc -O2 -Wall -Wextra -shared -fPIC -o "$build/libinsncount.so" "$top/bench/qemu/insncount.c"
