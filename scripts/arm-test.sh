#!/usr/bin/env bash
# arm-test.sh -- cross-builds for 32-bit ARM (arm-build.sh) and runs the test
# suite under qemu-arm on an ARMv5TE core (arm926) with SDL's dummy drivers:
#   scripts/arm-test.sh [BUILD_DIR]      (default: build-arm)
# Tests that start programs of their own (the game binary, death tests,
# the music generator) need the kernel to hand ARM programs to qemu-arm:
# run as root, this registers qemu-arm with binfmt_misc when it is not
# registered yet. Left to the build machine's own run: the tests that play
# the game in a window under Xvfb (e2e), and the stress tests. Every wait on
# a real process ends only at a hang, and the limits of a cross-built test
# are longer again for the emulator: a busy machine makes the stage slower,
# never red.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$top/build-arm}")

"$top/scripts/arm-build.sh" "$build"

binfmt=/proc/sys/fs/binfmt_misc
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
if [ ! -e "$binfmt/qemu-arm" ]; then
  [ -e "$binfmt/register" ] || "${as_root[@]}" mount -t binfmt_misc binfmt_misc "$binfmt"
  # An ELF header of a 32-bit little-endian ARM executable.
  printf '%s' ':qemu-arm:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x28\x00:\xff\xff\xff\xff\xff\xff\xff\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-arm:' |
    "${as_root[@]}" tee "$binfmt/register" >/dev/null
fi

# Programs the tests start find the ARM loader and libraries, and the same core.
export QEMU_LD_PREFIX="$build/sysroot" QEMU_CPU=arm926
# A test without a limit of its own may take half an hour: the pictures'
# check alone takes minutes under the emulator on a busy machine. The
# icons are drawn for the desktop's menus and the page, on the build
# machine, whose own run holds them byte for byte; their largest sizes
# would take a quarter of an hour more under the emulator, and the
# pictures' check holds the same drawing code here.
(cd "$build" && GTEST_FILTER=-Icons.MakeartRedrawsTheCommittedIconsByteForByte \
   ctest --output-on-failure -j"${JOBS:-$(nproc)}" -E '^(e2e|stress)' --timeout 1800)

# The handheld's core is ARMv4T, older than Debian's armel (ARMv5TE): our
# own code must build for it as it stands. Its libraries need an ARMv4T
# toolchain of their own, so only the game's objects are checked here.
v4t="$build-v4t"
cmake -S "$top" -B "$v4t" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/toolchain-arm.cmake" \
      -DARM_SYSROOT="$build/sysroot" -DCOLOURTILT_TESTS=OFF -DCOLOURTILT_WERROR=ON \
      "-DCMAKE_CXX_FLAGS=-march=armv4t -marm" >/dev/null
cmake --build "$v4t" -j"${JOBS:-$(nproc)}" --target colourtilt >/dev/null
others=$(arm-linux-gnueabi-readelf -A "$v4t/libcolourtiltgame.a" "$v4t/CMakeFiles/colourtilt.dir/src/flow/main.cpp.o" |
         grep 'Tag_CPU_arch:' | grep -cv 'v4T$' || true)
if [ "$others" != 0 ]; then
  echo "game objects built for another core than ARMv4T: $others" >&2
  exit 1
fi
echo "The game's own code builds for ARMv4T."
