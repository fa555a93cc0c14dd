#!/usr/bin/env bash
# install_test.sh -- the Debian package as a packager and a player meet it:
# built from a clean clone (scripts/package.sh), its files through their
# validators, lintian on the package, piuparts and the game in a clean
# bookworm chroot (clean_chroot.sh), apt-get install, the installed game
# played by an ordinary user with a home of the test's own
# (installed_game.py), the installed files unchanged after it, and a clean
# removal that leaves the player's score.dat alone. apt-get runs as root,
# through sudo where the test is not root.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
id=io.github.colourtilt.ColourTilt
player=nobody
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 -y -q)
fail() { echo "FAIL: $*"; exit 1; }

work=$(mktemp -d)
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT

echo "-- the package, from a clean clone"
"$top/scripts/package.sh" "$work/out" >/dev/null
deb=$(ls "$work"/out/*.deb)
version=$(dpkg-deb -f "$deb" Version)
arch=$(dpkg-deb -f "$deb" Architecture)
if [ "$(basename "$deb")" != "colourtilt_${version}_$(dpkg --print-architecture).deb" ] ||
   [ "$arch" != "$(dpkg --print-architecture)" ]; then
  fail "the package is called $(basename "$deb"), for $arch"
fi
depends=$(dpkg-deb -f "$deb" Depends)
for needed in ttf-bitstream-vera libsdl1.2-compat libsdl1.2debian libsdl-ttf2.0-0 libopenal1 libpulse0 libc6; do
  [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "Depends lacks $needed: $depends"
done
echo "$(basename "$deb"): Depends: $depends"

echo "-- the staged files through their validators"
dpkg-deb -x "$deb" "$work/stage"
desktop-file-validate "$work/stage/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$work/stage/usr/share/metainfo/$id.metainfo.xml"
warnings=$(LC_ALL=C.UTF-8 man --warnings -l "$work/stage/usr/share/man/man6/colourtilt.6.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man --warnings: $warnings"
lint=(lintian --fail-on "error,warning" --display-info --pedantic "$deb")
[ "$(id -u)" -ne 0 ] || lint=(setpriv --reuid="$player" --regid="$(id -g "$player")" --clear-groups
                               env HOME="$work" "${lint[@]}")
"${lint[@]}" || fail "lintian"
echo "lintian: no errors or warnings"

"$top/tests/install/clean_chroot.sh" "$deb" "$work"

# Another run of this test on the machine would install and remove the same
# package under this one.
exec 9>"${TMPDIR:-/tmp}/colourtilt-install-test.lock"
flock 9

echo "-- apt-get install"
"${apt[@]}" install --reinstall "$deb" >/dev/null
[ "$(dpkg-query -W -f='${Status} ${Version}' colourtilt)" = "install ok installed $version" ] ||
  fail "colourtilt $version is not installed"
[ -z "$(dpkg --verify colourtilt)" ] || fail "dpkg --verify after the install: $(dpkg --verify colourtilt)"

echo "-- the installed game, played by $player"
home=$(mktemp -d)
[ "$(id -u)" -ne 0 ] || chown "$player" "$home"
python3 "$top/tests/install/installed_game.py" --launcher /usr/games/colourtilt \
  --data /usr/share/games/colourtilt --scores "$top/tests/kit/score.dat" --home "$home" \
  --shots "$work/shots" --user "$player" || {
  cp -r "$work/shots" "$top/build-install-shots" 2>/dev/null || true
  "${apt[@]}" purge colourtilt >/dev/null
  rm -rf "$home"
  fail "the installed game (last screens in build-install-shots/)"
}
[ -z "$(dpkg --verify colourtilt)" ] || fail "the game changed installed files: $(dpkg --verify colourtilt)"
scores=$home/.local/share/colourtilt/score.dat
played=$(sha256sum <"$scores")

echo "-- apt-get purge"
files=$(dpkg-query -L colourtilt | grep -v -e '^/usr$' -e '^/usr/share$' -e '^/usr/lib$' \
        -e '^/usr/games$' -e '^/usr/share/icons' -e '^/usr/share/man' -e '^/usr/share/doc$' \
        -e '^/usr/share/applications$' -e '^/usr/share/metainfo$' -e '^/usr/share/games$' \
        -e '^/usr/lib/games$' -e '^/usr/share/lintian$' -e '^/usr/share/lintian/overrides$')
"${apt[@]}" purge colourtilt >/dev/null
status=$(dpkg-query -W -f='${Status}' colourtilt 2>/dev/null || true)
case "$status" in
  "" | *not-installed) ;;
  *) fail "dpkg still holds colourtilt: $status" ;;
esac
for file in $files /usr/share/icons/hicolor/256x256/apps/$id.png /usr/share/man/man6/colourtilt.6.gz; do
  if [ -e "$file" ] || [ -L "$file" ]; then
    fail "$file is left after the purge"
  fi
done
[ "$(sha256sum <"$scores")" = "$played" ] || fail "the purge touched the player's score.dat"
rm -rf "$home"
echo "removed cleanly; the player's score.dat is as the game left it"
