#!/bin/sh
# launcher_options.sh -- the launcher with arguments that do not play:
# --help, -h and --version answer, an unknown argument (anywhere) exits 2,
# and none of them makes the data folder or its links; an argument that
# plays makes them. Installs the build into a folder of its own
# (cmake --install with a prefix) and runs the installed launcher there.
# Usage: launcher_options.sh BUILD_DIR
set -eu
build=$1
root=$(mktemp -d)
trap 'rm -rf -- "$root"' EXIT
cmake --install "$build" --prefix "$root/usr" >/dev/null
launcher=$root/usr/games/colourtilt
home=$root/home
mkdir "$home"
failed=0
check() {
    want=$1
    shift
    status=0
    HOME=$home XDG_DATA_HOME= SDL_VIDEODRIVER=nosuchdriver "$launcher" "$@" >/dev/null 2>&1 || status=$?
    if [ "$status" != "$want" ] || [ -e "$home/.local" ]; then
        echo "FAIL: colourtilt $*: status $status (wanted $want), data folder made: $([ -e "$home/.local" ] && echo yes || echo no)"
        failed=1
    fi
    rm -rf -- "$home/.local"
}
check 0 --help
check 0 -h
check 0 --fullscreen --help
check 0 --scale --help
check 0 --version
check 2 --colour
check 2 --fullscreen --colour
check 2 --scale 2 --colour
# An argument that plays: the folder and its links are made (the game
# then fails on the video driver that cannot start).
HOME=$home XDG_DATA_HOME= SDL_VIDEODRIVER=nosuchdriver "$launcher" --scale 2 >/dev/null 2>&1 || true
if ! [ -L "$home/.local/share/colourtilt/myold64.mod" ]; then
    echo "FAIL: colourtilt --scale 2 made no data folder"
    failed=1
fi
[ "$failed" = 0 ] && echo passed
exit "$failed"
