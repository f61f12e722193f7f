#!/bin/sh
# Takes pictures of the window, its pages and its dialogs, in English and in
# Polish, on a virtual X display: the home page empty and with machines, the
# read data page, the add machine page and every dialog, the welder page
# with its dialogs in a 480x800 and a 1920x1080 window, a machine read
# through a pseudo-terminal (the transfer under way and its result), the
# weld pages (maps from tools/tile_server.py), the construction sites and the
# cloud dialogs, small and large; a walk by keyboard alone (focus ring, weld
# table, export) at 800x700 and 1920x1080.
#   tools/screenshots.sh [OUT]     (default OUT: build/screenshots)
# Needs a build (scripts/build.sh) and xvfb, xauth, dbus (scripts/install-deps.sh --test).
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
build=${FUSORA_BUILD_DIR:-$top/build}
out=${1:-$build/screenshots}
harness=$build/tools/screenshots/fusora-screenshots
gen=$build/tools/generator/fusora-gen
for program in "$harness" "$gen"; do
    [ -x "$program" ] || { echo "Missing $program: build first (scripts/build.sh)." >&2; exit 1; }
done

# A throw-away home folder with the language setting and, for the full
# set, a store of generated machines of every type.
make_home() {
    home=$(mktemp -d "${TMPDIR:-/tmp}/fusora-shots.XXXXXX")
    mkdir -p "$home/.config/Torvalen" "$home/.local/share/Torvalen/Fusora/Welders" "$home/runtime"
    chmod 700 "$home/runtime"
    printf '[General]\nlanguage=%s\n' "$1" > "$home/.config/Torvalen/Fusora.conf"
    if [ "$2" = full ]; then
        welders=$home/.local/share/Torvalen/Fusora/Welders
        "$gen" --type BZW --welds 40 --seed 1 --machine-type "ZZ 315" --machine-nr 1234 --config-nr 7 \
            --out "$welders/ZZ 315_1234_7.txt"
        "$gen" --type ZEVe --welds 25 --seed 2 --machine-type "EF 160" --machine-nr 88 --config-nr 2 \
            --out "$welders/EF 160_88_2.txt"
        "$gen" --type ZEVp --welds 12 --seed 3 --machine-type PX --machine-nr 5 --config-nr 1 \
            --out "$welders/PX_5_1.txt"
        "$gen" --type ZEVx --welds 8 --seed 4 --machine-type PX --machine-nr 6 --config-nr 1 \
            --out "$welders/PX_6_1.txt"
        "$gen" --type BZW --welds 3 --seed 5 --machine-type BT --machine-nr 20000 --config-nr 100 \
            --out "$welders/BT_20000_100.txt"
    fi
    echo "$home"
}

# shoot LANGUAGE STORE SCREEN OUT HARNESS-OPTIONS...: one run of the harness
# in a fresh home folder on a virtual display of that size.
shoot() {
    home=$(make_home "$1" "$2")
    screen=$3
    folder=$4
    shift 4
    HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
    XDG_CACHE_HOME=$home/.cache XDG_RUNTIME_DIR=$home/runtime QT_QPA_PLATFORM=xcb TMPDIR=$home \
        dbus-run-session -- xvfb-run -a -s "-screen 0 ${screen}x24" \
        "$harness" "$@" --out "$folder" || status=1
    rm -rf "$home"
}

status=0
for language in English Polski; do
    for set in empty full; do
        shoot "$language" "$set" 1280x800 "$out/$language" --set "$set"
    done
    # The welder page in a small and a large window.
    for size in 480x800 1920x1080; do
        shoot "$language" full 1920x1080 "$out/$language/$size" --set welder --size "$size"
    done
    for size in 480x800 1920x1080; do
        # A machine read through a pseudo-terminal.
        shoot "$language" full 1920x1080 "$out/$language" --set transfer --size "$size"
        # A store of 20 machines (the list and its search) and an import of
        # several files.
        shoot "$language" empty 1920x1080 "$out/$language" --set list --size "$size"
        # The keyboard alone: the focus ring, the weld table, the export.
        shoot "$language" empty 1920x1080 "$out/$language" --set keyboard --size "$(echo "$size" | sed 's/480x800/800x700/')"
        # Map tiles that cannot be fetched (nothing listens on port 9).
        (export FUSORA_MAP_TILE_SERVER=http://127.0.0.1:9/
         shoot "$language" full 1920x1080 "$out/$language" --set mapfail --size "$size"; exit $status) || status=1
    done
done
# The weld pages (their maps from the local tile server) and the cloud
# dialogs.
mkdir -p "$out"
python3 "$top/tools/tile_server.py" --port 0 > "$out/.tiles" 2>/dev/null &
tiles=$!
for i in $(seq 100); do grep -q listening "$out/.tiles" 2>/dev/null && break; sleep 0.2; done
tile_server=$(sed -n 's/^listening on //p' "$out/.tiles")/
for language in English Polski; do
    home=$(make_home "$language" full)
    HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
    XDG_CACHE_HOME=$home/.cache XDG_RUNTIME_DIR=$home/runtime QT_QPA_PLATFORM=xcb \
    FUSORA_MAP_TILE_SERVER=$tile_server FUSORA_NO_VIEWER=1 \
        dbus-run-session -- xvfb-run -a -s "-screen 0 1920x1080x24" \
        "$harness" --set weld --out "$out/$language" || status=1
    rm -rf "$home"
    # Construction sites shared by several machines, small and large.
    for size in 480x800 1920x1080; do
        home=$(make_home "$language" empty)
        HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
        XDG_CACHE_HOME=$home/.cache XDG_RUNTIME_DIR=$home/runtime QT_QPA_PLATFORM=xcb \
        FUSORA_MAP_TILE_SERVER=$tile_server FUSORA_NO_VIEWER=1 \
            dbus-run-session -- xvfb-run -a -s "-screen 0 1920x1080x24" \
            "$harness" --set sites --size "$size" --out "$out/$language" || status=1
        rm -rf "$home"
    done
done
kill "$tiles" 2>/dev/null || true
rm -f "$out/.tiles"
echo "Pictures in $out"
exit $status
