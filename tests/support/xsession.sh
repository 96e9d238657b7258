#!/usr/bin/env bash
# A virtual X session for running the real program: Xvfb on a free display
# (1280 x 1024 x 24, no TCP) with openbox managing the windows, so frames,
# activation and focus behave as on a desktop.
#
# Sourced, it gives xsession_start, which exports DISPLAY and a private 0700
# XDG_RUNTIME_DIR and sets XSESSION_DIR, a scratch directory holding the
# servers' logs; xsession_track PID adds a process to stop at the end;
# wait_for_window and wait_for_active wait on the session's windows,
# activate_window and choose_from_menu work them as a person would. When
# the sourcing shell exits, every tracked process is stopped and the
# directory removed (the helper owns the EXIT trap).
#
#   source tests/support/xsession.sh && xsession_start
#   "$program" & xsession_track $!
#
# Run as a command, it runs its arguments inside a session of their own and
# exits with their status:   tests/support/xsession.sh COMMAND [ARGS...]

XSESSION_DIR=
xsession_pids=()

xsession_track() { xsession_pids+=("$@"); }

xsession_stop() {
    local pid
    for pid in "${xsession_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${xsession_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    xsession_pids=()
    if [ -n "$XSESSION_DIR" ]; then rm -rf "$XSESSION_DIR"; fi
    XSESSION_DIR=
}

# Two sessions starting at the same moment on one machine can race for a
# display number, and the loser's window manager finds no server; starting
# again then picks another number.
xsession_start() {
    local attempt
    for attempt in 1 2 3; do
        xsession_try_start && return 0
        xsession_stop
        [ "$attempt" -lt 3 ] && echo "xsession: starting the session again" >&2
    done
    return 1
}

xsession_try_start() {
    XSESSION_DIR=$(mktemp -d)
    trap xsession_stop EXIT
    export XDG_RUNTIME_DIR=$XSESSION_DIR/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"

    # Xvfb writes the display it chose once it accepts connections.
    local display_file=$XSESSION_DIR/display
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >"$XSESSION_DIR/xvfb.log" 2>&1 &
    xsession_track $!
    for _ in $(seq 100); do
        [ -s "$display_file" ] && break
        sleep 0.05
    done
    if [ ! -s "$display_file" ]; then
        echo "xsession: Xvfb gave no display (see its log below)" >&2
        cat "$XSESSION_DIR/xvfb.log" >&2
        return 1
    fi
    DISPLAY=":$(head -n1 "$display_file")"
    export DISPLAY

    openbox --sm-disable >"$XSESSION_DIR/openbox.log" 2>&1 &
    xsession_track $!
    # A window manager announces itself on the root window; without xprop to
    # look, give it the moment it needs.
    if command -v xprop >/dev/null; then
        for _ in $(seq 100); do
            [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *"window id"* ]] && return 0
            sleep 0.05
        done
        echo "xsession: openbox did not start (see its log below)" >&2
        cat "$XSESSION_DIR/openbox.log" >&2
        return 1
    fi
    sleep 0.5
}

# Waits up to SECONDS (10 unless given) for a visible top-level window titled
# exactly TITLE to be present or absent.
#   wait_for_window TITLE present|absent [SECONDS]
wait_for_window() {
    for _ in $(seq $((${3:-10} * 10))); do
        if xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; then
            [ "$2" = present ] && return 0
        else
            [ "$2" = absent ] && return 0
        fi
        sleep 0.1
    done
    echo "window '$1' is not $2" >&2
    return 1
}

# Waits up to 10 s for the window titled TITLE to be the active one.
wait_for_active() {
    for _ in $(seq 100); do
        [ "$(xdotool getactivewindow getwindowname 2>/dev/null)" = "$1" ] && return 0
        sleep 0.1
    done
    echo "window '$1' is not active" >&2
    return 1
}

# Activates the window WINDOW, titled TITLE, and waits until it is the active
# one. Bounded: a window manager that never activates it fails the wait for
# the active window, with a message, instead of hanging the run.
#   activate_window WINDOW TITLE
activate_window() {
    timeout 10 xdotool windowactivate --sync "$1" || true
    wait_for_active "$2"
}

# Opens a menu of the active window with Alt+MENU-KEY and, once the menu is
# on screen, presses the entry's ENTRY-KEY: a key pressed before the menu is
# up is lost, and a busy machine can put the menu off past any fixed pause.
#   choose_from_menu MENU-KEY ENTRY-KEY
choose_from_menu() {
    local before
    before=$(shown_window_count)
    xdotool key "alt+$1"
    for _ in $(seq 100); do
        [ "$(shown_window_count)" -gt "$before" ] && break
        sleep 0.05
    done
    xdotool key "$2"
}
shown_window_count() { xdotool search --onlyvisible --name '.*' 2>/dev/null | wc -l; }

# Waits up to SECONDS for the program PID, a child of this shell, to end,
# after its main window was closed; its exit code is left in exit_status.
#   wait_for_exit PID SECONDS
wait_for_exit() {
    for _ in $(seq $(($2 * 10))); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$1" 2>/dev/null; then
        echo "the program still runs $2 s after its main window was closed" >&2
        return 1
    fi
    exit_status=0
    wait "$1" || exit_status=$?
}

# Closes the window WINDOW, titled TITLE, as a person would through the
# window manager (Alt+F4 once it is active), and waits up to SECONDS for the
# program PID to end; its exit code is left in exit_status.
#   close_window_and_wait WINDOW TITLE PID SECONDS
close_window_and_wait() {
    activate_window "$1" "$2"
    xdotool key alt+F4
    wait_for_exit "$3" "$4"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -eu
    [ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARGS...]" >&2; exit 2; }
    xsession_start
    status=0
    "$@" || status=$?
    exit "$status"
fi
