#!/usr/bin/env bash
# play.sh -- installs what is missing, builds the game and plays it in a
# window, with data/ as its working directory.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh" play
cmake -S "$top" -B "$top/build" -DCOLOURTILT_TESTS=OFF
cmake --build "$top/build" -j"$(nproc)" --target colourtilt
cd "$top/data"
exec "$top/build/colourtilt"
