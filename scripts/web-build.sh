#!/usr/bin/env bash
# web-build.sh -- builds the game for the browser into build-web/site/:
# our index.html, the game's .js and .wasm, and its data package. Installs
# what is missing first: Debian's emscripten, and the Debian source packages
# of FreeType and libmikmod, which are then built for the web with emcmake.
# Runs offline: emscripten's prebuilt cache from the package is used as is.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/debian-packages.sh
source "$top/scripts/debian-packages.sh"
out=$top/build-web
jobs=${JOBS:-$(nproc)}
"$top/scripts/install-deps.sh" web

# Debian's node finds Debian's acorn only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs

useSourceLists
mkdir -p "$out/src" "$out/prefix"
fetchSource "$out/src" freetype
fetchSource "$out/src" libmikmod

# Builds one library with emcmake and installs it into build-web/prefix,
# again whenever its settings (the arguments, and `made`: what else they
# are made of) differ from those it was built with.
buildLibrary() {
  local name=$1 made=$2; shift 2
  local stamp="$out/prefix/.built-$name" settings
  settings=$(printf '%s\n' "$made" -Oz "$@")
  [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$settings" ] && return 0
  rm -rf "$out/lib-$name"
  emcmake cmake -S "$out/src/$name" -B "$out/lib-$name" -DCMAKE_BUILD_TYPE=Release \
    "-DCMAKE_C_FLAGS_RELEASE=-Oz -DNDEBUG" -DCMAKE_INSTALL_PREFIX="$out/prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
  cmake --build "$out/lib-$name" -j"$jobs" >/dev/null
  cmake --install "$out/lib-$name" >/dev/null
  printf '%s\n' "$settings" > "$stamp"
}

echo "== FreeType and libmikmod for the web"
# Only the modules the text layer draws with (src/platform/web/ftmodules.h).
modules=$top/src/platform/web/ftmodules.h
buildLibrary freetype "$(sha256sum < "$modules")" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
  "-DCMAKE_C_FLAGS=-DFT_CONFIG_MODULES_H='<ftmodules.h>' -I$top/src/platform/web"
# The music plays through SDL's audio callback: emscripten's own SDL stands in
# for the library the SDL driver looks for.
emscripten_sdl=$(dirname "$(readlink -f "$(command -v emcc)")")/system/include/SDL
[ -d "$emscripten_sdl" ] || emscripten_sdl=/usr/share/emscripten/system/include/SDL
# Under emscripten the library's shared target is built as an archive of the
# static target's own name: with both, two jobs write libmikmod.a at once.
buildLibrary libmikmod "" -DENABLE_SDL=ON -DENABLE_STATIC=OFF -DENABLE_THREADS=OFF \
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
