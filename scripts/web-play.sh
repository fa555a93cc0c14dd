#!/usr/bin/env bash
# web-play.sh -- builds the browser version if it is not built yet, serves
# build-web/site/ on localhost at a free port and prints the address to open.
# Stops with Ctrl-C.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
[ -f "$top/build-web/site/colourtilt.wasm" ] || "$top/scripts/web-build.sh"
echo "Colour Tilt is served at the address below; open it in a browser (Ctrl-C stops):"
exec python3 "$top/tests/web/serve.py" "$top/build-web/site"
