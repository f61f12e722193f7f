#!/bin/sh
# Renders sample reports of generated machines to PNG pages for looking at,
# in English and in Polish (folders en/ and pl/): the weld report for a weld
# of each type (and a butt weld off its chart's scale) and both forms of
# the welder table report for each type.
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
for lang in en pl; do
    mkdir -p "$out/$lang"
    rm -f "$out/$lang"/*.pdf "$out/$lang"/*.png
    QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} FUSORA_NO_VIEWER=1 "$tool" --lang "$lang" "$out/$lang" >/dev/null
    for pdf in "$out/$lang"/*.pdf; do
        pdftoppm -r "$dpi" -png "$pdf" "${pdf%.pdf}"
    done
done
ls "$out"/*/*.png
