#!/usr/bin/env bash
# web-bench.sh -- the browser version's figures in headless chromium:
# download size, page load to the first picture, frame length in play
# (median, 99th percentile), the main thread's busy share in play and on
# every waiting screen: a game with a level won and a name entered, then
# one given up at once. Real time on this machine: figures, not a test.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
[ -f "$top/build-web/site/colourtilt.wasm" ] || "$top/scripts/web-build.sh"
# The desktop's picture of the level complete screen tells the bench its
# walk has won the level.
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
"$top/scripts/web-native.sh" "$shots" > /dev/null
cd "$top/tests/web"
[ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund --loglevel=error
COLOURTILT_NATIVE_SHOTS="$shots" node bench.js
