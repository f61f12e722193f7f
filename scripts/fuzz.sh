#!/bin/sh
# Builds one libFuzzer target (clang, address and undefined-behaviour
# sanitizers) and runs it for a given time. Not part of the tests or CI.
#   scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]
# TARGET: welderText, scrambled, cloudAnswer or weldJson. The build goes to
# build-fuzz/ ($FUSORA_FUZZ_BUILD_DIR); the corpus grows in <build>/fuzz/corpus/TARGET
# from seeds written by fuzz-seeds; a finding is saved as
# <build>/fuzz/findings/crash-* (replay: the target with that file).
set -e
if [ $# -lt 2 ]; then
    echo "usage: $0 welderText|scrambled|cloudAnswer|weldJson SECONDS [libFuzzer options...]" >&2
    exit 2
fi
top=$(cd "$(dirname "$0")/.." && pwd)
build=${FUSORA_FUZZ_BUILD_DIR:-$top/build-fuzz}
name=${1#fuzz_}
target=fuzz_$name
seconds=$2
shift 2

"$top/scripts/install-deps.sh" --fuzz
launcher=""
command -v ccache >/dev/null && launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DFUSORA_FUZZ=ON -DBUILD_TESTING=OFF $launcher >/dev/null
cmake --build "$build" --target "$target" fuzz-seeds --parallel 2

fuzz="$build/fuzz"
seeds=$(mktemp -d "${TMPDIR:-/tmp}/fusora-seeds.XXXXXX")
trap 'rm -rf "$seeds"' EXIT INT TERM
"$fuzz/fuzz-seeds" "$seeds"
mkdir -p "$fuzz/corpus/$name" "$fuzz/findings"
cd "$fuzz/findings"
# One process: the machine's cores are shared.
"$fuzz/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
    -max_len=65536 -print_final_stats=1 "$@" "$fuzz/corpus/$name" "$seeds/$name"
