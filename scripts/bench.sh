#!/usr/bin/env bash
# bench.sh -- prints the whole frame-budget table: the worst span between
# two flips of every screen of a whole scripted game, instructions per
# operation and the music over the whole song, on the build machine
# (callgrind) and on 32-bit ARM (qemu-arm with bench/qemu/insncount.c), the
# play frame over the reference program, and the peak memory of a whole
# game, the bench's on the dummy drivers and the real binary's in a real X11
# window (scripts/bench-memory.sh, needs Xvfb and xdotool); each figure
# against its goal.
#   scripts/bench.sh [--functions] [--wall]
#     --functions  also callgrind's per-function table of the play frame
#                  and of the reference frame
#     --wall       also the wall-time benchmarks (Google Benchmark)
# Build folders: $BENCH_BUILD (default build-bench) and $BENCH_ARM_BUILD
# (default build-arm); the real game with the desktop's choices, whose
# memory is measured, $BENCH_DESKTOP_BUILD (default build-bench-desktop).
# Exits 1 when a goal is missed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${BENCH_BUILD:-$top/build-bench}")
armbuild=$(realpath -m "${BENCH_ARM_BUILD:-$top/build-arm}")
desktopbuild=$(realpath -m "${BENCH_DESKTOP_BUILD:-$top/build-bench-desktop}")
functions=0 wall=0
for option in "$@"; do
  case "$option" in
    --functions) functions=1 ;;
    --wall) wall=1 ;;
    *) echo "usage: $0 [--functions] [--wall]" >&2; exit 2 ;;
  esac
done
programs=(colourtilt colourtilt_counts colourtilt_reference colourtilt_fullgame colourtilt_spans
          colourtilt_song)

echo "== Building (build machine: $build, ARM: $armbuild)"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCOLOURTILT_TARGET=console >/dev/null
[ "$wall" = 0 ] || programs+=(colourtilt_bench)
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target "${programs[@]}" >/dev/null
cmake -S "$top" -B "$desktopbuild" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$desktopbuild" -j"${JOBS:-$(nproc)}" --target colourtilt >/dev/null
"$top/scripts/arm-build.sh" "$armbuild" colourtilt_counts colourtilt_reference colourtilt_spans \
  colourtilt_song >/dev/null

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
      valgrind --tool=callgrind --collect-atstart=no --dump-instr=no \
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

# One row an operation: name, count, host and ARM instructions each.
{
  awk '$1 == "operation" { print $2, $3 }' "$work/colourtilt_counts.host.out" \
                                              "$work/colourtilt_reference.host.out"
} > "$work/rows"
missed=0
printf '\n%-16s %7s %14s %14s\n' operation count host/op arm/op
while read -r name count; do
  host=$(awk -v n="$name" '$1 == n { print $2 }' "$work"/colourtilt_*.host)
  arm=$(awk -v n="$name" '$1 == n { print $2 }' "$work"/colourtilt_*.arm)
  printf '%-16s %7d %14d %14d\n' "$name" "$count" "$(( host / count ))" "$(( arm / count ))"
done < "$work/rows"

# The whole scripted game, one count a span between two flips, in order.
spansOn() {  # where
  case "$1" in
    host)
      valgrind --tool=callgrind --separate-threads=yes --dump-instr=no \
        --callgrind-out-file="$work/spans.%p" "$build/bench/colourtilt_spans" \
        > "$work/spans.host.out" 2> "$work/spans.host.err"
      local n
      n=$(grep -c '^span ' "$work/spans.host.out")
      for i in $(seq 1 "$n"); do
        awk '/^totals: / { print $2 }' "$work"/spans.[0-9]*."$i"-01
      done > "$work/spans.host" ;;
    arm)
      qemu-arm -cpu arm926 -L "$armbuild/sysroot" \
        -plugin "$armbuild/libinsncount.so,out=$work/spans.arm" \
        "$armbuild/bench/colourtilt_spans" > "$work/spans.arm.out" 2> "$work/spans.arm.err" ;;
  esac
  grep -q '^course done' "$work/spans.$1.out" || {
    cat "$work/spans.$1.out" "$work/spans.$1.err" >&2
    echo "the scripted game did not run its course ($1)" >&2
    exit 1
  }
}

# The screen of each span, from the place of its flip: addr2line gives the
# source line, the function around that line in the source names the screen.
screenOf() {  # function note
  case "$2" in
    menu-entry) echo "title-menu-entered"; return ;;
    go) echo "GO!"; return ;;
  esac
  case "$1" in
    displaySplash) echo "start-up-to-splash" ;;
    drawMenu) echo "title-menu" ;;
    showHelpPages) echo "help-page" ;;
    drawHighScoreScreen) echo "high-scores" ;;
    writeIntroLines) echo "level-intro" ;;
    showReady) echo "READY" ;;
    playFrame) echo "play-frame" ;;
    showWalkStep) echo "random-walk-step" ;;
    drawPauseScreen) echo "pause" ;;
    drawLevelCompleteScreen) echo "level-complete" ;;
    showScoreWithoutPlace) echo "game-over" ;;
    drawNameEntry) echo "name-entry" ;;
    *) echo "$1" ;;
  esac
}
spanScreens() {  # where addr2line
  awk '$1 == "span" { print $3 }' "$work/spans.$1.out" | sort -u | while read -r offset; do
    local place file line function
    place=$("$2" -i -e "$3" "0x$offset" | sed -n 1p)
    file=${place%%:*} line=${place##*:} line=${line%% *}
    function=$(awk -v n="$line" 'NR > n { exit }
      /^[A-Za-z].*[A-Za-z_0-9]\(/ && !/;$/ { f = $0; sub(/\(.*/, "", f); sub(/.* /, "", f) }
      END { print f }' "$file")
    echo "$offset $function"
  done > "$work/spans.$1.places"
  awk 'NR == FNR { name[$1] = $2; next } $1 == "span" { print $2, name[$3], $4 }' \
    "$work/spans.$1.places" "$work/spans.$1.out" | while read -r index function note; do
    echo "$index $(screenOf "$function" "$note")"
  done > "$work/spans.$1.screens"
}
echo "== Counting the whole game flip to flip"
spansOn host
spansOn arm
spanScreens host addr2line "$build/bench/colourtilt_spans"
spanScreens arm arm-linux-gnueabi-addr2line "$armbuild/bench/colourtilt_spans"
cmp -s <(awk '{ print $2 }' "$work/spans.host.screens") <(awk '{ print $2 }' "$work/spans.arm.screens") || {
  echo "the host and ARM games flipped different screens" >&2
  exit 1
}
# The ARM goal of each screen: start-up, the title menu's loading, the
# frames of play, and half the handheld's frame for every other screen.
spanGoal() {
  case "$1" in
    start-up-to-splash) echo 60000000 ;;
    title-menu-entered) echo 22000000 ;;
    play-frame|random-walk-step) echo 1200000 ;;
    *) echo 3000000 ;;
  esac
}
printf '\n%-20s %6s %12s %12s %8s %12s  %s\n' screen spans "worst host" "worst arm" "at span" arm-goal ""
paste -d' ' "$work/spans.host.screens" "$work/spans.host" "$work/spans.arm" \
  | awk '{ n[$2]++; if ($4 > arm[$2]) { arm[$2] = $4; at[$2] = $1 } if ($3 > host[$2]) host[$2] = $3
           if (!($2 in first)) { first[$2] = $1 } }
         END { for (s in n) print first[s], s, n[s], host[s], arm[s], at[s] }' \
  | sort -n | while read -r first screen count host arm at; do
  goal=$(spanGoal "$screen")
  if [ "$arm" -le "$goal" ]; then verdict=met; else verdict=MISSED; missed=1; fi
  printf '%-20s %6d %12d %12d %8d %12d  %s\n' "$screen" "$count" "$host" "$arm" "$at" "$goal" "$verdict"
  [ "$verdict" = met ] || touch "$work/spans.missed"
done
[ ! -e "$work/spans.missed" ] || missed=1

# The music over the whole song, one count each 50 ms: at its own tempo,
# then half as fast again, as in a level's last eleven seconds.
echo
valgrind --tool=callgrind --collect-atstart=no --dump-instr=no \
  --callgrind-out-file="$work/song.%p" "$build/bench/colourtilt_song" > "$work/song.host.out" 2> /dev/null
windows=$(awk '$1 == "song_windows" { print $2 }' "$work/song.host.out")
fastWindows=$(awk '$1 == "fast_windows" { print $2 }' "$work/song.host.out")
for i in $(seq 1 $(( windows + fastWindows ))); do
  awk '/^totals: / { print $2 }' "$work"/song.[0-9]*."$i"
done > "$work/song.host"
qemu-arm -cpu arm926 -L "$armbuild/sysroot" -plugin "$armbuild/libinsncount.so,out=$work/song.arm" \
  "$armbuild/bench/colourtilt_song" > "$work/song.arm.out"
songFigures() {  # file first count: median and maximum of those windows
  awk -v first="$2" -v count="$3" 'NR >= first && NR < first + count' "$1" | sort -n \
    | awk '{ v[NR] = $1 } END { printf "%d %d", v[int((NR + 1) / 2)], v[NR] }'
}
printf 'music, 50 ms windows over the whole song:\n'
for pass in normal fast; do
  if [ "$pass" = normal ]; then first=1 count=$windows what="at its tempo"
  else first=$(( windows + 1 )) count=$fastWindows what="at 1.5x, the last 11 s"; fi
  read -r hostMedian hostMax <<< "$(songFigures "$work/song.host" "$first" "$count")"
  read -r armMedian armMax <<< "$(songFigures "$work/song.arm" "$first" "$count")"
  verdict=$([ "$armMax" -le 250000 ] && echo met || echo MISSED)
  [ "$verdict" = met ] || missed=1
  printf '  %-22s %4d windows (%.1f s): median host %d arm %d, worst host %d arm %d (arm goal 250000)  %s\n' \
    "$what" "$count" "$(awk -v w="$count" 'BEGIN { print w / 20 }')" \
    "$hostMedian" "$armMedian" "$hostMax" "$armMax" "$verdict"
done

ratio() {  # where
  local game reference
  game=$(awk '$1 == "play_frame" { print $2 }' "$work/colourtilt_counts.$1")
  reference=$(awk '$1 == "reference_frame" { print $2 }' "$work/colourtilt_reference.$1")
  awk -v g="$game" -v r="$reference" 'BEGIN { printf "%.3f", g / r }'
}
hostRatio=$(ratio host)
armRatio=$(ratio arm)
verdict=$(awk -v r="$hostRatio" -v a="$armRatio" 'BEGIN { print (r <= 1.05 && a <= 1.05) ? "met" : "MISSED" }')
[ "$verdict" = met ] || missed=1
printf '\nplay frame / reference frame: host %s, arm %s (goal 1.05 or less)  %s\n' \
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

# The real binary in a real window, on classic SDL 1.2 and on sdl12-compat
# at 4x; each against its goal.
compat=/usr/lib/$(gcc -dumpmachine)/sdl12-compat
printf '\npeak resident memory of the real binary, a whole game under Xvfb (VmHWM):\n'
memoryOn() {  # name goal-KiB [library folder]
  local name=$1 goal=$2 peak verdict
  "$top/scripts/bench-memory.sh" "$desktopbuild/colourtilt" ${3:+"$3"} > "$work/memory.$name"
  peak=$(awk '$1 == "peak_rss_kib" { print $2 }' "$work/memory.$name")
  verdict=$([ "$peak" -le "$goal" ] && echo met || echo MISSED)
  [ "$verdict" = met ] || touch "$work/memory.missed"
  printf '  %-20s %d KiB = %.1f MiB (goal %d MiB)  %s\n' "$name:" "$peak" \
    "$(awk -v k="$peak" 'BEGIN { print k / 1024 }')" $(( goal / 1024 )) "$verdict"
  awk '$1 == "rss_anon_kib" { a = $2 } $1 == "rss_file_kib" { f = $2 } $1 == "rss_shmem_kib" { s = $2 }
       $1 == "heap_kib" { h = $2 }
       $1 == "file_kib" { files = files sprintf("      %6d KiB %s\n", $2, $3) }
       END { printf "    resident then: %d KiB anonymous (the heap %d KiB of it), %d KiB shared with X, %d KiB of program and library files, most of them:\n%s", a, h, s, f, files }' \
    "$work/memory.$name"
}
memoryOn "classic SDL 1.2" 14336
if [ -e "$compat/libSDL-1.2.so.0" ]; then
  memoryOn "sdl12-compat at 4x" 24576 "$compat"
else
  echo "  sdl12-compat: not installed ($compat)  MISSED"
  touch "$work/memory.missed"
fi
[ ! -e "$work/memory.missed" ] || missed=1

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
