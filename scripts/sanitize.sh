#!/usr/bin/env bash
# sanitize.sh -- the whole test suite a second time, built with clang 14
# under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer:
# any sanitizer report fails it.
#   scripts/sanitize.sh            (build directory build-sanitize, or
#                                   $SANITIZE_BUILD)
set -euo pipefail
. "$(dirname "$0")/stress-env.sh"

echo "== Build and test under the sanitizers (clang 14: address, undefined, leak)"
build_sanitized
(cd "$sanitize_build" && ctest --output-on-failure -j"$jobs")
