#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The session helper itself, tests/support/xsession.sh. Run as a command, it
# names its display on standard error before the command starts; the
# command sees that display, its window manager and no printer, for as long
# as it runs; the session ends with it, and the helper exits with its
# status. Another window manager than the one started is refused, naming
# both. A wait goes on past its seconds while the session is at work, and
# fails once the session is quiet.   xsession_e2e.sh
set -euo pipefail
session=$(cd "$(dirname "$0")/../support" && pwd)/xsession.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "$*" >&2
    exit 1
}

# Inside, a moment on: the display it was told of, with a window manager,
# and a screenshot taken as the line says; then the processes the helper
# started (its children beside this one), and an exit status of our own.
status=0
# shellcheck disable=SC2016  # expanded by the command, inside the session
"$session" bash -c '
    sleep 1
    echo "$DISPLAY" >"$1/seen"
    [[ $(xprop -root _NET_SUPPORTING_WM_CHECK) == *"window id"* ]] || exit 4
    [ -n "$CUPS_SERVER" ] && [ ! -e "$CUPS_SERVER" ] || exit 5
    shot=$(sed -n "s/.*screenshots: //p" "$1/stderr")
    (cd "$1" && eval "$shot") || exit 6
    for stat in /proc/[0-9]*/stat; do
        read -r line 2>/dev/null <"$stat" || continue
        fields=(${line##*) })
        [ "${fields[1]}" = "$PPID" ] && [ "${stat//[^0-9]/}" != $$ ] && echo "${stat//[^0-9]/}"
    done >"$1/started"
    exit 3' bash "$work" 2>"$work/stderr" || status=$?
[ "$status" = 3 ] || { cat "$work/stderr" >&2; fail "the helper exited with $status, not its command's 3"; }
line=$(head -n1 "$work/stderr")
display=$(cat "$work/seen")
[[ $line == "xsession: DISPLAY=$display (openbox); screenshots: DISPLAY=$display import -window root shot.png" ]] ||
    fail "the first line on standard error does not name the display $display the command had: $line"
[ "$(identify -format '%w x %h' "$work/shot.png")" = "1280 x 1024" ] || fail "the screenshot the line gives is not of the screen"
[ -s "$work/started" ] || fail "the command found no process the helper started"
while read -r pid; do
    ! kill -0 "$pid" 2>/dev/null || fail "process $pid of the session ($(cat "/proc/$pid/comm")) outlived it"
done <"$work/started"
echo "as a command: '$line' before it runs; a screenshot taken so, a second on, is of the screen; the session" \
    "ends with it, its $(wc -l <"$work/started") processes, and the helper exits with its status"

# Within one session of its own (a subshell: the helper owns the EXIT trap).
(
    # shellcheck source=../support/xsession.sh
    source "$session"
    xsession_start
    # The window manager started is openbox: named kwin's, the check refuses it.
    if message=$(XSESSION_WM=kwin xsession_wait_for_wm "$XSESSION_DIR/wm.log" 2>&1); then
        fail "openbox passed for kwin's window manager"
    fi
    [[ $message == *"the window manager running on $DISPLAY is Openbox, not kwin (KWin)"* ]] ||
        fail "a window manager other than the one started is not named so: $message"
    xsession_wait_for_wm "$XSESSION_DIR/wm.log" || fail "openbox is not taken for the one started"
    echo "the window manager running is checked: Openbox passes for openbox and is refused, named, for kwin"

    # At work for 4 s, then a window: a wait of 1 s goes on and sees it.
    bash -c 'while [ "$SECONDS" -lt 4 ]; do :; done; LC_ALL=C exec xmessage -title "Late window" late' &
    xsession_track $!
    wait_for_window "Late window" present 1 || fail "a wait ended while the session was at work"
    # Quiet, with no window coming: the wait fails, naming it.
    if wait_for_window "No such window" present 1 2>"$XSESSION_DIR/wait.log"; then fail "a wait for no window ended well"; fi
    grep -q "window 'No such window' is not present" "$XSESSION_DIR/wait.log" ||
        fail "a failed wait does not say what it waited for: $(cat "$XSESSION_DIR/wait.log")"
    echo "a wait outlasts its seconds while a process of the session works, and fails, naming its window, once all are quiet"
)
