#!/usr/bin/env bash
# stress-fuzz.sh -- fuzzes the score.dat reader with libFuzzer (clang 14,
# with AddressSanitizer and UndefinedBehaviorSanitizer), starting from the
# seed corpus in fuzz/corpus/scores, which is read and never written.
#   scripts/stress-fuzz.sh                     about a minute
#   scripts/stress-fuzz.sh --seconds N
#   scripts/stress-fuzz.sh --runs 10000000     ten million executions
# A failing input is kept as build-fuzz/crash-*; replay it with
#   build-fuzz/fuzz_scores build-fuzz/crash-<hash>
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD:-$top/build-fuzz}
limit=(-max_total_time=60)
case "${1:-}" in
--seconds) limit=(-max_total_time="$2") ;;
--runs) limit=(-runs="$2") ;;
"") ;;
*) echo "usage: $0 [--seconds N | --runs N]" >&2; exit 2 ;;
esac

echo "== Fuzz the score file reader (${limit[*]})"
CC=clang-14 CXX=clang++-14 cmake -S "$top/fuzz" -B "$build" >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}"
scratch="$build/corpus"
mkdir -p "$scratch"
log="$build/fuzz.log"
status=0
"$build/fuzz_scores" "${limit[@]}" -print_final_stats=1 -dict="$top/fuzz/scores.dict" \
    -artifact_prefix="$build/" "$scratch" "$top/fuzz/corpus/scores" >"$log" 2>&1 || status=$?
grep -E '^(Done|stat::number_of_executed_units|stat::average_exec_per_sec)' "$log" || true
if [ "$status" -ne 0 ]; then
    tail -n 60 "$log" >&2
    echo "fuzz: FAILED (status $status); the input is kept in $build, the log in $log" >&2
    exit 1
fi
