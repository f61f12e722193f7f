#!/bin/sh
# Renders sample reports of generated machines to PNG pages for looking at:
# the weld report for a weld of each type and both forms of the welder table
# report for each type.
#   tools/render-reports.sh [output folder] [dpi, default 150: print size]
# Needs the build (FUSORA_BUILD_DIR, default build/) and pdftoppm
# (poppler-utils, installed by scripts/install-deps.sh --test).
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
build=${FUSORA_BUILD_DIR:-$top/build}
out=${1:-$build/report-pages}
dpi=${2:-150}
tool="$build/tools/reportRender/fusora-render-reports"
if [ ! -x "$tool" ]; then
    echo "$tool is missing: build first (scripts/build.sh)" >&2
    exit 1
fi
mkdir -p "$out"
rm -f "$out"/*.pdf "$out"/*.png
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} FUSORA_NO_VIEWER=1 "$tool" "$out" >/dev/null
for pdf in "$out"/*.pdf; do
    pdftoppm -r "$dpi" -png "$pdf" "${pdf%.pdf}"
done
ls "$out"/*.png
