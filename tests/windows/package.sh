#!/bin/bash
# The Windows folder and zip as they are handed out, read back from the files: the resources of
# veltrix.exe (Explorer's icon, the version sheet, the manifest), the licence of every file that
# is not ours, and the zip against the folder.
#
# Usage: package.sh VELTRIX_FOLDER VELTRIX_ZIP VERSION QT_LICENCES QT_SOURCE BUILD
#   VERSION      project(VERSION), which the version sheet must show
#   QT_LICENCES  what the cross-built Qt's build compiled in (the cached Qt's veltrix-licences/)
#   QT_SOURCE    Veltrix-Qt-source.tar, Qt's source published beside the zip
#   BUILD        the build folder of veltrix.exe, with the linker's map in maps/
set -uo pipefail

if [ $# -ne 6 ]; then
    echo "usage: $0 VELTRIX_FOLDER VELTRIX_ZIP VERSION QT_LICENCES QT_SOURCE BUILD" >&2
    exit 2
fi
folder=$1
zip=$2
version=$3
kept=$4
source_tar=$5
build=$6
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
exe=$folder/veltrix.exe
run=$(mktemp -d "${TMPDIR:-/tmp}/veltrix-package.XXXXXX") || exit 1
trap 'rm -rf "$run"' EXIT

failures=0
fail() {
    echo "FAIL  $*" >&2
    failures=$((failures + 1))
}
# Each block of checks starts with begin; its PASS line shows only if none of them failed.
begin() { block_failures=$failures; }
pass() { [ "$failures" -eq "$block_failures" ] && echo "PASS  $*"; }
# TEXT FILE: the file holds TEXT (as it stands, over several lines if need be).
holds() { [[ $(<"$2") == *"$1"* ]]; }
# FILE WHAT TEXT...: the file holds every TEXT; each one missing is a failure, and then the file
# is shown.
holds_all() {
    local file=$1 what=$2 text missing=0
    shift 2
    for text in "$@"; do
        holds "$text" "$file" || {
            fail "$what lacks: $text"
            missing=1
        }
    done
    [ "$missing" -eq 0 ] || cat "$file" >&2
    [ "$missing" -eq 0 ]
}

# ---------------------------------------------------------------------------------------------
# Explorer's icon: one icon group with the five sizes, each the committed picture of its size.

begin
if wrestool -x -t 14 "$exe" >"$run/group.ico" 2>/dev/null && [ -s "$run/group.ico" ]; then
    sizes=$(icotool -l "$run/group.ico" | sed -n 's/.*--width=\([0-9]*\) --height=\([0-9]*\).*/\1x\2/p' |
        sort -n | tr '\n' ' ')
    [ "$sizes" = "16x16 24x24 32x32 48x48 256x256 " ] || fail "the icon group has the sizes $sizes"
    icotool -x -o "$run" "$run/group.ico" 2>/dev/null
    for size in 16 24 32 48 256; do
        picture=$top/resources/icons/veltrix-$size.png
        [ "$size" = 32 ] && picture=$top/resources/veltrix.png
        drawn=$(find "$run" -name "group_*_${size}x${size}x*.png" -print -quit)
        # AE: the number of pixels that differ.
        if [ -z "$drawn" ]; then
            fail "no $size px picture in the icon group"
        elif ! differ=$(compare -metric AE "$picture" "$drawn" null: 2>&1) || [ "$differ" != 0 ]; then
            fail "the $size px icon differs from $(basename "$picture") in $differ pixels"
        fi
    done
    pass "icon group: $sizes"
else
    fail "veltrix.exe holds no icon group"
fi

# ---------------------------------------------------------------------------------------------
# The version sheet, as windres reads it back (it writes – as \x2013 and © as \251).

begin
x86_64-w64-mingw32-windres -i "$exe" -O rc 2>/dev/null | tr -d '\r' |
    sed -n '/VERSIONINFO/,/^END/p' >"$run/version.rc" || fail "windres cannot read $exe"
IFS=. read -r major minor patch <<<"$version"
expected=(
    "FILEVERSION $major, $minor, $patch, 0"
    "PRODUCTVERSION $major, $minor, $patch, 0"
    'BLOCK "040704B0"'
    'VALUE "CompanyName", "Quendrak"'
    'VALUE "FileDescription", L"Veltrix \x2013 META-Tag-Generator"'
    "VALUE \"FileVersion\", \"$version\""
    "VALUE \"ProductVersion\", \"$version\""
    'VALUE "ProductName", "Veltrix"'
    'VALUE "OriginalFilename", "veltrix.exe"'
    'VALUE "LegalCopyright", L"\251 '
    'VALUE "Translation", 0x407, 1200'
)
holds_all "$run/version.rc" "the version sheet" "${expected[@]}" &&
    pass "version sheet: Veltrix $version by Quendrak, German"

# ---------------------------------------------------------------------------------------------
# The manifest: the user's rights, Windows 10 and 11, per-monitor v2 as Qt asks for it.

begin
wrestool -x --raw -t 24 -n 1 "$exe" >"$run/manifest.xml" 2>/dev/null
expected=(
    '<requestedExecutionLevel level="asInvoker"'
    '<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>'
    '<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2</dpiAwareness>'
    '<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true/pm</dpiAware>'
)
holds_all "$run/manifest.xml" "the manifest" "${expected[@]}" &&
    pass "manifest: asInvoker, Windows 10 and 11, per-monitor v2"

# ---------------------------------------------------------------------------------------------
# Licences: ours, Qt's, each third-party library compiled into Qt, the MinGW runtime's, and one
# for every file of the folder.

begin
licenses=$folder/licenses
cmp -s "$top/LICENSE" "$folder/LICENSE" || fail "the folder's LICENSE is not ours"
for text in LGPL-3.0-only GPL-3.0-only; do
    cmp -s "$kept/source/LICENSES/$text.txt" "$licenses/Qt/$text.txt" ||
        fail "licenses/Qt/$text.txt is not Qt's text"
done

"$top/scripts/qt-licences" list "$kept" >"$run/components.txt" || fail "cannot list Qt's third-party code"
# The list is read from Qt's build: what a Windows Qt compiles in is there, what only other
# systems or the modules left out use is not.
for id in zlib pcre2 harfbuzz-ng libpng libjpeg freetype doubleconversion md4c; do
    grep -q "^$id	" "$run/components.txt" || fail "Qt's build compiled no $id, says the list"
done
for id in xcb libpsl wasm android VulkanMemoryAllocator; do
    grep -q "^$id	" "$run/components.txt" && fail "Qt's build compiled $id, says the list"
done
count=0
while IFS=$'\t' read -r id name _ texts; do
    count=$((count + 1))
    notice=$licenses/Qt-third-party/$id.txt
    if [ ! -f "$notice" ]; then
        fail "no notice for $name ($id) in licenses/Qt-third-party/"
        continue
    fi
    IFS=';' read -r -a texts <<<"$texts"
    for text in "${texts[@]}"; do
        holds "$(<"$text")" "$notice" || fail "the notice of $id lacks $(basename "$text")"
    done
done <"$run/components.txt"
pass "licences of Qt and of the $count third-party parts its build compiled in"

# Each file that is not ours is in README.txt's table, with a licence folder that holds texts.
begin
readme=$licenses/README.txt
# NAME: the licence column of NAME's row in the table (indented, name, licence folders).
licence_of() { awk -v name="$1" '/^    / && $1 == name { $1 = ""; sub(/^ +/, ""); print }' "$readme"; }
while IFS= read -r -d '' file; do
    name=${file#"$folder"/}
    case $name in LICENSE | licenses/*) continue ;; esac
    row=$(licence_of "$name")
    if [ -z "$row" ]; then
        fail "$name has no licence in licenses/README.txt"
        continue
    fi
    for where in ${row//,/ }; do
        # A row without a name (a package that could not be placed) points at all of licenses/.
        case $where in
        /* | . | ./)
            fail "$name: its licence '$where' names no folder under licenses/"
            continue
            ;;
        esac
        [ -n "$(find "$licenses/$where" -type f -size +0 2>/dev/null)" ] ||
            fail "$name: its licence $where is not in licenses/"
    done
done < <(find "$folder" -type f -print0)
# The MinGW runtime: GPL 3 with the GCC Runtime Library Exception, and winpthreads' licence.
# The first licence of a row is the file's own; the start-up code's packages follow.
runtime=$(licence_of libstdc++-6.dll)
runtime=${runtime%%,*}
grep -qs 'GCC RUNTIME LIBRARY EXCEPTION' "$licenses/$runtime"GCC-RUNTIME-LIBRARY-EXCEPTION-3.1.txt ||
    fail "no GCC Runtime Library Exception for libstdc++-6.dll"
grep -qs 'Version 3, 29 June 2007' "$licenses/$runtime"GPL-3.txt || fail "no GPL 3 for libstdc++-6.dll"
pthreads=$(licence_of libwinpthread-1.dll)
pthreads=${pthreads%%,*}
grep -qs 'winpthreads' "$licenses/$pthreads"copyright.txt || fail "no licence of winpthreads"
for fact in "Qt $(sed -n 's/^Version: \([0-9.]*\).*/\1/p' "$kept"/*.dsc)" "qt6-base" "replace"; do
    grep -q "$fact" "$readme" || fail "licenses/README.txt does not say '$fact'"
done
pass "every file of the folder has its licence (licenses/README.txt)"

# What the linker put into veltrix.exe, read from its map: each part's licence is in veltrix.exe's
# row and in licenses/ (ours, Qt's entry point, MinGW-w64's start-up code and C runtime, GCC's
# support code); Qt's code linked in has a notice with the copyright lines of its source file; every
# other program file with MinGW-w64's start-up code lists the same packages.
begin
source_tree=$(cd "$kept/../.." && pwd)/source/qtbase
qt_prefix=$(cd "$kept/.." && pwd)
if linked=$("$top/scripts/qt-licences" linked "$build/maps/veltrix.exe.map" "$build" "$qt_prefix" \
    "$kept" "$source_tree"); then
    row=$(licence_of veltrix.exe)
    packages=()
    declare -A seen=()
    while IFS=$'\t' read -r kind where what; do
        # One failure for each licence that is missing, naming the first part that needs it.
        [ -n "${seen[$where]:-}" ] && continue
        seen[$where]=1
        [[ ", $row, " == *", $where, "* ]] || fail "veltrix.exe holds $what, its row lacks $where"
        [ -e "$licenses/$where" ] || fail "veltrix.exe holds $what, licenses/ lacks $where"
        case $kind in
        package) packages+=("$where") ;;
        qt)
            notice=$licenses/$where
            code=$(sed -n '1s/ of Qt, .*//p' "$notice" 2>/dev/null)
            grep -o 'Copyright (C) .*[^ */]' "$source_tree/$code" >"$run/holders.txt" ||
                fail "no copyright line in $code"
            while IFS= read -r holder; do
                grep -qF "$holder" "$notice" || fail "$where lacks '$holder'"
            done <"$run/holders.txt"
            ;;
        esac
    done <<<"$linked"
    # The map is read right: it shows the parts every Qt program of this toolchain has.
    for part in 'libQt6EntryPoint.a(qtentrypoint_win.cpp.obj)' '/crt2.o' 'libmingw32.a('; do
        [[ $linked == *"$part"* ]] || fail "the linker map of veltrix.exe shows no $part"
    done
    while IFS= read -r -d '' file; do
        name=${file#"$folder"/}
        grep -q -a 'Mingw-w64 runtime failure:' "$file" || continue
        row=$(licence_of "$name")
        for package in $(printf '%s\n' "${packages[@]}" | sort -u); do
            [[ ", $row, " == *", $package, "* ]] ||
                fail "$name holds MinGW-w64's start-up code, its row lacks $package"
        done
    done < <(find "$folder" \( -name '*.dll' -o -name '*.exe' \) -print0)
    pass "every part linked into veltrix.exe and every file's start-up code has its licence:" \
        "$(cut -f2 <<<"$linked" | sort -u | tr '\n' ' ')"
else
    fail "cannot read what the linker put into veltrix.exe"
fi

# No licence text is a template waiting for its copyright line, and every file a licence text
# names is there (or held in full by the text itself).
begin
templates=$(grep -l -i '^Copyright (c) <' -r "$licenses")
[ -z "$templates" ] || fail "templates without their copyright line: ${templates//$'\n'/, }"
if ! missing=$("$top/scripts/qt-licences" references "$licenses" "$kept" "$source_tree"); then
    while IFS= read -r reference; do
        fail "a licence names a text that is not there: $reference"
    done <<<"$missing"
fi
# FreeType's licence of the two it offers, and the credit line the FTL asks for; the IJG's.
says() { [[ $(tr -s ' \n' '  ' <"$2") == *"$1"* ]]; }
if grep -q '^freetype	' "$run/components.txt"; then
    for text in "under the FreeType License" "Portions of this software are copyright (C)" \
        "The FreeType Project (www.freetype.org). All rights reserved."; do
        says "$text" "$readme" || fail "licenses/README.txt does not say '$text'"
    done
fi
if grep -q '^libjpeg	' "$run/components.txt"; then
    says "based in part on the work of the Independent JPEG Group" "$readme" ||
        fail "licenses/README.txt lacks the IJG's credit"
fi
pass "no licence template, every text a licence names is there, FreeType's and the IJG's credits"

# ---------------------------------------------------------------------------------------------
# Nothing in the folder names the folders it was built in (the source tree, Qt's cache), so the
# same commit gives the same bytes wherever it is built.

begin
cache=$(cd "$kept/../.." && pwd)
built_in=$(grep -a -l -r -F -e "$top/" -e "$cache/" "$folder")
if [ -z "$built_in" ]; then
    pass "no file names $top or $cache"
else
    fail "these files name the folders they were built in: ${built_in//$'\n'/, }"
fi

# ---------------------------------------------------------------------------------------------
# Qt's source, published beside the zip: the .dsc kept with the cached Qt's build and exactly the
# archives it lists, each with its checksum there (so the very files the DLLs were built from),
# and BUILD.txt with the build options and the command; README.txt says where it is.

begin
mkdir "$run/source"
if tar -xf "$source_tar" -C "$run/source"; then
    source=$run/source/Veltrix-Qt-source
    dsc=$(basename "$kept"/*.dsc)
    cmp -s "$kept/$dsc" "$source/$dsc" || fail "the source archive's $dsc is not the cached Qt's"
    # The .dsc's SHA-256 lines: sum, size, name.
    sums=$(sed -n '/^Checksums-Sha256:/,/^[^ ]/{/^ /p}' "$kept/$dsc")
    listed=$(awk '{ print $3 }' <<<"$sums" | LC_ALL=C sort)
    held=$(cd "$source" && find . -type f ! -name BUILD.txt ! -name "$dsc" | sed 's|^\./||' |
        LC_ALL=C sort)
    { [ -n "$listed" ] && [ "$held" = "$listed" ]; } ||
        fail "the source archive holds '${held//$'\n'/ }', the .dsc lists '${listed//$'\n'/ }'"
    (cd "$source" && awk '{ print $1 "  " $3 }' <<<"$sums" | sha256sum -c --quiet) ||
        fail "the source archive's files do not match the checksums of $dsc"
    # The options as README.txt lists them, between its two lines that introduce them.
    options=()
    while IFS= read -r option; do options+=("$option"); done < <(sed -n \
        '/built with these CMake options:/,/^and C and C++ flags/{/^    /s/^ *//p}' "$licenses/README.txt")
    [ ${#options[@]} -gt 20 ] || fail "licenses/README.txt lists ${#options[@]} build options"
    holds_all "$source/BUILD.txt" "BUILD.txt" "${options[@]}" "./scripts/windows-build qt" \
        "dpkg-source -x $dsc"
    holds_all "$licenses/README.txt" "licenses/README.txt" "Veltrix-Qt-source.tar" "published"
    pass "Veltrix-Qt-source.tar: $dsc, its archives as the cached Qt was built from them, BUILD.txt"
else
    fail "cannot unpack $source_tar"
fi

# ---------------------------------------------------------------------------------------------
# The zip: the folder, and nothing else; every entry of one time.

begin
mkdir "$run/unzipped"
if unzip -q "$zip" -d "$run/unzipped"; then
    diff -r "$folder" "$run/unzipped/Veltrix" >/dev/null || fail "the zip and the folder differ"
    times=$(TZ=UTC zipinfo -T "$zip" | awk '$NF ~ /^Veltrix/ { print $(NF - 1) }' | sort -u | wc -l)
    [ "$times" -eq 1 ] || fail "the zip's entries have $times different times"
    pass "the zip holds the folder"
else
    fail "cannot unpack $zip"
fi

[ "$failures" -eq 0 ] || {
    echo "$failures check(s) of the Windows folder failed" >&2
    exit 1
}
