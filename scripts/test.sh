#!/usr/bin/env bash
# test.sh -- installs what is missing, then builds and runs every test of
# the game headless, or only the stages named:
#   scripts/test.sh                 the whole run, stages 1-10 below in order
#   scripts/test.sh STAGE...        the stages named, in the order given
#   JOBS=4 scripts/test.sh [...]    four jobs for every build and ctest
#                                   (default: one a processor)
#   scripts/test.sh --help          the stages
#   1. suite: the game and the whole suite with gcc, warnings as errors
#      (every test of the five ctest stages at once: unit tests on SDL's
#      dummy drivers, the art and music checks, the stress tables, the real
#      binary played under Xvfb, its music on real sound servers, the bench
#      programs' courses);
#   2. sanitizers: the whole suite again under AddressSanitizer,
#      UndefinedBehaviorSanitizer and LeakSanitizer (clang 14);
#   3. tsan: the game's threads under ThreadSanitizer (clang 14,
#      scripts/tsan.sh): the unit tests, the window tests under Xvfb
#      through classic SDL and sdl12-compat, and the window closed by
#      signals; any report fails it;
#   4. soak: 200,000 frames of random play under the sanitizers;
#   5. fuzz: a minute of fuzzing the score file reader;
#   6. package: the Debian package from a clean clone: validated, put
#      through piuparts and started in a clean bookworm chroot, installed,
#      played by an ordinary user under Xvfb, and removed;
#   7. arm: the ARM cross-build and its tests under qemu-arm;
#   8. port: the PortMaster port for aarch64 and armhf, built and played
#      under qemu through its launcher (scripts/port-test.sh);
#   9. budget: the frame budget (scripts/bench.sh): the instructions of
#      every screen's worst span and of the music, counted on the build
#      machine and for ARM, against the handheld's goals, and the real
#      binary's peak memory in a window on classic SDL and sdl12-compat
#      against theirs; a missed goal fails it, and no figure in it is a time;
#   10. web: the browser version, built with emscripten and tested in
#      headless chromium against the desktop's pictures and music;
# and last, that the source tree is as it was before. The ctest stages,
# each the gcc build of stage 1 and the tests of one label (ctest -L):
#   unit    the test programs on SDL's dummy drivers, the art and music
#           checks and the layers: the fast loop
#   window  the real binary in a real window under Xvfb, and the gamepad
#   sound   the music recorded from real sound servers, and soundcheck
#   stress  the stress tables and a short soak
#   bench   the bench programs' scripted courses
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

whole_run=(suite sanitizers tsan soak fuzz package arm port budget web)
# Every stage, with what it runs, for --help.
stage_list=(
  "suite       the gcc build and the whole ctest suite"
  "sanitizers  the suite again under the sanitizers (clang 14)"
  "tsan        unit, window and signal tests under ThreadSanitizer (clang 14)"
  "soak        200,000 frames of random play under the sanitizers"
  "fuzz        a minute of fuzzing the score file reader"
  "package     the Debian package: validated, installed, played, removed"
  "arm         the ARM cross-build and its tests under qemu-arm"
  "port        the PortMaster port under qemu-aarch64 and qemu-arm"
  "budget      the frame budget in instructions, build machine and ARM"
  "web         the browser version in headless chromium"
  "unit        the gcc build and ctest -L unit: the fast loop"
  "window      the gcc build and ctest -L window: the real binary under Xvfb"
  "sound       the gcc build and ctest -L sound: real sound servers"
  "stress      the gcc build and ctest -L stress"
  "bench       the gcc build and ctest -L bench"
)

usage() {
  echo "usage: [JOBS=N] $0 [STAGE...]"
  echo "Without a stage, the whole run: ${whole_run[*]}."
  echo "JOBS: the jobs of every build and ctest (default: one a processor)."
  echo "Stages:"
  printf '  %s\n' "${stage_list[@]}"
}

is_stage() {
  local entry
  for entry in "${stage_list[@]}"; do
    [ "${entry%% *}" = "$1" ] && return 0
  done
  return 1
}

stages=("$@")
[ ${#stages[@]} -gt 0 ] || stages=("${whole_run[@]}")
for stage in "${stages[@]}"; do
  case "$stage" in
    -h | --help) usage; exit 0 ;;
  esac
  if ! is_stage "$stage"; then
    echo "$0: no stage \"$stage\"" >&2
    usage >&2
    exit 2
  fi
done

# The scripts of the later stages read the job count from JOBS too.
export JOBS=${JOBS:-$(nproc)}
if ! [[ $JOBS =~ ^[1-9][0-9]*$ ]]; then
  echo "$0: JOBS must be a whole number from 1, not \"$JOBS\"" >&2
  exit 2
fi
jobs=$JOBS
"$top/scripts/install-deps.sh" test

# What git sees of the tree: the files changed or new, and what the changes
# to tracked files hold.
tree_state() {
  git -C "$top" status --porcelain --untracked-files=all
  git -C "$top" diff HEAD --binary | sha256sum
}
before=$(tree_state)
# The Python tests import the test kit's modules; their byte-code stays out
# of the tree.
export PYTHONDONTWRITEBYTECODE=1

built=no
build() {
  [ "$built" = yes ] && return 0
  cmake -S "$top" -B "$top/build" -DCOLOURTILT_WERROR=ON -DCOLOURTILT_TESTS=ON
  cmake --build "$top/build" -j"$jobs"
  built=yes
}

for stage in "${stages[@]}"; do
  case "$stage" in
    suite)
      echo "== Build and test (gcc, warnings as errors)"
      build
      (cd "$top/build" && ctest --output-on-failure -j"$jobs") ;;
    unit | window | sound | stress | bench)
      echo "== Build and the $stage tests (gcc, warnings as errors)"
      build
      (cd "$top/build" && ctest --output-on-failure -j"$jobs" -L "^$stage\$") ;;
    sanitizers) "$top/scripts/sanitize.sh" ;;
    tsan) "$top/scripts/tsan.sh" ;;
    soak) "$top/scripts/stress-soak.sh" 200000 ;;
    fuzz) "$top/scripts/stress-fuzz.sh" ;;
    package)
      echo "== The Debian package: validators, lintian, piuparts, install, play as an ordinary user, purge"
      "$top/tests/install/install_test.sh" ;;
    arm)
      echo "== ARM: cross-build and the tests under qemu-arm"
      "$top/scripts/arm-test.sh" ;;
    port)
      echo "== Port: the PortMaster port for aarch64 and armhf, under qemu through its launcher"
      "$top/scripts/port-test.sh" ;;
    budget)
      echo "== The frame budget: instructions counted on the build machine and for ARM"
      "$top/scripts/bench.sh" ;;
    web)
      echo "== Web: the browser version in headless chromium"
      "$top/scripts/web-test.sh" ;;
  esac
done

echo "== The source tree after the tests"
after=$(tree_state)
if [ "$after" != "$before" ]; then
  echo "FAIL: the tests changed the source tree; git status before and after:"
  diff <(echo "$before") <(echo "$after") || true
  exit 1
fi
echo "unchanged"
