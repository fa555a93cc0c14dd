#!/usr/bin/env bash
# test.sh -- installs what is missing, then builds and runs every test of
# the game headless:
#   1. the game and the whole suite with gcc, warnings as errors (unit
#      tests on SDL's dummy drivers, the art and music checks, the stress
#      tables, and the real binary played under Xvfb);
#   2. the whole suite again under AddressSanitizer, UndefinedBehavior-
#      Sanitizer and LeakSanitizer (clang 14);
#   3. 200,000 frames of random play under the sanitizers;
#   4. a minute of fuzzing the score file reader;
#   5. the Debian package from a clean clone: validated, installed, played
#      by an ordinary user under Xvfb, and removed;
#   6. the ARM cross-build and its tests under qemu-arm;
#   6b. the PortMaster port for today's handhelds, under qemu through its
#      launcher (scripts/port-test.sh);
#   7. the browser version, built with emscripten and tested in headless
#      chromium against the desktop's pictures and music;
# and last, that the source tree is as it was before.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$top/scripts/install-deps.sh" test

# What git sees of the tree: the files changed or new, and what the changes
# to tracked files hold.
tree_state() {
  git -C "$top" status --porcelain --untracked-files=all
  git -C "$top" diff HEAD --binary | sha256sum
}
before=$(tree_state)
# The Python tests import each other; their byte-code stays out of the tree.
export PYTHONDONTWRITEBYTECODE=1

echo "== Build and test (gcc, warnings as errors)"
cmake -S "$top" -B "$top/build" -DCOLOURTILT_WERROR=ON -DCOLOURTILT_TESTS=ON
cmake --build "$top/build" -j"$jobs"
(cd "$top/build" && ctest --output-on-failure -j"$jobs")

"$top/scripts/sanitize.sh"
"$top/scripts/stress-soak.sh" 200000
"$top/scripts/stress-fuzz.sh"

echo "== The Debian package: validators, lintian, install, play as an ordinary user, purge"
"$top/tests/install/install_test.sh"

echo "== ARM: cross-build and the tests under qemu-arm"
"$top/scripts/arm-test.sh"

# ---- The PortMaster port (scripts/port-test.sh), after the ARM stage ----
echo "== Port: the PortMaster port for aarch64 and armhf, under qemu through its launcher"
"$top/scripts/port-test.sh"
# ---- end of the port's stage ----

echo "== Web: the browser version in headless chromium"
"$top/scripts/web-test.sh"

echo "== The source tree after the tests"
after=$(tree_state)
if [ "$after" != "$before" ]; then
  echo "FAIL: the tests changed the source tree; git status before and after:"
  diff <(echo "$before") <(echo "$after") || true
  exit 1
fi
echo "unchanged"
