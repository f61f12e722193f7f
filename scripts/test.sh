#!/bin/sh
# Installs what is missing, builds, and runs every test headless.
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
build=${FUSORA_BUILD_DIR:-$top/build}
"$top/scripts/install-deps.sh" --test
"$top/scripts/build.sh"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" "$@"
