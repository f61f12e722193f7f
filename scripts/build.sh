#!/bin/sh
# Configures and builds Fusora into build/ (or $FUSORA_BUILD_DIR).
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
build=${FUSORA_BUILD_DIR:-$top/build}
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$(nproc)"
