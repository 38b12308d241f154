#!/bin/bash
# Uses the real program as a person at a desktop would: on a private X server with a window
# manager it waits for the splash and the main window, checks that the framed window is centred
# and keeps its size when the window manager is asked to resize it, types keywords (copying one
# through the German context menu), a description, an author and a redirect address, copies the
# code and writes index.html through the two buttons, checks what arrived byte for byte, and
# closes the window through the window manager.
#
# Usage: acceptance.sh [--in-place] PATH/TO/veltrix ARTEFACT_FOLDER
# The program runs from a copy in a temporary folder, and writes index.html there; with
# --in-place it runs where it is (the installed program, say) and writes index.html beside
# itself, where none may be yet.
# The folder receives output-page.png (the output page as the run left it), the clipboard and
# index.html as written, what was expected, and the logs; failure.png when a check failed.
set -u

in_place=false
if [ "${1:-}" = --in-place ]; then
    in_place=true
    shift
fi
if [ $# -ne 2 ]; then
    echo "usage: $0 [--in-place] PATH/TO/veltrix ARTEFACT_FOLDER" >&2
    exit 2
fi
program=$1
artefacts=$2
here=$(cd "$(dirname "$0")" && pwd)
limit=90 # seconds for the whole run, whatever hangs
# Seconds one step may take to show its effect: ample for the sanitizer build, which unwinds the
# stack of every allocation in full (tests/CMakeLists.txt), on a busy machine. A step that is
# done sooner is seen at once.
step_wait=20

caption='Quendrak - Veltrix - Exklusivversion für Linkfalter'
crlf=$'\r\n'

label=""
# shellcheck source=session.sh
. "$here/session.sh"
# shellcheck source=../xvfb.sh
. "$here/../xvfb.sh"

missing=""
for tool in Xvfb openbox xdotool xclip xwininfo xprop setxkbmap import iconv cmp od timeout; do
    command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
done
[ -z "$missing" ] || fatal "missing tools:$missing (scripts/install-deps installs them)"
[ -x "$program" ] || fatal "no program at $program"

mkdir -p "$artefacts" || fatal "cannot create $artefacts"
for old in output-page.png failure.png clipboard.txt expected-clipboard.txt index.html \
    expected-index.html veltrix.log openbox.log xvfb.log; do
    rm -f "${artefacts:?}/$old"
done
run=$(mktemp -d "${TMPDIR:-/tmp}/veltrix-acceptance.XXXXXX") || fatal "no temporary folder"

guard_session

# ---------------------------------------------------------------------------------------------
# The desktop: X server, German keyboard, window manager

start_xvfb "$run/xvfb.log" 800x600x24 -noreset ||
    fatal "Xvfb gave no display number: $(cat "$run/xvfb.log")"

# A home of its own, so that nothing of the machine's desktop settings or session bus leaks in.
export HOME="$run/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache" XDG_DATA_HOME="$HOME/.local"
export XDG_RUNTIME_DIR="$run/runtime"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$run/no-session-bus"
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_STYLE_OVERRIDE
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$run/app" && chmod 700 "$XDG_RUNTIME_DIR"

start_window_manager

# A German keyboard, as the program's users have: umlauts are keys of their own, which the
# default US map lacks (xdotool's stand-in keys for them lose the shift of Ä, Ö and Ü).
x setxkbmap -layout de -variant nodeadkeys || fatal "setxkbmap could not load the German map"
step "X server $DISPLAY with openbox and a German keyboard"

type_text() { timeout 20 xdotool type --delay 20 "$1" || fatal "xdotool could not type '$1'"; }

# ---------------------------------------------------------------------------------------------
# Start: the splash, then the main window

if "$in_place"; then
    app_folder=$(cd "$(dirname "$program")" && pwd) || fatal "cannot enter the program's folder"
    [ ! -e "$app_folder/index.html" ] ||
        fatal "$app_folder holds an index.html already; the program would append to it"
    (cd "$run/app" && exec "$app_folder/$(basename "$program")") >"$run/veltrix.log" 2>&1 &
    app_pid=$!
    step "started $program where it is"
else
    app_folder=$run/app
    cp "$program" "$app_folder/veltrix" || fatal "cannot copy the program"
    (cd "$app_folder" && exec ./veltrix) >"$run/veltrix.log" 2>&1 &
    app_pid=$!
    step "started a copy of the program"
fi

await_splash_then_main 20
actions=$(x xprop -id "$main" _NET_WM_ALLOWED_ACTIONS 2>/dev/null)
grep -q _NET_WM_ACTION_CLOSE <<<"$actions" ||
    fail "the window manager offers no way to close the main window"
grep -Eq '_NET_WM_ACTION_(RESIZE|MAXIMIZE)' <<<"$actions" &&
    fail "the window manager offers to resize or maximise the fixed main window: $actions"

wait_until $step_wait picture_settled || fail "the main window kept changing after it came up"

# ---------------------------------------------------------------------------------------------
# The window as the desktop shows it: framed, centred, fixed

# WINDOW: "left top width height" of the outermost window that holds it on the screen, the
# frame the window manager drew round it.
framed_geometry() {
    local w=$1 ids
    while :; do
        read -r -a ids <<<"$(x xwininfo -tree -id "$w" 2>/dev/null |
            awk '/Root window id:/ { root = $4 } /Parent window id:/ { parent = $4 }
                 END { print root, parent }')"
        [ "${#ids[@]}" -eq 2 ] || return 1
        [ "${ids[1]}" = "${ids[0]}" ] && break
        w=${ids[1]}
    done
    x xwininfo -id "$w" 2>/dev/null | awk '/Absolute upper-left X:/ { x = $4 }
        /Absolute upper-left Y:/ { y = $4 } / Width:/ { w = $2 } / Height:/ { h = $2 }
        /Border width:/ { b = $3 } END { print x - b, y - b, w + 2 * b, h + 2 * b }'
}
# The screen less what panels take, as the window manager tells programs.
read -r -a area <<<"$(x xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= *//p' | tr -d ,)"
[ "${#area[@]}" -ge 4 ] || fatal "the window manager names no work area"
frame=()
framed_centred() { # the framed window's middle within a pixel of the work area's
    read -r -a frame <<<"$(framed_geometry "$main")"
    [ "${#frame[@]}" -eq 4 ] || return 1
    local dx=$((2 * frame[0] + frame[2] - 2 * area[0] - area[2]))
    local dy=$((2 * frame[1] + frame[3] - 2 * area[1] - area[3]))
    [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ]
}
if wait_until $step_wait framed_centred; then
    step "framed ${frame[2]}x${frame[3]} at ${frame[0]},${frame[1]}, centred in ${area[2]}x${area[3]}"
else
    fail "the framed window (${frame[*]:-none}) is not centred in the work area (${area[*]:0:4})"
fi
[ "${frame[3]:-0}" -gt "${main_size#*x}" ] ||
    fail "the main window has no title bar round it (${frame[*]:-none})"

# A resize asked of the window manager, as a desktop tool asks it, leaves the window at its
# size. The move asked right after it shows that the window manager has dealt with both; the
# window then goes back where it was.
client_origin() {
    x xwininfo -id "$main" 2>/dev/null |
        awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 } END { print x, y }'
}
origin_is() { [ "$(client_origin)" = "$*" ]; }
origin_left() { ! origin_is "$@"; }
read -r -a origin <<<"$(client_origin)"
x xdotool windowsize "$main" 700 550 windowmove "$main" 40 30 ||
    fatal "xdotool could not ask the window manager for another size"
wait_until $step_wait origin_left "${origin[@]}" ||
    fatal "the window manager did not move the main window when asked"
size=$(window_size "$main")
if size_is "$size" "$main_size"; then
    step "a resize through the window manager left the window at $size"
else
    fail "the window manager's resize made the main window $size, not $main_size"
fi
x xdotool windowmove "$main" "${origin[@]}" || fatal "xdotool could not move the main window back"
wait_until $step_wait origin_is "${origin[@]}" || fail "the main window did not go back to ${origin[*]}"

find_tabs
step "tabs found at x = ${tabs[*]}"

# ---------------------------------------------------------------------------------------------
# Using the window

# Keywords page, in front at start: three single keywords spread over the columns, and the
# further keywords with an umlaut.
click_on 'Text1(0)' && type_text 'Garten'
click_on 'Text1(6)' && type_text 'Rosen'
click_on 'Text1(12)' && type_text 'Teich'
click_on 'Text1(15)' && type_text 'Obst, Gemüse'
step "typed the keywords"

# Qt's own texts are German: in a box's context menu K is the key of "Kopieren" (the English
# menu has no K), and it puts the selected keyword on the clipboard.
is_menu() { x xwininfo -id "$1" 2>/dev/null | grep -q 'Override Redirect State: yes'; }
menu_gone() { ! window_found is_menu; }
clipboard_holds() { [ "$(x xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; }
click_on 'Text1(0)' && press ctrl+a
click_on 'Text1(0)' 3
wait_until $step_wait window_found is_menu || fatal "no context menu came up on a right click in a keyword box"
press k
wait_until $step_wait clipboard_holds Garten ||
    fatal "K in the context menu did not copy the selected keyword: the menu is not German"
wait_until $step_wait menu_gone || fatal "the context menu stayed open after K"
step "copied a keyword with K for 'Kopieren' in the context menu"

description='Schöne Gärten für Groß und Klein: Blumen, Sträucher & Bäume.'
choose_tab 2
click_on Text2 && type_text "$description"
step "typed the description"

author='Jörg Müller'
address_end='garten.example/start.html'
choose_tab 3
tick 'Check1(0)'
click_on 'Text4(0)' && type_text "$author"
tick 'Check3(2)'
click_on 'Text4(2)' && press End && type_text "$address_end"
step "ticked author and redirect and filled their fields"

page_title='Gärten von Jörg Müller'
choose_tab 4
click_on txtname && press ctrl+a && type_text "$page_title"
step "chose 'HTML Code Ausgabe' and typed the page title"

last_picture=""
wait_until $step_wait picture_settled || fail "the window kept changing on the output page"
shoot output-page || fail "could not take the screenshot of the output page"

tags="<meta name=\"keywords\" content=\"Garten, Rosen, Teich, Obst, Gemüse\">$crlf"
tags+="<meta name=\"description\" content=\"$description\">$crlf"
tags+="<meta name=\"author\" content=\"$author\">$crlf"
tags+="<meta name=\"generator\" content=\"Quendrak - Veltrix\">$crlf"
tags+="<meta http-equiv=refresh content=\"5; url=http://www.$address_end\">"

click_on Command5
confirm_message "'HTML Code in die Zwischenablage kopieren'"
printf '%s' "$tags" >"$artefacts/expected-clipboard.txt"
x xclip -o -selection clipboard >"$artefacts/clipboard.txt" 2>/dev/null ||
    fail "the clipboard holds no text"
same_bytes "$artefacts/expected-clipboard.txt" "$artefacts/clipboard.txt" "the clipboard"
step "compared the clipboard"

click_on Command2
confirm_message "'Als \"index.html\" speichern...'"
printf '%s' "<html>$crlf$tags$crlf<head>$crlf<title>$page_title</title>$crlf</head>$crlf<body>$crlf</body>$crlf</html>$crlf $crlf $crlf" |
    iconv -f UTF-8 -t WINDOWS-1252 >"$artefacts/expected-index.html"
if [ -f "$app_folder/index.html" ]; then
    cp "$app_folder/index.html" "$artefacts/index.html"
    same_bytes "$artefacts/expected-index.html" "$artefacts/index.html" "index.html"
else
    fail "no index.html next to the program"
fi
step "compared index.html"

# ---------------------------------------------------------------------------------------------
# Closing through the window manager, as Alt+F4 does on a desktop

close_with_alt_f4 10

[ "$failures" -eq 0 ] || exit 1
step "all checks passed; screenshot in $artefacts/output-page.png"
