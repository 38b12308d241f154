#!/bin/bash
# The window under Wine at Windows' 100 % and 150 % (96 and 144 dpi, the prefix's LogPixels):
# the manifest and Qt make the program draw for the monitor's own scale, so at 144 dpi the window
# is 1.5 times as large in pixels, laid out the same, with no caption cut off. Runs on the X
# server and Wine prefix that run.sh sets up (DISPLAY, WINEPREFIX); leaves the prefix at 96 dpi.
#
# Usage: dpi.sh VELTRIX_FOLDER ARTEFACT_FOLDER
# The folder receives window-96-N.png and window-144-N.png, the main window on each page N (1 to
# 4), and ink-missing-N.png and ink-extra-N.png: the text and lines that the 144-dpi picture lacks
# or adds, red on the 96-dpi one.
#
# Cut-off captions are looked for against the 96-dpi picture, whose captions the unit tests
# check: scaled down to 96 dpi, the 144-dpi picture must have ink (dark pixels: text, lines,
# frames) wherever the 96-dpi one has, and none elsewhere, give or take a pixel and a few
# scattered pixels. A caption cut short leaves the ink of its last letter uncovered; a control
# laid out elsewhere both.
set -u

if [ $# -ne 2 ]; then
    echo "usage: $0 VELTRIX_FOLDER ARTEFACT_FOLDER" >&2
    exit 2
fi
folder=$1
artefacts=$2
here=$(cd "$(dirname "$0")" && pwd)
limit=180 # seconds for the whole run, whatever hangs

caption='Quendrak - Veltrix - Exklusivversion für Linkfalter'
label=dpi
# shellcheck source=wine-window.sh
. "$here/wine-window.sh"
start_wine_session window-{96,144}-{1,2,3,4}.png ink-{missing,extra}-{1,2,3,4}.png

# Where Wine reads the screen's dpi: the user's setting, and the machine's for the fonts.
set_dpi() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f &&
        wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
            /v LogPixels /t REG_DWORD /d "$1" /f
}

# DPI SPLASH MAIN: starts the program at DPI, expects the splash and the main window of these
# client sizes, takes a picture of each of the four pages (window-DPI-PAGE.png), chosen by
# clicking its tab, and closes the window.
show_at() {
    local dpi=$1 page
    splash_size=$2 main_size=$3
    # The tab strip (at 8,120 and 577 wide at 96 dpi) in pixels at DPI.
    local left=$((8 * dpi / 96)) top=$((120 * dpi / 96)) width=$((577 * dpi / 96))
    set_dpi "$dpi" >>"$run/wine-reg.log" 2>&1 || fatal "cannot set $dpi dpi in the Wine prefix"
    start_program
    step "started veltrix.exe at $dpi dpi"
    await_splash_then_main 60 --name ''
    step "main window $(window_size "$main") at $dpi dpi"
    wait_until 10 picture_settled || fail "the main window kept changing at $dpi dpi"
    wait_until 5 tabs_found "$left" "$top" "$width" ||
        fatal "could not make out the four tabs along the tab strip's top at $dpi dpi"
    for page in 1 2 3 4; do
        click_at "${tabs[page - 1]}" $((top + 10 * dpi / 96))
        last_picture=""
        wait_until 5 picture_settled || fail "the window kept changing on page $page at $dpi dpi"
        timeout 10 import -window "$main" "$artefacts/window-$dpi-$page.png" 2>/dev/null ||
            fail "could not take the picture of page $page at $dpi dpi"
    done
    close_with_alt_f4 15
}

# 150 %: every size times 1.5, rounded either way.
size_slack=1
show_at 144 600x299 888x692
size_slack=0
show_at 96 400x199 592x461

# ---------------------------------------------------------------------------------------------
# The two pictures' ink, compared at 96 dpi

# PICTURE OUT LIGHTNESS [GROW]: the pixels of PICTURE at 592 x 461 darker than LIGHTNESS (in
# per cent), white on black, each grown by GROW pixels. Box-filtered, a stroke of 1.5 pixels
# comes down to one dark pixel. The two logos are left out: at 150 % Qt draws them from their @2x
# files, which differ in detail.
ink() {
    convert "$1" -colorspace Gray -filter Box -resize '592x461!' -threshold "$3%" -negate \
        -fill black -draw 'rectangle 0,0 140,60' -draw 'rectangle 425,0 591,60' \
        ${4:+-morphology Dilate "Square:$4"} "$2"
}
# A B OUT: the ink of A that B's grown ink does not cover, into OUT; prints the most such pixels
# in one 8 x 8 square. A larger font puts single pixels of its strokes a pixel further; a letter
# cut off or a line moved leaves many together.
uncovered() {
    convert "$1" \( "$2" -negate \) -compose Multiply -composite "$3"
    convert "$3" -filter Box -resize 12.5% -format '%[fx:round(maxima*64)]' info:
}
# NAME PICTURE_96 PICTURE_144: compares the two pictures; sets missing and extra. The ink that
# must be matched is the clearly dark (50 %); what matches it may be lighter (75 %), as grey text
# drawn with thinner strokes comes out lighter when scaled down.
compare_ink() {
    local dir=$run/ink-$1
    mkdir -p "$dir"
    ink "$2" "$dir/96.png" 50
    ink "$2" "$dir/96-grown.png" 75 1
    ink "$3" "$dir/144.png" 50
    ink "$3" "$dir/144-grown.png" 75 1
    missing=$(uncovered "$dir/96.png" "$dir/144-grown.png" "$dir/missing.png")
    extra=$(uncovered "$dir/144.png" "$dir/96-grown.png" "$dir/extra.png")
}
most=5 # ink pixels in one 8 x 8 square that may differ

for page in 1 2 3 4; do
    before=$artefacts/window-96-$page.png after=$artefacts/window-144-$page.png
    if ! [ -f "$before" ] || ! [ -f "$after" ]; then
        fail "no pictures of page $page to compare"
        continue
    fi
    compare_ink "$page" "$before" "$after"
    step "page $page: ink that the 144-dpi picture lacks: at most $missing pixels in a square; adds: $extra"
    # What differs, red on the 96-dpi window, for a person to look at.
    for which in missing extra; do
        convert "$before" \( "$run/ink-$page/$which.png" -fill red -opaque white -transparent black \) \
            -composite "$artefacts/ink-$which-$page.png"
    done
    [ "$missing" -le "$most" ] ||
        fail "page $page at 144 dpi: $missing ink pixels together of the 96-dpi window are missing: a caption cut off or a control moved (ink-missing-$page.png)"
    [ "$extra" -le "$most" ] ||
        fail "page $page at 144 dpi: $extra ink pixels together are where the 96-dpi window has none: a control moved (ink-extra-$page.png)"
done

# The comparison sees a caption cut short: page 1 at 144 dpi with the last letter of the first
# tab's caption ('Schlüsselworte') painted over in the colour beside it.
if [ -f "$artefacts/window-144-1.png" ]; then
    background=$(convert "$artefacts/window-144-1.png" -format '%[pixel:p{128,200}]' info:)
    convert "$artefacts/window-144-1.png" -fill "$background" -draw 'rectangle 116,188 126,208' \
        "$run/cut.png"
    compare_ink cut "$artefacts/window-96-1.png" "$run/cut.png"
    [ "$missing" -gt "$most" ] ||
        fail "the comparison misses a caption cut short by one letter ($missing pixels together)"
fi

[ "$failures" -eq 0 ] || exit 1
step "the same window at 96 and 144 dpi, four pages each: $artefacts/window-{96,144}-N.png"
