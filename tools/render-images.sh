#!/bin/sh
# Regenerates the PNG images under resources/ from their SVG sources.
# The PNGs are committed; the build does not run this. Run it after changing
# a source under resources/images/src/ or resources/icons/fusora/src/:
#   tools/render-images.sh
set -eu

RSVG=${RSVG_CONVERT:-rsvg-convert}
if ! command -v "$RSVG" >/dev/null 2>&1; then
    echo "render-images.sh: $RSVG not found (Debian package librsvg2-bin)" >&2
    exit 1
fi

cd "$(dirname "$0")/.."

# render SOURCE TARGET WIDTH HEIGHT
render() {
    "$RSVG" --format=png --width="$3" --height="$4" --output="$2" "$1"
    echo "$2 (${3}x${4})"
}

render resources/icons/fusora/src/right.svg       resources/icons/fusora/24x24/right.png       24 24
render resources/icons/fusora/src/placeMarker.svg resources/icons/fusora/24x24/placeMarker.png 24 24
render resources/images/src/logo_144.svg          resources/images/logo_144.png                144 144
render resources/images/src/qt-logo.svg           resources/images/qt-logo.png                 200 147
render resources/images/src/torvalen-logo.svg     resources/images/torvalen-logo.png           1699 303
