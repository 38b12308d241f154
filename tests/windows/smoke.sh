#!/bin/bash
# The real Windows program under Wine, used as a person would: it waits for the splash and the
# main window, copies the default tags and writes index.html through the two buttons of the
# output page, checks what arrived byte for byte, and closes the window with Alt+F4, expecting
# status 0. Runs on the X server and Wine prefix that run.sh sets up (DISPLAY, WINEPREFIX).
#
# Usage: smoke.sh VELTRIX_FOLDER CLIPBOARD_TOOL ARTEFACT_FOLDER
# CLIPBOARD_TOOL is clipboardtext.exe, which prints the Windows clipboard byte for byte.
# The folder receives window.png (the main window on the output page), the clipboard and
# index.html as written, what was expected, and the logs; failure.png when a check failed.
set -u

if [ $# -ne 3 ]; then
    echo "usage: $0 VELTRIX_FOLDER CLIPBOARD_TOOL ARTEFACT_FOLDER" >&2
    exit 2
fi
folder=$1
clipboard_tool=$2
artefacts=$3
here=$(cd "$(dirname "$0")" && pwd)
limit=120 # seconds for the whole run, whatever hangs

caption='Quendrak - Veltrix - Exklusivversion für Linkfalter'

label=smoke
# shellcheck source=wine-window.sh
. "$here/wine-window.sh"
start_wine_session window.png clipboard.txt expected-clipboard.txt index.html expected-index.html

# ---------------------------------------------------------------------------------------------
# Start: the splash, then the main window

start_program
step "started veltrix.exe"

# Wine takes a while to start the first time; the splash then stands its two seconds.
await_splash_then_main 60 --name ''
wait_until 10 picture_settled || fail "the main window kept changing after it came up"

# ---------------------------------------------------------------------------------------------
# The output page, its controls found where the acceptance session places them

find_tabs
choose_tab 4
step "chose the output page"
last_picture=""
wait_until 5 picture_settled || fail "the window kept changing on the output page"
timeout 10 import -window "$main" "$artefacts/window.png" 2>/dev/null ||
    fail "could not take the screenshot"

click_on Command5
confirm_message "'HTML Code in die Zwischenablage kopieren'"
printf '<meta name="keywords" content="">\r\n<meta name="description" content="">\r\n<meta name="generator" content="Quendrak - Veltrix">' \
    >"$artefacts/expected-clipboard.txt"
timeout 30 wine "$clipboard_tool" >"$artefacts/clipboard.txt" 2>/dev/null ||
    fail "the clipboard holds no text"
same_bytes "$artefacts/expected-clipboard.txt" "$artefacts/clipboard.txt" "the clipboard"
step "compared the clipboard"

click_on Command2
confirm_message "'Als \"index.html\" speichern...'"
# The default page title has an ö and an ü: Windows-1252 bytes F6 and FC.
printf '<html>\r\n<meta name="keywords" content="">\r\n<meta name="description" content="">\r\n<meta name="generator" content="Quendrak - Veltrix">\r\n<head>\r\n<title>L\366schen Sie diesen Text und geben Sie einen Namen f\374r Ihre Internetseite ein...</title>\r\n</head>\r\n<body>\r\n</body>\r\n</html>\r\n \r\n \r\n' \
    >"$artefacts/expected-index.html"
if [ -f "$run/Veltrix/index.html" ]; then
    cp "$run/Veltrix/index.html" "$artefacts/index.html"
    same_bytes "$artefacts/expected-index.html" "$artefacts/index.html" "index.html"
else
    fail "no index.html beside veltrix.exe"
fi
step "compared index.html"

# ---------------------------------------------------------------------------------------------
# Closing with Alt+F4, through the window manager

close_with_alt_f4 15

[ "$failures" -eq 0 ] || exit 1
step "all checks passed; screenshot in $artefacts/window.png"
