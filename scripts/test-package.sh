#!/bin/sh
# Proof that the Debian package installs, runs and goes away cleanly, in a
# fresh Debian 12 system. Run by hand, as root (it needs debootstrap, chroot
# and mounts, about 1 GB in $TMPDIR and the Debian mirror); CI does not run it.
#
#   scripts/test-package.sh [fusora_<version>_<arch>.deb]
#
# Without a package it makes one with scripts/package.sh. Then it
#   0. checks the package with Debian's own checker, lintian: any error or
#      warning fails the test;
#   1. debootstraps a minimal Debian 12 (bookworm) into a scratch folder,
#      from the mirror of apt's configured sources (FUSORA_DEBIAN_MIRROR
#      chooses another; FUSORA_DEBOOTSTRAP_TARBALL reuses a tarball made
#      by `debootstrap --make-tarball`, to save the download);
#   2. installs the package with apt, as a user would (dependencies and
#      recommendations from the mirror), and checks that its files are there
#      and that the MIME database (and the menu's MIME cache, where the
#      system has one) know the welder files;
#   3. starts Fusora headless (offscreen, software rendering) for a few
#      seconds as an ordinary user: it must keep running and its log must
#      hold nothing but the known lines of a machine without Bluetooth and
#      without a desktop session;
#   4. runs `fusora-cli --help` when the package has it;
#   5. purges the package: no file whose name holds "fusora" may stay
#      (program, icons, menu entry, the MIME database's entry); installing
#      and purging it once more must leave the same files as before (apt's
#      and dpkg's records, caches and logs aside); at last the packages apt
#      installed for it go as well.
# The scratch folder goes at the end, whatever happened.
set -eu

top=$(cd "$(dirname "$0")/.." && pwd)
[ "$(id -u)" -eq 0 ] || { echo "test-package.sh: run as root" >&2; exit 1; }
export DEBIAN_FRONTEND=noninteractive
command -v debootstrap >/dev/null || apt-get install -y -q --no-install-recommends debootstrap
command -v lintian >/dev/null || apt-get install -y -q --no-install-recommends lintian

scratch=$(mktemp -d "${TMPDIR:-/var/tmp}/fusora-package-test.XXXXXX")
root=$scratch/root
cleanup() {
    for mount in "$root/dev/pts" "$root/dev" "$root/proc"; do
        if mountpoint -q "$mount" 2>/dev/null; then umount -l "$mount"; fi
    done
    # --one-file-system: never into a mount that failed to go.
    rm -rf --one-file-system "$scratch"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

if [ $# -ge 1 ]; then
    deb=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
else
    deb=$("$top/scripts/package.sh" "$scratch" | head -n 1)
fi
[ -f "$deb" ] || { echo "test-package.sh: no package $deb" >&2; exit 1; }
echo "== Package: $deb"

echo "== 0. lintian"
lintian --fail-on error,warning "$deb" || { echo "lintian found errors or warnings" >&2; exit 1; }
echo "lintian: no error, no warning"

# The Debian mirror that apt uses here (deb822 or one-line sources).
mirror=${FUSORA_DEBIAN_MIRROR:-$(grep -h -o -E 'https?://[^ ]*/debian/?( |$)' \
    /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list /etc/apt/sources.list 2>/dev/null \
    | head -n 1 | tr -d ' ')}
mirror=${mirror:-http://deb.debian.org/debian}

echo "== 1. Debian 12 from $mirror"
if [ -n "${FUSORA_DEBOOTSTRAP_TARBALL:-}" ]; then
    debootstrap --variant=minbase --unpack-tarball="$FUSORA_DEBOOTSTRAP_TARBALL" bookworm "$root" "$mirror" >"$scratch/debootstrap.log" 2>&1 \
        || { tail -n 20 "$scratch/debootstrap.log"; exit 1; }
else
    debootstrap --variant=minbase bookworm "$root" "$mirror" >"$scratch/debootstrap.log" 2>&1 \
        || { tail -n 20 "$scratch/debootstrap.log"; exit 1; }
fi
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }
in_root useradd --create-home site

# Every file of the system but the parts that change on their own.
list_files() {
    (cd "$root" && find . -xdev \( -path ./proc -o -path ./dev -o -path ./sys -o -path ./run -o -path ./tmp \
        -o -path ./var/lib/apt -o -path ./var/lib/dpkg -o -path ./var/cache -o -path ./var/log \
        -o -path ./home/site \) -prune -o -print | LC_ALL=C sort)
}

echo "== 2. apt-get install"
cp "$deb" "$root/tmp/fusora.deb"
in_root apt-get update -q >/dev/null
in_root apt-get install -y -q /tmp/fusora.deb >"$scratch/install.log" 2>&1 \
    || { tail -n 30 "$scratch/install.log"; exit 1; }
grep -E '^(Setting up|Processing triggers for) ' "$scratch/install.log" | grep -i -E 'fusora|mime|desktop|icon' || true
package_files=$(in_root dpkg -L fusora)
for file in /usr/bin/fusora /usr/share/applications/pl.torvalen.Fusora.desktop \
        /usr/share/metainfo/pl.torvalen.Fusora.metainfo.xml /usr/share/mime/packages/pl.torvalen.Fusora.xml \
        /usr/share/icons/hicolor/scalable/apps/pl.torvalen.Fusora.svg \
        /usr/share/icons/hicolor/48x48/apps/pl.torvalen.Fusora.png \
        /usr/share/icons/hicolor/128x128/apps/pl.torvalen.Fusora.png \
        /usr/share/icons/hicolor/256x256/apps/pl.torvalen.Fusora.png; do
    echo "$package_files" | grep -q -x "$file" || { echo "not in the package: $file" >&2; exit 1; }
    [ -e "$root$file" ] || { echo "not installed: $file" >&2; exit 1; }
done
# The desktop's caches, where the system keeps them.
if [ -x "$root/usr/bin/update-mime-database" ]; then
    [ -f "$root/usr/share/mime/application/x-fusora-welder.xml" ] \
        || { echo "the MIME database does not know application/x-fusora-welder" >&2; exit 1; }
    echo "MIME database: application/x-fusora-welder"
fi
if [ -x "$root/usr/bin/update-desktop-database" ]; then
    grep -q 'application/x-fusora-welder=pl.torvalen.Fusora.desktop' "$root/usr/share/applications/mimeinfo.cache" \
        || { echo "mimeinfo.cache does not name Fusora for its files" >&2; exit 1; }
    echo "Desktop database: Fusora opens application/x-fusora-welder"
fi

echo "== 3. Fusora, headless, for 8 seconds"
set +e
chroot --userspec=site:site "$root" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/home/site LANG=C.UTF-8 \
    XDG_RUNTIME_DIR=/tmp/site-runtime QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software FUSORA_NO_VIEWER=1 \
    QT_MESSAGE_PATTERN='%{type}: %{if-category}%{category}: %{endif}%{message}' \
    sh -c 'mkdir -m 700 -p /tmp/site-runtime && exec timeout 8 fusora' >"$scratch/fusora.log" 2>&1
status=$?
set -e
cat "$scratch/fusora.log"
[ "$status" -eq 124 ] || { echo "Fusora ended by itself (exit code $status) instead of running" >&2; exit 1; }
# Debug lines are the program's own diagnostics. Warnings are allowed only
# where a machine without a Bluetooth adapter, a position source or a
# desktop session says them; any other warning (a missing QML module, a QML
# warning, a plug-in that does not load) or any line that is not Qt's
# fails the test.
known='^warning: (qt\.bluetooth[^:]*: .*|Cannot find a running Bluez.*|.*(DBus|D-Bus|dbus).*|.*(geoclue|GeoClue).*|QStandardPaths: XDG_RUNTIME_DIR.*)$'
unexpected=$(grep -v -E '^(debug|info): ' "$scratch/fusora.log" | grep -v -E "$known" || true)
if [ -n "$unexpected" ]; then
    echo "Unexpected lines in Fusora's log:" >&2
    echo "$unexpected" >&2
    exit 1
fi
echo "Fusora ran; the log is clean"

if [ -x "$root/usr/bin/fusora-cli" ]; then
    echo "== 4. fusora-cli --help"
    in_root fusora-cli --help
else
    echo "== 4. no fusora-cli in this package"
fi

echo "== 5. apt-get purge"
rm -rf "$root/home/site/.local" "$root/home/site/.config" "$root/home/site/.cache"
purge() {
    in_root apt-get purge -y -q "$@" >"$scratch/purge.log" 2>&1 || { tail -n 30 "$scratch/purge.log"; exit 1; }
}
purge fusora
list_files >"$scratch/after.txt"
left=$(grep -i -E 'fusora' "$scratch/after.txt" || true)
if [ -n "$left" ]; then
    echo "Left behind by the package:" >&2
    echo "$left" >&2
    exit 1
fi
# A second round with the dependencies in place must leave the system as
# it found it: no file more, no file less.
in_root apt-get install -y -q /tmp/fusora.deb >"$scratch/install2.log" 2>&1 \
    || { tail -n 30 "$scratch/install2.log"; exit 1; }
purge fusora
list_files >"$scratch/again.txt"
if ! diff -u "$scratch/after.txt" "$scratch/again.txt" >"$scratch/left.diff"; then
    echo "Left behind or taken away by installing and purging the package:" >&2
    grep -E '^[-+]\.' "$scratch/left.diff" | head -n 50 >&2
    exit 1
fi
echo "Nothing left behind"
# What apt installed for the package goes too.
purge --autoremove
echo "== The package installs, runs and goes away cleanly"
