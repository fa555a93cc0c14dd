#!/bin/bash
# Colour Tilt.sh -- PortMaster's launcher of Colour Tilt. It finds
# PortMaster's folder and takes its settings (control.txt), logs to
# colourtilt/log.txt, checks the device's glibc, makes the game's working
# folder in colourtilt/conf/ (the game reads its data from its working
# folder and keeps score.dat there), and starts the game for the device's
# architecture with the port's libraries first, PortMaster's mapping of the
# pad, and gptokeyb for the exit hotkey.
# shellcheck disable=SC2154 # control.txt sets directory, DEVICE_ARCH and the rest

XDG_DATA_HOME=${XDG_DATA_HOME:-$HOME/.local/share}

if [ -d "/opt/system/Tools/PortMaster/" ]; then
  controlfolder="/opt/system/Tools/PortMaster"
elif [ -d "/opt/tools/PortMaster/" ]; then
  controlfolder="/opt/tools/PortMaster"
elif [ -d "$XDG_DATA_HOME/PortMaster/" ]; then
  controlfolder="$XDG_DATA_HOME/PortMaster"
else
  controlfolder="/roms/ports/PortMaster"
fi

# shellcheck source=/dev/null
source "$controlfolder/control.txt"
if [ -f "${controlfolder}/mod_${CFW_NAME}.txt" ]; then
  # shellcheck source=/dev/null
  source "${controlfolder}/mod_${CFW_NAME}.txt"
fi
get_controls

GAMEDIR="/$directory/ports/colourtilt"
CONFDIR="$GAMEDIR/conf"
cd "$GAMEDIR" || exit 1

# The log is written anew on every start; a card that takes no file keeps
# the log on the screen's terminal.
if { : > "$GAMEDIR/log.txt"; } 2>/dev/null; then
  exec > >(tee "$GAMEDIR/log.txt") 2>&1
fi

# The game asks for glibc @MIN_GLIBC@ or newer (PortMaster hides the port
# from an older device, but a copy by hand reaches it all the same).
# PortMaster says which glibc the device has (CFW_GLIBC, "231" for 2.31);
# an older PortMaster does not, and then the C library is asked.
min_glibc=@MIN_GLIBC@
device_glibc=""
if [ -n "${CFW_GLIBC:-}" ]; then
  digits=${CFW_GLIBC//./}
  device_glibc="${digits:0:1}.${digits:1}"
elif command -v getconf > /dev/null 2>&1; then
  device_glibc=$(getconf GNU_LIBC_VERSION 2>/dev/null | sed -n 's/^glibc //p')
fi
glibcAtLeast() {
  local have_major=${1%%.*} have_minor=${1#*.} want_major=${2%%.*} want_minor=${2#*.}
  [ "$have_major" -gt "$want_major" ] ||
    { [ "$have_major" -eq "$want_major" ] && [ "$have_minor" -ge "$want_minor" ]; }
}
if [[ "$device_glibc" =~ ^[0-9]+\.[0-9]+$ ]] && ! glibcAtLeast "$device_glibc" "$min_glibc"; then
  echo "Colour Tilt needs glibc $min_glibc or newer; this device has glibc $device_glibc. Update the firmware to play it."
  pm_finish
  exit 1
fi

binary="$GAMEDIR/colourtilt.${DEVICE_ARCH}"
if [ ! -x "$binary" ]; then
  echo "Colour Tilt has no build for this device's architecture (${DEVICE_ARCH})."
  pm_finish
  exit 1
fi

# The game keeps score.dat in its working folder: $XDG_DATA_HOME/colourtilt,
# here colourtilt/conf/colourtilt. Where the card cannot be written, the
# game plays in a folder of the moment with the scores it had, and they go
# when it ends.
export XDG_DATA_HOME="$CONFDIR"
workdir="$XDG_DATA_HOME/colourtilt"
passing=""
if ! mkdir -p "$workdir" 2>/dev/null || ! { : > "$workdir/.written"; } 2>/dev/null; then
  echo "colourtilt: $CONFDIR cannot be written (a read-only card?): the high scores will not be kept"
  passing=$(mktemp -d "${TMPDIR:-/tmp}/colourtilt.XXXXXX") || exit 1
  if [ -f "$workdir/score.dat" ]; then
    cp "$workdir/score.dat" "$passing/"
  fi
  workdir=$passing
fi
rm -f "$workdir/.written"

# The game's data in its working folder: a link where the card takes one, a
# copy where it does not (FAT and exFAT cards). score.dat is never touched.
for item in graphics myold64.mod Vera.ttf; do
  target="$workdir/$item"
  if [ -L "$target" ] && [ -e "$target" ]; then
    continue
  fi
  rm -rf "$target"
  if [ -z "$passing" ]; then
    ln -s "../../$item" "$target" 2>/dev/null && continue
  else
    ln -s "$GAMEDIR/$item" "$target" 2>/dev/null && continue
  fi
  cp -r "$GAMEDIR/$item" "$target"
done

export LD_LIBRARY_PATH="$GAMEDIR/libs.${DEVICE_ARCH}:$LD_LIBRARY_PATH"
export SDL_GAMECONTROLLERCONFIG="$sdl_controllerconfig"

# shellcheck disable=SC2086 # $GPTOKEYB is a command with its options
$GPTOKEYB "colourtilt.${DEVICE_ARCH}" -c "$GAMEDIR/colourtilt.gptk" &
pm_platform_helper "$binary"
(cd "$workdir" && "$binary")

if [ -n "$passing" ]; then
  rm -rf "$passing"
fi
pm_finish
