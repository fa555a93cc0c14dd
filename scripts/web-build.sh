#!/usr/bin/env bash
# web-build.sh -- builds the game for the browser into build-web/site/:
# our index.html, the game's .js and .wasm, and its data package. Installs
# what is missing first: Debian's emscripten, and the Debian source packages
# of FreeType and libmikmod, which are then built for the web with emcmake.
# Runs offline: emscripten's prebuilt cache from the package is used as is.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=$top/build-web
jobs=${JOBS:-$(nproc)}
"$top/scripts/install-deps.sh" web

# Debian's node finds Debian's acorn only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

# apt-get source needs the source lists, which a fresh machine lacks.
source_list=/etc/apt/sources.list.d/colourtilt-deb-src.sources
if ! apt-cache showsrc libmikmod 2>/dev/null | grep -q '^Package:'; then
  printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" \
    "Suites: bookworm bookworm-updates" "Components: main" \
    "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" "" \
    "Types: deb-src" "URIs: http://deb.debian.org/debian-security" \
    "Suites: bookworm-security" "Components: main" \
    "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" |
    "${as_root[@]}" tee "$source_list" >/dev/null
  "${as_root[@]}" apt-get update
fi

# Unpacks a Debian source package once into build-web/src/NAME.
fetchSource() {
  local name=$1
  [ -d "$out/src/$name" ] && return 0
  local unpack
  unpack=$(mktemp -d "$out/src/.fetch-XXXXXX")
  chmod 755 "$unpack"
  (cd "$unpack" && apt-get source --download-only "$name" >/dev/null &&
     dpkg-source --no-check -x ./*.dsc tree >/dev/null)
  mv "$unpack/tree" "$out/src/$name"
  rm -rf "$unpack"
}

mkdir -p "$out/src" "$out/prefix"
fetchSource freetype
fetchSource libmikmod

# Builds one library with emcmake and installs it into build-web/prefix.
buildLibrary() {
  local name=$1; shift
  [ -f "$out/prefix/.built-$name" ] && return 0
  emcmake cmake -S "$out/src/$name" -B "$out/lib-$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$out/prefix" -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
  cmake --build "$out/lib-$name" -j"$jobs" >/dev/null
  cmake --install "$out/lib-$name" >/dev/null
  touch "$out/prefix/.built-$name"
}

echo "== FreeType and libmikmod for the web"
buildLibrary freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# The music plays through SDL's audio callback: emscripten's own SDL stands in
# for the library the SDL driver looks for.
emscripten_sdl=$(dirname "$(readlink -f "$(command -v emcc)")")/system/include/SDL
[ -d "$emscripten_sdl" ] || emscripten_sdl=/usr/share/emscripten/system/include/SDL
# Under emscripten the library's shared target is built as an archive of the
# static target's own name: with both, two jobs write libmikmod.a at once.
buildLibrary libmikmod -DENABLE_SDL=ON -DENABLE_STATIC=OFF -DENABLE_THREADS=OFF \
  -DENABLE_OSS=OFF -DENABLE_ALSA=OFF -DENABLE_PULSE=OFF -DENABLE_DL=OFF -DENABLE_DOC=OFF \
  -DSDL_INCLUDE_DIR="$emscripten_sdl" -DSDL_LIBRARY=SDL

echo "== The game for the web into build-web/site/"
emcmake cmake -S "$top" -B "$out/game" -DCOLOURTILT_WEB_PREFIX="$out/prefix" \
  -DCMAKE_BUILD_TYPE=Release -DCOLOURTILT_WERROR=ON >/dev/null
cmake --build "$out/game" -j"$jobs"
rm -rf "$out/site" "$out/tests"
cp -r "$out/game/site" "$out/site"
cp -r "$out/game/tests" "$out/tests"
ls -l "$out/site"
