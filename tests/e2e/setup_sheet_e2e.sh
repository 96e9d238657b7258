#!/usr/bin/env bash
# The setup sheet in the real program under Xvfb and openbox: opened from the
# File menu, it follows a choice made in a popup and back; Save writes a
# one-page PDF through the file dialog; Print shows the print dialog; Esc
# closes the sheet; closing the main window with it open ends the program
# with code 0.   setup_sheet_e2e.sh PROGRAM
# With SHEET_E2E_KEEP=DIR the screenshots, the PDF and its rendering stay in DIR.
set -euo pipefail
program=$1
source "$(dirname "$0")/../support/xsession.sh"
xsession_start
work=$XSESSION_DIR
keep=${SHEET_E2E_KEEP:-}

window() { shown_window "$1"; }
geometry() {  # geometry WINDOW -> "X Y WIDTH HEIGHT" of its client area
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
        /^  Width/{w=$NF} /^  Height/{h=$NF} END{print x, y, w, h}'
}
shoot() {  # shoot NAME -> the sheet's page area, as the screen shows it, in $work/NAME.png
    import -window root "$work/screen.png"
    convert "$work/screen.png" -crop "${sw}x$((sh - 41))+$sx+$sy" +repage "$work/$1.png"
}
differing() {  # differing A B -> how many pixels of the two shots differ
    compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true
}
wait_for_shot() {  # wait_for_shot NAME same|changed REFERENCE WHAT
    local n
    for _ in $(seq 30); do
        shoot "$1"
        n=$(differing "$1" "$3")
        if [ "$2" = same ] && [ "$n" = 0 ]; then return 0; fi
        if [ "$2" = changed ] && [ "$n" != 0 ]; then return 0; fi
        sleep 0.1
    done
    echo "$4: the sheet is not $2 ($n pixels differ from $3)" >&2
    exit 1
}

xdotool mousemove 1279 1023
# With the scratch folder as its home, where the print dialog proposes its PDF file.
HOME=$work "$program" >"$work/program.log" 2>&1 &
program_pid=$!
xsession_track $program_pid
wait_for_window Setup present 30
main=$(window Setup)
# The help opens by itself at start; Esc presses its Start, and Done closes
# the popup that opens.
dismiss_start_help
read -r px py pw ph < <(geometry "$(window "Analog Range")")
xdotool mousemove $((px + pw - 64 + 29)) $((py + ph - 44 + 12)) click 1
wait_for_window "Analog Range" absent
xdotool mousemove 1279 1023

open_sheet() {
    activate_window "$main" Setup
    choose_from_menu f h
    wait_for_window "Setup Sheet" present
}
open_sheet
sheet=$(window "Setup Sheet")
sleep 0.3  # the window manager's placement arrives after the mapping
read -r _ my _ _ < <(geometry "$main")
read -r sx sy sw sh < <(geometry "$sheet")
top=$(xprop -id "$sheet" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | cut -d, -f3 | tr -d ' ')
# Its frame below the main window's menu bar (about 20 pixels), all of it on the screen.
if [ $((sy - top)) -lt $((my + 20)) ] || [ $((sy + sh)) -gt 1024 ] || [ "$sx" -lt 0 ] || [ $((sx + sw)) -gt 1280 ]; then
    echo "the sheet (client at $sx,$sy, ${sw}x$sh, title bar $top) covers the main window's menu bar or leaves the screen" >&2
    exit 1
fi
echo "the sheet opens at $sx,$sy (${sw}x$sh), placed by the window manager"

# To the right edge, out of the way of the Power popup.
xdotool windowmove "$sheet" $((1280 - sw - 2)) 40
sleep 0.3
read -r sx sy sw sh < <(geometry "$sheet")
shoot usb_power
[ -n "$keep" ] && cp "$work/screen.png" "$keep/sheet_usb_power_screen.png"

# Settings > Power, pinned; "External Power" there: the sheet follows.
activate_window "$main" Setup
choose_from_menu s p
wait_for_window Power present
read -r px py _ _ < <(geometry "$(window Power)")
xdotool mousemove $((px + 120)) $((py + 40)) click 1
wait_for_shot external_power changed usb_power "External Power chosen"
[ -n "$keep" ] && cp "$work/screen.png" "$keep/sheet_external_power_screen.png"
echo "choosing External Power in its popup changes the open sheet"
# The drawn jumper's cap back to VUSB: the sheet is as it was.
xdotool mousemove $((px + 32 + 5)) $((py + 24 + 9)) click 1
wait_for_shot usb_again same usb_power "the power jumper clicked back"
echo "clicking the popup's jumper back to VUSB brings the sheet back, pixel for pixel"
xdotool mousemove 1279 1023

# Save...: the file dialog takes a path; a one-page A4 or Letter PDF is written.
activate_window "$sheet" "Setup Sheet"
xdotool key alt+s
wait_for_window "Save Setup Sheet" present
wait_for_active "Save Setup Sheet"
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 5 "$work/sheet.pdf"
xdotool key Return
for _ in $(seq 50); do  # written whole: a PDF that is still being written does not read
    pdfinfo "$work/sheet.pdf" >/dev/null 2>&1 && break
    sleep 0.1
done
wait_for_window "Save Setup Sheet" absent
info=$(pdfinfo "$work/sheet.pdf")
if ! grep -Eq '^Pages: +1$' <<<"$info" || ! grep -Eq '^Page size: +(595 x 842|612 x 792) pts' <<<"$info"; then
    echo "the saved PDF is not one A4 or Letter page:" >&2
    echo "$info" >&2
    exit 1
fi
echo "Save wrote a one-page PDF: $(grep '^Page size' <<<"$info" | tr -s ' ')"
if [ -n "$keep" ]; then
    cp "$work/sheet.pdf" "$keep/sheet.pdf"
    pdftoppm -png -r 100 -singlefile "$work/sheet.pdf" "$keep/sheet_pdf_page"
fi

# Print... shows the system's print dialog, which offers printing to a PDF
# file in the program's home folder, under the name Save proposes: Esc
# cancels; Print to File chosen (the printer list's last entry), Enter
# prints there. The session has no printer, and the choice is made all the
# same: a job must never reach a printer.
printed="$work/ZK-WAVE-410 setup sheet $(date +%F).pdf"
print_dialog() {
    activate_window "$sheet" "Setup Sheet"
    xdotool key alt+p
    wait_for_window Print present
    wait_for_active Print
    sleep 0.3
}
print_dialog
[ -n "$keep" ] && import -window root "$keep/print_dialog_screen.png"
xdotool key Escape
wait_for_window Print absent
if [ -e "$printed" ]; then
    echo "a cancelled print wrote $printed" >&2
    exit 1
fi
print_dialog
xdotool key alt+n End Return
wait_for_window Print absent
for _ in $(seq 50); do
    pdfinfo "$printed" >/dev/null 2>&1 && break
    sleep 0.1
done
info=$(pdfinfo "$printed")
if ! grep -Eq '^Pages: +1$' <<<"$info" || ! grep -Eq '^Page size: +(595 x 842|612 x 792) pts' <<<"$info"; then
    echo "the printed PDF is not one A4 or Letter page:" >&2
    echo "$info" >&2
    exit 1
fi
[ -n "$keep" ] && pdftoppm -png -r 100 -singlefile "$printed" "$keep/printed_pdf_page"
echo "Print shows the print dialog; Esc cancels it; Print to File and Enter print a one-page PDF"

# Esc closes the sheet; the menu brings it back where it was.
activate_window "$sheet" "Setup Sheet"
xdotool key Escape
wait_for_window "Setup Sheet" absent
open_sheet
sleep 0.3
read -r ax ay _ _ < <(geometry "$(window "Setup Sheet")")
if [ "$ax,$ay" != "$sx,$sy" ]; then
    echo "the sheet reopened at $ax,$ay, not where it was left ($sx,$sy)" >&2
    exit 1
fi
echo "Esc closes the sheet; it reopens where it was left"

# Closing the main window with the sheet and a popup open ends the program.
close_window_and_wait "$main" Setup "$program_pid" 5
if [ "$exit_status" -ne 0 ]; then
    echo "the program ended with code $exit_status" >&2
    exit 1
fi
echo "closing the main window with the sheet open ends the program with code 0"
