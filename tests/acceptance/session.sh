# The harness the two real-window runs share, this folder's acceptance.sh (the Linux program) and
# ../windows/smoke.sh (the Windows program under Wine): reporting, the processes they start, an
# overall time limit, polling, the window manager, the program's windows, the places of its
# controls and its message boxes, byte comparisons and closing with Alt+F4. Sourced, not run.
#
# The sourcing script sets label (put before every message, may be empty), limit (seconds for
# the whole run) and caption (the main window's title) first; then, before guard_session, run
# (its temporary folder, removed at the end) and artefacts (where screenshots and logs stay).
# It starts the program with its output in $run/veltrix.log and its process in app_pid, and a
# private X server of its own, if any, in xvfb_pid.

session_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# ---------------------------------------------------------------------------------------------
# Reporting and time

failures=0
now_ms() {
    local t=${EPOCHREALTIME//[.,]/}
    echo $((10#$t / 1000))
}
start_ms=$(now_ms)
elapsed() { echo $(($(now_ms) - start_ms)); }
step() { printf '%6d ms  %s%s\n' "$(elapsed)" "${label:+$label: }" "$*"; }
fail() {
    echo "FAIL: ${label:+$label: }$*" >&2
    failures=$((failures + 1))
}
fatal() {
    fail "$@"
    exit 1
}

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
    [ -n "${DISPLAY:-}" ] && { [ -z "$xvfb_pid" ] || alive "$xvfb_pid"; } &&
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
    cp "$run/veltrix.log" "$run/openbox.log" "$artefacts/" 2>/dev/null
    [ -z "$xvfb_pid" ] || cp "$run/xvfb.log" "$artefacts/" 2>/dev/null
    if [ "$failures" -ne 0 ]; then
        echo "--- program output" >&2
        cat "$run/veltrix.log" >&2 2>/dev/null
        echo "$failures ${label:+$label }check(s) failed after $(elapsed) ms; artefacts in $artefacts" >&2
        [ "$status" -ne 0 ] || status=1
    fi
    rm -rf "$run"
    exit "$status"
}

# Stops everything on the way out, and the whole run after $limit seconds: a sleeper signals
# this shell, and ends quietly when stopped first.
guard_session() {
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
}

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

# The desktop: a frame, focus for new windows, Alt+F4 closes.
start_window_manager() {
    openbox --sm-disable --config-file "$session_dir/openbox-rc.xml" >"$run/openbox.log" 2>&1 &
    wm_pid=$!
    wait_until 10 wm_running || fatal "the window manager did not take over the screen"
}
wm_running() {
    alive "$wm_pid" || fatal "the window manager ended: $(cat "$run/openbox.log")"
    x xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# X Y [BUTTON]: a click at X, Y in the main window's client area, with the left button unless
# BUTTON names another (3 is the right one).
click_at() {
    x xdotool mousemove --window "$main" "$1" "$2" click "${3:-1}" || fatal "xdotool could not click"
}
press() { x xdotool key "$@" || fatal "xdotool could not press $*"; }

# ---------------------------------------------------------------------------------------------
# Windows of the program

window_size() { x xwininfo -id "$1" 2>/dev/null | awk '/ Width:/ { w = $2 } / Height:/ { h = $2 } END { print w "x" h }'; }
window_name() { x xdotool getwindowname "$1" 2>/dev/null; }
# [SEARCH...]: the program's visible windows.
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
# The windows' client sizes; a run at another scale sets its own, with a pixel of slack each way
# for the rounding of a scaled size.
splash_size=400x199 main_size=592x461 size_slack=0
size_is() { # ACTUAL EXPECTED, both WxH
    [[ $1 =~ ^([0-9]+)x([0-9]+)$ ]] || return 1
    local dw=$((BASH_REMATCH[1] - ${2%x*})) dh=$((BASH_REMATCH[2] - ${2#*x}))
    [ "${dw#-}" -le "$size_slack" ] && [ "${dh#-}" -le "$size_slack" ]
}
is_splash() { size_is "$(window_size "$1")" "$splash_size"; }
is_main() { ! is_splash "$1"; }
is_box() { [ "$1" != "$main" ]; }
box_gone() { ! x xwininfo -id "$box" 2>/dev/null | grep -q IsViewable; }
active_is() { [ "$(x xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

# SPLASH_SECONDS [SEARCH...]: waits for the splash, which SEARCH finds, then for the main window,
# and checks that the splash stood its time and went, and the main window's title and size.
# Sets splash and main.
await_splash_then_main() {
    local splash_seconds=$1 splash_ms main_ms name size
    shift
    wait_until "$splash_seconds" window_found is_splash "$@" ||
        fatal "no splash window of $splash_size pixels appeared"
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
    size_is "$size" "$main_size" || fail "the main window's client area is $size, not $main_size"
}

# The picture once the window has drawn it: the same twice in a row. Empty last_picture before
# waiting for a new one.
last_picture=""
picture_settled() {
    local now
    now=$(x import -window "$main" rgb:- 2>/dev/null | cksum)
    [ "$now" = "$last_picture" ] && return 0
    last_picture=$now
    return 1
}

# LEFT TOP WIDTH (the tab strip in pixels of the client area): the tabs' middles go into tabs.
# The strip draws its tabs along its top, as wide as their captions; along a row just below the
# strip's top edge each tab is a long run of one colour, and the run that reaches the strip's
# right end is the window behind it.
tabs=()
tabs_found() {
    local left=$1 row=$(($2 + 6)) width=$3
    read -r -a tabs <<<"$(x import -window "$main" -crop "${width}x1+$left+$row" +repage txt:- 2>/dev/null |
        awk -v left="$left" 'NR > 1 {
            split($1, at, ","); x = at[1] + 0
            for (i = 2; i <= NF; i++) if ($i ~ /^#/) { colour = $i; break }
            if (colour != previous) {
                if (x - start >= 20) printf "%d ", left + (start + x - 1) / 2
                start = x; previous = colour
            }
        }')"
    [ "${#tabs[@]}" -eq 4 ]
}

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

# NAME: "left top width height" in pixels of the window's client area; nothing, and false, for
# a name the table lacks.
place() {
    local row container left top width height
    row=$(awk -v n="$1" '$1 == n { print $2, $3, $4, $5, $6 }' <<<"$controls")
    [ -n "$row" ] || return 1
    read -r container left top width height <<<"$row"
    left=$(px "$left") top=$(px "$top") width=$(px "$width") height=$(px "$height")
    if [ "$container" != Form1 ]; then
        local outer
        read -r -a outer <<<"$(place "$container")"
        [ "${#outer[@]}" -eq 4 ] || return 1
        left=$((left + outer[0])) top=$((top + outer[1]))
    fi
    echo "$left $top $width $height"
}

# NAME: the control's place (as place gives it) goes into the array at; a name the table lacks
# ends the run.
at=()
locate() {
    read -r -a at <<<"$(place "$1")"
    [ "${#at[@]}" -eq 4 ] || fatal "no control $1 in the table of places"
}

# NAME [BUTTON]: a click in the middle of a text box or button.
click_on() {
    locate "$1"
    click_at $((at[0] + at[2] / 2)) $((at[1] + at[3] / 2)) "${2:-1}"
}

# NAME: a click on the square of a check box, at its left end.
tick() {
    locate "$1"
    click_at $((at[0] + 7)) $((at[1] + at[3] / 2))
}

# Makes out the four tabs along the tab strip's top (see tabs_found), or ends the run.
tab_y=""
find_tabs() {
    locate TabStrip1
    wait_until 5 tabs_found "${at[0]}" "${at[1]}" "${at[2]}" ||
        fatal "could not make out the four tabs along the tab strip's top"
    tab_y=$((at[1] + 10))
}
# N: a click on the Nth tab, counted from 1.
choose_tab() { click_at "${tabs[$1 - 1]}" "$tab_y"; }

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

# EXPECTED ACTUAL WHAT: the two files hold the same bytes.
same_bytes() {
    cmp -s "$1" "$2" && return 0
    fail "$3 differs from what was expected: $(cmp "$1" "$2" 2>&1)"
    echo "--- expected" >&2
    od -An -c "$1" | head -n 30 >&2
    echo "--- got" >&2
    od -An -c "$2" | head -n 30 >&2
}

# SECONDS: closes the main window through the window manager, as Alt+F4 does on a desktop, and
# expects the program to end with status 0 within SECONDS.
close_with_alt_f4() {
    local status
    wait_until 5 active_is "$main" || fail "the main window did not get the focus back after the messages"
    press alt+F4
    if wait_until "$1" program_ended; then
        wait "$app_pid"
        status=$?
        app_pid=""
        [ "$status" -eq 0 ] || fail "the program ended with status $status after Alt+F4"
        step "program ended with status 0 after Alt+F4"
    else
        fail "the program still runs $1 s after Alt+F4"
    fi
}
program_ended() { ! alive "$app_pid"; }
