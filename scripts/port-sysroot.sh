#!/usr/bin/env bash
# port-sysroot.sh -- the build root of the handheld port for one
# architecture, from Debian bullseye (glibc 2.31, the oldest glibc the port
# asks of a device):
#   scripts/port-sysroot.sh ARCH [ROOT]   ARCH: aarch64 or armhf
#                                         (default root: build-port/ARCH/root)
# The root holds bullseye's own cross compiler (g++ 10 with its C library
# and C++ runtime, run from the root as it is unpacked), and bullseye's
# arm64 or armhf builds of the media libraries the game links and of SDL 2,
# which the tests under qemu load. Called by port.sh and port-test.sh.
#
# Nothing is installed on the machine: apt-get only downloads, with an apt
# state of its own under build-port/apt (bullseye's lists, every
# architecture the port needs), and dpkg -x unpacks. Nothing downloaded is
# ever committed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/debian-packages.sh
source "$top/scripts/debian-packages.sh"
arch=${1:?usage: port-sysroot.sh aarch64|armhf [ROOT]}
case "$arch" in
  aarch64) debarch=arm64 triplet=aarch64-linux-gnu ;;
  armhf) debarch=armhf triplet=arm-linux-gnueabihf ;;
  *) echo "port-sysroot.sh: no architecture \"$arch\" (aarch64 or armhf)" >&2; exit 2 ;;
esac
root=$(realpath -m "${2:-$top/build-port/$arch/root}")
state=$top/build-port/apt

if [ -f "$root/.complete" ]; then
  echo "Port root ready: $root"
  exit 0
fi

mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$state/debs/$arch"
: > "$state/status"
echo "deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bullseye main" \
  > "$state/sources.list"
apt_options=(-o Dir::Etc::SourceList="$state/sources.list" -o Dir::Etc::SourceParts=/dev/null
             -o APT::Architecture=amd64 -o APT::Architectures::=amd64
             -o APT::Architectures::=arm64 -o APT::Architectures::=armhf
             -o Dir::State::Lists="$state/lists" -o Dir::State::status="$state/status"
             -o Dir::Cache="$state/cache" -o Debug::NoLocking=1 -o APT::Sandbox::User=root)
# The lists are read once a day at most: a second architecture's root, or a
# root made again, uses those already there.
if [ -z "$(find "$state/lists" -name '*_Packages*' -mtime -1 2>/dev/null)" ]; then
  apt-get -q "${apt_options[@]}" update
fi

# The cross compiler: g++ for the architecture and what it depends on,
# less the machine's own libraries (its compilers' libgmp, libmpfr, ...).
compiler=$(apt-get "${apt_options[@]}" -s install --no-install-recommends "g++-$triplet" |
           sed -n 's/^Inst \([^ ]*\) .*/\1/p' | grep -E -- "-cross\$|$triplet|cross-base")

# What the game's build includes and links (its SDL 1.2 is sdl12-compat,
# built by port.sh; SDL 2 only for its headers, with the X11 headers that
# its window-system header names).
dev_packages=(libsdl2-dev libx11-dev libsdl-image1.2-dev libsdl-ttf2.0-dev libpng-dev zlib1g-dev)
# The X11 protocol headers are one package for every architecture.
shared_packages=(x11proto-dev)
# What the programs need at run time under qemu; the rest follows from
# Depends (debian-packages.sh). Classic SDL 1.2 stays out: sdl12-compat
# takes its place.
runtime_roots=(libc6 libgcc-s1 libsdl2-2.0-0 libsdl-image1.2 libsdl-ttf2.0-0)
skipped_libraries=(libsdl1.2debian)
mapfile -t wanted < <(runtimeLibraries ":$debarch" "${runtime_roots[@]}")
targets=("${dev_packages[@]}" "${wanted[@]}")
echo "Downloading bullseye's $triplet compiler and ${#targets[@]} $debarch packages"
# shellcheck disable=SC2086 # one package a word
(cd "$state/debs/$arch" &&
   apt-get -q "${apt_options[@]}" download $compiler "${shared_packages[@]}" "${targets[@]/%/:$debarch}")

rm -rf "$root"
mkdir -p "$root"
for deb in "$state/debs/$arch"/*.deb; do
  case "${deb##*/}" in
    # The sanitizers' and OpenMP's runtimes: the game uses none of them.
    libasan*|liblsan*|libtsan*|libubsan*|libhwasan*|libgomp*|libitm*) continue ;;
  esac
  dpkg -x "$deb" "$root"
done
# Absolute links inside the packages (libfoo.so -> /lib/...) must point
# into the root, not at the machine's own files.
find "$root" -type l -lname '/*' | while read -r link; do
  ln -sfn "$root$(readlink "$link")" "$link"
done
# bullseye's binutils load their own libbfd and libopcodes, unpacked
# beside them: each is started through a line that says where.
for tool in "$root/usr/bin/$triplet"-*; do
  [ -L "$tool" ] && continue
  needs=$(LD_LIBRARY_PATH="" ldd "$tool" 2>/dev/null || true)
  if [[ "$needs" == *"not found"* ]]; then
    mv "$tool" "$tool.real"
    printf '#!/bin/sh\nLD_LIBRARY_PATH=%s exec %s "$@"\n' \
      "$root/usr/lib/x86_64-linux-gnu" "$tool.real" > "$tool"
    chmod +x "$tool"
  fi
done
touch "$root/.complete"
echo "Port root ready: $root"
