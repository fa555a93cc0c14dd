#!/usr/bin/env bash
# port.sh -- builds the PortMaster port for today's retro Linux handhelds,
# for aarch64 and armhf, into build-port/colourtilt.zip (ports/colourtilt/...
# as PortMaster lays a port out), offline from Debian packages:
#   scripts/port.sh [--with-course]
# For each architecture: bullseye's cross g++ and libraries in a root of
# its own (port-sysroot.sh); sdl12-compat from Debian's source package, or
# from ../shared/deps/ where the archive lacks its tarball; libmikmod from
# Debian's source package, with only its SDL driver (its own packages bring
# OpenAL and PulseAudio along); FreeType from Debian's source package as
# the desktop has it, without its ARM assembler; the game (COLOURTILT_TARGET=port, the C++
# runtime linked in). Then the libraries the device lacks, found by their
# needs, go beside the game with their licences; every ELF in the zip is
# checked for the glibc it asks for, and the build fails above 2.31.
# --with-course also builds colourtilt_portgame, the scripted course the
# port's test plays through the launcher (scripts/port-test.sh).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/debian-packages.sh
source "$top/scripts/debian-packages.sh"
out=$top/build-port
jobs=$(nproc)
[ "$jobs" -gt 6 ] && jobs=6
course=0
[ "${1-}" = "--with-course" ] && course=1
"$top/scripts/install-deps.sh" port

# The glibc the port asks of a device (port.json's min_glibc, the launcher's
# check): bullseye's.
min_glibc=2.31
archs=(aarch64 armhf)

useSourceLists
fetchSource "$out/src" freetype
fetchSource "$out/src" libmikmod
if ! fetchSource "$out/src" sdl12-compat; then
  # Debian's archive here serves the .dsc of sdl12-compat 1.2.60 but not
  # its tarball: the same release is kept beside the repository.
  tarball=$top/../shared/deps/sdl12-compat-1.2.60.tar.gz
  echo "sdl12-compat: Debian's source package is not to be had; using $tarball"
  rm -rf "$out/src/sdl12-compat" "$out/src/sdl12-compat-1.2.60"
  tar -xzf "$tarball" -C "$out/src"
  mv "$out/src/sdl12-compat-1.2.60" "$out/src/sdl12-compat"
fi

# Builds a library with the port's toolchain and installs it into the root.
buildLibrary() {
  local arch=$1 name=$2; shift 2
  local root=$out/$arch/root
  [ -f "$root/.built-$name" ] && return 0
  local triplet
  triplet=$(triplet "$arch")
  cmake -S "$out/src/$name" -B "$out/$arch/$name" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/toolchain-port.cmake" \
    -DPORT_ARCH="$arch" -DPORT_ROOT="$root" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_INSTALL_LIBDIR="lib/$triplet" "$@" >/dev/null
  cmake --build "$out/$arch/$name" -j"$jobs" >/dev/null
  DESTDIR=$root cmake --install "$out/$arch/$name" >/dev/null
  touch "$root/.built-$name"
}

triplet() {
  case "$1" in
    aarch64) echo aarch64-linux-gnu ;;
    armhf) echo arm-linux-gnueabihf ;;
  esac
}

buildArch() {
  local arch=$1
  local root=$out/$arch/root triplet
  triplet=$(triplet "$arch")
  "$top/scripts/port-sysroot.sh" "$arch" "$root"
  buildLibrary "$arch" sdl12-compat -DSDL12TESTS=OFF
  # The media libraries ask pkg-config for "sdl": sdl12-compat is that.
  ln -sfn sdl12_compat.pc "$root/usr/lib/$triplet/pkgconfig/sdl.pc"
  # FreeType as the desktop has it (Debian 12's), and without its ARM
  # assembler, whose rounding of glyph outlines differs from the C code by
  # a pixel here and there; no compressed, colour or web fonts, so that it
  # needs nothing but the C library.
  buildLibrary "$arch" freetype -DBUILD_SHARED_LIBS=ON -DCMAKE_C_FLAGS=-DFT_CONFIG_OPTION_NO_ASSEMBLER \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON
  buildLibrary "$arch" libmikmod -DENABLE_SDL=ON -DENABLE_STATIC=OFF -DENABLE_DOC=OFF \
    -DENABLE_ALSA=OFF -DENABLE_PULSE=OFF -DENABLE_OSS=OFF -DENABLE_OPENAL=OFF -DENABLE_ESD=OFF \
    -DENABLE_NAS=OFF -DENABLE_AF=OFF -DENABLE_SNDIO=OFF -DENABLE_DL=OFF -DLIB_SUFFIX="/$triplet" \
    -DSDL_INCLUDE_DIR="$root/usr/include/SDL" -DSDL_LIBRARY="$root/usr/lib/$triplet/libSDL.so"
  cmake -S "$top" -B "$out/$arch/game" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/toolchain-port.cmake" \
    -DPORT_ARCH="$arch" -DPORT_ROOT="$root" -DCMAKE_BUILD_TYPE=Release -DCOLOURTILT_TESTS=OFF \
    -DCOLOURTILT_WERROR=ON >/dev/null
  local targets=(--target colourtilt)
  [ "$course" = 1 ] && targets+=(--target colourtilt_portgame)
  cmake --build "$out/$arch/game" -j"$jobs" "${targets[@]}"
}

for arch in "${archs[@]}"; do
  echo "== The port for $arch"
  buildArch "$arch"
done

echo "== ports/colourtilt/"
stage=$out/stage
port=$stage/ports/colourtilt
game=$port/colourtilt
rm -rf "$stage"
mkdir -p "$game/licenses"

# What every device PortMaster runs on has, and the port never ships: the
# C library's own libraries, SDL 2, which the firmware's menus run on, and
# zlib, which PortMaster's own Python needs. An older copy of zlib first in
# the library path would also be the one the device's graphics drivers get.
deviceHas() {
  case "$1" in
    libc.so.*|libm.so.*|libdl.so.*|libpthread.so.*|librt.so.*|ld-linux*|libSDL2-2.0.so.*|libz.so.*) return 0 ;;
    *) return 1 ;;
  esac
}
# The library of that name in the root: the one the port built
# (usr/lib/TRIPLET), else bullseye's.
findLibrary() {
  local root=$1 triplet=$2 name=$3 dir
  for dir in "$root/usr/lib/$triplet" "$root/lib/$triplet"; do
    if [ -e "$dir/$name" ]; then
      readlink -f "$dir/$name"
      return 0
    fi
  done
  echo "port.sh: no $name in $root" >&2
  return 1
}
# The Debian package each file of the roots came from, for its licence.
declare -A packageOf=()
for arch in "${archs[@]}"; do
  for deb in "$out/apt/debs/$arch"/*.deb; do
    package=$(dpkg-deb -f "$deb" Package)
    while read -r file; do
      packageOf[$arch/${file##*/}]=$package
    done < <(dpkg-deb -c "$deb" | awk '{ print $6 }')
  done
done
declare -A shippedFrom=()

for arch in "${archs[@]}"; do
  root=$out/$arch/root
  triplet=$(triplet "$arch")
  install -m 755 "$out/$arch/game/colourtilt" "$game/colourtilt.$arch"
  "$root/usr/bin/$triplet-strip" "$game/colourtilt.$arch"
  mkdir -p "$game/libs.$arch"
  # Every library the game needs, and every library those need, that the
  # device may lack.
  pending=("$game/colourtilt.$arch")
  while [ ${#pending[@]} -gt 0 ]; do
    file=${pending[0]}
    pending=("${pending[@]:1}")
    for needed in $(readelf -d "$file" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
      deviceHas "$needed" && continue
      [ -e "$game/libs.$arch/$needed" ] && continue
      library=$(findLibrary "$root" "$triplet" "$needed")
      install -m 644 "$library" "$game/libs.$arch/$needed"
      "$root/usr/bin/$triplet-strip" --strip-unneeded "$game/libs.$arch/$needed"
      pending+=("$game/libs.$arch/$needed")
      # sdl12-compat, FreeType and libmikmod are the port's own builds.
      case "$library" in
        */libSDL-1.2.so.*|*/libfreetype.so.*|*/libmikmod.so.*) ;;
        *) shippedFrom[${packageOf[$arch/${library##*/}]}]=$arch ;;
      esac
    done
  done
done

# The data, and the licences of everything shipped.
cp -r "$top/data/graphics" "$top/data/myold64.mod" "$top/data/Vera.ttf" "$game/"
cp "$top/LICENSE" "$game/licenses/LICENSE-colourtilt.txt"
cp "$top/LICENSE-ART" "$game/licenses/LICENSE-colourtilt-art.txt"
cp "$top/data/Vera-licence.txt" "$game/licenses/LICENSE-bitstream-vera.txt"
cp "$out/src/sdl12-compat/LICENSE.txt" "$game/licenses/LICENSE-sdl12-compat.txt"
cp "$out/src/libmikmod/COPYING.LIB" "$game/licenses/LICENSE-libmikmod.txt"
cp "$out/src/freetype/docs/FTL.TXT" "$game/licenses/LICENSE-freetype.txt"
for package in "${!shippedFrom[@]}"; do
  copyright=$out/${shippedFrom[$package]}/root/usr/share/doc/$package/copyright
  [ -f "$copyright" ] || copyright=$(find "$out/${shippedFrom[$package]}/root/usr/share/doc" \
                                     -path "*/$package/copyright" -print -quit)
  cp "$copyright" "$game/licenses/LICENSE-$package.txt"
done

# PortMaster's files, and the 640x480 screenshot of play.
cp "$top/packaging/port/colourtilt.gptk" "$game/"
install -m 755 "$top/packaging/port/Colour Tilt.sh" "$port/Colour Tilt.sh"
cp "$top/packaging/port/README.md" "$top/packaging/port/gameinfo.xml" "$port/"
sed "s/@MIN_GLIBC@/$min_glibc/" "$top/packaging/port/port.json.in" > "$port/port.json"
sed -i "s/@MIN_GLIBC@/$min_glibc/" "$port/Colour Tilt.sh"
convert "$top/docs/screens/play.png" -filter point -resize 200% "$port/screenshot.png"

echo "== The glibc every ELF of the port asks for"
over=0
while IFS= read -r -d '' elf; do
  highest=$( (readelf -V "$elf" | grep -o 'GLIBC_[0-9][0-9.]*' | sed 's/GLIBC_//'; echo 0) | sort -V | tail -n 1)
  printf '  %-40s %s\n' "${elf#"$port/"}" "$highest"
  if [ "$(printf '%s\n%s\n' "$highest" "$min_glibc" | sort -V | tail -n 1)" != "$min_glibc" ]; then
    echo "port.sh: ${elf#"$port/"} needs glibc $highest, above $min_glibc" >&2
    over=1
  fi
done < <(find "$port" -type f -print0 | xargs -0 file | sed -n 's/: *ELF.*//p' | tr '\n' '\0')
[ "$over" = 0 ] || exit 1

rm -f "$out/colourtilt.zip"
(cd "$stage" && zip -q -r -X "$out/colourtilt.zip" ports)
echo "Built $out/colourtilt.zip"
