#!/usr/bin/env bash
# web-native.sh -- the desktop's programs the browser version is compared
# with (the screenshot program, the text dump and the music render, in
# build-web/native), and the fixed screens' pictures in SHOTS:
#   scripts/web-native.sh SHOTS
# Called by web-test.sh and web-bench.sh. Built with the handheld's waits,
# as the page is: the screenshot program plays on a fake clock that moves
# on at every read, so a build whose waits read it differently seeds
# another grid.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}
shots=$1
native="$top/build-web/native"
cmake -S "$top" -B "$native" -DCOLOURTILT_TARGET=console -DCOLOURTILT_TESTS=ON >/dev/null
cmake --build "$native" -j"$jobs" --target screenshots textdump musicrender
mkdir -p "$shots"
"$native/tools/screenshots" "$native/data" "$shots" >/dev/null
