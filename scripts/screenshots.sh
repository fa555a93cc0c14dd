#!/usr/bin/env bash
# screenshots.sh -- renders every screen of the game to docs/screens/ by
# playing it through the game library on SDL's dummy video driver.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh" play
cmake -S "$top" -B "$top/build" >/dev/null
cmake --build "$top/build" -j"$(nproc)" --target screens
