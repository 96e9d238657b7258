#!/usr/bin/env bash
# The program's own windows and dialogs stand above its popups: with three
# popups pinned and moved over the middle of the screen, the setup sheet,
# its print dialog and its save dialog each open above all of them, under
# the window manager XSESSION_WM names.   own_windows_e2e.sh PROGRAM
# With SETTINGS_E2E_SHOTS=DIR the screenshots stay in DIR.
set -euo pipefail
program=$1
source "$(dirname "$0")/../support/xsession.sh"
xsession_available "$XSESSION_WM" || exit 77
xsession_start
work=$XSESSION_DIR
shots=${SETTINGS_E2E_SHOTS:-}
[ -n "$shots" ] && mkdir -p "$shots"

window() { shown_window "$1"; }
shot() { [ -z "$shots" ] || import -window root "$shots/$XSESSION_WM-$1.png"; }
# above WINDOW NAME OTHERS...: WINDOW stands above every one of OTHERS in the
# window manager's stacking order (bottom to top), within 5 s: a busy window
# manager restacks a moment after the window maps.
above() {
    local stacking at_w i id o under
    for _ in $(seq 50); do
        stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/, / /g')
        at_w=-1 i=0 under=
        for id in $stacking; do
            [ "$((id))" = "$(($1))" ] && at_w=$i
            i=$((i + 1))
        done
        for o in "${@:3}"; do
            i=0
            for id in $stacking; do
                [ "$((id))" = "$((o))" ] && [ "$i" -gt "$at_w" ] && under=$o
                i=$((i + 1))
            done
        done
        [ -z "$under" ] && return 0
        sleep 0.1
    done
    echo "$2 ($(printf '0x%x' "$1")) is under the popup $(printf '0x%x' "$under") (stacking: $stacking)" >&2
    exit 1
}

xdotool mousemove 1279 1023
HOME=$work "$program" >"$work/program.log" 2>&1 &
xsession_track $!
wait_for_window Setup present 30
main=$(window Setup)
dismiss_start_help
xdotool mousemove 1279 1023

# Three popups pinned, the first highlight's from the start and two from the
# Settings menu, moved over the middle.
popups=("$(window "Analog Range")")
xdotool windowmove "${popups[0]}" 380 300
x=500
for entry in "p Power" "d DIO Bias.Pull."; do  # titles as patterns
    activate_window "$main" Setup
    choose_from_menu s "${entry%% *}"
    wait_for_window "${entry#* }" present
    w=$(window "${entry#* }")
    xdotool windowmove "$w" "$x" 300
    popups+=("$w")
    x=$((x + 120))
done
sleep 0.3

activate_window "$main" Setup
choose_from_menu f h
wait_for_window "Setup Sheet" present
sheet=$(window "Setup Sheet")
xdotool windowmove "$sheet" 300 200
sleep 0.5
above "$sheet" "the setup sheet" "${popups[@]}"
shot sheet

activate_window "$sheet" "Setup Sheet"
xdotool key alt+p
wait_for_window Print present
sleep 0.5
above "$(window Print)" "the print dialog" "${popups[@]}"
shot print
xdotool key Escape
wait_for_window Print absent

activate_window "$sheet" "Setup Sheet"
xdotool key alt+s
wait_for_window "Save Setup Sheet" present
sleep 0.5
save=$(window "Save Setup Sheet")
above "$save" "the save dialog" "${popups[@]}"
shot save
xdotool key Escape
echo "under $XSESSION_WM the setup sheet, the print dialog and the save dialog open above three pinned popups"
