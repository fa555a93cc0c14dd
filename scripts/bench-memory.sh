#!/usr/bin/env bash
# bench-memory.sh -- the peak resident memory of the real game binary
# through a whole game in a real X11 window (Xvfb, 16-bit screen), played
# with keys: the splash, the title menu, the three help pages, the high
# scores, a game on Normal (the intro, moves and turns, a pause and resume,
# the pause again and [ with ] to give up), the game-over screen, the high
# scores, the title menu and q to leave.
#   scripts/bench-memory.sh GAME_BINARY [LIBRARY_DIR]
# LIBRARY_DIR, when given, goes first in LD_LIBRARY_PATH (the folder of
# sdl12-compat's libSDL-1.2.so.0) and the desktop game's window is scaled
# 4x (COLOURTILT_SCALE), on a 1920 x 1080 screen. Prints "peak_rss_kib N" (VmHWM just
# before leaving) and what was resident then: "rss_anon_kib", "rss_file_kib"
# (the program's and libraries' pages), "rss_shmem_kib" (the image shared
# with the X server) and "heap_kib" (the C library's heap, where the
# pictures, fonts and music live), then the eight files with the most pages
# resident, "file_kib N PATH".
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
game=$(realpath "$1")
libraries=${2:-}

work=$(mktemp -d)
xvfb=""
gamePid=""
cleanUp() {
  [ -z "$gamePid" ] || kill "$gamePid" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanUp EXIT

cp -r "$top/data" "$work/data"
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1920x1080x16 -nolisten tcp -noreset > "$work/xvfb.log" 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 1 300); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$work/display")"

(
  cd "$work/data"
  export SDL_AUDIODRIVER=dummy
  [ -z "$libraries" ] || export LD_LIBRARY_PATH="$libraries${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" \
    COLOURTILT_SCALE=4
  # Without a folder, classic SDL: the desktop game would choose sdl12-compat itself.
  [ -n "$libraries" ] || export COLOURTILT_SDL12COMPAT=off
  exec "$game" > "$work/game.out" 2>&1
) &
gamePid=$!

window=""
for _ in $(seq 1 300); do
  window=$(xdotool search --name "Colour Tilt" 2>/dev/null | sed -n 1p || true)
  [ -n "$window" ] && break
  sleep 0.1
done
# What went wrong, with what the game said and how it ended.
fail() {
  echo "bench-memory: $1" >&2
  sed 's/^/  the game: /' "$work/game.out" >&2
  if ! kill -0 "$gamePid" 2>/dev/null; then
    wait "$gamePid" && status=0 || status=$?
    echo "  the game had ended, status $status" >&2
    gamePid=""
  fi
  exit 1
}
[ -n "$window" ] || fail "no game window"

key() {  # KEY [SECONDS]: one press, then a pause
  xdotool key --window "$window" "$1" 2>/dev/null || fail "the key $1 did not reach the game's window"
  sleep "${2:-0.3}"
}
# The splash takes every press of its three seconds: the keys start once
# the title menu has opened its font, the third the game holds open for
# reading (a descriptor that only names the file is the game's look at it).
titleMenuShown() {
  local fonts=0 fd flags
  for fd in /proc/"$gamePid"/fd/*; do
    [[ $(readlink "$fd" 2>/dev/null) == */Vera.ttf ]] || continue
    flags=$(awk '$1 == "flags:" { print $2 }' "/proc/$gamePid/fdinfo/${fd##*/}" 2>/dev/null || true)
    # Gone meanwhile, or only naming its file (O_PATH): no font.
    [ -n "$flags" ] && (( (8#$flags & 8#10000000) == 0 )) && fonts=$((fonts + 1))
  done
  [ "$fonts" -ge 3 ]
}
for _ in $(seq 1 600); do titleMenuShown && break; sleep 0.1; done
titleMenuShown || fail "the title menu never came"
sleep 0.3
key Down; key Down; key x; key a; key a; key a      # the help pages
key Return; key Return                              # the high scores
key Up; key Up; key x 0.5                           # a new game
key x 1.5                                           # the intro, READY
for k in x x Right x x Down x x Left x Up x; do key "$k" 0.15; done
key Return; key Return 0.5                          # pause and resume
key Return
xdotool keydown --window "$window" bracketleft bracketright 2>/dev/null || fail "L and R did not reach the game's window"
sleep 0.5
xdotool keyup --window "$window" bracketleft bracketright 2>/dev/null || fail "L and R were not let go"
key Return 0.5                                      # the game-over screen
key Return 0.5                                      # the high scores
grep -E '^(VmHWM|RssAnon|RssFile|RssShmem):' "/proc/$gamePid/status" > "$work/status" ||
  fail "the game was gone before its memory was read"
heap=$(awk '/\[heap\]/ { on = 1; next } on && /^Rss:/ { print $2; exit }' "/proc/$gamePid/smaps")
# The files whose pages are resident, the largest first.
awk '/^[0-9a-f]+-[0-9a-f]+ / { file = $6 } /^Rss:/ && file ~ /^\// { rss[file] += $2 }
     END { for (f in rss) print rss[f], f }' "/proc/$gamePid/smaps" | sort -rn | sed -n 1,8p > "$work/files"
key q 0.5
wait "$gamePid" || true
gamePid=""
awk '$1 == "VmHWM:" { print "peak_rss_kib", $2 }
     $1 == "RssAnon:" { print "rss_anon_kib", $2 }
     $1 == "RssFile:" { print "rss_file_kib", $2 }
     $1 == "RssShmem:" { print "rss_shmem_kib", $2 }' "$work/status"
echo "heap_kib ${heap:-0}"
awk '{ print "file_kib", $1, $2 }' "$work/files"
