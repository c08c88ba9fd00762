#!/usr/bin/env bash
# Installs what is missing, builds (Release) and starts Quantorel.
set -euo pipefail
cd "$(dirname "$0")"
./tools/deps.sh

BUILD=${BUILD_DIR:-build}
JOBS=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target quantorel
exec "$BUILD/quantorel" "$@"
