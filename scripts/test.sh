#!/usr/bin/env bash
# test.sh -- installs what is missing, builds the game and every test with
# warnings as errors, and runs the whole suite headless.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$top/scripts/install-deps.sh" test

echo "== Build and test (gcc, warnings as errors)"
cmake -S "$top" -B "$top/build" -DCOLOURTILT_WERROR=ON
cmake --build "$top/build" -j"$jobs"
(cd "$top/build" && ctest --output-on-failure -j"$jobs")
