"""What a screen reader finds in the running program, over AT-SPI.

Run by accessibility_e2e.sh with Debian's /usr/bin/python3, inside the
program's D-Bus session and X display. Prints what it confirmed; on the
first thing that does not hold, says what and exits 1.
"""

import faulthandler
import subprocess
import sys
import time

import pyatspi
from atspi_tree import children, has, poll, walk
from gi.repository import GLib

# The circles in the page's order: name, place on the board, what they mark.
JUMPER, FEATURE = "Jumper to set", "Feature explained"
SPOTS = [
    ("USB Connector", 0, 160, 97, 72, FEATURE),
    ("Analog Range", 352, 320, 57, 41, JUMPER),
    ("DIO Bias(Pull)", 400, 19, 52, 38, JUMPER),
    ("Power", 16, 240, 53, 29, JUMPER),
    ("Power", 0, 324, 81, 57, JUMPER),
    ("Sub USB Connector", 16, 112, 55, 29, FEATURE),
    ("LED Light", 0, 84, 97, 27, FEATURE),
    ("Connectors", 480, 48, 57, 153, FEATURE),
    ("Connectors", 415, 222, 185, 81, FEATURE),
    ("Connectors", 415, 320, 185, 81, FEATURE),
    ("Analog Range", 360, 376, 41, 25, JUMPER),
]
PULL_ITEMS = ["Pull Up", "Unbiased", "Pull Down"]


def fail(message):
    print(message, file=sys.stderr)
    # What the screen showed then, for whoever reads the failure.
    try:
        app = program()
        for w in children(app) if app else []:
            states = [s for s in ("showing", "active") if has(w, getattr(pyatspi, "STATE_" + s.upper()))]
            print(f"  window '{w.name}': {', '.join(states) or 'hidden'}", file=sys.stderr)
    except (LookupError, GLib.Error):
        pass
    sys.exit(1)


def until(what, probe, timeout=10.0):
    """The first true answer of probe; fails naming `what` after timeout."""
    answer = poll(probe, timeout)
    if not answer:
        fail(f"timed out waiting for {what}")
    return answer


def find(root, role, name):
    return next((n for n in walk(root) if n.getRoleName() == role and n.name == name), None)


def extents(node):
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def key(*keys):
    subprocess.run(["xdotool", "key", *keys], check=True)


def program():
    desktop = pyatspi.Registry.getDesktop(0)
    return next((a for a in children(desktop) if a.name == "zk-wave-410-settings"), None)


def window(app, title):
    """The shown top-level window of that title, if any."""
    return next((w for w in children(app) if w.name == title and has(w, pyatspi.STATE_SHOWING)), None)


def check_radio_group(root, caption, items, checked):
    group = until(f"the radio group '{caption}'", lambda: find(root, "panel", caption))
    radios = [c for c in children(group) if c.getRoleName() == "radio button"]
    names = [r.name for r in radios]
    if names != items:
        fail(f"the group '{caption}' holds {names}, not {items}")
    on = [r.name for r in radios if has(r, pyatspi.STATE_CHECKED)]
    if on != [checked]:
        fail(f"in the group '{caption}' {on} is checked, not ['{checked}']")


def main():
    app = until("the program on the accessibility bus", program)
    main_window = until("the main window 'Setup'", lambda: window(app, "Setup"))
    if main_window.getRoleName() != "frame":
        fail(f"the main window is a {main_window.getRoleName()}, not a frame")

    until("the header label", lambda: find(main_window, "label", "ZK-WAVE-410 Series Settings Program"))
    print("the header label reads 'ZK-WAVE-410 Series Settings Program'")

    board = until("the board photograph", lambda: find(main_window, "panel", "Board photograph"))
    bx, by, _, _ = extents(board)
    spots = [c for c in children(board) if c.getRoleName() == "push button"]
    if [s.name for s in spots] != [s[0] for s in SPOTS]:
        fail(f"the board's buttons are {[s.name for s in spots]}")
    for spot, (name, x, y, w, h, kind) in zip(spots, SPOTS):
        if extents(spot) != (bx + x, by + y, w, h):
            fail(f"'{name}' lies at {extents(spot)}, not {(bx + x, by + y, w, h)}")
        if spot.description != kind:
            fail(f"'{name}' is described as '{spot.description}', not '{kind}'")
        if "Press" not in [spot.queryAction().getName(i) for i in range(spot.queryAction().nActions)]:
            fail(f"'{name}' cannot be pressed")
    print("the board shows its eleven spots as buttons, by name, where they lie, jumpers told from features")

    check_radio_group(app, "Digital Bits 4-7", PULL_ITEMS, "Pull Up")
    check_radio_group(app, "Digital Bits 0-3", PULL_ITEMS, "Pull Up")
    print("the pull radio groups carry their captions and their checked item")

    # The keyboard alone. Esc in the help window presses Start, which opens
    # the Analog Range popup pinned; Esc there gives the keyboard to the board.
    until("the help window", lambda: window(app, "Instructions for Settings utility"))
    until("the Start button to have the focus", lambda: has(find(app, "push button", "Start"), pyatspi.STATE_FOCUSED))
    key("Escape")
    until("the Analog Range popup to be active", lambda: has(window(app, "Analog Range"), pyatspi.STATE_ACTIVE))
    key("Escape")
    until("the Analog Range popup to close", lambda: window(app, "Analog Range") is None)

    def on(index):
        until(f"the keyboard on spot {index} '{SPOTS[index][0]}'", lambda: has(spots[index], pyatspi.STATE_FOCUSED))

    on(1)
    order = [2, 3, 4, 5, 6, 7, 8, 9, 10, 0]
    for index in order:
        key("Right")
        on(index)
    key("Left")
    on(10)
    key("Tab")
    on(0)
    key("shift+Tab")
    on(10)
    key("Home", "Right", "Right")
    on(2)
    print("Esc gives the keyboard to the board; arrow keys and Tab walk every spot in the page's order, round")

    key("Return")
    popup = until("the DIO Bias(Pull) popup", lambda: window(app, "DIO Bias(Pull)"))
    until("the DIO Bias(Pull) popup to be active", lambda: has(popup, pyatspi.STATE_ACTIVE))
    check_radio_group(popup, "Digital Bits 0-3", PULL_ITEMS, "Pull Up")
    key("Escape")
    until("the DIO Bias(Pull) popup to close", lambda: window(app, "DIO Bias(Pull)") is None)
    on(2)
    print("Enter opens the spot's popup, Esc closes it and the keyboard is back on the spot")

    # A screen reader's press on a spot: the popup opens and stays.
    spots[3].queryAction().doAction(0)
    power = until("the Power popup", lambda: window(app, "Power"))
    time.sleep(0.5)  # a popup that was only hovering would have closed by now
    if window(app, "Power") is None:
        fail("the Power popup closed by itself after a press")
    description = until("the Power popup's description", lambda: find(power, "text", "Description"))
    text = description.queryText().getText(0, -1)
    if not text.startswith("This jumper selects whether the device takes power"):
        fail(f"the Power popup's description reads '{text}'")
    print("pressing the Power spot opens its popup pinned; its description reads as text")

    jumper = until("the power jumper", lambda: find(power, "push button", "Power jumper"))
    if jumper.description != "Cap on VUSB":
        fail(f"the power jumper says '{jumper.description}', not 'Cap on VUSB'")
    jumper.queryAction().doAction(0)
    until("the power jumper's cap on VEXT", lambda: jumper.description == "Cap on VEXT")
    until("External Power checked", lambda: has(find(power, "radio button", "External Power"), pyatspi.STATE_CHECKED))
    print("pressing the drawn power jumper moves its cap to VEXT and checks External Power")


if __name__ == "__main__":
    # A call into the bus that never returns would otherwise end only at the
    # test's time limit, with nothing said: say where it stands, and fail.
    faulthandler.dump_traceback_later(60, exit=True)
    main()
