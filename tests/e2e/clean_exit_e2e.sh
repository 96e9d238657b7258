#!/usr/bin/env bash
# The real program under Xvfb and openbox, given a page from a folder with
# its pictures beside it: every spot's popup opened pinned from the menus,
# the help and the support window open, then the window manager's close on
# the main window. The program ends with code 0 and writes nothing to
# standard error: no Qt warning, no picture report and, in the sanitizer
# build, no leak report.   clean_exit_e2e.sh PROGRAM RESOURCES
set -euo pipefail
program=$1
resources=$2
source "$(dirname "$0")/../support/xsession.sh"
xsession_start
work=$XSESSION_DIR

# A page author's folder: the page, retitled so its window shows it was read, and its pictures.
mkdir "$work/page"
cp "$resources/board_photo.jpg" "$resources/dc_jack.bmp" "$work/page/"
sed 's/^  Caption = "Setup"$/  Caption = "Trial page"/' "$resources/main_form.def" >"$work/page/trial.def"

xdotool mousemove 1279 1023
"$program" --page "$work/page/trial.def" >"$work/out.log" 2>"$work/err.log" &
program_pid=$!
xsession_track $program_pid

wait_for_window() {  # wait_for_window TITLE-REGEX
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 && return 0
        kill -0 "$program_pid" 2>/dev/null || { echo "the program ended early" >&2; cat "$work/err.log" >&2; exit 1; }
        sleep 0.1
    done
    echo "no window '$1'" >&2
    exit 1
}
wait_for_window "Trial page"
main=$(shown_window "Trial page")
wait_for_window "Instructions for Settings utility"
echo "the page from the folder is shown, and the help window opened by itself"

menu() {  # menu SECTION-KEY ENTRY-KEY POPUP-TITLE-REGEX
    activate_window "$main" "Trial page"
    choose_from_menu "$1" "$2"
    wait_for_window "$3"
}
menu s a "Analog Range"
menu s d "DIO Bias\(Pull\)"
menu s p "Power"
menu o u "USB Connector"
menu o s "Sub USB Connector"
menu o l "LED Light"
menu o c "Connectors"
menu h t "Technical Support"
wait_for_window "Instructions for Settings utility"
echo "every popup, the help and the support window are open"

close_window_and_wait "$main" "Trial page" "$program_pid" 10
if [ "$exit_status" -ne 0 ] || [ -s "$work/err.log" ]; then
    echo "the program ended with code $exit_status; its standard error:" >&2
    cat "$work/err.log" >&2
    exit 1
fi
echo "closing the main window ends the program with code 0 and nothing on standard error"
