# stress-env.sh -- sourced by scripts/sanitize.sh and scripts/stress-soak.sh:
# the sanitizer build and the options every run under the sanitizers uses.
#
# Every report is fatal (halt_on_error, and -fno-sanitize-recover=all at
# build time); LeakSanitizer runs at every exit, with only the system
# libraries' own leaks suppressed (tests/lsan-system.supp).
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=${JOBS:-$(nproc)}
sanitize_build=${SANITIZE_BUILD:-$top/build-sanitize}

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$top/tests/lsan-system.supp:print_suppressions=0"

# Configures the clang 14 build with the sanitizers and builds the targets
# given (all when none).
build_sanitized()
{
    CC=clang-14 CXX=clang++-14 cmake -S "$top" -B "$sanitize_build" \
        -DCOLOURTILT_WERROR=ON -DCOLOURTILT_SANITIZE=ON >/dev/null
    if [ $# -eq 0 ]; then
        cmake --build "$sanitize_build" -j"$jobs"
    else
        cmake --build "$sanitize_build" -j"$jobs" --target "$@"
    fi
}
