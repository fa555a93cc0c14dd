#!/usr/bin/env bash
# stress-soak.sh -- random play through the whole game (title menu, levels,
# items, pause, game over, name entry, high scores) under the sanitizers,
# for a budget of frames; a failing run prints the seed that replays it.
#   scripts/stress-soak.sh [FRAMES] [SEED]     (200000 frames, seed 20240601)
#   scripts/stress-soak.sh 1000000             a million frames
set -euo pipefail
. "$(dirname "$0")/stress-env.sh"
frames=${1:-200000}
seed=${2:-20240601}

echo "== Soak: $frames frames of random play under the sanitizers, seed $seed"
build_sanitized stress_soak
start=$(date +%s)
"$sanitize_build/tests/stress/stress_soak" --frames "$frames" --seed "$seed" |
    grep '^soak:'
echo "soak: $(( $(date +%s) - start )) s"
