#!/bin/sh
# Installs what is missing, builds, and starts Fusora.
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
build=${FUSORA_BUILD_DIR:-$top/build}
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
if [ -z "$DISPLAY" ] && [ -z "$WAYLAND_DISPLAY" ]; then
    echo "No display found: starting Fusora on a virtual X display (xvfb-run)."
    exec xvfb-run -a -s "-screen 0 1280x800x24" "$build/fusora" "$@"
fi
exec "$build/fusora" "$@"
