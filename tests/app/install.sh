#!/bin/sh
# Installs the build into a fresh prefix and checks that the tree is complete and runs from there.
# Usage: install.sh BUILD_DIR WORK_DIR
set -u
build=$1
prefix=$2/prefix
rm -rf "$prefix"
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install"
[ -x "$prefix/bin/veltrix" ] || fail "no bin/veltrix"
desktop=$prefix/share/applications/veltrix.desktop
[ -f "$desktop" ] || fail "no .desktop file"
[ -f "$prefix/share/icons/hicolor/32x32/apps/veltrix.png" ] || fail "no icon"
desktop-file-validate "$desktop" || fail "the .desktop file is not valid"
grep -q '^Comment=META-Tags für Ihre Internetseiten erstellen$' "$desktop" || fail "no German comment"

# Started from the installed tree, the program comes up and stays until it is closed.
QT_QPA_PLATFORM=offscreen timeout 4 "$prefix/bin/veltrix"
status=$?
[ "$status" -eq 124 ] || fail "the installed program ended by itself with status $status"
echo "installed tree complete and running"
