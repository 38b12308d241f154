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

failures=0
now_ms() {
    local t=${EPOCHREALTIME//[.,]/}
    echo $((10#$t / 1000))
}
start_ms=$(now_ms)
elapsed() { echo $(($(now_ms) - start_ms)); }
step() { printf '%6d ms  smoke: %s\n' "$(elapsed)" "$*"; }
fail() {
    echo "FAIL: smoke: $*" >&2
    failures=$((failures + 1))
}
fatal() {
    fail "$@"
    exit 1
}

if [ -z "${DISPLAY:-}" ] || [ -z "${WINEPREFIX:-}" ]; then
    fatal "run this from run.sh (no DISPLAY or WINEPREFIX)"
fi
[ -f "$folder/veltrix.exe" ] || fatal "no veltrix.exe in $folder"
mkdir -p "$artefacts" || fatal "cannot create $artefacts"
for old in window.png failure.png clipboard.txt expected-clipboard.txt index.html \
    expected-index.html veltrix.log openbox.log; do
    rm -f "${artefacts:?}/$old"
done
run=$(mktemp -d "${TMPDIR:-/tmp}/veltrix-smoke.XXXXXX") || fatal "no temporary folder"

wm_pid="" app_pid="" watchdog_pid=""

alive() {
    local stat
    [ -n "$1" ] && read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
    stat=${stat##*) }
    [ "${stat%% *}" != Z ]
}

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

shoot() { timeout 10 import -window root "$artefacts/$1.png" 2>/dev/null; }

cleanup() {
    local status=$?
    trap - EXIT INT TERM USR1
    [ "$failures" -eq 0 ] || shoot failure
    stop "$app_pid"
    stop "$wm_pid"
    stop "$watchdog_pid"
    cp "$run/veltrix.log" "$run/openbox.log" "$artefacts/" 2>/dev/null
    if [ "$failures" -ne 0 ]; then
        echo "$failures smoke check(s) failed after $(elapsed) ms; artefacts in $artefacts" >&2
        [ "$status" -ne 0 ] || status=1
    fi
    rm -rf "$run"
    exit "$status"
}
trap cleanup EXIT
trap 'fatal "interrupted"' INT TERM
trap 'fatal "the run took longer than $limit s"' USR1

(
    sleeper=""
    trap '[ -n "$sleeper" ] && kill "$sleeper" 2>/dev/null && wait "$sleeper"; exit 0' TERM
    sleep "$limit" &
    sleeper=$!
    wait "$sleeper" && kill -USR1 $$
) &
watchdog_pid=$!

wait_until() {
    local deadline=$(($(now_ms) + $1 * 1000))
    shift
    until "$@"; do
        [ "$(now_ms)" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}
x() { timeout 5 "$@"; }

# The same desktop as the Linux acceptance test: a frame, focus for new windows, Alt+F4 closes.
openbox --sm-disable --config-file "$here/../acceptance/openbox-rc.xml" >"$run/openbox.log" 2>&1 &
wm_pid=$!
wm_running() {
    alive "$wm_pid" || fatal "the window manager ended: $(cat "$run/openbox.log")"
    x xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
wait_until 10 wm_running || fatal "the window manager did not take over the screen"

# ---------------------------------------------------------------------------------------------
# Start: the splash, then the main window

# A copy of the folder, as a user unpacks it: index.html goes beside veltrix.exe.
cp -r "$folder" "$run/Veltrix" || fatal "cannot copy the folder"
(cd "$run/Veltrix" && exec wine veltrix.exe) >"$run/veltrix.log" 2>&1 &
app_pid=$!
step "started veltrix.exe"

window_size() { x xwininfo -id "$1" 2>/dev/null | awk '/ Width:/ { w = $2 } / Height:/ { h = $2 } END { print w "x" h }'; }
window_name() { x xdotool getwindowname "$1" 2>/dev/null; }
program_running() {
    alive "$app_pid" && return 0
    wait "$app_pid"
    local status=$?
    app_pid=""
    fatal "the program ended by itself with status $status: $(cat "$run/veltrix.log")"
}
# TEST [SEARCH...]: the first visible window the search lists and TEST accepts goes into found.
# The X server is private, so every window on it is the program's.
found=""
window_found() {
    program_running
    local test=$1 w
    shift
    for w in $(x xdotool search --all --onlyvisible "$@" 2>/dev/null); do
        "$test" "$w" && found=$w && return 0
    done
    return 1
}
is_splash() { [ "$(window_size "$1")" = 400x199 ]; }
is_main() { [ "$(window_name "$1")" = "$caption" ] && ! is_splash "$1"; }
is_box() { [ "$1" != "$main" ]; }
box_gone() { ! x xwininfo -id "$box" 2>/dev/null | grep -q IsViewable; }
active_is() { [ "$(x xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

# Wine takes a while to start the first time; the splash then stands its two seconds.
wait_until 60 window_found is_splash --name '' || fatal "no splash window of 400 x 199 pixels appeared"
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
size=$(window_size "$main")
[ "$size" = 592x461 ] || fail "the main window's client area is $size, not 592x461"

last_picture=""
picture_settled() {
    local now
    now=$(x import -window "$main" rgb:- 2>/dev/null | cksum)
    [ "$now" = "$last_picture" ] && return 0
    last_picture=$now
    return 1
}
wait_until 10 picture_settled || fail "the main window kept changing after it came up"

# ---------------------------------------------------------------------------------------------
# The output page: places in pixels of the client area, as the window lays them out
# (twips / 15): the tab strip at 8,120 and 577 wide, the page at 16,144, the buttons on it.

strip_left=8 strip_top=120 strip_width=577
page_left=16 page_top=144

click_at() { x xdotool mousemove --window "$main" "$1" "$2" click 1 || fatal "xdotool could not click"; }
press() { x xdotool key "$@" || fatal "xdotool could not press $*"; }

# Each tab is a long run of one colour along a row just below the strip's top edge.
tabs=()
tabs_found() {
    local row=$((strip_top + 6))
    read -r -a tabs <<<"$(x import -window "$main" -crop "${strip_width}x1+${strip_left}+$row" +repage txt:- 2>/dev/null |
        awk -v left="$strip_left" 'NR > 1 {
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
click_at "${tabs[3]}" $((strip_top + 10))
step "chose the output page"
last_picture=""
wait_until 5 picture_settled || fail "the window kept changing on the output page"
timeout 10 import -window "$main" "$artefacts/window.png" 2>/dev/null ||
    fail "could not take the screenshot"

confirm_message() { # WHAT
    wait_until 10 window_found is_box --name Linkfalter || fatal "no message box appeared after $1"
    box=$found
    local title
    title=$(window_name "$box")
    [ "$title" = "$caption" ] || fail "the message box after $1 is titled '$title', not '$caption'"
    if ! wait_until 5 active_is "$box"; then
        fail "the message box after $1 did not get the keyboard focus"
        x xdotool windowactivate "$box" 2>/dev/null
    fi
    press Return
    wait_until 5 box_gone || fatal "the message box after $1 did not close on Return"
    step "confirmed the message box after $1"
}

same_bytes() { # EXPECTED ACTUAL WHAT
    cmp -s "$1" "$2" && return 0
    fail "$3 differs from what was expected: $(cmp "$1" "$2" 2>&1)"
    echo "--- expected" >&2
    od -An -c "$1" | head -n 30 >&2
    echo "--- got" >&2
    od -An -c "$2" | head -n 30 >&2
}

# 'HTML Code in die Zwischenablage kopieren' (Command5) at 3960,3600 3615x375 twips on the page.
click_at $((page_left + 264 + 120)) $((page_top + 240 + 12))
confirm_message "'HTML Code in die Zwischenablage kopieren'"
printf '<meta name="keywords" content="">\r\n<meta name="description" content="">\r\n<meta name="generator" content="Quendrak - Veltrix">' \
    >"$artefacts/expected-clipboard.txt"
timeout 30 wine "$clipboard_tool" >"$artefacts/clipboard.txt" 2>/dev/null ||
    fail "the clipboard holds no text"
same_bytes "$artefacts/expected-clipboard.txt" "$artefacts/clipboard.txt" "the clipboard"
step "compared the clipboard"

# 'Als "index.html" speichern...' (Command2) at 1560,3600 2295x375 twips on the page.
click_at $((page_left + 104 + 76)) $((page_top + 240 + 12))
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

wait_until 5 active_is "$main" || fail "the main window did not get the focus back after the messages"
press alt+F4
program_ended() { ! alive "$app_pid"; }
if wait_until 15 program_ended; then
    wait "$app_pid"
    status=$?
    app_pid=""
    [ "$status" -eq 0 ] || fail "the program ended with status $status after Alt+F4"
    step "program ended with status 0 after Alt+F4"
else
    fail "the program still runs 15 s after Alt+F4"
fi

[ "$failures" -eq 0 ] || exit 1
step "all checks passed; screenshot in $artefacts/window.png"
