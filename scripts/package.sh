#!/usr/bin/env bash
# package.sh -- builds the Debian package from a clean clone of the
# repository's last commit, with Debian's build flags, and puts
# colourtilt_<version>_<arch>.deb into OUTPUT_DIR (default build-package/):
#   scripts/package.sh [OUTPUT_DIR]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$top/build-package}")
"$top/scripts/install-deps.sh" package

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git clone --quiet --no-hardlinks "$top" "$work/colourtilt"

# Debian's hardening flags, all of them; CMake reads no CPPFLAGS, so they
# join CXXFLAGS.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS) -fno-ident"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CXXFLAGS LDFLAGS
cmake -S "$work/colourtilt" -B "$work/build" -DCMAKE_BUILD_TYPE=None \
  -DCMAKE_INSTALL_PREFIX=/usr -DCOLOURTILT_TESTS=OFF >/dev/null
cmake --build "$work/build" -j"${JOBS:-$(nproc)}" >/dev/null
(cd "$work/build" && cpack -G DEB >/dev/null)

mkdir -p "$out"
cp "$work"/build/colourtilt_*.deb "$out/"
ls "$out"/colourtilt_*.deb
