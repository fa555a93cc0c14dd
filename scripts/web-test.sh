#!/usr/bin/env bash
# web-test.sh -- builds the browser version (scripts/web-build.sh) and the
# desktop programs its tests compare with, then runs tests/web/ in Debian's
# chromium, driven by playwright-core from npm: every fixed screen and every
# game string against the desktop's, a game played by keys and by touch on a
# phone held upright and sideways, the music against the desktop's mix (after
# the first tap too), held keys, a hidden tab and a phone asleep, the gamepad,
# the touch controls, the picture's fit, the manifest and playing offline,
# and what the page says where it cannot run as usual.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}
"$top/scripts/install-deps.sh" test
"$top/scripts/web-build.sh"

echo "== Web: the desktop's pictures, texts and music to compare with"
native="$top/build-web/native"
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
JOBS=$jobs "$top/scripts/web-native.sh" "$shots"

echo "== Web: tests in headless chromium"
(cd "$top/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
cd "$top/tests/web"
COLOURTILT_NATIVE_SHOTS="$shots" COLOURTILT_NATIVE_BUILD="$native" \
  COLOURTILT_WEB_BUILD="$top/build-web" node --test
