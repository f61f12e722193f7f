#!/bin/sh
# Installs what is missing, builds, and starts Fusora.
#
# When the program would talk to the local development cloud (no other
# cloud configured: the shipped address http://127.0.0.1:9000 is not
# overridden by FUSORA_CLOUD_URL or by cloud/projectUrl in the user's
# fusora.conf), the local cloud server is started on loopback for the run and
# stopped when the program exits. Its data file is cloud-dev.json in the
# program's data folder; on its first start it gets the demo account and the
# demo machine described in the README.
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
build=${FUSORA_BUILD_DIR:-$top/build}
"$top/scripts/install-deps.sh"
# The program, the command line and the tools for trying it; not the tests.
"$top/scripts/build.sh" --target fusora fusora-cli fusora-gen fusora-sim

config_home=${XDG_CONFIG_HOME:-$HOME/.config}
data_home=${XDG_DATA_HOME:-$HOME/.local/share}
program_data="$data_home/Torvalen/Fusora"
demo_welder="DEMO 315_1001_1"
demo_password="fusora-demo"

# The value of key under [section] of an INI file, or nothing.
ini_value() {
    [ -f "$1" ] || return 0
    awk -v section="[$2]" -v key="$3" '
        /^[ \t]*\[/ { gsub(/[ \t]/, ""); current = $0; next }
        current == section {
            line = $0; sub(/^[ \t]+/, "", line)
            if (line ~ "^" key "[ \t]*=") {
                sub(/^[^=]*=[ \t]*/, "", line); sub(/[ \t\r]+$/, "", line); value = line
            }
        }
        END { if (value != "") print value }' "$1"
}

cloud_url=${FUSORA_CLOUD_URL:-$(ini_value "$config_home/Torvalen/Fusora/fusora.conf" cloud projectUrl)}
cloud_url=${cloud_url:-$(ini_value "$top/resources/config/fusora.conf" cloud projectUrl)}
cloud_url=${cloud_url%/}

server_pid=""
stop_server() {
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
        server_pid=""
    fi
}

if [ "$cloud_url" = "http://127.0.0.1:9000" ]; then
    mkdir -p "$program_data/Welders"
    cloud_data="$program_data/cloud-dev.json"
    if [ ! -f "$cloud_data" ]; then
        echo "Setting up the local cloud: demo account \"$demo_welder\", password \"$demo_password\"."
        python3 "$top/tools/cloud_server.py" add-account --data "$cloud_data" \
            --welder "$demo_welder" --password "$demo_password"
        if [ ! -f "$program_data/Welders/$demo_welder.txt" ]; then
            "$build/tools/generator/fusora-gen" --type BZW --welds 12 --samples 40 --seed 315 \
                --machine-type "DEMO 315" --machine-nr 1001 --config-nr 1 \
                --out "$program_data/Welders/$demo_welder.txt"
        fi
    fi
    log="$program_data/cloud-dev.log"
    python3 "$top/tools/cloud_server.py" serve --data "$cloud_data" --port 9000 >"$log" 2>&1 &
    server_pid=$!
    trap stop_server EXIT
    trap 'exit 130' INT TERM
    tries=0
    until grep -q "^listening on" "$log" 2>/dev/null; do
        if ! kill -0 "$server_pid" 2>/dev/null; then
            echo "The local cloud server did not start (is port 9000 taken?); see $log."
            server_pid=""
            break
        fi
        tries=$((tries + 1))
        [ "$tries" -lt 100 ] || { echo "The local cloud server is slow to start; see $log."; break; }
        sleep 0.1
    done
    if [ -n "$server_pid" ]; then
        echo "Local cloud server on $cloud_url (log: $log)."
    fi
fi

if [ -z "$DISPLAY" ] && [ -z "$WAYLAND_DISPLAY" ]; then
    echo "No display found: starting Fusora on a virtual X display (xvfb-run)."
    set -- xvfb-run -a -s "-screen 0 1280x800x24" "$build/fusora" "$@"
else
    set -- "$build/fusora" "$@"
fi
status=0
"$@" || status=$?
stop_server
exit "$status"
