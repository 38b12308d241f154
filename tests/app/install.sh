#!/bin/sh
# Installs the build into a fresh prefix and checks that the tree is complete, that the desktop
# entry, the AppStream file and the icons are valid and agree, and that the program works from
# there.
# Usage: install.sh BUILD_DIR WORK_DIR SOURCE_DIR VERSION
set -u
build=$1
prefix=$2/prefix
source=$3
version=$4
id=example.quendrak.Veltrix
rm -rf "$prefix"
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install"
[ -x "$prefix/bin/veltrix" ] || fail "no bin/veltrix"
cmp -s "$prefix/share/doc/veltrix/LICENSE" "$source/LICENSE" || fail "no LICENSE in share/doc/veltrix"

# The menu entry: valid, English by default with German translations, naming the program and
# the icon that are installed.
desktop=$prefix/share/applications/$id.desktop
[ -f "$desktop" ] || fail "no $id.desktop"
desktop-file-validate "$desktop" || fail "the .desktop file is not valid"
for line in 'Name=Veltrix' 'Name\[de\]=Veltrix' 'Comment=Create META tags for your web pages' \
    'Comment\[de\]=META-Tags für Ihre Internetseiten erstellen' "Icon=$id" 'Exec=veltrix' \
    'StartupWMClass=veltrix'; do
    grep -q "^$line\$" "$desktop" || fail "the .desktop file has no line $line"
done

# The AppStream file: valid, for this version, launching the installed menu entry.
metainfo=$prefix/share/metainfo/$id.metainfo.xml
[ -f "$metainfo" ] || fail "no $id.metainfo.xml"
appstreamcli validate --no-net "$metainfo" || fail "the AppStream file is not valid"
for element in "<id>$id</id>" "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
    "<release version=\"$version\"" '<name xml:lang="de">' '<summary xml:lang="de">' \
    '<metadata_license>MIT</metadata_license>' '<project_license>MIT</project_license>'; do
    grep -qF "$element" "$metainfo" || fail "the AppStream file has no $element"
done
# The tree as a whole: the menu entry, the AppStream file and the icons found together.
appstreamcli validate-tree --no-net "$prefix" || fail "the installed tree is not valid for AppStream"

# The icons: each size in its folder at its size; at 32 px the window icon itself; the
# scalable one the same drawing (drawn at 256 px, it matches the 256 px icon closely).
icons=$prefix/share/icons/hicolor
for size in 16 24 32 48 64 128 256; do
    icon=$icons/${size}x$size/apps/$id.png
    [ -f "$icon" ] || fail "no $size px icon"
    [ "$(identify -format '%wx%h' "$icon")" = "${size}x$size" ] || fail "the $size px icon has another size"
done
cmp -s "$icons/32x32/apps/$id.png" "$source/resources/veltrix.png" || fail "the 32 px icon is not the window icon"
svg=$icons/scalable/apps/$id.svg
[ -f "$svg" ] || fail "no scalable icon"
drawn=$2/scalable-256.png
rsvg-convert -w 256 -h 256 -b black -o "$drawn" "$svg" || fail "the scalable icon cannot be drawn"
difference=$(compare -metric RMSE "$drawn" "$icons/256x256/apps/$id.png" null: 2>&1 |
    sed -n 's/.*(\(.*\)).*/\1/p')
awk "BEGIN { exit !($difference < 0.03) }" || fail "the scalable icon differs from the 256 px icon ($difference)"

# Started from the installed tree, the program is used as a person would use it: the acceptance
# run drives it where it is installed (it writes index.html into bin/), and fails when it hangs
# before its window appears, ends by itself or does not work.
"$source/tests/acceptance/acceptance.sh" --in-place "$prefix/bin/veltrix" "$2/acceptance" ||
    fail "the installed program failed the acceptance run (artefacts in $2/acceptance)"
echo "installed tree complete, valid and working"
