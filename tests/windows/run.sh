#!/bin/bash
# Runs the Windows build under Wine on a private X server: every unit test executable with the
# offscreen platform, then the smoke test of the real window (smoke.sh) from the assembled folder
# and the window at 96 and 144 dpi (dpi.sh).
#
# Usage: run.sh QT_PREFIX TESTS_FOLDER VELTRIX_FOLDER ARTEFACT_FOLDER
#   QT_PREFIX       the cross-built Qt (its bin/ holds the DLLs the tests need besides ours)
#   TESTS_FOLDER    where the build put the test executables (tst_*.exe)
#   VELTRIX_FOLDER  the folder scripts/windows-build assembled
#   ARTEFACT_FOLDER receives each test's output, the smoke test's files and a screenshot
# The Wine prefix is private (ARTEFACT_FOLDER/wine) with the crash dialog off, so nothing of
# the user's own Wine setup or home is used or changed.
set -u

if [ $# -ne 4 ]; then
    echo "usage: $0 QT_PREFIX TESTS_FOLDER VELTRIX_FOLDER ARTEFACT_FOLDER" >&2
    exit 2
fi
absolute() { (cd "$1" 2>/dev/null && pwd) || echo "$1"; }
qt=$(absolute "$1")
tests=$(absolute "$2")
folder=$(absolute "$3")
artefacts=$4
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../xvfb.sh
. "$here/../xvfb.sh"
test_limit=300 # seconds for one test executable, whatever hangs

missing=""
for tool in wine wineserver wineboot winepath Xvfb openbox xdotool xwininfo xprop import cmp timeout; do
    command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
done
if [ -n "$missing" ]; then
    echo "missing tools:$missing (scripts/install-deps installs them)" >&2
    exit 1
fi
mkdir -p "$artefacts/unit"
artefacts=$(cd "$artefacts" && pwd)
# The prefix is set before the clean-up below can run: its "wineserver -k" must only ever end
# this prefix's Wine, never the caller's.
export WINEPREFIX="$artefacts/wine" WINEARCH=win64 WINEDEBUG=-all
run=$(mktemp -d "${TMPDIR:-/tmp}/veltrix-wine.XXXXXX") || exit 1

cleanup() {
    local status=$?
    trap - EXIT INT TERM
    # Only this prefix's Wine server and the X server started here.
    wineserver -k 2>/dev/null
    stop_xvfb
    rm -rf "$run"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# Room for the window at 150 %.
start_xvfb "$artefacts/xvfb.log" 1280x1024x24 -noreset || {
    echo "Xvfb gave no display number: $(cat "$artefacts/xvfb.log")" >&2
    exit 1
}

# A home of its own; the Wine prefix lives with the artefacts and is made once.
export HOME="$run/home" XDG_RUNTIME_DIR="$run/runtime"
export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache" XDG_DATA_HOME="$HOME/.local"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$run/no-session-bus"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# No Mono or Gecko installers, no menu entries in a desktop that is not there.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_STYLE_OVERRIDE
unset WINEQT_PLUGIN_PATH WINEQT_QPA_PLATFORM_PLUGIN_PATH WINEQT_QPA_PLATFORM

if [ ! -f "$WINEPREFIX/.veltrix-ready" ]; then
    rm -rf "$WINEPREFIX"
    echo "Making a Wine prefix in $WINEPREFIX"
    timeout 300 wineboot --init >"$artefacts/wineboot.log" 2>&1 || {
        echo "wineboot failed: $(cat "$artefacts/wineboot.log")" >&2
        exit 1
    }
    # A crash ends the program with its status instead of waiting in a dialog.
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
        >>"$artefacts/wineboot.log" 2>&1 || exit 1
    wineserver -w
    touch "$WINEPREFIX/.veltrix-ready"
fi
# One Wine server for all the runs below, ended by cleanup.
wineserver -p
# Windows' 100 %, whatever an earlier run that stopped half way left (dpi.sh sets 150 % too).
for key in 'HKCU\Control Panel\Desktop' \
    'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts'; do
    wine reg add "$key" /v LogPixels /t REG_DWORD /d 96 /f >>"$artefacts/wineboot.log" 2>&1 || exit 1
done

# The MinGW runtime and Qt's DLLs for the test executables; the program itself runs from its
# own folder with nothing else.
gcc_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
winpath() { winepath -w "$1" 2>/dev/null; }
runtime_path="$(winpath "$qt/bin");$(winpath "$gcc_runtime");$(winpath /usr/x86_64-w64-mingw32/lib)"

# The offscreen platform on Windows reads its fonts from one folder: Wine's own, the fonts a
# Windows program finds by their Windows names ("MS Sans Serif", "Tahoma").
fonts=$(winpath /usr/share/wine/fonts)

failures=0
runs=0
for exe in "$tests"/tst_*.exe; do
    name=$(basename "$exe" .exe)
    runs=$((runs + 1))
    log="$artefacts/unit/$name.txt"
    start=$(date +%s)
    # The tests write their temporary files under the prefix's own temporary folder.
    # Wine hands no QT_ variable of Linux to Windows programs, but WINEQT_... as QT_....
    # The test's own report goes into a file: its console output does not come through Wine.
    rm -f "$run/report.txt"
    (cd "$run" && WINEPATH="$runtime_path" WINEQT_QPA_PLATFORM=offscreen WINEQT_QPA_FONTDIR="$fonts" \
        timeout "$test_limit" wine "$exe" -o "$(winpath "$run/report.txt"),txt") >"$run/wine.txt" 2>&1
    status=$?
    cat "$run/report.txt" "$run/wine.txt" >"$log" 2>/dev/null
    took=$(($(date +%s) - start))
    totals=$(grep -a '^Totals:' "$log" | tail -n 1 | tr -d '\r')
    # A run that reports nothing has not run its tests.
    [ -n "$totals" ] || [ "$status" -ne 0 ] || status=99
    if [ "$status" -eq 0 ]; then
        printf 'PASS  %-20s %3d s  %s\n' "$name" "$took" "$totals"
    else
        printf 'FAIL  %-20s %3d s  status %d  %s\n' "$name" "$took" "$status" "$totals"
        grep -a -E '^(FAIL|QFATAL|   Loc|   Actual|   Expected)' "$log" | tr -d '\r' | head -n 40
        failures=$((failures + 1))
    fi
    grep -a '^SKIP' "$log" | tr -d '\r' | sed 's/^/      /'
done
[ -n "$(ls "$tests"/tst_*.exe 2>/dev/null)" ] || {
    echo "no test executables in $tests" >&2
    failures=$((failures + 1))
}

runs=$((runs + 1))
"$here/smoke.sh" "$folder" "$tests/helpers/clipboardtext.exe" "$artefacts/smoke" || failures=$((failures + 1))
runs=$((runs + 1))
"$here/dpi.sh" "$folder" "$artefacts/dpi" || failures=$((failures + 1))

# One line a CI log can read: each test executable and the smoke test count as one run.
echo "Windows: $((runs - failures)) passed, $failures failed"
if [ "$failures" -ne 0 ]; then
    echo "$failures Windows test run(s) failed; output in $artefacts" >&2
    exit 1
fi
echo "All Windows tests passed under Wine; output in $artefacts"
