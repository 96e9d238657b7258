#!/usr/bin/env bash
# Reads the running program over AT-SPI, as a screen reader does, and walks
# the board with the keyboard alone, under Xvfb and openbox inside a D-Bus
# session of its own.   accessibility_e2e.sh PROGRAM
# Exits 77 (skipped) where no D-Bus session or AT-SPI client can be had.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)

source "$here/../support/dbus_session.sh"
in_own_dbus_session "$0" "$@"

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
