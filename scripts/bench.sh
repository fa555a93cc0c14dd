#!/usr/bin/env bash
# bench.sh -- prints the whole frame-budget table: instructions per
# operation on the build machine (callgrind) and on 32-bit ARM (qemu-arm
# with bench/qemu/insncount.c), the play frame over the reference program,
# and the peak memory of a whole game; each figure against its goal.
#   scripts/bench.sh [--functions] [--wall]
#     --functions  also callgrind's per-function table of the play frame
#                  and of the reference frame
#     --wall       also the wall-time benchmarks (Google Benchmark)
# Build folders: $BENCH_BUILD (default build-bench) and $BENCH_ARM_BUILD
# (default build-arm). Exits 1 when a goal is missed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${BENCH_BUILD:-$top/build-bench}")
armbuild=$(realpath -m "${BENCH_ARM_BUILD:-$top/build-arm}")
functions=0 wall=0
for option in "$@"; do
  case "$option" in
    --functions) functions=1 ;;
    --wall) wall=1 ;;
    *) echo "usage: $0 [--functions] [--wall]" >&2; exit 2 ;;
  esac
done
programs=(colourtilt_counts colourtilt_reference colourtilt_fullgame)

echo "== Building (build machine: $build, ARM: $armbuild)"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
[ "$wall" = 0 ] || programs+=(colourtilt_bench)
cmake --build "$build" -j"$(nproc)" --target "${programs[@]}" >/dev/null
"$top/scripts/arm-build.sh" "$armbuild" colourtilt_counts colourtilt_reference >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# "NAME INSTRUCTIONS" for every dump of a callgrind run.
callgrindTotals() {
  for dump in "$1".[0-9]*; do
    [ -e "$dump" ] || continue
    awk '/^desc: Trigger: Client Request: / { name = $5 }
         /^totals: / { total = $2 }
         END { if (name != "") print name, total }' "$dump"
  done
}

# "NAME COUNT" lines of a driver's output, paired with the totals of the
# plugin's list in the same order.
pluginTotals() {
  awk '$1 == "operation" { print $2 }' "$1" | paste -d' ' - "$2"
}

echo "== Counting instructions"
countsOn() {  # where program: runs one bench program and keeps its counts
  local where=$1 program=$2
  shift 2
  case "$where" in
    host)
      valgrind --tool=callgrind --instr-atstart=no --dump-instr=no \
        --callgrind-out-file="$work/$program.%p" "$build/bench/$program" "$@" \
        > "$work/$program.host.out" 2> "$work/$program.host.err"
      callgrindTotals "$work/$program" > "$work/$program.host" ;;
    arm)
      qemu-arm -cpu arm926 -L "$armbuild/sysroot" \
        -plugin "$armbuild/libinsncount.so,out=$work/$program.plugin" \
        "$armbuild/bench/$program" "$@" > "$work/$program.arm.out" 2> "$work/$program.arm.err"
      pluginTotals "$work/$program.arm.out" "$work/$program.plugin" > "$work/$program.arm" ;;
  esac
}
for where in host arm; do
  countsOn "$where" colourtilt_counts
  countsOn "$where" colourtilt_reference
done

# One row an operation: name, what, count, host total, ARM total, ARM goal.
goals="play_frame 1500000
wipe_frame 3000000
music_50ms 500000"
{
  awk '$1 == "operation" { print $2, $3 }' "$work/colourtilt_counts.host.out" \
                                              "$work/colourtilt_reference.host.out"
} > "$work/rows"
missed=0
printf '\n%-16s %7s %14s %14s %12s  %s\n' operation count host/op arm/op arm-goal ""
while read -r name count; do
  host=$(awk -v n="$name" '$1 == n { print $2 }' "$work"/*.host)
  arm=$(awk -v n="$name" '$1 == n { print $2 }' "$work"/*.arm)
  goal=$(awk -v n="$name" '$1 == n { print $2 }' <<< "$goals")
  hostPer=$(( host / count ))
  armPer=$(( arm / count ))
  verdict=""
  if [ -n "$goal" ]; then
    if [ "$armPer" -le "$goal" ]; then verdict="met"; else verdict="MISSED"; missed=1; fi
  fi
  printf '%-16s %7d %14d %14d %12s  %s\n' "$name" "$count" "$hostPer" "$armPer" "${goal:--}" "$verdict"
done < "$work/rows"

ratio() {  # where
  local game reference
  game=$(awk '$1 == "play_frame" { print $2 }' "$work/colourtilt_counts.$1")
  reference=$(awk '$1 == "reference_frame" { print $2 }' "$work/colourtilt_reference.$1")
  awk -v g="$game" -v r="$reference" 'BEGIN { printf "%.3f", g / r }'
}
hostRatio=$(ratio host)
armRatio=$(ratio arm)
verdict=$(awk -v r="$hostRatio" -v a="$armRatio" 'BEGIN { print (r <= 1.10 && a <= 1.10) ? "met" : "MISSED" }')
[ "$verdict" = met ] || missed=1
printf '\nplay frame / reference frame: host %s, arm %s (goal 1.10 or less)  %s\n' \
  "$hostRatio" "$armRatio" "$verdict"

"$build/bench/colourtilt_fullgame" > "$work/fullgame.out" 2> "$work/fullgame.err" || {
  cat "$work/fullgame.out" "$work/fullgame.err" >&2
  echo "the scripted game did not run its course" >&2
  exit 1
}
peak=$(awk '$1 == "peak_rss_kib" { print $2 }' "$work/fullgame.out")
verdict=$([ "$peak" -le 16384 ] && echo met || echo MISSED)
[ "$verdict" = met ] || missed=1
printf 'peak resident memory of a whole game (VmHWM, host): %d KiB = %.1f MiB (goal 16 MiB)  %s\n' \
  "$peak" "$(awk -v k="$peak" 'BEGIN { print k / 1024 }')" "$verdict"
awk '$1 == "end_rss_anon_kib" { printf "  resident after shutdown: %d KiB anonymous, %d KiB of program and library files\n", $2, $4 }' \
  "$work/fullgame.out"

if [ "$functions" = 1 ]; then
  for dump in "$work"/colourtilt_counts.[0-9]*.1 "$work"/colourtilt_reference.[0-9]*.1; do
    echo
    echo "== Per function, $(awk '/^desc: Trigger/ { print $5 }' "$dump"), all frames together"
    callgrind_annotate --inclusive=no --threshold=99 "$dump" | sed -n '/^Ir/,$p' | sed -n '3,40p'
  done
fi

if [ "$wall" = 1 ]; then
  echo
  echo "== Wall time on this machine (Google Benchmark)"
  "$build/bench/colourtilt_bench" --benchmark_min_time=0.2
fi
exit "$missed"
