#!/usr/bin/env bash
# Installs what is missing, checks the layering and the format of the sources, builds (Release)
# and runs every test. With SANITIZE=1 it then builds every test program that does not need Qt
# again under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer and runs those
# through ctest (the Qt tests run in Release only). Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
./tools/deps.sh
./tools/check-layers.sh
./tools/check-format.sh

BUILD=${BUILD_DIR:-build}
JOBS=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" -j "$JOBS"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD" --output-on-failure -j "$JOBS" --timeout 600

[ "${SANITIZE:-0}" = 1 ] || exit 0

# Every test program without Qt again, instrumented (no benchmarks, no Qt binding). Any report
# fails its test: memory errors, undefined behaviour (also a double converted to an integer too
# small for it) and leaks.
SANITIZED=${SANITIZE_BUILD_DIR:-build-asan}
cmake -S . -B "$SANITIZED" -DCMAKE_BUILD_TYPE=Release -DQUANTOREL_SANITIZE=ON \
      -DQUANTOREL_BENCH=OFF -DQUANTOREL_WITH_QT=OFF >/dev/null
cmake --build "$SANITIZED" -j "$JOBS"
export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0
ctest --test-dir "$SANITIZED" --output-on-failure -j "$JOBS" --timeout 900
