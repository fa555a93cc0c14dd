#!/usr/bin/env bash
# web-bench.sh -- the browser version's figures in headless chromium:
# download size, page load to the first picture, frame length in play
# (median, 99th percentile), the main thread's busy share in play and on
# every waiting screen of a game without a won level. Real time on this
# machine: figures, not a test.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
[ -f "$top/build-web/site/colourtilt.wasm" ] || "$top/scripts/web-build.sh"
cd "$top/tests/web"
[ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund --loglevel=error
node bench.js
