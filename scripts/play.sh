#!/usr/bin/env bash
# play.sh -- installs what is missing, builds the game and plays it in a
# window. Its working folder is build/data: links to the pictures and music
# of data/ and to the font, so score.dat stays out of the source tree.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh" play
cmake -S "$top" -B "$top/build" -DCOLOURTILT_TESTS=OFF
cmake --build "$top/build" -j"$(nproc)" --target colourtilt
cd "$top/build/data"
exec "$top/build/colourtilt"
