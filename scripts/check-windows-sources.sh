#!/bin/sh
# Compiles the program's sources for Windows with the MinGW-w64 cross
# compiler, as far as Debian allows: Debian has no Qt built for Windows, so
# this checks syntax only (-fsyntax-only) against the Linux Qt headers with
# the compiler's Windows target macros (Q_OS_WIN, _WIN32). It catches code
# that only Linux compiles (POSIX headers and calls, Linux-only types); it
# does not link. See docs/windows.md for the real Windows build.
#   scripts/check-windows-sources.sh       (needs g++-mingw-w64-x86-64-posix)
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
cxx=${MINGW_CXX:-x86_64-w64-mingw32-g++-posix}
command -v "$cxx" >/dev/null || { echo "$cxx is missing (apt-get install g++-mingw-w64-x86-64-posix)" >&2; exit 1; }
qt=$(qmake -query QT_INSTALL_HEADERS 2>/dev/null || echo /usr/include/x86_64-linux-gnu/qt5)
flags="-std=c++17 -fsyntax-only -Wno-attributes -DQT_NO_DEPRECATED_WARNINGS -DFUSORA_VERSION=\"0\" -I$top -I$qt"
for module in QtCore QtGui QtWidgets QtQml QtQuick QtQuickControls2 QtNetwork QtSerialPort QtBluetooth \
              QtPositioning QtLocation QtSvg; do
    flags="$flags -I$qt/$module"
done
cd "$top"
failed=0
count=0
for source in app/*.cpp device/*.cpp store/*.cpp model/*.cpp reports/*.cpp cloud/*.cpp \
              tools/generator/*.cpp tools/reportRender/*.cpp tools/iconRender/*.cpp; do
    [ -f "$source" ] || continue
    count=$((count + 1))
    # shellcheck disable=SC2086
    if ! "$cxx" $flags -I"$(dirname "$source")" -Itools/generator "$source" 2>"${TMPDIR:-/tmp}/windows-check.log"; then
        echo "FAILED: $source" >&2
        grep -E 'error' "${TMPDIR:-/tmp}/windows-check.log" | head -n 5 >&2
        failed=$((failed + 1))
    fi
done
echo "$((count - failed)) of $count sources compile for Windows (syntax)"
[ "$failed" -eq 0 ]
