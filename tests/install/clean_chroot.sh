#!/usr/bin/env bash
# clean_chroot.sh -- the Debian package in a clean bookworm chroot, as a
# plain `apt install` meets it on a fresh system: piuparts installs and
# purges it (and finds nothing left behind or broken), and in the chroot
# piuparts set up, the game installed by apt-get, started through its
# launcher on SDL's dummy drivers, must have loaded sdl12-compat (and the
# SDL 2 beneath it), as its process's own maps show. Called by
# install_test.sh (the package stage), as root or through sudo:
#   tests/install/clean_chroot.sh DEB WORK_DIR
set -euo pipefail
deb=$(realpath "$1")
work=$2
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
fail() { echo "FAIL: $*"; exit 1; }

echo "-- piuparts: install and purge in a clean bookworm chroot"
started=$SECONDS
base=$work/bookworm.tgz
"${as_root[@]}" piuparts --distribution=bookworm --no-upgrade-test --save="$base" "$deb" \
  >"$work/piuparts.log" 2>&1 || {
  tail -n 60 "$work/piuparts.log"
  fail "piuparts (its log above)"
}
grep -q "PASS: All tests" "$work/piuparts.log" || fail "piuparts did not pass: $(tail -n 3 "$work/piuparts.log")"
echo "piuparts: all tests passed in $((SECONDS - started)) s"

echo "-- the installed game in a clean chroot loads sdl12-compat"
started=$SECONDS
root=$work/chroot
game=
cleanUp() {
  [ -z "$game" ] || "${as_root[@]}" kill "$game" 2>/dev/null || true
  ! mountpoint -q "$root/proc" || "${as_root[@]}" umount "$root/proc"
  "${as_root[@]}" rm -rf --one-file-system "$root"
}
trap cleanUp EXIT
mkdir "$root"
"${as_root[@]}" tar -xzf "$base" -C "$root"
"${as_root[@]}" cp /etc/resolv.conf "$root/etc/resolv.conf"
"${as_root[@]}" cp "$deb" "$root/tmp/colourtilt.deb"
"${as_root[@]}" mount -t proc proc "$root/proc"
in_root=("${as_root[@]}" chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin:/usr/games
         DEBIAN_FRONTEND=noninteractive)
"${in_root[@]}" apt-get -q -y update >"$work/chroot-apt.log" 2>&1 ||
  fail "apt-get update in the chroot: $(tail -n 5 "$work/chroot-apt.log")"
"${in_root[@]}" apt-get -q -y install /tmp/colourtilt.deb >>"$work/chroot-apt.log" 2>&1 ||
  fail "apt-get install in the chroot: $(tail -n 5 "$work/chroot-apt.log")"
# chroot and env each hand their process over to the next program, and the
# game starts itself again through sdl12-compat in the same process: the
# number is the game's throughout.
"${in_root[@]}" HOME=/tmp SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy colourtilt \
  >"$work/chroot-game.log" 2>&1 &
game=$!
# SDL 2 is loaded by sdl12-compat as the media layer starts; the splash is
# then on the screen.
for _ in $(seq 600); do
  maps=$("${as_root[@]}" cat "/proc/$game/maps" 2>/dev/null) || fail "the game ended: $(cat "$work/chroot-game.log")"
  [[ "$maps" != *libSDL2-2.0.so* ]] || break
  sleep 0.1
done
# Files of the chroot, named from outside it.
libraries=$(grep -o "$root/usr/lib/[^ ]*libSDL[^ ]*" <<<"$maps" | sed "s|^$root||" | sort -u)
grep -q "/sdl12-compat/libSDL-1.2.so" <<<"$libraries" ||
  fail "the game in the chroot did not load sdl12-compat; its SDL libraries: ${libraries:-none}"
grep -q "/libSDL2-2.0.so" <<<"$libraries" ||
  fail "the game in the chroot loaded sdl12-compat without SDL 2: $libraries"
echo "in the chroot the game runs on ${libraries//$'\n'/ } ($((SECONDS - started)) s)"
