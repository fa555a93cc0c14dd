#!/usr/bin/env bash
# bench-desktop.sh -- the desktop game's processor use on each waiting
# screen and in play, its frame lengths and its start-up, in a real window
# under Xvfb: the desktop build (through sdl12-compat at the scale that fits
# a 1280x800 screen, at 1x, and through classic SDL) against the build with
# the desktop's choices off, whose waits spin as the handheld's do.
#   scripts/bench-desktop.sh [SECONDS]   (default 10 s a screen)
# Build folders: $BENCH_BUILD (default build-bench) and $BENCH_SPIN_BUILD
# (default build-bench-spin). Prints Markdown tables for docs/performance.md.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${BENCH_BUILD:-$top/build-bench}")
spin=$(realpath -m "${BENCH_SPIN_BUILD:-$top/build-bench-spin}")
seconds=${1:-10}
targets=(--target colourtilt --target colourtilt_framelength)

echo "== Building (desktop: $build, spinning: $spin)"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" "${targets[@]}" >/dev/null
cmake -S "$top" -B "$spin" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCOLOURTILT_TARGET=console \
      -DCOLOURTILT_TESTS=OFF >/dev/null
cmake --build "$spin" -j"$(nproc)" "${targets[@]}" >/dev/null

echo "== Measuring, $seconds s a screen"
classic=COLOURTILT_SDL12COMPAT=off
python3 "$top/bench/desktop.py" --data "$build/data" --seconds "$seconds" \
  --game "spinning (option off)=$spin/colourtilt" \
  --game "desktop, classic SDL 1x=$build/colourtilt,$classic" \
  --game "desktop, sdl12-compat 1x=$build/colourtilt,COLOURTILT_SCALE=1" \
  --game "desktop, sdl12-compat 3x=$build/colourtilt" \
  --game "desktop, sdl12-compat 3x, OpenGL=$build/colourtilt,SDL_RENDER_DRIVER=opengl,SDL_FRAMEBUFFER_ACCELERATION=1" \
  --frames "spinning (option off)=$spin/bench/colourtilt_framelength" \
  --frames "desktop, classic SDL 1x=$build/bench/colourtilt_framelength,$classic" \
  --frames "desktop, sdl12-compat 3x=$build/bench/colourtilt_framelength"
