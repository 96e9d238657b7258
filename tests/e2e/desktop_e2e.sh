#!/usr/bin/env bash
# The real program under the window manager XSESSION_WM names (see
# tests/support/xsession.sh): every window's client and outer size and its
# place as the program's rules give them with the frame this window manager
# really draws, each window painted edge to edge, a popup dragged by its
# title bar staying open, and the main window's close ending the program.
# In the GNOME Wayland session xdotool's pointer and keys reach the X server
# only, not the compositor that moves and closes windows: there the sizes,
# places and paint are checked.
# With SETTINGS_DARK=1 the program runs in a dark desktop theme, and the
# popup's status bar must follow it inside the window.
#   desktop_e2e.sh PROGRAM BOARD_CHECK
# Exits 77 (skipped) where the window manager is not installed. With
# SETTINGS_E2E_SHOTS=DIR the pictures of the windows are kept there.
set -euo pipefail
program=$1
check=$2
source "$(dirname "$0")/../support/xsession.sh"
if ! xsession_available "$XSESSION_WM"; then
    echo "skipped: the window manager '$XSESSION_WM' is not installed"
    exit 77
fi
xsession_start
work=$XSESSION_DIR
wm=$XSESSION_WM
if [ "${SETTINGS_DARK:-}" = 1 ]; then
    # As a GNOME desktop with the dark style gives it to Qt programs.
    export QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
fi
screen_w=1280
screen_h=1024

faults=0
fail() {
    echo "$wm: $*" >&2
    if [ -s "$work/program.log" ]; then
        echo "the program's output:" >&2
        cat "$work/program.log" >&2
    fi
    exit 1
}
# A window in the wrong size, place or paint: said, and the run goes on to
# the other windows; it fails at the end.
fault() {
    echo "$wm: $*" >&2
    faults=$((faults + 1))
}
window() { window_titled "$1"; }
shown() {  # shown TITLE -> the window, once it is shown (a window manager may map it again meanwhile)
    shown_window "$1" || fail "no window '$1' is shown"
}
client_of() {  # client_of WINDOW -> "X Y WIDTH HEIGHT" of its client area on the screen
    [ -n "$1" ] || fail "client_of: no window"
    timeout 10 xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
        /^  Width/{w=$NF} /^  Height/{h=$NF} END{print x, y, w, h}'
}
frame_of() {  # frame_of WINDOW -> "LEFT RIGHT TOP BOTTOM", the frame the window manager drew
    xsession_wait 3 "" frame_known "$1" || fail "no frame extents on window $1"
    echo "$extents"
}
frame_known() {
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ',')
    [ -n "$extents" ]
}
max() { echo $(($1 > $2 ? $1 : $2)); }
# clamp POS SIZE SCREEN: moved onto the screen, left or top edge first
clamp() {
    if [ "$1" -lt 0 ]; then echo 0
    elif [ $(($1 + $2)) -gt "$3" ]; then echo $(($3 - $2))
    else echo "$1"; fi
}
keep() {  # keep PNG NAME: a copy for a person to look at
    if [ -n "${SETTINGS_E2E_SHOTS:-}" ]; then
        mkdir -p "$SETTINGS_E2E_SHOTS"
        cp "$1" "$SETTINGS_E2E_SHOTS/$wm${SETTINGS_DARK:+-dark}-$2.png"
    fi
}

# painted_edge_to_edge WINDOW NAME: no row or column of the client area is
# pure black, the colour of what no one painted on this X server. Looks
# again while the window is still settling.
painted_edge_to_edge() {
    local shot=$work/$2.png w='' h='' rows='' cols=''
    if xsession_wait 3 "" painted "$1" "$shot"; then
        keep "$shot" "$2"
        return 0
    fi
    keep "$shot" "$2"
    fault "$2: $cols columns and $rows rows of its ${w} x ${h} client area are unpainted (pure black)"
}
painted() {  # painted WINDOW SHOT: a picture of its client area in SHOT has no black line
    import -window "$1" "$2" 2>/dev/null || return 1
    read -r w h < <(identify -format '%w %h\n' "$2")
    # A line averages to pure black only where every pixel of it is.
    cols=$(convert "$2" -scale "${w}x1!" -depth 16 txt:- | grep -c '(0,0,0)' || true)
    rows=$(convert "$2" -scale "1x${h}!" -depth 16 txt:- | grep -c '(0,0,0)' || true)
    [ "$cols" = 0 ] && [ "$rows" = 0 ]
}

# expect_geometry WINDOW NAME X Y WIDTH HEIGHT: the client area is there, that large.
expect_geometry() {
    local got=
    # The window manager's last configure may still be on its way.
    xsession_wait 2 "" geometry_is "$1" "$3 $4 $5 $6" && return 0
    fault "$2: client area at ${got// /,} (x, y, width, height), not at $3,$4,$5,$6"
    return 1
}
geometry_is() {
    got=$(client_of "$1")
    [ "$got" = "$2" ]
}

xdotool mousemove $((screen_w - 1)) $((screen_h - 1))
"$program" >"$work/program.log" 2>&1 &
program_pid=$!
xsession_track $program_pid
wait_for_window Setup present 30
main=$(shown Setup)
# The main window as the window manager maximised it, which a busy one does
# a while after mapping it: the others' places are worked out from it.
main_maximised() {
    local state area
    state=$(xprop -id "$main" _NET_WM_STATE 2>/dev/null)
    [[ $state == *_NET_WM_STATE_MAXIMIZED_VERT* && $state == *_NET_WM_STATE_MAXIMIZED_HORZ* ]] || return 1
    read -r mcx mcy mcw mch < <(client_of "$main")
    read -r ml mr mt mb < <(xprop -id "$main" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ',')
    [ -n "$mb" ] || return 1
    main_outer=("$((mcx - ml))" "$((mcy - mt))" "$((mcw + ml + mr))" "$((mch + mt + mb))")
    # Filling the work area, where the window manager names one.
    area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= *//p' | cut -d, -f1-4 | tr -d ,)
    [ -z "$area" ] || [ "${main_outer[*]}" = "$area" ]
}
xsession_wait 10 "" main_maximised ||
    fail "the main window is not maximised: $(xprop -id "$main" _NET_WM_STATE), its frame at ${main_outer[*]:-?}"

# The help window: a client area of 305 x 138 scaled by the smaller of
# 1024 / 450 and 1280 / 800 (1.6): 488 x 221, made taller to show all of its
# text in the program's fonts, within the screen; centred on the main window.
wait_for_window "Instructions for Settings utility" present
help=$(shown "Instructions for Settings utility")
read -r hl hr ht hb < <(frame_of "$help")
read -r _ _ _ hh < <(client_of "$help")
hw=488
if [ "$hh" -lt 221 ] || [ $((hh + ht + hb)) -gt "$screen_h" ]; then
    fault "the help window's client area is $hh high: less than 221, or more than the screen holds"
    hh=221
fi
hx=$((main_outer[0] + (main_outer[2] - (hw + hl + hr)) / 2))
hy=$((main_outer[1] + (main_outer[3] - (hh + ht + hb)) / 2))
expect_geometry "$help" "the help window" $((hx + hl)) $((hy + ht)) $hw $hh &&
    echo "$wm: the help window is $hw x $hh inside a frame of $hl,$hr,$ht,$hb (left, right, top, bottom), centred on the main window"
painted_edge_to_edge "$help" help

# popup_rule PANEL_LEFT PANEL_TOP PANEL_WIDTH PANEL_HEIGHT FRAME... HEIGHT -> "X Y WIDTH HEIGHT"
# of the client area: fitting the panel (plus the description, the buttons and
# the status bar), at least 194 x 122 with the frame, its frame's top-left
# corner where the panel stood in the page, moved as the board moved, and
# then onto the screen. A description that the page's height cuts in the
# program's fonts makes the popup taller: HEIGHT, the client height the popup
# has, stands for the rule's where it is more.
popup_rule() {
    local cw=$3 ch=$(($4 + 32 + 58 + 19)) l=$5 r=$6 t=$7 b=$8
    local ow oh x y
    ow=$(max $((cw + l + r)) 194)
    oh=$(max $((ch + t + b)) 122)
    oh=$(max "$oh" $(($9 + t + b)))
    x=$(clamp $((board_x - 150 + $1)) "$ow" $screen_w)
    y=$(clamp $((board_y - 186 + $2)) "$oh" $screen_h)
    echo $((x + l)) $((y + t)) $((ow - l - r)) $((oh - t - b))
}
# check_popup TITLE PANEL_LEFT PANEL_TOP PANEL_WIDTH PANEL_HEIGHT NAME
check_popup() {
    wait_for_window "$1" present
    local popup frame expected
    popup=$(shown "$1")
    frame=$(frame_of "$popup")
    local height
    read -r _ _ _ height < <(client_of "$popup")
    # shellcheck disable=SC2086
    expected=$(popup_rule "$2" "$3" "$4" "$5" $frame "$height")
    # shellcheck disable=SC2086
    expect_geometry "$popup" "the ${1//\\/} popup" $expected &&
        echo "$wm: the ${1//\\/} popup's client area is $(cut -d' ' -f3,4 <<<"$expected" | tr ' ' x) at $(cut -d' ' -f1,2 <<<"$expected" | tr ' ' ,), in a frame of ${frame// /,}"
    painted_edge_to_edge "$popup" "$6"
}

# Enter presses Start, which opens the Analog Range popup pinned; with the
# board centred it reaches past the screen's bottom edge and is moved up.
wait_for_active "Instructions for Settings utility"
xdotool key Return
wait_for_window "Instructions for Settings utility" absent
range=$(shown "Analog Range")
read -r rx ry rw rh < <(client_of "$range")
xdotool mousemove $((rx + rw - 64 + 29)) $((ry + rh - 44 + 12)) click 1  # Done
wait_for_window "Analog Range" absent
xdotool mousemove $((screen_w - 1)) $((screen_h - 1))

# The board, found in a picture of the main window's client area.
board_x= board_y=
board_found() {
    import -window "$main" "$work/main.png" 2>/dev/null || return 1
    out=$("$check" "$work/main.png" 2>"$work/check.log") || return 1
    read -r _ _ board_x board_y <<<"$out"
}
xsession_wait 3 "" board_found || true
[ -n "$board_x" ] || { cat "$work/check.log" >&2; fail "the board is not found in the main window"; }
keep "$work/main.png" main
board_x=$((mcx + board_x)) board_y=$((mcy + board_y))
echo "$wm: the board is at $board_x,$board_y on the screen"

# Each popup opened by hovering a circle (board coordinates of a point in
# it), with the panel it hosts as the page defines it.
away() {  # the pointer onto the board, off every circle: a hovered popup closes
    xdotool mousemove $((board_x + 250)) $((board_y + 150))
    wait_for_window "$1" absent
}
xdotool mousemove $((board_x + 380)) $((board_y + 388))
check_popup "Analog Range" 584 624 193 121 analog-range
away "Analog Range"
xdotool mousemove $((board_x + 426)) $((board_y + 38))
check_popup "DIO Bias\(Pull\)" 272 24 257 161 pull
away "DIO Bias\(Pull\)"
xdotool mousemove $((board_x + 42)) $((board_y + 254))
check_popup "Power" 240 504 249 129 power
away "Power"
xdotool mousemove $((board_x + 48)) $((board_y + 196))
check_popup "USB Connector" -56 456 186 9 usb

if [ "${SETTINGS_DARK:-}" = 1 ]; then
    # The status bar: the client area's last 19 rows, a separator line and
    # then the window's own colour, which here is dark.
    usb=$(shown "USB Connector")
    import -window "$usb" "$work/dark.png"
    keep "$work/dark.png" status-bar
    read -r w h < <(identify -format '%w %h\n' "$work/dark.png")
    colours() { convert "$work/dark.png" -crop "$1" +repage -depth 8 txt:- | awk 'NR > 1 {print $3}' | sort -u; }
    body=$(colours "$((w - 4))x17+2+$((h - 17))")
    background=$(colours "1x1+2+$((h - 19 - 30))")
    separator=$(colours "$((w - 4))x1+2+$((h - 19))")
    [ "$(wc -l <<<"$body")" = 1 ] || fail "the status bar is not of one colour: $(tr '\n' ' ' <<<"$body")"
    [ "$body" = "$background" ] || fail "the status bar is $body, the window $background"
    [ "$(wc -l <<<"$separator")" = 1 ] && [ "$separator" != "$body" ] ||
        fail "no separator line along the status bar's top: $(tr '\n' ' ' <<<"$separator")"
    level=$(convert "$work/dark.png" -crop "1x1+2+$((h - 2))" -colorspace gray -format '%[fx:int(255*p{0,0}.r)]' info:)
    [ "$level" -lt 128 ] || fail "the status bar is light ($body) in a dark theme"
    echo "$wm: in the dark theme the status bar is $body like its window, with its separator, inside the client area"
fi

# Entered, then dragged by its title bar: the popup stays open while it is
# moved and after, and closes once the pointer leaves it.
compositor_reached() { [ "$wm" != gnome-wayland ]; }
usb=$(shown "USB Connector")
if compositor_reached; then
read -r ux uy uw uh < <(client_of "$usb")
read -r _ _ ut _ < <(frame_of "$usb")
xdotool mousemove $((ux + uw / 2)) $((uy + uh / 2))
sleep 0.3
xdotool mousemove $((ux + uw / 2)) $((uy - ut / 2))
sleep 0.3
xdotool mousedown 1
sleep 0.2
for _ in $(seq 10); do
    xdotool mousemove_relative -- 12 -16
    sleep 0.05
done
sleep 0.3
[ -n "$(window "USB Connector")" ] || fail "the USB popup closed while it was dragged by its title bar"
xdotool mouseup 1
sleep 0.5
[ -n "$(window "USB Connector")" ] || fail "the USB popup closed when it was dropped with the pointer on its title bar"
read -r nx ny _ _ < <(client_of "$usb")
[ "$nx,$ny" != "$ux,$uy" ] || fail "the USB popup did not move when dragged by its title bar"
xdotool mousemove $((nx + uw / 2)) $((ny - ut - 40))
wait_for_window "USB Connector" absent
echo "$wm: the USB popup, entered and dragged by its title bar from $ux,$uy to $nx,$ny, stays open, and closes once the pointer leaves it"
else
    away "USB Connector"
fi

# Help > Technical Support: a client area of 305 x 122, made taller to show
# all of its text in the program's fonts, placed by the window manager on the
# screen, clear of the main window's menu bar.
activate_window "$main" Setup
choose_from_menu h t
wait_for_window "Technical Support" present
tech=$(shown "Technical Support")
read -r tl tr tt tb < <(frame_of "$tech")
tech_size_is() {
    read -r tx ty tw th < <(client_of "$tech")
    [ "$tw" = 305 ] && [ "$th" -ge 122 ]
}
xsession_wait 2 "" tech_size_is || true
if [ "$tw" != 305 ] || [ "$th" -lt 122 ]; then
    fault "the support window's client area is $tw x $th, not 305 wide and at least 122 high"
elif [ $((tx - tl)) -lt 0 ] || [ $((ty - tt)) -lt 0 ] || [ $((tx + tw + tr)) -gt $screen_w ] ||
    [ $((ty + th + tb)) -gt $screen_h ] || [ $((ty - tt)) -lt $((mcy + 20)) ]; then
    fault "the support window (client at $tx,$ty) is off the screen or over the main window's menu bar"
else
    echo "$wm: the support window is $tw x $th at $tx,$ty"
fi
painted_edge_to_edge "$tech" support

if compositor_reached; then
    close_window_and_wait "$main" Setup "$program_pid" 10
    [ "$exit_status" -eq 0 ] || fail "the program ended with code $exit_status"
    echo "$wm: closing the main window ends the program with code 0"
fi
[ "$faults" = 0 ] || fail "$faults windows in the wrong size, place or paint"
