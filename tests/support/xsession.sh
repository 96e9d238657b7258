#!/usr/bin/env bash
# A virtual X session for running the real program: Xvfb on a free display
# (1280 x 1024 x 24, no TCP) with a window manager, so frames, activation and
# focus behave as on a desktop. XSESSION_WM names the window manager, that of
# one of the desktops people use (each a Debian package):
#
#   openbox         the suite's own (the default)
#   mutter          GNOME's, on X11
#   kwin            KDE Plasma's, with its own frame (Breeze)
#   xfwm4           Xfce's
#   gnome-wayland   a GNOME Wayland session: mutter as a headless Wayland
#                   compositor, the program on its XWayland server (there is
#                   no Xvfb, and no screenshot of the whole screen)
#
# Sourced, it gives xsession_start, which exports DISPLAY (and for
# gnome-wayland WAYLAND_DISPLAY and XAUTHORITY) and a private 0700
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
# The session is apart from the machine's: CUPS_SERVER names a socket that
# does not exist, so no printer is within reach (Qt's print dialog offers a
# PDF file alone), and the variables naming the desktop it was started from
# (its Wayland display, session manager, desktop name) are unset.
#
# Run as a command, it runs its arguments inside a session of their own and
# exits with their status:   tests/support/xsession.sh COMMAND [ARGS...]

XSESSION_DIR=
XSESSION_WM=${XSESSION_WM:-openbox}
xsession_pids=()
xsession_groups=()

xsession_track() { xsession_pids+=("$@"); }

# xsession_available WM: the window manager's programs are installed.
xsession_available() {
    [ "$1" = gnome-wayland ] || command -v Xvfb >/dev/null || return 1
    case $1 in
    openbox) command -v openbox >/dev/null ;;
    mutter) command -v mutter >/dev/null && command -v dbus-run-session >/dev/null ;;
    kwin) command -v kwin_x11 >/dev/null && command -v dbus-run-session >/dev/null ;;
    xfwm4) command -v xfwm4 >/dev/null && command -v dbus-run-session >/dev/null ;;
    gnome-wayland) command -v mutter >/dev/null && command -v Xwayland >/dev/null && command -v dbus-run-session >/dev/null ;;
    *) return 1 ;;
    esac
}

xsession_stop() {
    local pid
    # A window manager runs in a process group of its own, with the bus it was given.
    for pid in "${xsession_groups[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
    for pid in "${xsession_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${xsession_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    xsession_pids=()
    xsession_groups=()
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
    # No printer of the machine's: CUPS clients, Qt's print dialog among
    # them, ask a scheduler on this socket, which does not exist, and find
    # no printer at all, the machine's default included.
    export CUPS_SERVER=$XSESSION_DIR/cups.sock
    # Nothing of the desktop the session is started from: its Wayland display
    # (which Qt would take before this X display), its session manager, and
    # its name (which picks Qt's platform theme and its dialogs).
    unset WAYLAND_DISPLAY XAUTHORITY SESSION_MANAGER XDG_SESSION_TYPE XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP \
        DESKTOP_SESSION
    if ! xsession_available "$XSESSION_WM"; then
        echo "xsession: the window manager '$XSESSION_WM' is not installed" >&2
        return 1
    fi
    [ "$XSESSION_WM" = gnome-wayland ] && { xsession_start_gnome_wayland; return; }

    # Xvfb writes the display it chose once it accepts connections.
    local display_file=$XSESSION_DIR/display
    Xvfb -displayfd 3 -screen 0 "${XSESSION_SCREEN:-1280x1024}x24" -nolisten tcp 3>"$display_file" >"$XSESSION_DIR/xvfb.log" 2>&1 &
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

    # The desktops' window managers want a session bus (mutter's settings,
    # xfwm4's configuration service): each gets a private one.
    local log=$XSESSION_DIR/wm.log
    case $XSESSION_WM in
    openbox) openbox --sm-disable >"$log" 2>&1 & xsession_track $! ;;
    mutter) setsid dbus-run-session -- mutter --x11 --replace --sm-disable >"$log" 2>&1 & xsession_groups+=($!) ;;
    kwin) KWIN_COMPOSE=N setsid dbus-run-session -- kwin_x11 --replace >"$log" 2>&1 & xsession_groups+=($!) ;;
    xfwm4) setsid dbus-run-session -- xfwm4 --replace --compositor=off >"$log" 2>&1 & xsession_groups+=($!) ;;
    esac
    # Without xprop to look, give the window manager the moment it needs.
    if command -v xprop >/dev/null; then
        xsession_wait_for_wm "$log"
    else
        sleep 0.5
    fi
}

# A window manager announces itself on the root window: waits up to 20 s for
# it, and shows its LOG if it does not come.
xsession_wait_for_wm() {
    for _ in $(seq 400); do
        [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *"window id"* ]] && return 0
        sleep 0.05
    done
    echo "xsession: $XSESSION_WM did not start (see its log below)" >&2
    cat "$1" >&2
    return 1
}

# mutter as a headless Wayland compositor with XWayland, as a GNOME desktop
# runs it: the program sees both displays and takes X11, on XWayland.
xsession_start_gnome_wayland() {
    local log=$XSESSION_DIR/wm.log name="wayland-xsession-$$"
    unset DISPLAY
    setsid dbus-run-session -- mutter --wayland --headless --virtual-monitor 1280x1024 --wayland-display="$name" \
        >"$log" 2>&1 &
    xsession_groups+=($!)
    local number=
    for _ in $(seq 400); do
        number=$(sed -n 's/.*Using public X11 display :\([0-9]*\).*/\1/p' "$log" | head -n1)
        [ -n "$number" ] && [ -S "$XDG_RUNTIME_DIR/$name" ] && break
        sleep 0.05
    done
    if [ -z "$number" ]; then
        echo "xsession: mutter gave no X11 display (see its log below)" >&2
        cat "$log" >&2
        return 1
    fi
    export DISPLAY=":$number" WAYLAND_DISPLAY=$name
    XAUTHORITY=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -n1)
    export XAUTHORITY
    # XWayland starts with its first client; mutter then manages its windows.
    xsession_wait_for_wm "$log"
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

# The first shown window titled TITLE (a pattern), or nothing. xdotool
# fails when a window goes away while it walks the tree (a menu closing):
# that reads as nothing too, never as the caller's failure.
#   window_titled TITLE
window_titled() { { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true; } | head -n1; }

# The window titled TITLE once it is shown, searched again for up to 10 s;
# fails, naming it, when it never is.
#   shown_window TITLE
shown_window() {
    local id
    for _ in $(seq 100); do
        id=$(window_titled "$1")
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    echo "no window '$1' is shown" >&2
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
# Where entries share a key, the key steps through them and Return chooses:
#   choose_from_menu MENU-KEY ENTRY-KEY [MORE-KEYS...]
choose_from_menu() {
    local before
    before=$(shown_window_count)
    xdotool key "alt+$1"
    for _ in $(seq 100); do
        [ "$(shown_window_count)" -gt "$before" ] && break
        sleep 0.05
    done
    xdotool key "${@:2}"
}
shown_window_count() { xdotool search --onlyvisible --name '.*' 2>/dev/null | wc -l; }

# Waits for the help window that opens by itself at start, presses Esc
# (its Start button), and waits for the first spot's popup that opens then.
#   dismiss_start_help
dismiss_start_help() {
    wait_for_window "Instructions for Settings utility" present
    wait_for_active "Instructions for Settings utility"
    xdotool key Escape
    wait_for_window "Analog Range" present
}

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
