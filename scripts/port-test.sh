#!/usr/bin/env bash
# port-test.sh -- tests the PortMaster port (scripts/port.sh) on this
# machine, under qemu-aarch64 and qemu-arm with the port's bullseye roots:
#   scripts/port-test.sh
#   1. the zip: every ELF asks for glibc 2.31 at most, port.json parses and
#      names both architectures, the screenshot is 640x480, a licence for
#      everything shipped, and the launcher passes shellcheck;
#   2. the scale table (tests/port/test_portscale.cpp, built on this
#      machine for the port's target);
#   3. each architecture through our launcher, with a stand-in for
#      PortMaster's control.txt and helpers that records what the launcher
#      asks of them: the scripted whole game of the spans bench
#      (colourtilt_portgame) on SDL's dummy drivers at 640x480, its flipped
#      frames equal to the desktop build's over the same course, and
#      score.dat in the port's conf/; then on a 480x320, 640x480, 720x720
#      and 1280x720 screen, the window the whole screen as the device's
#      KMSDRM makes it, the picture drawn at 1x, 2x, 2x and 3x;
#   4. faults: the pad's mapping unset or junk, a pad SDL 2 has no mapping
#      for (the same course played by the keyboard's keys, as a keyboard or
#      gptokeyb with a key map sends them), a read-only conf/ (the game
#      plays and says once that the scores will not be kept), a device
#      whose glibc is older than the port's (the launcher says so in
#      log.txt and starts nothing).
# Programs for ARM are started by the kernel through qemu (binfmt_misc):
# run as root, this registers qemu-aarch64 and qemu-arm where they are not.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=$top/build-port
jobs=$(nproc)
[ "$jobs" -gt 6 ] && jobs=6
archs=(aarch64 armhf)
failures=0

"$top/scripts/port.sh" --with-course

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
pass() {
  echo "ok: $*"
}
check() {
  local what=$1
  shift
  if "$@"; then pass "$what"; else fail "$what"; fi
}

work=$(mktemp -d "${TMPDIR:-/tmp}/colourtilt-port-test.XXXXXX")
mounted=""
cleanUp() {
  [ -n "$mounted" ] && umount "$mounted" 2>/dev/null
  rm -rf "$work"
}
trap cleanUp EXIT

echo "== The zip"
unzip -q "$out/colourtilt.zip" -d "$work/zip"
port=$work/zip/ports/colourtilt
game=$port/colourtilt
for file in port.json README.md screenshot.png gameinfo.xml "Colour Tilt.sh" colourtilt/colourtilt.gptk \
            colourtilt/colourtilt.aarch64 colourtilt/colourtilt.armhf; do
  [ -f "$port/$file" ] || fail "the zip has no ports/colourtilt/$file"
done
highest=$(find "$port" -type f -exec file {} + | sed -n 's/: *ELF.*//p' | while read -r elf; do
            readelf -V "$elf" | grep -o 'GLIBC_[0-9][0-9.]*' | sed 's/GLIBC_//'
          done | sort -uV | tail -n 1)
if [ "$(printf '%s\n2.31\n' "$highest" | sort -V | tail -n 1)" = 2.31 ]; then
  pass "every ELF asks for glibc $highest at most"
else
  fail "an ELF asks for glibc $highest"
fi
if python3 - "$port/port.json" <<'EOF'
import json, sys
info = json.load(open(sys.argv[1]))
attr = info["attr"]
assert sorted(attr["arch"]) == ["aarch64", "armhf"], attr["arch"]
assert attr["min_glibc"] == "2.31", attr["min_glibc"]
assert attr["rtr"] is True and attr["title"] == "Colour Tilt"
assert info["items"] == ["Colour Tilt.sh", "colourtilt/"], info["items"]
EOF
then pass "port.json parses and names both architectures"; else fail "port.json"; fi
size=$(identify -format '%wx%h' "$port/screenshot.png")
check "the screenshot is 640x480 (it is $size)" [ "$size" = 640x480 ]
if shellcheck "$port/Colour Tilt.sh"; then pass "the launcher passes shellcheck"; else fail "shellcheck"; fi
# The licence of each shipped library: its Debian package's copyright, or
# the port's own builds' licences.
declare -A packageOf=()
for arch in "${archs[@]}"; do
  for deb in "$out/apt/debs/$arch"/*.deb; do
    package=$(dpkg-deb -f "$deb" Package)
    while read -r file; do
      [ -n "${file##*/}" ] && packageOf[${file##*/}]=$package
    done < <(dpkg-deb -c "$deb" | awk '$6 ~ /\.so/ { print $6 }')
  done
done
for library in "$game"/libs.*/*; do
  name=${library##*/}
  case "$name" in
    libSDL-1.2.so.0) licence=LICENSE-sdl12-compat.txt ;;
    libmikmod.so.3) licence=LICENSE-libmikmod.txt ;;
    libfreetype.so.6) licence=LICENSE-freetype.txt ;;
    *) licence=LICENSE-${packageOf[$name]:-unknown}.txt ;;
  esac
  [ -s "$game/licenses/$licence" ] || fail "no licence for ${library#"$port/"} ($licence)"
done
for licence in colourtilt colourtilt-art bitstream-vera; do
  [ -s "$game/licenses/LICENSE-$licence.txt" ] || fail "no licence LICENSE-$licence.txt"
done
pass "licences checked for $(find "$game"/libs.* -type f | wc -l) libraries, the game, its art and its font"
# Every library an ELF of the port needs is shipped beside it, or is one
# the device has itself.
for arch in "${archs[@]}"; do
  for elf in "$game/colourtilt.$arch" "$game/libs.$arch"/*; do
    for needed in $(readelf -d "$elf" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
      case "$needed" in
        libc.so.*|libm.so.*|libdl.so.*|libpthread.so.*|librt.so.*|ld-linux*|libSDL2-2.0.so.0|libz.so.1) ;;
        *) [ -f "$game/libs.$arch/$needed" ] || fail "${elf#"$port/"} needs $needed, which is not shipped" ;;
      esac
    done
  done
done
# What the device has itself is never shipped.
for library in "$game"/libs.*/*; do
  case "${library##*/}" in
    libc.so.*|libm.so.*|libdl.so.*|libpthread.so.*|libSDL2*|libz.so.*) fail "the port ships ${library##*/}" ;;
  esac
done

echo "== The scale table"
cmake -S "$top" -B "$out/host-port" -DCOLOURTILT_TARGET=port -DCOLOURTILT_TESTS=ON \
      -DCOLOURTILT_WERROR=ON >/dev/null
cmake --build "$out/host-port" -j"$jobs" --target test_portscale >/dev/null
if "$out/host-port/tests/test_portscale"; then pass "the scale table"; else fail "the scale table"; fi

echo "== The desktop's frames of the course"
cmake -S "$top" -B "$out/desktop" -DCOLOURTILT_TESTS=OFF -DCOLOURTILT_WERROR=ON >/dev/null
cmake --build "$out/desktop" -j"$jobs" --target colourtilt_spans >/dev/null
COLOURTILT_FRAMES=$work/desktop.frames "$out/desktop/bench/colourtilt_spans" > "$work/desktop.out"
grep -q '^course done' "$work/desktop.out" || fail "the desktop build did not run the course"
echo "$(wc -l < "$work/desktop.frames") frames"

binfmt=/proc/sys/fs/binfmt_misc
if [ ! -e "$binfmt/register" ]; then
  mount -t binfmt_misc binfmt_misc "$binfmt"
fi
# The ELF headers of 64-bit ARM and of 32-bit ARM executables.
if [ ! -e "$binfmt/qemu-aarch64" ]; then
  printf '%s' ':qemu-aarch64:M::\x7fELF\x02\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\xb7\x00:\xff\xff\xff\xff\xff\xff\xff\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-aarch64:' > "$binfmt/register"
fi
if [ ! -e "$binfmt/qemu-arm" ]; then
  printf '%s' ':qemu-arm:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x28\x00:\xff\xff\xff\xff\xff\xff\xff\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-arm:' > "$binfmt/register"
fi

# A device of the test's own: a card with the port copied to its ports
# folder as the README says, the course in place of the game's binary, and
# PortMaster's folder with a stand-in control.txt whose helpers note each
# call in calls.txt. Its settings come from the environment of the test:
# the screen (SCREEN, WxH), the pad's mapping (MAPPING), the glibc (GLIBC).
makeDevice() {
  local arch=$1 device=$2
  mkdir -p "$device/roms/ports" "$device/home" "$device/xdg/PortMaster"
  cp -r "$port/Colour Tilt.sh" "$game" "$device/roms/ports/"
  install -m 755 "$out/$arch/game/bench/colourtilt_portgame" "$device/roms/ports/colourtilt/colourtilt.$arch"
  local pm=$device/xdg/PortMaster
  cat > "$pm/control.txt" <<EOF
# control.txt -- the test's stand-in for PortMaster's.
directory="${device#/}/roms"
controlfolder="$pm"
ESUDO=""
CFW_NAME="Test"
CFW_GLIBC="\${GLIBC:-231}"
DEVICE_ARCH="$arch"
DISPLAY_WIDTH="\${SCREEN%x*}"
DISPLAY_HEIGHT="\${SCREEN#*x}"
export CFW_NAME CFW_GLIBC DEVICE_ARCH DISPLAY_WIDTH DISPLAY_HEIGHT
GPTOKEYB="$pm/gptokeyb"
get_controls() { echo "get_controls" >> "$device/calls.txt"; sdl_controllerconfig="\${MAPPING-}"; }
pm_platform_helper() { echo "pm_platform_helper \$*" >> "$device/calls.txt"; }
pm_finish() { echo "pm_finish" >> "$device/calls.txt"; }
EOF
  printf '%s\n' '#!/bin/sh' "echo \"gptokeyb \$* LD_LIBRARY_PATH=\$LD_LIBRARY_PATH\" >> '$device/calls.txt'" \
    > "$pm/gptokeyb"
  chmod +x "$pm/gptokeyb"
}

# Starts the launcher on the device as PortMaster's menu does, with SDL's
# dummy drivers; the environment given first. bullseye's SDL 2.0.14 under
# qemu-user crashes as it closes its udev joystick watch, so that watch is
# left off (the device plays on its own SDL 2).
launch() {
  local device=$1; shift
  env SCREEN=640x480 "$@" HOME="$device/home" XDG_DATA_HOME="$device/xdg" SDL_VIDEODRIVER=dummy \
    SDL_AUDIODRIVER=dummy SDL_JOYSTICK_DISABLE_UDEV=1 COLOURTILT_FRAMES="$device/frames" \
    QEMU_LD_PREFIX="$out/${device##*-}/root" \
    bash "$device/roms/ports/Colour Tilt.sh" > "$device/launcher.out" 2>&1
  local status=$?
  # The launcher's log is written by a tee of its own, which may still be
  # writing when the launcher has left.
  local tries=50
  while [ $tries -gt 0 ] && pgrep -f "tee $device/roms/ports/colourtilt/log.txt" > /dev/null; do
    sleep 0.1
    tries=$((tries - 1))
  done
  return $status
}

# What a whole course through the launcher must leave.
checkCourse() {
  local device=$1 what=$2 gamedir=$1/roms/ports/colourtilt
  grep -q '^course done' "$gamedir/log.txt" || fail "$what: the course did not run (log.txt)"
  # The desktop names its keys on the title menu until a pad is pressed;
  # the port names the console's buttons from the first: the port's first
  # title frame (frame 1, after the splash) is the one the desktop draws
  # there once the pad's first press came, every other frame the same.
  local title
  title=$(sed -n 2p "$device/frames" | cut -d' ' -f3)
  # (No grep -q at the end of a pipe: it leaves at the first match, and
  # the writer before it may then die of the closed pipe, which pipefail
  # takes for a failure.)
  if cmp -s <(sed 2d "$device/frames") <(sed 2d "$work/desktop.frames") &&
     awk -v title="$title" 'NR > 2 && $3 == title { seen = 1 } END { exit !seen }' "$work/desktop.frames"; then
    pass "$what: $(wc -l < "$device/frames") frames equal the desktop's"
  else
    fail "$what: the frames differ from the desktop's"
  fi
}

mapping="19000000010000000100000000010000,Test pad,a:b0,b:b1,x:b2,y:b3,back:b4,start:b6,leftshoulder:b9,rightshoulder:b10,dpup:b11,dpdown:b12,dpleft:b13,dpright:b14,leftx:a0,lefty:a1,platform:Linux,"
for arch in "${archs[@]}"; do
  echo "== $arch through the launcher"
  device=$work/device-$arch
  makeDevice "$arch" "$device"
  gamedir=$device/roms/ports/colourtilt
  launch "$device" MAPPING="$mapping" || fail "$arch: the launcher's exit status"
  checkCourse "$device" "$arch"
  check "$arch: the 640x480 screen shows the game at 2x (log.txt)" \
    grep -q '^colourtilt: a 640x480 screen shows the game at 2x, 640x480$' "$gamedir/log.txt"
  check "$arch: sdl12-compat's window on SDL 2 is 640x480, drawn at 2x" \
    grep -q '^window 640x480, drawn at 2x$' "$gamedir/log.txt"
  check "$arch: score.dat in the port's conf/colourtilt/" [ -s "$gamedir/conf/colourtilt/score.dat" ]
  # gptokeyb runs beside the game: its line may come before or after the
  # helper's.
  expected="get_controls
gptokeyb colourtilt.$arch -c $gamedir/colourtilt.gptk LD_LIBRARY_PATH=$gamedir/libs.$arch:
pm_platform_helper $gamedir/colourtilt.$arch
pm_finish"
  if [ "$(sort "$device/calls.txt")" = "$(sort <<< "$expected")" ] &&
     [ "$(head -n 1 "$device/calls.txt")" = get_controls ] && [ "$(tail -n 1 "$device/calls.txt")" = pm_finish ]; then
    pass "$arch: the launcher's calls of PortMaster"
  else
    fail "$arch: the launcher's calls of PortMaster:"; cat "$device/calls.txt"
  fi
done

echo "== The screens reviewers try, the window as KMSDRM makes it: the whole screen"
for screen in 480x320:1 640x480:2 720x720:2 1280x720:3; do
  size=${screen%:*} scale=${screen#*:}
  device=$work/screen$size-aarch64
  makeDevice aarch64 "$device"
  launch "$device" SCREEN="$size" MAPPING="$mapping" COLOURTILT_FULL_WINDOW=1 || fail "$size: exit status"
  checkCourse "$device" "a $size screen"
  check "a $size screen: the picture drawn at ${scale}x" \
    grep -q "^window $size, drawn at ${scale}x\$" "$device/roms/ports/colourtilt/log.txt"
done

echo "== Faults"
arch=aarch64
for case in unset junk unmapped; do
  device=$work/$case-$arch
  makeDevice "$arch" "$device"
  case "$case" in
    unset) settings=(COLOURTILT_COURSE_KEYS=1) ;;
    junk) settings=(MAPPING="not a mapping at all" COLOURTILT_COURSE_KEYS=1) ;;
    unmapped) settings=(MAPPING="$mapping" COLOURTILT_PLUG_PAD=unmapped COLOURTILT_COURSE_KEYS=1) ;;
  esac
  launch "$device" "${settings[@]}" || fail "$case: exit status"
  checkCourse "$device" "the pad's mapping $case, the course by keys"
  check "the pad's mapping $case: the game reads no pad" grep -q '^pads 0$' "$device/roms/ports/colourtilt/log.txt"
done

device=$work/readonly-$arch
makeDevice "$arch" "$device"
gamedir=$device/roms/ports/colourtilt
mkdir -p "$gamedir/conf"
mount --bind "$gamedir/conf" "$gamedir/conf"
mounted=$gamedir/conf
mount -o remount,ro,bind "$gamedir/conf"
launch "$device" MAPPING="$mapping" || fail "read-only conf/: exit status"
umount "$gamedir/conf"
mounted=""
checkCourse "$device" "read-only conf/"
said=$(grep -c 'the high scores will not be kept' "$gamedir/log.txt" || true)
check "read-only conf/: said once that the scores will not be kept ($said times)" [ "$said" = 1 ]
[ -z "$(ls -A "$gamedir/conf")" ] || fail "read-only conf/: something was written into it"

device=$work/oldglibc-$arch
makeDevice "$arch" "$device"
gamedir=$device/roms/ports/colourtilt
if launch "$device" MAPPING="$mapping" GLIBC=228; then
  fail "an older glibc: the launcher did not fail"
fi
check "an older glibc: log.txt says so" \
  grep -q '^Colour Tilt needs glibc 2.31 or newer; this device has glibc 2.28\.' "$gamedir/log.txt"
nothingStarted() {
  [ ! -e "$device/frames" ] && ! grep -q gptokeyb "$device/calls.txt" &&
    grep -q pm_finish "$device/calls.txt"
}
check "an older glibc: nothing started, pm_finish called" nothingStarted

echo
if [ "$failures" -gt 0 ]; then
  echo "port: $failures failed"
  exit 1
fi
echo "port: all passed"
