#!/usr/bin/env bash
# in-xvfb.sh -- runs a program in a fresh Xvfb of its own, on the display
# number the server picks (-displayfd): SDL 2 under sdl12-compat delivers a
# pad's events only with a real video driver.
#   tests/padplug/in-xvfb.sh PROGRAM [ARG...]
set -euo pipefail
numbers=$(mktemp)
trap 'rm -f "$numbers"; [ -z "${server:-}" ] || kill "$server" 2>/dev/null || true' EXIT
Xvfb -displayfd 3 -screen 0 640x480x16 -nolisten tcp -noreset 3>"$numbers" 2>/dev/null &
server=$!
for _ in $(seq 200); do
  [ -s "$numbers" ] && break
  sleep 0.05
done
[ -s "$numbers" ] || { echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=:$(head -n1 "$numbers") "$@"
