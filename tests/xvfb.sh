# shellcheck shell=sh
# A private X server for the scripts that show the real program on one: the acceptance test,
# the Windows tests under Wine, scripts/screenshots and bench/run. Sourced, not run; plain sh.
#
# start_xvfb LOG SCREEN [OPTION...]: starts Xvfb on a display number it finds free itself, with
# one screen of SCREEN (WIDTHxHEIGHTxDEPTH), no TCP, the options given and its output in LOG.
# Waits up to ten seconds until the server names its display, which it does once it takes
# connections; then exports DISPLAY and keeps the server's process in xvfb_pid. False when the
# server named none (LOG says why); xvfb_pid is set all the same, for stop_xvfb.
#
# stop_xvfb: ends the server started here, if any, and waits for it. The sourcing script calls
# it on its way out, from its own EXIT trap.

xvfb_pid=${xvfb_pid:-}

start_xvfb() {
    xvfb_log=$1 xvfb_screen=$2
    shift 2
    xvfb_number=$(mktemp "${TMPDIR:-/tmp}/xvfb-display.XXXXXX") || return 1
    Xvfb -displayfd 3 -screen 0 "$xvfb_screen" -nolisten tcp "$@" 3>"$xvfb_number" \
        >"$xvfb_log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        grep -q '^[0-9][0-9]*$' "$xvfb_number" 2>/dev/null && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if grep -q '^[0-9][0-9]*$' "$xvfb_number" 2>/dev/null; then
        DISPLAY=":$(cat "$xvfb_number")"
        export DISPLAY
        rm -f "$xvfb_number"
        return 0
    fi
    rm -f "$xvfb_number"
    return 1
}

stop_xvfb() {
    [ -n "$xvfb_pid" ] || return 0
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
}
