#!/usr/bin/env bash
# Runs the real program natively on Wayland, under a headless compositor of
# its own with no X server: the help window must open by itself and the
# board's circles must rest, pixel for pixel as under X11.
#   board_view_wayland_e2e.sh PROGRAM BOARD_CHECK
# Exits 77 (skipped) where the compositor or Qt's Wayland platform is missing.
set -euo pipefail
program=$1
check=$2

skip() {
    echo "SKIPPED: $*" >&2
    exit 77
}
for tool in weston weston-screenshooter weston-debug; do
    command -v "$tool" >/dev/null || skip "$tool is missing (Debian package weston)"
done

work=$(mktemp -d)
pids=()
stop() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap stop EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR" "$work/shots"

# --debug lets the screenshot and scene-graph clients in.
socket=settings-wayland
weston --backend=headless-backend.so --use-pixman --width=1280 --height=1024 --socket="$socket" \
    --idle-time=0 --debug >"$work/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
    sleep 0.05
done
if [ ! -S "$XDG_RUNTIME_DIR/$socket" ]; then
    echo "weston did not start (its log follows)" >&2
    cat "$work/weston.log" >&2
    exit 1
fi

# A Wayland-only session: nothing tells the program which platform to take.
export WAYLAND_DISPLAY=$socket
unset DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE
"$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)

# window TITLE -> "X Y WIDTH HEIGHT" of the window on the screen (its
# decorations included), from the compositor's scene graph; fails while the
# window is not shown.
window() {
    weston-debug scene-graph 2>/dev/null | awk -v title="top-level window '$1' of" '
        index($0, title) { found = 1; next }
        found && /position:/ { gsub(/->|[(),]/, " "); print $2, $3, $4 - $2, $5 - $3; ok = 1; exit }
        END { exit !ok }'
}
wait_for_window() {  # wait_for_window TITLE
    for _ in $(seq 300); do
        window "$1" >/dev/null && return 0
        if ! kill -0 "$program_pid" 2>/dev/null; then
            grep -q 'Could not find the Qt platform plugin "wayland"' "$work/program.log" &&
                skip "Qt's Wayland platform is missing (Debian package qt6-wayland)"
            echo "the program ended before its window '$1' showed (its output follows)" >&2
            cat "$work/program.log" >&2
            exit 1
        fi
        sleep 0.1
    done
    echo "the window '$1' is not shown on the Wayland screen (program output follows)" >&2
    cat "$work/program.log" >&2
    exit 1
}

wait_for_window Setup
echo "the main window runs natively on Wayland"
wait_for_window "Instructions for Settings utility"
read -r hx hy hw hh < <(window "Instructions for Settings utility")
echo "the help window opened by itself, at $hx,$hy where the compositor put it"
# Its client area has the size the program gives it, 488 x 221 on this
# screen and taller to show all of its text in the program's fonts, in the
# frame Qt draws on Wayland (3 pixels at the sides and the bottom, a title bar
# of 30). A frame taken up late once left the client unpainted in part, and a
# frame other than the assumed one made it smaller.
if [ "$hw" != 494 ] || [ "$hh" -lt 254 ]; then
    echo "the help window is $hw x $hh on the screen, not 494 wide and at least 254 high (488 x 221 in its frame)" >&2
    exit 1
fi

# The compositor places the help window anywhere, over the board too: leave
# out its area. The board itself is found wherever it stands.
export BOARD_CHECK_SKIP="$hx $hy $hw $hh"
cd "$work/shots"
for _ in $(seq 20); do
    rm -f ./*.png
    WAYLAND_DISPLAY=$socket weston-screenshooter >/dev/null 2>&1 || true
    shot=$(ls ./*.png 2>/dev/null | head -n1)
    if [ -n "$shot" ] && out=$("$check" "$shot" 2>"$work/check.log"); then
        echo "$out; every circle at rest, pixel for pixel"
        if [ -n "$(cat "$work/program.log")" ]; then
            echo "the program printed (it should say nothing):" >&2
            cat "$work/program.log" >&2
            exit 1
        fi
        exit 0
    fi
    sleep 0.2
done
[ -n "$shot" ] || echo "weston-screenshooter wrote no screenshot" >&2
cat "$work/check.log" >&2
exit 1
