#!/usr/bin/env bash
# Installs what is missing, checks the layering and the format of the sources, builds (Release)
# and runs every test. Unless SANITIZE=0, every test program that does not need Qt is also linked
# against a copy of the program's code built under AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer and runs again in the same ctest as "sanitized.<program>.<shard>" (the Qt tests run
# in Release only). Exits non-zero on any failure, a compiler warning included.
set -euo pipefail
cd "$(dirname "$0")"
./tools/deps.sh
./tools/check-layers.sh
./tools/check-format.sh

BUILD=${BUILD_DIR:-build}
JOBS=$(nproc 2>/dev/null || echo 2)
SANITIZED_TESTS=OFF
[ "${SANITIZE:-1}" = 1 ] && SANITIZED_TESTS=ON
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DQUANTOREL_SANITIZED_TESTS=$SANITIZED_TESTS \
      >/dev/null
# Warnings stay at zero: a build that reports any fails (the log keeps them for reading).
cmake --build "$BUILD" -j "$JOBS" 2>&1 | tee "$BUILD/build.log"
if grep -E '(warning|Warning):' "$BUILD/build.log" >/dev/null; then
  echo "The build reported warnings (see $BUILD/build.log):" >&2
  grep -E '(warning|Warning):' "$BUILD/build.log" | sort -u >&2
  exit 1
fi
# The kernels hold no plain mutable state (tools/kernel-state.allow lists the designed exceptions).
./tools/check-kernel-state.sh "$BUILD"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD" --output-on-failure -j "$JOBS" --timeout 600
