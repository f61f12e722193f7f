#!/bin/sh
# Configures and builds Fusora into build/ (or $FUSORA_BUILD_DIR): every
# target, or those named, e.g. scripts/build.sh --target fusora.
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
build=${FUSORA_BUILD_DIR:-$top/build}
# FUSORA_SANITIZE=ON: the build with address and undefined-behaviour sanitizers.
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      ${FUSORA_SANITIZE:+-DFUSORA_SANITIZE=$FUSORA_SANITIZE} >/dev/null
cmake --build "$build" --parallel "$(nproc)" "$@"
