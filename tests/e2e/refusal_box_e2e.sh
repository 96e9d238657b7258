#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# A setup the program cannot use, given to it as a file manager gives it:
# on the command line, with a display, and standard error no terminal. The
# refusal is shown in a message box that names the file and the line (read
# over AT-SPI, as a screen reader does), and once it is answered the program
# ends with exit code 2, having said the same on standard error.
#   refusal_box_e2e.sh PROGRAM
# Exits 77 (skipped) where no D-Bus session or AT-SPI client can be had.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
[ "$(locale charmap 2>/dev/null)" = UTF-8 ] || export LC_ALL=C.UTF-8

# shellcheck source=../support/dbus_session.sh
source "$here/../support/dbus_session.sh"
in_own_dbus_session "$0" "$@"

# shellcheck source=../support/xsession.sh
source "$here/../support/xsession.sh"
xsession_available "$XSESSION_WM" || skip "the window manager '$XSESSION_WM' is not installed"
export NO_AT_BRIDGE=1
xsession_start
work=$XSESSION_DIR
atspi() { /usr/bin/python3 "$here/setup_file_atspi.py" "$@"; }
atspi bus || { echo "the accessibility bus did not start" >&2; exit 1; }
failed() {
    echo "$*" >&2
    [ -s "$work/program.log" ] && { echo "--- the program's standard error:" >&2; cat "$work/program.log" >&2; }
    exit 1
}

bad=$work/other.zksetup
printf 'format = zk-wave-410-setup 1\nboard = ZK-WAVE-800\n' >"$bad"
HOME=$work QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" "$bad" </dev/null >/dev/null 2>"$work/program.log" &
program_pid=$!
xsession_track $program_pid
wait_for_window Settings present 30 || failed "no message box 'Settings' told of $bad"
atspi shows Settings "text:$bad:2: is a setup for \"ZK-WAVE-800\"" button:OK ||
    failed "the message box does not name the file and the line"
[ -n "$(xdotool search --onlyvisible --name 'Setup$' 2>/dev/null)" ] && failed "the main window opened"
activate_window "$(shown_window Settings)" Settings
xdotool key Return
wait_for_exit "$program_pid" 10 || failed "the program did not end once the box was answered"
[ "$exit_status" -eq 2 ] || failed "the program ended with code $exit_status, not 2"
grep -Fq "zk-wave-410-settings: $bad:2: is a setup for" "$work/program.log" || failed "standard error does not say it"
echo "a refused setup from a file manager's start: a box names $bad:2, and the program ends with code 2"
