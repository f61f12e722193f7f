#!/bin/sh
# Installs what Fusora needs on Debian 12 and is not there yet.
#   scripts/install-deps.sh          the build and the program
#   scripts/install-deps.sh --test   also the tools the tests use
#   scripts/install-deps.sh --fuzz   also clang and libFuzzer (scripts/fuzz.sh)
#   scripts/install-deps.sh --package   also the tools that make the .deb
set -e
export DEBIAN_FRONTEND=noninteractive

packages="cmake g++ make
  qtbase5-dev qtdeclarative5-dev qtquickcontrols2-5-dev libqt5serialport5-dev
  qtconnectivity5-dev qtpositioning5-dev qtlocation5-dev qttools5-dev qtkeychain-qt5-dev libsecret-1-0
  qml-module-qtquick2 qml-module-qtquick-window2 qml-module-qtquick-controls2
  qml-module-qtquick-layouts qml-module-qt-labs-settings qml-module-qt-labs-platform
  qml-module-qtlocation qml-module-qtpositioning
  libqt5svg5 qttranslations5-l10n fonts-liberation2 python3 xvfb xauth
  libqt5svg5-dev"
if [ "$1" = "--test" ]; then
    packages="$packages imagemagick poppler-utils socat gnome-keyring dbus-x11"
    packages="$packages desktop-file-utils appstream shared-mime-info"
fi
if [ "$1" = "--package" ]; then
    packages="$packages dpkg-dev file help2man lintian"
fi
if [ "$1" = "--fuzz" ]; then
    packages="$packages clang libclang-rt-dev"
fi

missing=""
for package in $packages; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -ne 0 ]; then
    SUDO=sudo
fi
$SUDO apt-get update -q
# shellcheck disable=SC2086
$SUDO apt-get install -y -q --no-install-recommends $missing
