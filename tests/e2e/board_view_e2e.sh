#!/usr/bin/env bash
# Runs the real program under Xvfb and openbox, looks at the screen, hovers
# a circle and looks again, opens the support window and closes the main
# window with the others open.   board_view_e2e.sh PROGRAM BOARD_CHECK
set -euo pipefail
program=$1
check=$2
source "$(dirname "$0")/../support/xsession.sh"
xsession_start
work=$XSESSION_DIR

xdotool mousemove 1279 1023
"$program" >"$work/program.log" 2>&1 &
program_pid=$!
xsession_track $program_pid
wait_for_window Setup present 30

look() {  # look NAME [board_check arguments]; looks again while the screen has not caught up
    local shot="$work/$1.png" out
    shift
    for _ in $(seq 20); do
        import -window root "$shot"
        if out=$("$check" "$shot" "$@" 2>"$work/check.log"); then
            echo "$out"
            return 0
        fi
        sleep 0.1
    done
    cat "$work/check.log" >&2
    return 1
}

# The help window opens by itself; Enter presses Start, which opens the
# Analog Range popup pinned; its Done button closes it.
wait_for_window "Instructions for Settings utility" present
echo "the help window opened by itself"
wait_for_active "Instructions for Settings utility"  # Enter goes to the active window
xdotool key Return
wait_for_window "Instructions for Settings utility" absent
wait_for_window "Analog Range" present
popup=$(shown_window "Analog Range")
read -r px py pw ph < <(xwininfo -id "$popup" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
    /^  Width/{w=$NF} /^  Height/{h=$NF} END{print x, y, w, h}')
xdotool mousemove $((px + pw - 64 + 29)) $((py + ph - 44 + 12)) click 1
wait_for_window "Analog Range" absent
echo "Start opened the Analog Range popup; Done closed it"
xdotool mousemove 1279 1023

read -r _ _ x y < <(look rest)
echo "board shown at $x,$y; every circle at rest"

# The gain jumper's circle: 360, 376, 41 x 25 on the board.
xdotool mousemove $((x + 380)) $((y + 388))
wait_for_window "Analog Range" present
# The popup may overlap the board's edge: leave out its window and frame.
popup=$(shown_window "Analog Range")
read -r px py pw ph < <(xwininfo -id "$popup" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
    /^  Width/{w=$NF} /^  Height/{h=$NF} END{print x, y, w, h}')
export BOARD_CHECK_SKIP="$((px - 8)) $((py - 30)) $((pw + 16)) $((ph + 40))"
look hover AnalogRangeHighlight1 peak >/dev/null
unset BOARD_CHECK_SKIP
echo "hovering the gain jumper opens the Analog Range popup; both of its circles peak"

# Away from every circle: the popup closes and the board rests again.
xdotool mousemove $((x + 250)) $((y + 150))
wait_for_window "Analog Range" absent
look closed >/dev/null
echo "leaving the circle closes the popup"

# A click pins it: it stays when the pointer goes away.
xdotool mousemove $((x + 380)) $((y + 388))
wait_for_window "Analog Range" present
xdotool click 1
xdotool mousemove $((x + 250)) $((y + 150))
sleep 0.5  # time enough for a popup that was not pinned to close
wait_for_window "Analog Range" present
echo "a click pins the popup"

# The power popup: choosing external power moves the drawn cap to VEXT and
# shows the DC-jack picture; clicking the drawn jumper moves it back.
pixel() {  # pixel X Y -> "R,G,B" of the screen
    import -window root "$work/now.png"
    convert "$work/now.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:
}
expect_pixel() {  # expect_pixel X Y R,G,B WHAT; looks again while the screen has not caught up
    local got
    for _ in $(seq 20); do
        got=$(pixel "$1" "$2")
        [ "$got" = "$3" ] && return 0
        sleep 0.1
    done
    echo "$4: pixel $1,$2 is $got, not $3" >&2
    exit 1
}
xdotool mousemove $((x + 42)) $((y + 254))
wait_for_window "Power" present
xdotool click 1
power=$(shown_window "Power")
read -r px py < <(xwininfo -id "$power" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} END{print x, y}')
# In the panel: the jumper at 32, 24 (its left pin at +10, 9), "External Power" at 112, 32,
# the DC-jack picture at 8, 56 (its centre pin near +56, 24).
expect_pixel $((px + 32 + 5)) $((py + 24 + 9)) "128,128,128" "the cap starts on VUSB"
xdotool mousemove $((px + 120)) $((py + 40)) click 1
expect_pixel $((px + 32 + 5)) $((py + 24 + 9)) "128,0,0" "External Power puts the cap on VEXT"
expect_pixel $((px + 8 + 56)) $((py + 56 + 24)) "0,0,0" "the DC-jack picture shows"
xdotool mousemove $((px + 32 + 5)) $((py + 24 + 9)) click 1
expect_pixel $((px + 32 + 5)) $((py + 24 + 9)) "128,128,128" "a click on the drawn jumper moves the cap back"
expect_pixel $((px + 8 + 56)) $((py + 56 + 24)) "239,239,239" "the DC-jack picture is hidden again"
echo "the power popup keeps its choice and its drawn jumper in step"

# The Analog Range popup's radio group has no caption; it stands at 8, 0 in the popup's client area, 73 x 113,
# its items 4 pixels inside. Its frame runs along its left and top edges, left of and above every item, in one
# colour that is not the background's.
range_popup() { xdotool search --onlyvisible --name '^Analog Range$' 2>/dev/null | head -n1; }
if [ -z "$(range_popup)" ]; then  # Settings > Analog Range opens it pinned
    activate_window "$(shown_window "Setup")" Setup
    choose_from_menu s a
    wait_for_window "Analog Range" present
fi
read -r gx gy < <(xwininfo -id "$(range_popup)" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
    END{print x + 8, y}')
colours() {  # colours SHOT GEOMETRY -> the distinct colours in that area, one a line
    convert "$1" -crop "$2" +repage -depth 8 txt:- | awk 'NR > 1 {print $3}' | sort -u
}
frame_ok=
for _ in $(seq 20); do
    import -window root "$work/range_frame.png"
    left=$(colours "$work/range_frame.png" "1x105+$gx+$((gy + 4))")
    top=$(colours "$work/range_frame.png" "65x1+$((gx + 4))+$gy")
    outside=$(colours "$work/range_frame.png" "1x1+$((gx - 4))+$((gy + 50))")
    if [ "$(wc -l <<<"$left")" = 1 ] && [ "$left" = "$top" ] && [ "$left" != "$outside" ]; then
        frame_ok=1
        break
    fi
    sleep 0.1
done
if [ -z "$frame_ok" ]; then
    echo "the range group's frame is not left of and above its items: left line $(tr '\n' ' ' <<<"$left")," \
        "top line $(tr '\n' ' ' <<<"$top"), background $outside" >&2
    exit 1
fi
echo "the Analog Range group's frame runs left of and above every item"

# Help > Technical Support: the window manager places the support window,
# clear of the main window's title and menu bar (a menu bar is well under 40
# pixels high).
geometry() {  # geometry WINDOW -> "X Y WIDTH HEIGHT" of its client area
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
        /^  Width/{w=$NF} /^  Height/{h=$NF} END{print x, y, w, h}'
}
open_support() {
    activate_window "$main" Setup
    choose_from_menu h t
    wait_for_window "Technical Support" present
}
main=$(shown_window "Setup")
read -r _ my _ _ < <(geometry "$main")
open_support
tech=$(shown_window "Technical Support")
sleep 0.2  # the window manager's placement arrives after the mapping
read -r tx ty tw th < <(geometry "$tech")
if [ $((ty - 30)) -lt $((my + 40)) ]; then
    echo "the support window (client at $tx,$ty) overlaps the main window's menu bar (client top $my)" >&2
    exit 1
fi
echo "the support window opens at $tx,$ty, clear of the main window's menu bar"

# Moved by the user, closed and opened again, it keeps its place.
xdotool windowmove "$tech" 900 300  # clear of the USB circle, hovered below
sleep 0.3
read -r mx my2 _ _ < <(geometry "$tech")
xdotool mousemove $((mx + tw / 2)) $((my2 + th - 16)) click 1
wait_for_window "Technical Support" absent
open_support
sleep 0.3
read -r ax ay _ _ < <(geometry "$tech")
if [ "$ax,$ay" != "$mx,$my2" ]; then
    echo "the support window reopened at $ax,$ay, not where it was left ($mx,$my2)" >&2
    exit 1
fi
echo "the support window reopens where it was left"

# The USB popup (its circle 0, 160, 97 x 72 on the board; its panel narrower
# than a popup may be): 194 wide, frame included, under this window
# manager's real frame; entered and left through its title bar, or reached
# straight from the circle on its title bar, it closes once the pointer is
# outside it.
usb_title='USB Connector'
outer_width() {  # outer_width WINDOW -> client width plus the frame's left and right extents
    local w extents
    w=$(xwininfo -id "$1" | awk '/^  Width/{print $NF}')
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p')
    echo $((w + $(cut -d, -f1 <<<"$extents") + $(cut -d, -f2 <<<"$extents")))
}
for path in "client area" "circle"; do
    xdotool mousemove 1279 1023
    wait_for_window "$usb_title" absent
    xdotool mousemove $((x + 48)) $((y + 196))
    wait_for_window "$usb_title" present
    usb=$(shown_window "$usb_title")
    sleep 0.3  # the real frame arrives after the mapping
    read -r px py pw ph < <(geometry "$usb")
    top=$(xprop -id "$usb" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | cut -d, -f3 | tr -d ' ')
    if [ "$path" = "client area" ]; then
        width=$(outer_width "$usb")
        if [ "$width" != 194 ]; then
            echo "the USB popup is $width pixels wide with its frame, not 194" >&2
            exit 1
        fi
        xdotool mousemove $((px + pw / 2)) $((py + ph / 2))
        sleep 0.3
        wait_for_window "$usb_title" present
    fi
    xdotool mousemove $((px + pw / 2)) $((py - top / 2))
    sleep 0.5  # on the title bar the popup stays
    wait_for_window "$usb_title" present
    xdotool mousemove $((px + pw / 2)) $((py - top - 20))
    wait_for_window "$usb_title" absent
    echo "entered through the $path, the USB popup closes once the pointer leaves through its title bar"
done
echo "the USB popup is 194 pixels wide with its frame"

# The window manager's close request on the main window, with two pinned
# popups and the support window open, ends the program with code 0.
wait_for_window "Analog Range" present
wait_for_window "Power" present
close_window_and_wait "$main" Setup "$program_pid" 5
if [ "$exit_status" -ne 0 ]; then
    echo "the program ended with code $exit_status" >&2
    exit 1
fi
echo "closing the main window ends the program with code 0, popups and support window included"
