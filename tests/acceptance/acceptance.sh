#!/bin/bash
# Uses the real program as a person at a desktop would: on a private X server with a window
# manager it waits for the splash and the main window, types keywords, a description, an
# author and a redirect address, copies the code and writes index.html through the two
# buttons, checks what arrived byte for byte, and closes the window through the window manager.
#
# Usage: acceptance.sh PATH/TO/veltrix ARTEFACT_FOLDER
# The folder receives output-page.png (the output page as the run left it), the clipboard and
# index.html as written, what was expected, and the logs; failure.png when a check failed.
set -u

if [ $# -ne 2 ]; then
    echo "usage: $0 PATH/TO/veltrix ARTEFACT_FOLDER" >&2
    exit 2
fi
program=$1
artefacts=$2
here=$(cd "$(dirname "$0")" && pwd)
limit=90 # seconds for the whole run, whatever hangs

caption='Quendrak - Veltrix - Exklusivversion für Linkfalter'
crlf=$'\r\n'

# ---------------------------------------------------------------------------------------------
# Reporting and time

failures=0
now_ms() {
    local t=${EPOCHREALTIME//[.,]/}
    echo $((10#$t / 1000))
}
start_ms=$(now_ms)
elapsed() { echo $(($(now_ms) - start_ms)); }
step() { printf '%6d ms  %s\n' "$(elapsed)" "$*"; }
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
fatal() {
    fail "$@"
    exit 1
}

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

# ---------------------------------------------------------------------------------------------
# Processes: every one started here is stopped on the way out, also after a failure

xvfb_pid="" wm_pid="" app_pid="" watchdog_pid=""

# True while the process runs; a child that has ended but is not yet reaped does not count.
alive() {
    local stat
    [ -n "$1" ] && read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
    stat=${stat##*) }
    [ "${stat%% *}" != Z ]
}

# Asks the process to end, and forces it after three seconds.
stop() {
    local pid=$1
    [ -n "$pid" ] || return 0
    kill "$pid" 2>/dev/null
    for _ in $(seq 30); do
        alive "$pid" || break
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}

shoot() { # NAME: the whole screen as NAME.png in the artefact folder
    [ -n "${DISPLAY:-}" ] && alive "$xvfb_pid" &&
        timeout 10 import -window root "$artefacts/$1.png" 2>/dev/null
}

cleanup() {
    local status=$?
    trap - EXIT INT TERM USR1
    [ "$failures" -eq 0 ] || shoot failure
    stop "$app_pid"
    stop "$wm_pid"
    stop "$xvfb_pid"
    stop "$watchdog_pid"
    cp "$run/veltrix.log" "$run/openbox.log" "$run/xvfb.log" "$artefacts/" 2>/dev/null
    if [ "$failures" -ne 0 ]; then
        echo "--- program output" >&2
        cat "$run/veltrix.log" >&2 2>/dev/null
        echo "$failures check(s) failed after $(elapsed) ms; artefacts in $artefacts" >&2
        [ "$status" -ne 0 ] || status=1
    fi
    rm -rf "$run"
    exit "$status"
}
trap cleanup EXIT
trap 'fatal "interrupted"' INT TERM
trap 'fatal "the run took longer than $limit s"' USR1

# The overall limit: a sleeper that signals this shell; it ends quietly when stopped first.
(
    sleeper=""
    trap '[ -n "$sleeper" ] && kill "$sleeper" 2>/dev/null && wait "$sleeper"; exit 0' TERM
    sleep "$limit" &
    sleeper=$!
    wait "$sleeper" && kill -USR1 $$
) &
watchdog_pid=$!

# WAIT SECONDS COMMAND...: polls COMMAND every tenth of a second until it succeeds; false when
# the time is up.
wait_until() {
    local deadline=$(($(now_ms) + $1 * 1000))
    shift
    until "$@"; do
        [ "$(now_ms)" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# Every call to the X server is bounded, so that no check can hang the run.
x() { timeout 5 "$@"; }

# ---------------------------------------------------------------------------------------------
# The desktop: X server, German keyboard, window manager

Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp -noreset \
    3>"$run/display" >"$run/xvfb.log" 2>&1 &
xvfb_pid=$!
display_known() { grep -q '^[0-9][0-9]*$' "$run/display" 2>/dev/null; }
wait_until 10 display_known || fatal "Xvfb gave no display number: $(cat "$run/xvfb.log")"
DISPLAY=":$(cat "$run/display")"
export DISPLAY

# A home of its own, so that nothing of the machine's desktop settings or session bus leaks in.
export HOME="$run/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache" XDG_DATA_HOME="$HOME/.local"
export XDG_RUNTIME_DIR="$run/runtime"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$run/no-session-bus"
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_STYLE_OVERRIDE
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$run/app" && chmod 700 "$XDG_RUNTIME_DIR"

openbox --sm-disable --config-file "$here/openbox-rc.xml" >"$run/openbox.log" 2>&1 &
wm_pid=$!
wm_running() {
    alive "$wm_pid" || fatal "the window manager ended: $(cat "$run/openbox.log")"
    x xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
wait_until 10 wm_running || fatal "the window manager did not take over the screen"

# A German keyboard, as the program's users have: umlauts are keys of their own, which the
# default US map lacks (xdotool's stand-in keys for them lose the shift of Ä, Ö and Ü).
x setxkbmap -layout de -variant nodeadkeys || fatal "setxkbmap could not load the German map"
step "X server $DISPLAY with openbox and a German keyboard"

# ---------------------------------------------------------------------------------------------
# Where the controls are: places in twips inside their container, as the window lays them out

controls='
TabStrip1   Form1     120 1800 8655 4695
tabn(0)     Form1     240 2160 7695 4095
tabn(1)     Form1     240 2160 7695 4095
tabn(2)     Form1     240 2160 7695 4095
tabn(3)     Form1     240 2160 8415 4215
Text1(0)    tabn(0)   120 1440 2175  285
Text1(6)    tabn(0)  2640 1800 2295  285
Text1(12)   tabn(0)  5280 2160 2295  285
Text1(15)   tabn(0)   120 3600 7455  285
Text2       tabn(1)   120  840 7455 3135
Check1(0)   tabn(2)   120  840 1095  255
Text4(0)    tabn(2)  1320  840 2655  285
Check3(2)   tabn(2)   120 3360 2175  255
Text4(2)    tabn(2)   120 3720 3975  285
txtname     tabn(3)   120  840 7455  285
Command2    tabn(3)  1560 3600 2295  375
Command5    tabn(3)  3960 3600 3615  375
'

# 15 twips are one pixel; halves round away from zero, as the window rounds them.
px() {
    if [ "$1" -ge 0 ]; then echo $((($1 + 7) / 15)); else echo $((-((-$1 + 7) / 15))); fi
}

# NAME: "left top width height" in pixels of the window's client area.
place() {
    local row container left top width height
    row=$(awk -v n="$1" '$1 == n { print $2, $3, $4, $5, $6 }' <<<"$controls")
    read -r container left top width height <<<"$row"
    left=$(px "$left") top=$(px "$top") width=$(px "$width") height=$(px "$height")
    if [ "$container" != Form1 ]; then
        local outer
        read -r -a outer <<<"$(place "$container")"
        left=$((left + outer[0])) top=$((top + outer[1]))
    fi
    echo "$left $top $width $height"
}

click_at() { x xdotool mousemove --window "$main" "$1" "$2" click 1 || fatal "xdotool could not click"; }

# A click in the middle of a text box or button.
click_on() {
    local p
    read -r -a p <<<"$(place "$1")"
    click_at $((p[0] + p[2] / 2)) $((p[1] + p[3] / 2))
}

# A click on the square of a check box, at its left end.
tick() {
    local p
    read -r -a p <<<"$(place "$1")"
    click_at $((p[0] + 7)) $((p[1] + p[3] / 2))
}

type_text() { timeout 20 xdotool type --delay 20 "$1" || fatal "xdotool could not type '$1'"; }
press() { x xdotool key "$@" || fatal "xdotool could not press $*"; }

# ---------------------------------------------------------------------------------------------
# Windows of the program

window_size() { x xwininfo -id "$1" 2>/dev/null | awk '/ Width:/ { w = $2 } / Height:/ { h = $2 } END { print w "x" h }'; }
window_name() { x xdotool getwindowname "$1" 2>/dev/null; }
program_windows() { x xdotool search --all --onlyvisible --pid "$app_pid" "$@" 2>/dev/null; }

program_running() {
    alive "$app_pid" && return 0
    wait "$app_pid"
    local status=$?
    app_pid=""
    fatal "the program ended by itself with status $status"
}

# TEST [SEARCH...]: the first visible window of the program that the search lists and TEST
# accepts goes into found.
found=""
window_found() {
    program_running
    local test=$1 w
    shift
    for w in $(program_windows "$@"); do
        "$test" "$w" && found=$w && return 0
    done
    return 1
}
is_splash() { [ "$(window_size "$1")" = 400x199 ]; }
is_main() { ! is_splash "$1"; }
is_box() { [ "$1" != "$main" ]; }
box_gone() { ! x xwininfo -id "$box" 2>/dev/null | grep -q IsViewable; }
active_is() { [ "$(x xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

# Waits for the message box that a button brings up, checks its title and confirms it with
# Return as a person would.
confirm_message() { # WHAT
    wait_until 10 window_found is_box --name Linkfalter || fatal "no message box appeared after $1"
    box=$found
    step "message box after $1"
    local title
    title=$(window_name "$box")
    [ "$title" = "$caption" ] || fail "the message box after $1 is titled '$title', not '$caption'"
    if ! wait_until 5 active_is "$box"; then
        fail "the message box after $1 did not get the keyboard focus"
        x xdotool windowactivate "$box" 2>/dev/null
    fi
    press Return
    wait_until 5 box_gone || fatal "the message box after $1 did not close on Return"
}

# ---------------------------------------------------------------------------------------------
# Start: the splash, then the main window

cp "$program" "$run/app/veltrix" || fatal "cannot copy the program"
(cd "$run/app" && exec ./veltrix) >"$run/veltrix.log" 2>&1 &
app_pid=$!
step "started the program"

wait_until 20 window_found is_splash || fatal "no splash window of 400 x 199 pixels appeared"
splash=$found
splash_ms=$(elapsed)
step "splash up"
wait_until 15 window_found is_main --name Exklusivversion ||
    fatal "the main window '$caption' did not appear"
main=$found
main_ms=$(elapsed)
step "main window up, $((main_ms - splash_ms)) ms after the splash"

[ $((main_ms - splash_ms)) -ge 1000 ] ||
    fail "the main window came $((main_ms - splash_ms)) ms after the splash; the splash should stand two seconds"
x xwininfo -id "$splash" 2>/dev/null | grep -q IsViewable &&
    fail "the splash is still showing next to the main window"
name=$(window_name "$main")
[ "$name" = "$caption" ] || fail "the main window is titled '$name', not '$caption'"
size=$(window_size "$main")
[ "$size" = 592x461 ] || fail "the main window's client area is $size, not 592x461"
x xprop -id "$main" _NET_WM_ALLOWED_ACTIONS 2>/dev/null | grep -q _NET_WM_ACTION_CLOSE ||
    fail "the window manager offers no way to close the main window"

# The picture once the window has drawn it: the same twice in a row.
last_picture=""
picture_settled() {
    local now
    now=$(x import -window "$main" rgb:- 2>/dev/null | cksum)
    [ "$now" = "$last_picture" ] && return 0
    last_picture=$now
    return 1
}
wait_until 5 picture_settled || fail "the main window kept changing after it came up"

# The tab strip draws its tabs along its top, as wide as their captions; the tabs are found by
# looking along a row just below the strip's top edge: each tab is a long run of one colour, and
# the run that reaches the strip's right end is the window behind it.
tabs=()
tabs_found() {
    local strip row
    read -r -a strip <<<"$(place TabStrip1)"
    row=$((strip[1] + 6))
    read -r -a tabs <<<"$(x import -window "$main" -crop "${strip[2]}x1+${strip[0]}+$row" +repage txt:- 2>/dev/null |
        awk -v left="${strip[0]}" 'NR > 1 {
            split($1, at, ","); x = at[1] + 0
            for (i = 2; i <= NF; i++) if ($i ~ /^#/) { colour = $i; break }
            if (colour != previous) {
                if (x - start >= 20) printf "%d ", left + (start + x - 1) / 2
                start = x; previous = colour
            }
        }')"
    [ "${#tabs[@]}" -eq 4 ]
}
wait_until 5 tabs_found || fatal "could not make out the four tabs along the tab strip's top"
tab_y=$(($(place TabStrip1 | cut -d' ' -f2) + 10))
step "tabs found at x = ${tabs[*]}"
choose_tab() { click_at "${tabs[$1 - 1]}" "$tab_y"; }

# ---------------------------------------------------------------------------------------------
# Using the window

# Keywords page, in front at start: three single keywords spread over the columns, and the
# further keywords with an umlaut.
click_on 'Text1(0)' && type_text 'Garten'
click_on 'Text1(6)' && type_text 'Rosen'
click_on 'Text1(12)' && type_text 'Teich'
click_on 'Text1(15)' && type_text 'Obst, Gemüse'
step "typed the keywords"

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
wait_until 5 picture_settled || fail "the window kept changing on the output page"
shoot output-page || fail "could not take the screenshot of the output page"

tags="<meta name=\"keywords\" content=\"Garten, Rosen, Teich, Obst, Gemüse\">$crlf"
tags+="<meta name=\"description\" content=\"$description\">$crlf"
tags+="<meta name=\"author\" content=\"$author\">$crlf"
tags+="<meta name=\"generator\" content=\"Quendrak - Veltrix\">$crlf"
tags+="<meta http-equiv=refresh content=\"5; url=http://www.$address_end\">"

# EXPECTED ACTUAL WHAT: the two files hold the same bytes.
same_bytes() {
    cmp -s "$1" "$2" && return 0
    fail "$3 differs from what was expected: $(cmp "$1" "$2" 2>&1)"
    echo "--- expected" >&2
    od -An -c "$1" | head -n 30 >&2
    echo "--- got" >&2
    od -An -c "$2" | head -n 30 >&2
}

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
if [ -f "$run/app/index.html" ]; then
    cp "$run/app/index.html" "$artefacts/index.html"
    same_bytes "$artefacts/expected-index.html" "$artefacts/index.html" "index.html"
else
    fail "no index.html next to the program"
fi
step "compared index.html"

# ---------------------------------------------------------------------------------------------
# Closing through the window manager, as Alt+F4 does on a desktop

wait_until 5 active_is "$main" || fail "the main window did not get the focus back after the messages"
press alt+F4
program_ended() { ! alive "$app_pid"; }
if wait_until 10 program_ended; then
    wait "$app_pid"
    status=$?
    app_pid=""
    [ "$status" -eq 0 ] || fail "the program ended with status $status after Alt+F4"
    step "program ended after Alt+F4"
else
    fail "the program still runs 10 s after Alt+F4"
fi

[ "$failures" -eq 0 ] || exit 1
step "all checks passed; screenshot in $artefacts/output-page.png"
