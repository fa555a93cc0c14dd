#!/usr/bin/env bash
# arm-sysroot.sh -- unpacks Debian's armel (32-bit ARM, ARMv5TE) builds of
# the libraries the game and its tests link into a sysroot folder:
#   scripts/arm-sysroot.sh [SYSROOT]     (default: build-arm/sysroot)
#
# The armel SDL packages cannot be installed beside the machine's own, so
# apt-get only downloads them, with an apt state of its own under the
# sysroot (the machine's apt and dpkg settings stay as they are), and
# dpkg -x unpacks them. Nothing downloaded is ever committed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/debian-packages.sh
source "$top/scripts/debian-packages.sh"
sysroot=$(realpath -m "${1:-$top/build-arm/sysroot}")
state="$sysroot.apt"

# What the game's build includes and links, and what its tests link.
# (libpng and zlib for the picture generator in tools/, built with the rest.)
dev_packages=(libsdl1.2-dev libsdl-image1.2-dev libsdl-ttf2.0-dev libmikmod-dev libgtest-dev
              libpng-dev zlib1g-dev)
# What every ARM program needs at run time; the rest follows from Depends.
runtime_roots=(libsdl1.2debian libsdl-image1.2 libsdl-ttf2.0-0 libmikmod3 libc6 libstdc++6 libgcc-s1)

if [ -f "$sysroot/.complete" ]; then
  echo "ARM sysroot ready: $sysroot"
  exit 0
fi

mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$state/debs"
: > "$state/status"
apt_options=(-o APT::Architecture=armel -o APT::Architectures::=armel
             -o Dir::State::Lists="$state/lists" -o Dir::State::status="$state/status"
             -o Dir::Cache="$state/cache" -o Debug::NoLocking=1
             -o APT::Sandbox::User=root)
apt-get -q "${apt_options[@]}" update

# The run-time libraries the roots need (debian-packages.sh).
mapfile -t wanted < <(runtimeLibraries "" "${runtime_roots[@]}")
packages=("${dev_packages[@]}" "${wanted[@]}")
echo "Downloading ${#packages[@]} armel packages"
(cd "$state/debs" && apt-get -q "${apt_options[@]}" download "${packages[@]}")

rm -rf "$sysroot"
mkdir -p "$sysroot"
for deb in "$state/debs"/*.deb; do
  dpkg -x "$deb" "$sysroot"
done
# Absolute links inside the packages (libfoo.so -> /lib/...) must point
# into the sysroot, not at the machine's own files.
find "$sysroot" -type l -lname '/*' | while read -r link; do
  ln -sfn "$sysroot$(readlink "$link")" "$link"
done
touch "$sysroot/.complete"
echo "ARM sysroot ready: $sysroot"
