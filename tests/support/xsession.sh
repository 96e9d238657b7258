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
# (its Wayland display, session manager, desktop name) are unset. The window
# manager started is checked to be the one running before anything else.
#
# Run as a command, it runs its arguments inside a session of their own and
# exits with their status:   tests/support/xsession.sh COMMAND [ARGS...]
# It first says on standard error which display it made and how to take a
# screenshot of it, for a person to look at or drive it while the command
# runs; the session lasts until the command ends.

XSESSION_DIR=
XSESSION_WM=${XSESSION_WM:-openbox}
xsession_pids=()
xsession_groups=()
xsession_server_pid=
xsession_wm_pid=
xsession_activity=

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
    local pid i
    # A window manager runs in a process group of its own, with the bus it was
    # given; all of it has ended before the X server goes, so that none that
    # lost its display while closing can come back on a later session's.
    for pid in "${xsession_groups[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
    for _ in $(seq 50); do
        xsession_groups_run || break
        sleep 0.1
    done
    for pid in "${xsession_groups[@]}"; do kill -KILL -- "-$pid" 2>/dev/null || true; done
    for pid in "${xsession_groups[@]}"; do wait "$pid" 2>/dev/null || true; done
    # The rest last started first: the program before the window manager.
    for ((i = ${#xsession_pids[@]} - 1; i >= 0; i--)); do
        kill "${xsession_pids[i]}" 2>/dev/null || true
        wait "${xsession_pids[i]}" 2>/dev/null || true
    done
    if [ -n "$xsession_server_pid" ]; then
        kill "$xsession_server_pid" 2>/dev/null || true
        wait "$xsession_server_pid" 2>/dev/null || true
    fi
    xsession_pids=()
    xsession_groups=()
    xsession_server_pid=
    xsession_wm_pid=
    if [ -n "$XSESSION_DIR" ]; then rm -rf "$XSESSION_DIR"; fi
    XSESSION_DIR=
}

# One line "PID STATE GROUP TICKS NAME" for each process of the session: the
# X server, those tracked, and every one in a window manager's process group.
xsession_processes() {
    local stat line pid fields
    local ours=" $xsession_server_pid ${xsession_pids[*]} " groups=" ${xsession_groups[*]} "
    for stat in /proc/[0-9]*/stat; do
        read -r line 2>/dev/null <"$stat" || continue
        pid=${stat#/proc/}
        pid=${pid%/stat}
        # shellcheck disable=SC2206  # state, parent, group, ... : no pattern among them
        fields=(${line##*) })
        [[ $ours == *" $pid "* || $groups == *" ${fields[2]} "* ]] || continue
        line=${line#*(}
        echo "$pid ${fields[0]} ${fields[2]} $((fields[11] + fields[12])) ${line%%)*}"
    done
}

# Whether a process of a window manager's group is still there (a zombie,
# left for init to reap, is not).
xsession_groups_run() {
    local pid state group _
    [ ${#xsession_groups[@]} -gt 0 ] || return 1
    while read -r pid state group _; do
        [[ " ${xsession_groups[*]} " == *" $group "* && $state != Z ]] && return 0
    done < <(xsession_processes)
    return 1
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
    xsession_server_pid=$!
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
    xsession_wm_pid=$!
    # Without xprop to look, give the window manager the moment it needs.
    if command -v xprop >/dev/null; then
        xsession_wait_for_wm "$log"
    else
        sleep 0.5
    fi
}

# The name each window manager gives itself on its check window.
xsession_wm_name() {
    case $1 in
    openbox) echo Openbox ;;
    mutter | gnome-wayland) echo Mutter ;;
    kwin) echo KWin ;;
    xfwm4) echo Xfwm4 ;;
    esac
}

# The name of the window manager running on the display: that of the window
# the root's _NET_SUPPORTING_WM_CHECK names, which names itself the same way
# (a window manager that ended leaves the root's property behind); nothing
# while none runs.
xsession_running_wm() {
    local check
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
    [ -n "$check" ] || return 0
    [ "$(xprop -id "$check" _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')" = "$check" ] || return 0
    xprop -id "$check" _NET_WM_NAME 2>/dev/null | sed -n 's/^[^=]*= "\(.*\)"$/\1/p'
}

# The window manager we started is the one running on the display: waits
# for a window manager to announce itself and its desktop, and fails, showing its LOG, when
# ours ended or another one runs there, a stray of another session's whose
# frames and keys would be measured in place of ours.
xsession_wait_for_wm() {
    local expected running
    expected=$(xsession_wm_name "$XSESSION_WM")
    xsession_wait 20 "" xsession_wm_settled || true
    running=$(xsession_running_wm)
    if ! kill -0 "$xsession_wm_pid" 2>/dev/null; then
        echo "xsession: $XSESSION_WM ended as it started on $DISPLAY${running:+, where $running runs} (see its log below)" >&2
    elif [ -z "$running" ]; then
        echo "xsession: $XSESSION_WM did not start on $DISPLAY (see its log below)" >&2
    elif [ "$running" != "$expected" ]; then
        echo "xsession: the window manager running on $DISPLAY is $running, not $XSESSION_WM ($expected) (see its log below)" >&2
    else
        return 0
    fi
    cat "$1" >&2
    return 1
}
# Done waiting: a window manager runs and has set up its desktop, or ours
# has ended. mutter and KWin name themselves while still setting up, mutter
# some milliseconds before it names its work area (KWin names none): the
# program is started once the desktop is there.
xsession_wm_settled() {
    ! kill -0 "$xsession_wm_pid" 2>/dev/null && return 0
    [ -n "$(xsession_running_wm)" ] || return 1
    [ "$XSESSION_WM" = kwin ] || [[ $(xprop -root _NET_WORKAREA 2>/dev/null) == *=* ]]
}

# mutter as a headless Wayland compositor with XWayland, as a GNOME desktop
# runs it: the program sees both displays and takes X11, on XWayland.
xsession_start_gnome_wayland() {
    local log=$XSESSION_DIR/wm.log name="wayland-xsession-$$"
    unset DISPLAY
    setsid dbus-run-session -- mutter --wayland --headless --virtual-monitor 1280x1024 --wayland-display="$name" \
        >"$log" 2>&1 &
    xsession_groups+=($!)
    xsession_wm_pid=$!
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

# The waits below look every 0.1 s until their condition holds, however
# long that takes on a busy machine. One fails only when the session has
# gone quiet without it: once SECONDS (10 unless given) have passed, for 20
# looks in a row no process of the session was running or runnable, or used
# processor time, so nothing that could still bring it was on its way. Load
# slows those processes down and keeps them runnable, so it never fails a
# wait; one that never ends meets the test's own time limit, with a note.
#   xsession_wait SECONDS FAILURE COMMAND [ARGS...]
xsession_wait() {
    local seconds=$1 failure=$2 quiet=0 looks=0
    shift 2
    local from=$SECONDS
    xsession_activity=
    until "$@"; do
        if [ $((SECONDS - from)) -ge "$seconds" ]; then
            if xsession_busy; then quiet=0; else quiet=$((quiet + 1)); fi
            looks=$((looks + 1))
            if [ "$quiet" -ge 20 ]; then
                [ -z "$failure" ] || { echo "$failure" >&2; xsession_state >&2; }
                return 1
            fi
            [ "$looks" != 100 ] || echo "xsession: still waiting, as the session is at work${failure:+ (so far: $failure)}" >&2
        fi
        sleep 0.1
    done
}

# Whether a process of the session ran, was runnable or used processor time
# since the last look. The X server is judged by its state alone: the
# waits' own queries give it work.
xsession_busy() {
    local pid state ticks name runtime busy=1 activity=
    while read -r pid state _ ticks name; do
        [[ $state == [RD] ]] && busy=0
        [[ $name == Xvfb || $name == Xwayland ]] && continue
        runtime=
        read -r runtime _ 2>/dev/null </proc/"$pid"/schedstat || true
        activity+=" $pid:$ticks:$runtime"
    done < <(xsession_processes)
    [ "$activity" = "$xsession_activity" ] || busy=0
    xsession_activity=$activity
    return $busy
}

# What a failed wait found: the window manager running and the active window.
xsession_state() {
    echo "xsession: on $DISPLAY the window manager running is '$(xsession_running_wm)' ($XSESSION_WM was started)," \
        "the active window '$(xdotool getactivewindow getwindowname 2>/dev/null)'"
}

# Waits for a visible top-level window titled exactly TITLE to be present
# or absent.
#   wait_for_window TITLE present|absent [SECONDS]
wait_for_window() { xsession_wait "${3:-10}" "window '$1' is not $2" xsession_window_is "$1" "$2"; }
xsession_window_is() {
    if xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; then
        [ "$2" = present ]
    else
        [ "$2" = absent ]
    fi
}

# The first shown window titled TITLE (a pattern), or nothing. xdotool
# fails when a window goes away while it walks the tree (a menu closing):
# that reads as nothing too, never as the caller's failure.
#   window_titled TITLE
window_titled() { { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true; } | head -n1; }

# The window titled TITLE once it is shown; fails, naming it, when it never
# is.
#   shown_window TITLE
shown_window() {
    xsession_wait 10 "no window '$1' is shown" xsession_find_shown "$1" || return 1
    echo "$xsession_shown"
}
xsession_find_shown() {
    xsession_shown=$(window_titled "$1")
    [ -n "$xsession_shown" ]
}

# Waits for the window titled TITLE to be the active one.
wait_for_active() { xsession_wait 10 "window '$1' is not active" xsession_active_is "$1"; }
xsession_active_is() { [ "$(xdotool getactivewindow getwindowname 2>/dev/null)" = "$1" ]; }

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
    xsession_wait 5 "" xsession_more_shown "$before" || true
    xdotool key "${@:2}"
}
shown_window_count() { xdotool search --onlyvisible --name '.*' 2>/dev/null | wc -l; }
xsession_more_shown() { [ "$(shown_window_count)" -gt "$1" ]; }

# Waits for the help window that opens by itself at start, presses Esc
# (its Start button), and waits for the first spot's popup that opens then.
#   dismiss_start_help
dismiss_start_help() {
    wait_for_window "Instructions for Settings utility" present
    wait_for_active "Instructions for Settings utility"
    xdotool key Escape
    wait_for_window "Analog Range" present
}

# Waits for the program PID, a child of this shell, to end after its main
# window was closed; its exit code is left in exit_status. It still runs
# when it has not ended once the session went quiet, SECONDS (10 unless
# given) on.
#   wait_for_exit PID [SECONDS]
wait_for_exit() {
    xsession_wait "${2:-10}" "the program still runs, with nothing left to do, after its main window was closed" \
        xsession_ended "$1" || return 1
    exit_status=0
    wait "$1" || exit_status=$?
}
xsession_ended() { ! kill -0 "$1" 2>/dev/null; }

# Closes the window WINDOW, titled TITLE, as a person would through the
# window manager (Alt+F4 once it is active), waits for it to go from the
# screen, and then for the program PID to end; its exit code is left in
# exit_status.
#   close_window_and_wait WINDOW TITLE PID [SECONDS]
close_window_and_wait() {
    activate_window "$1" "$2"
    xdotool key alt+F4
    xsession_wait 10 "Alt+F4 did not close the window '$2'" xsession_unmapped "$1" || return 1
    wait_for_exit "$3" "${4:-10}"
}
# The window WINDOW is not on the screen: hidden, or destroyed.
xsession_unmapped() { [[ $(xwininfo -id "$1" 2>/dev/null) != *"Map State: IsViewable"* ]]; }

# One line for a person: the display the session made, and how to take a
# screenshot of it.
xsession_announce() {
    if [ "$XSESSION_WM" = gnome-wayland ]; then
        # XWayland is rootless: the root window shows nothing of the windows.
        echo "xsession: DISPLAY=$DISPLAY XAUTHORITY=$XAUTHORITY WAYLAND_DISPLAY=$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" \
            "($XSESSION_WM); screenshots, one window at a time:" \
            "DISPLAY=$DISPLAY XAUTHORITY=$XAUTHORITY import -window WINDOW shot.png"
    else
        echo "xsession: DISPLAY=$DISPLAY ($XSESSION_WM); screenshots: DISPLAY=$DISPLAY import -window root shot.png"
    fi
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -eu
    [ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARGS...]" >&2; exit 2; }
    xsession_start
    xsession_announce >&2
    status=0
    "$@" || status=$?
    exit "$status"
fi
