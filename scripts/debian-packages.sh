# shellcheck shell=bash
# debian-packages.sh -- what the build scripts take from Debian's archive in
# the same way, sourced (not run) by them:
#   runtimeLibraries SUFFIX ROOT...  the run-time libraries the packages
#                                    ROOT... need, one name a line; for
#                                    arm-sysroot.sh and port-sysroot.sh
#   useSourceLists                   Debian 12's source lists, added where
#                                    apt has none; for web-build.sh, port.sh
#   fetchSource DIR NAME             a source package unpacked once into
#                                    DIR/NAME; for web-build.sh and port.sh
# runtimeLibraries asks apt with the caller's apt_options (an array), and
# leaves out the packages the caller names in skipped_libraries.
skipped_libraries=()

# A run-time library, not a tool, data, headers or another package's part.
isRuntimeLibrary() {
  local skipped
  for skipped in "${skipped_libraries[@]}"; do
    [ "$1" = "$skipped" ] && return 1
  done
  case "$1" in
    lib*-dev|lib*-data|lib*-common|lib*-bin) return 1 ;;
    lib*|zlib1g) return 0 ;;
    *) return 1 ;;
  esac
}

# The first choice of every dependency, followed down level by level; only
# the dynamic loader and the linker read a sysroot, so only libraries are
# kept. SUFFIX (":arm64", or "" for apt's own architecture) qualifies each
# name asked about.
runtimeLibraries() {
  local suffix=$1 package dependency
  shift
  local -A wanted=()
  local level=("$@") next
  while [ ${#level[@]} -gt 0 ]; do
    for package in "${level[@]}"; do
      wanted[$package]=1
    done
    next=()
    # shellcheck disable=SC2154 # apt_options is the caller's
    for dependency in $(apt-cache "${apt_options[@]}" show --no-all-versions "${level[@]/%/$suffix}" |
                        sed -n 's/^\(Pre-\)\?Depends: //p' | tr ',' '\n' |
                        sed 's/|.*//; s/(.*)//; s/:any//; s/ //g' | sort -u); do
      if isRuntimeLibrary "$dependency" && [ -z "${wanted[$dependency]:-}" ]; then
        next+=("$dependency")
      fi
    done
    level=("${next[@]}")
  done
  printf '%s\n' "${!wanted[@]}"
}

# apt-get source needs the source lists, which a fresh machine lacks.
useSourceLists() {
  local as_root=() source_list=/etc/apt/sources.list.d/colourtilt-deb-src.sources
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  apt-cache showsrc libmikmod 2>/dev/null | grep '^Package:' > /dev/null && return 0
  printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" \
    "Suites: bookworm bookworm-updates" "Components: main" \
    "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" "" \
    "Types: deb-src" "URIs: http://deb.debian.org/debian-security" \
    "Suites: bookworm-security" "Components: main" \
    "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" |
    "${as_root[@]}" tee "$source_list" >/dev/null
  "${as_root[@]}" apt-get update
}

# Unpacks a Debian source package once into DIR/NAME; false where the
# archive lacks part of it.
fetchSource() {
  local dir=$1 name=$2 unpack
  [ -d "$dir/$name" ] && return 0
  mkdir -p "$dir"
  unpack=$(mktemp -d "$dir/.fetch-XXXXXX")
  chmod 755 "$unpack"
  if (cd "$unpack" && apt-get source --download-only "$name" >/dev/null 2>&1 &&
        dpkg-source --no-check -x ./*.dsc tree >/dev/null); then
    mv "$unpack/tree" "$dir/$name"
    rm -rf "$unpack"
    return 0
  fi
  rm -rf "$unpack"
  return 1
}
