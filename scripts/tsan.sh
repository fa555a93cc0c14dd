#!/usr/bin/env bash
# tsan.sh -- the game's threads under ThreadSanitizer (clang 14): the unit
# tests; the real binary played in a real window under Xvfb through
# classic SDL and through sdl12-compat (with its fullscreen), and the
# gamepad plugged mid-game and after start-up; the window closed by
# SIGTERM, SIGINT, SIGQUIT and SIGHUP at start-up, on the splash and on the
# title menu, through sdl12-compat and again through classic SDL. Any
# report fails it (halt_on_error, and the exit status 66 that every test
# sees as a failure); only the system libraries' own reports are
# suppressed, each with its reason (tests/tsan-system.supp).
#   scripts/tsan.sh                (build directory build-tsan, or $TSAN_BUILD)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}
tsan_build=${TSAN_BUILD:-$top/build-tsan}

export TSAN_OPTIONS="halt_on_error=1:exitcode=66:second_deadlock_stack=1:report_signal_unsafe=1:suppressions=$top/tests/tsan-system.supp"

echo "== Build and test under ThreadSanitizer (clang 14)"
CC=clang-14 CXX=clang++-14 cmake -S "$top" -B "$tsan_build" \
    -DCOLOURTILT_WERROR=ON -DCOLOURTILT_THREAD_SANITIZER=ON >/dev/null
cmake --build "$tsan_build" -j"$jobs"
cd "$tsan_build"
ctest --output-on-failure -j"$jobs" -L '^(unit|window)$'
ctest --output-on-failure -R '^stress_test_termination$'
COLOURTILT_SDL12COMPAT=off ctest --output-on-failure -R '^stress_test_termination$'
