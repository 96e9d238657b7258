#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Every window of the real program carries the program's icon, under Xvfb
# and the window manager XSESSION_WM names: the window manager reads it from
# each window's _NET_WM_ICON, which holds the pictures the program embeds
# (resources/program_icon/*.png), one a size. Checked on the main window, the
# help window, a popup, the support window, the setup sheet and the question
# asked on closing with changes not saved. The question, asked from the
# keyboard alone, answers Esc with Cancel and Alt+D with Discard.
#   window_icon_e2e.sh PROGRAM RESOURCES
# With SETTINGS_E2E_SHOTS=DIR the screenshot of the question stays in DIR.
set -euo pipefail
program=$1
icons=$2/program_icon
here=$(cd "$(dirname "$0")" && pwd)
# xdotool reads window titles in the locale's encoding, and the title holds
# an en dash: in a plain C locale no title with one is ever found.
[ "$(locale charmap 2>/dev/null)" = UTF-8 ] || export LC_ALL=C.UTF-8
# shellcheck source=../support/xsession.sh
source "$here/../support/xsession.sh"
xsession_available "$XSESSION_WM" || exit 77
xsession_start
work=$XSESSION_DIR
shots=${SETTINGS_E2E_SHOTS:-}
[ -n "$shots" ] && mkdir -p "$shots"

failed() {
    echo "$XSESSION_WM: $*" >&2
    [ -s "$work/program.log" ] && { echo "--- the program's output:" >&2; cat "$work/program.log" >&2; }
    exit 1
}

# The embedded pictures as the window system is given them: width, height,
# then a pixel a number (0xAARRGGBB), one picture after the other.
for png in "$icons"/*.png; do
    read -r w h < <(identify -format '%w %h\n' "$png")
    echo "$w $h"
    convert "$png" -depth 8 rgba:- | od -An -v -tu1 -w4 | awk '{ printf "%.0f\n", $4 * 16777216 + $1 * 65536 + $2 * 256 + $3 }'
done >"$work/embedded"

# compare EMBEDDED NAME < PROPERTY: the property's pictures (as xprop prints
# _NET_WM_ICON in numbers) are the embedded ones, pixel for pixel; as Qt
# hands them over (premultiplied and back), a colour under a partly
# transparent pixel may be a unit off.
compare=$(
    cat <<'EOF'
import sys

def pictures(numbers):
    found, i = {}, 0
    while i + 2 <= len(numbers):
        w, h = numbers[i], numbers[i + 1]
        found[(w, h)] = numbers[i + 2:i + 2 + w * h]
        i += 2 + w * h
    return found

def premultiplied(p):
    a = p >> 24
    return [a] + [round(((p >> s) & 255) * a / 255) for s in (16, 8, 0)]

embedded = pictures([int(n) for n in open(sys.argv[1]).read().split()])
carried = pictures([int(n) for n in sys.stdin.read().replace(",", " ").split()])
if sorted(carried) != sorted(embedded):
    sys.exit(f"{sys.argv[2]}: pictures of {sorted(carried)}, not of {sorted(embedded)}")
for size, pixels in embedded.items():
    for i, (want, got) in enumerate(zip(pixels, carried[size])):
        if any(abs(x - y) > 1 for x, y in zip(premultiplied(want), premultiplied(got))):
            sys.exit(f"{sys.argv[2]}: pixel {i % size[0]},{i // size[0]} of the {size[0]} x {size[1]} "
                     f"picture is {got:08x}, not {want:08x}")
EOF
)

# carries_icon WINDOW NAME: the window's _NET_WM_ICON holds every embedded picture.
carries_icon() {
    local property
    property=$(xprop -id "$1" -notype -f _NET_WM_ICON 32c _NET_WM_ICON)
    [[ $property == "_NET_WM_ICON = "* ]] || failed "the $2 has no _NET_WM_ICON ($property)"
    python3 -c "$compare" "$work/embedded" "$2" <<<"${property#*= }" || failed "the $2's icon is not the program's"
    echo "$XSESSION_WM: the $2 carries the program's icon ($(grep -c ' ' "$work/embedded") sizes)"
}

# A setup file, so that a change is not saved and closing asks.
setup=$work/bench-4.zksetup
title="bench-4 – Setup"
cp "$here/fixtures/bench.zksetup" "$setup"
cp "$setup" "$work/as-written"

xdotool mousemove 1279 1023
HOME=$work "$program" "$setup" >"$work/program.log" 2>&1 &
program_pid=$!
xsession_track $program_pid
wait_for_window "$title" present 30 || failed "no window is titled '$title'"
main=$(shown_window "$title")
carries_icon "$main" "main window"
wait_for_window "Instructions for Settings utility" present || failed "the help did not open by itself"
carries_icon "$(shown_window "Instructions for Settings utility")" "help window"

# Start opens the Analog Range popup, the keyboard on its checked choice:
# Up picks the one above, a change the main window's title marks.
dismiss_start_help
carries_icon "$(shown_window "Analog Range")" "Analog Range popup"
wait_for_active "Analog Range" || failed "the Analog Range popup is not active"
xdotool key Up
wait_for_window "\\*$title" present || failed "Up in the popup changed nothing"

activate_window "$main" "*$title"
choose_from_menu h t
wait_for_window "Technical Support" present || failed "no support window"
carries_icon "$(shown_window "Technical Support")" "support window"
activate_window "$main" "*$title"
choose_from_menu f h
wait_for_window "Setup Sheet" present || failed "no setup sheet"
carries_icon "$(shown_window "Setup Sheet")" "setup sheet"

# The question on closing: Esc is Cancel, and Alt+D discards the change.
question() {
    activate_window "$main" "*$title"
    xdotool key alt+F4
    wait_for_window "Save Setup" present || failed "closing with changes not saved asks nothing"
    wait_for_active "Save Setup" || failed "the question is not active"
}
question
carries_icon "$(shown_window "Save Setup")" "question on closing"
if [ -n "$shots" ]; then
    sleep 0.3  # the frame drawn
    import -window root "$shots/$XSESSION_WM-question.png"
fi
xdotool key Escape
wait_for_window "Save Setup" absent || failed "Esc left the question open"
sleep 0.5  # a program ending on Cancel would have ended by now
kill -0 "$program_pid" 2>/dev/null || failed "the program ended after Esc"
echo "$XSESSION_WM: Esc answers the question with Cancel: the program goes on"
question
xdotool key alt+d
wait_for_exit "$program_pid" 10 || failed "Alt+D did not end the program"
[ "$exit_status" -eq 0 ] || failed "after Alt+D the program ended with code $exit_status"
cmp -s "$setup" "$work/as-written" || failed "Alt+D wrote the file"
echo "$XSESSION_WM: Alt+D answers it with Discard: the program ends with code 0, the file as it was"
