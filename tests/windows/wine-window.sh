# shellcheck shell=bash
# What the two runs of the real window under Wine share (smoke.sh, dpi.sh), on top of the harness
# of ../acceptance/session.sh: the checks that run.sh has set up the X server and the Wine prefix,
# the session with its window manager, the folder copied as a user unpacks it, and the program
# started from that copy. Sourced, not run.
#
# The sourcing script sets label, limit and caption (as for session.sh), folder (the assembled
# folder) and artefacts first.

# shellcheck source=../acceptance/session.sh
. "$(dirname "${BASH_SOURCE[0]}")/../acceptance/session.sh"

# OLD_ARTEFACT...: removes what an earlier run left in the artefact folder and starts the session
# in a temporary folder of its own, named after the label.
start_wine_session() {
    if [ -z "${DISPLAY:-}" ] || [ -z "${WINEPREFIX:-}" ]; then
        fatal "run this from run.sh (no DISPLAY or WINEPREFIX)"
    fi
    [ -f "$folder/veltrix.exe" ] || fatal "no veltrix.exe in $folder"
    mkdir -p "$artefacts" || fatal "cannot create $artefacts"
    local old
    for old in "$@" failure.png veltrix.log openbox.log; do
        rm -f "${artefacts:?}/$old"
    done
    run=$(mktemp -d "${TMPDIR:-/tmp}/veltrix-$label.XXXXXX") || fatal "no temporary folder"
    guard_session
    # The same desktop as the Linux acceptance test.
    start_window_manager
    # A copy of the folder, as a user unpacks it: index.html goes beside veltrix.exe.
    cp -r "$folder" "$run/Veltrix" || fatal "cannot copy the folder"
}

start_program() {
    (cd "$run/Veltrix" && exec wine veltrix.exe) >"$run/veltrix.log" 2>&1 &
    app_pid=$!
}

# Wine runs the program in processes of its own; the X server is private, so every window on it
# is the program's.
program_windows() { x xdotool search --all --onlyvisible "$@" 2>/dev/null; }
