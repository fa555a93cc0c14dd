#!/usr/bin/env bash
# install-deps.sh -- installs the Debian packages the game needs to build
# and play ("play"), to build its Debian package ("package"), to build and
# run every test ("test"), to build the browser version ("web"), or to
# build and test the PortMaster port for handhelds ("port").
# Installs only what is missing; uses sudo when not run as root.
set -euo pipefail

play_packages=(cmake g++ make pkg-config libsdl1.2-dev libsdl-image1.2-dev libsdl-ttf2.0-dev
               libmikmod-dev ttf-bitstream-vera libpng-dev libsdl1.2-compat)
package_packages=("${play_packages[@]}" git dpkg-dev file)
test_packages=("${package_packages[@]}" libgtest-dev xvfb xauth xdotool imagemagick x11-apps
               x11-utils evilwm openbox python3 libsdl2-dev clang-14 libclang-rt-14-dev llvm-14
               libbenchmark-dev valgrind g++-arm-linux-gnueabi qemu-user desktop-file-utils
               appstream lintian man-db pulseaudio pulseaudio-utils pipewire pipewire-pulse
               wireplumber piuparts)
# The port's compilers and libraries are Debian bullseye's, unpacked by
# scripts/port-sysroot.sh; these build and test around them.
port_packages=(cmake make pkg-config dpkg-dev file binutils xz-utils zip unzip imagemagick
               qemu-user shellcheck python3 g++ libsdl1.2-dev libsdl-image1.2-dev
               libsdl-ttf2.0-dev libmikmod-dev libgtest-dev)
web_packages=(emscripten nodejs cmake make dpkg-dev python3 libsdl1.2-dev libsdl-ttf2.0-dev
              libmikmod-dev ttf-bitstream-vera)

case "${1:-play}" in
  play) wanted=("${play_packages[@]}") ;;
  package) wanted=("${package_packages[@]}") ;;
  test) wanted=("${test_packages[@]}" "${web_packages[@]}" "${port_packages[@]}" chromium) ;;
  web) wanted=("${web_packages[@]}") ;;
  port) wanted=("${port_packages[@]}") ;;
  *) echo "usage: $0 [play|package|test|web|port]" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
