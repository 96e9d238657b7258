#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# A setup file in the real program, under Xvfb and the window manager
# XSESSION_WM names: started with a file, the popups show its choices and
# jumper caps (read over AT-SPI, as a screen reader does); a choice clicked
# in a popup marks the title; closing asks, Cancel keeps the window and
# Save (the default, Enter) writes the file and ends with code 0; the sheet
# made from the saved file with no display marks the changed option.
#   setup_file_e2e.sh PROGRAM
# Exits 77 (skipped) where no D-Bus session or AT-SPI client can be had.
# With SETUP_FILE_E2E_SHOT=FILE the question box's screenshot stays there.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
# xdotool reads window titles in the locale's encoding, and the title holds
# an en dash: in a plain C locale no title with one is ever found.
[ "$(locale charmap 2>/dev/null)" = UTF-8 ] || export LC_ALL=C.UTF-8

# shellcheck source=../support/dbus_session.sh
source "$here/../support/dbus_session.sh"
in_own_dbus_session "$0" "$@"

# shellcheck source=../support/xsession.sh
source "$here/../support/xsession.sh"
xsession_available "$XSESSION_WM" || skip "the window manager '$XSESSION_WM' is not installed"
# A window manager built on GTK (xfwm4) would start an accessibility bus on
# its own session bus and name it on the root window, where the program
# looks first: the program would then be on neither bus.
export NO_AT_BRIDGE=1
xsession_start
work=$XSESSION_DIR
atspi() { /usr/bin/python3 "$here/setup_file_atspi.py" "$@"; }
# The accessibility bus and its registry up before the program, which
# otherwise may never show up in it; the bus's socket in this run's own
# folder, apart from any other run's.
if ! atspi bus || ! /usr/bin/python3 -c 'import pyatspi; pyatspi.Registry.getDesktop(0).childCount'; then
    echo "the accessibility bus and registry did not start" >&2
    exit 1
fi
# click WINDOW ROLE NAME: a click on the middle of the object, then the
# pointer back in the corner, off the board's spots that open on hover.
click() {
    local x y
    read -r x y < <(atspi centre "$@")
    xdotool mousemove "$x" "$y" click 1 mousemove 1279 1023
}
failed() {
    echo "$*" >&2
    [ -s "$work/program.log" ] && { echo "--- the program's output:" >&2; cat "$work/program.log" >&2; }
    exit 1
}

setup=$work/bench-3.zksetup
title="bench-3 – Setup"
changed="*$title"
cp "$here/fixtures/bench.zksetup" "$setup"

xdotool mousemove 1279 1023
# Qt's AT-SPI bridge otherwise waits for a screen reader to announce itself.
HOME=$work QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" "$setup" >"$work/program.log" 2>&1 &
program_pid=$!
xsession_track $program_pid
wait_for_window "$title" present 30 || failed "started with $setup, no window is titled '$title'"
main=$(shown_window "$title")
echo "started with bench-3.zksetup, the main window is titled '$title'"

# The help opens by itself, then the Analog Range popup; the other two from
# the Settings menu. Each is closed by its Done before the next.
dismiss_start_help
atspi shows "Analog Range" checked:/0-5V "jumper:Polarity jumper 1=Cap on UNI" \
    "jumper:Polarity jumper 2=Cap on UNI" "jumper:Gain jumper=Cap on 5V" || failed "the Analog Range popup is not as the file says"
click "Analog Range" "push button" Done
wait_for_window "Analog Range" absent
activate_window "$main" "$title"
choose_from_menu s p
wait_for_window Power present
atspi shows Power "checked:/External Power" "jumper:Power jumper=Cap on VEXT" || failed "the Power popup is not as the file says"
click Power "push button" Done
wait_for_window Power absent
activate_window "$main" "$title"
choose_from_menu s d
wait_for_window "DIO Bias.Pull." present
atspi shows "DIO Bias(Pull)" "checked:Digital Bits 0-3/Pull Down" "checked:Digital Bits 4-7/Unbiased" \
    "jumper:Pull jumper, digital bits 0-3=Cap on GND" "jumper:Pull jumper, digital bits 4-7=No cap" ||
    failed "the DIO Bias(Pull) popup is not as the file says"
click "DIO Bias(Pull)" "push button" Done
wait_for_window "DIO Bias.Pull." absent
echo "the popups show the file's choices and caps: External Power on VEXT, 0-5V, bits 0-3 Pull Down, bits 4-7 Unbiased"

# ±5V clicked in the Analog Range popup: both polarity caps go to BIP.
activate_window "$main" "$title"
choose_from_menu s a
wait_for_window "Analog Range" present
click "Analog Range" "radio button" "±5V"
atspi shows "Analog Range" "checked:/±5V" "jumper:Polarity jumper 1=Cap on BIP" "jumper:Polarity jumper 2=Cap on BIP" ||
    failed "clicking ±5V did not choose it"
wait_for_window "\\*$title" present || failed "after a change the main window is not titled '$changed'"
click "Analog Range" "push button" Done
wait_for_window "Analog Range" absent
grep -Fqx "option RangeRadios = 0-5V" "$setup" || failed "the file changed before it was saved"
echo "clicking ±5V in the Analog Range popup moves the polarity caps and titles the window '$changed'"

# close_question: Alt+F4 on the main window brings the question, which names
# the file and offers Save (the default), Discard and Cancel.
close_question() {
    activate_window "$main" "$changed"
    xdotool key alt+F4
    wait_for_window "Save Setup" present || failed "closing with changes not saved asks nothing"
    atspi shows "Save Setup" "text:bench-3.zksetup" default:Save button:Discard button:Cancel ||
        failed "the question on closing is not as it should be"
}
close_question
if [ -n "${SETUP_FILE_E2E_SHOT:-}" ]; then
    sleep 0.3  # the frame drawn
    import -window root "$SETUP_FILE_E2E_SHOT"
fi
click "Save Setup" "push button" Cancel
wait_for_window "Save Setup" absent
sleep 0.5  # a program ending on Cancel would have ended by now
kill -0 "$program_pid" 2>/dev/null || failed "the program ended after Cancel"
wait_for_window "\\*$title" present || failed "after Cancel the main window is gone or lost its mark"
grep -Fqx "option RangeRadios = 0-5V" "$setup" || failed "Cancel wrote the file"
echo "Alt+F4 asks 'Save Setup' (Save, Discard, Cancel); Cancel keeps the window and the file as it was"

close_question
xdotool key Return
wait_for_exit "$program_pid" 10 || failed "Enter on the question did not end the program"
[ "$exit_status" -eq 0 ] || failed "after Save the program ended with code $exit_status"
for line in "format = zk-wave-410-setup 1" "option RangeRadios = ±5V" "jumper RangeJumperPolarity0 = right" \
    "jumper RangeJumperPolarity1 = right" "jumper RangeJumperGain = right" "option PowerPanel = External Power" \
    "option PullRadios0 = Pull Down"; do
    grep -Fqx "$line" "$setup" || { cat "$setup" >&2; failed "the saved file has no line '$line'"; }
done
echo "asked again, Enter saves: the program ends with code 0 and the file holds 'option RangeRadios = ±5V'"

# The sheet with no display at all.
sheet_status=0
env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work" "$program" --sheet "$work/sheet.pdf" "$setup" \
    >"$work/sheet.log" 2>&1 || sheet_status=$?
[ "$sheet_status" -eq 0 ] || { cat "$work/sheet.log" >&2; failed "--sheet ended with code $sheet_status"; }
text=$(pdftotext -layout "$work/sheet.pdf" -)
for pattern in "ZK-WAVE-410 Setup Sheet" "bench-3\.zksetup, saved" "^ *Analog Range \* +±5V "; do
    grep -Eq "$pattern" <<<"$text" || { echo "$text" >&2; failed "the sheet of the saved file reads no '$pattern'"; }
done
echo "--sheet with no display writes the saved file's sheet: the board's name, the file, 'Analog Range *' at ±5V"
