#!/bin/sh
# Builds the Debian package of Fusora from this source tree:
#   scripts/package.sh [OUT]      (default OUT: the current folder)
# Installs what is missing (scripts/install-deps.sh), configures a release
# build of its own in build-package/ (or $FUSORA_PACKAGE_BUILD_DIR), builds
# the programs and makes fusora_<version>_<arch>.deb with CPack. The
# package's dependencies are computed from the programs (dpkg-shlibdeps)
# plus the QML modules, plug-ins and fonts named in packaging/CMakeLists.txt.
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-.}" && cd "${1:-.}" && pwd)
build=${FUSORA_PACKAGE_BUILD_DIR:-$top/build-package}

"$top/scripts/install-deps.sh" --package
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
      -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
# Only what the package holds: the programs, the icon sizes, the changelog
# and the manual pages.
targets="fusora fusora_icons fusora_changelog"
available=$(cmake --build "$build" --target help)
for target in fusora-cli fusora_man; do
    if echo "$available" | grep -q -w "$target"; then
        targets="$targets $target"
    fi
done
# shellcheck disable=SC2086
cmake --build "$build" --parallel "$(nproc)" --target $targets
(cd "$build" && cpack -G DEB -B "$build/cpack" >/dev/null)
deb=$(ls "$build"/cpack/fusora_*.deb)
cp "$deb" "$out/"
echo "$out/$(basename "$deb")"
dpkg-deb --field "$out/$(basename "$deb")" Package Version Section Depends
