#!/usr/bin/env bash
# Reads the running program over AT-SPI, as a screen reader does, and walks
# the board with the keyboard alone, under Xvfb and openbox inside a D-Bus
# session of its own.   accessibility_e2e.sh PROGRAM
# Exits 77 (skipped) where no D-Bus session or AT-SPI client can be had.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)

skip() {
    echo "skipped: $*"
    exit 77
}
if [ -z "${ACCESSIBILITY_E2E_SESSION:-}" ]; then
    command -v dbus-run-session >/dev/null || skip "no dbus-run-session to start a D-Bus session (Debian's dbus-daemon)"
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
        skip "/usr/bin/python3 cannot import pyatspi (Debian's python3-pyatspi and at-spi2-core)"
    dbus-run-session -- true 2>/dev/null || skip "no D-Bus session bus can be started here"
    export ACCESSIBILITY_E2E_SESSION=1
    # The bus daemon's own complaints (an fd limit it may not raise) are not ours.
    exec dbus-run-session -- "$0" "$@" 2> >(grep -v '^dbus-daemon\[' >&2)
fi

source "$here/../support/xsession.sh"
xsession_start
# The accessibility bus and its registry up first, as when a screen reader
# runs before the program: a program that raced them to start now and then
# never showed up in the registry.
if ! /usr/bin/python3 -c 'import pyatspi; pyatspi.Registry.getDesktop(0).childCount'; then
    echo "the accessibility bus and registry did not start" >&2
    exit 1
fi
xdotool mousemove 1279 1023
# Qt's AT-SPI bridge otherwise waits for a screen reader to announce itself.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$XSESSION_DIR/program.log" 2>&1 &
xsession_track $!
wait_for_window Setup present 30
status=0
/usr/bin/python3 "$here/atspi_check.py" || status=$?
if [ "$status" -ne 0 ] && [ -s "$XSESSION_DIR/program.log" ]; then
    echo "--- the program's output:" >&2
    cat "$XSESSION_DIR/program.log" >&2
fi
exit "$status"
