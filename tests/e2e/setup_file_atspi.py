"""Reads the running program's windows over AT-SPI for setup_file_e2e.sh.

    setup_file_atspi.py shows WINDOW EXPECTATION...
        waits up to 10 s for the shown window WINDOW to hold every one of
          checked:GROUP/RADIO   the radio button RADIO checked, inside the
                                panel GROUP (empty: anywhere in the window)
          jumper:NAME=WHERE     the jumper button NAME described as WHERE
          button:NAME           a push button NAME
          default:NAME          a push button NAME, the default one
          text:WORDS            a label whose text holds WORDS
        and on failure says what the window holds instead, and exits 1.
    setup_file_atspi.py bus
        starts the session's accessibility bus, its socket in this run's
        XDG_RUNTIME_DIR.
    setup_file_atspi.py centre WINDOW ROLE NAME
        prints "X Y", the screen point at the middle of the object, once
        its place has held still (a window manager places a window a
        moment after it is mapped).

Run with Debian's /usr/bin/python3 inside the program's D-Bus session.
"""

import faulthandler
import os
import sys
import time

import pyatspi
from atspi_tree import children, has, poll, walk
from gi.repository import Gio, GLib


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def window(title):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        if app.name == "zk-wave-410-settings":
            for w in children(app):
                if w.name == title and has(w, pyatspi.STATE_SHOWING):
                    return w
    return None


def found(root, role, name):
    return [n for n in walk(root) if n.getRoleName() == role and n.name == name]


def holds(root, expectation):
    kind, _, what = expectation.partition(":")
    if kind == "checked":
        group, _, radio = what.rpartition("/")
        scopes = found(root, "panel", group) if group else [root]
        return any(has(r, pyatspi.STATE_CHECKED) for s in scopes for r in found(s, "radio button", radio))
    if kind == "jumper":
        name, _, where = what.partition("=")
        return any(j.description == where for j in found(root, "push button", name))
    if kind == "button":
        return bool(found(root, "push button", what))
    if kind == "default":
        return any(has(b, pyatspi.STATE_IS_DEFAULT) for b in found(root, "push button", what))
    if kind == "text":
        return any(n.getRoleName() == "label" and what in n.name for n in walk(root))
    fail(f"unknown expectation '{expectation}'")


def describe(root):
    """What the window holds that the expectations speak of."""
    lines = []
    for n in walk(root):
        role = n.getRoleName()
        if role == "radio button":
            lines.append(f"  radio '{n.name}'{' checked' if has(n, pyatspi.STATE_CHECKED) else ''}")
        elif role == "push button":
            default = " (default)" if has(n, pyatspi.STATE_IS_DEFAULT) else ""
            lines.append(f"  button '{n.name}'{default}" + (f": {n.description}" if n.description else ""))
        elif role == "label" and n.name:
            lines.append(f"  label '{n.name}'")
    return "\n".join(lines)


def shows(title, expectations):
    if not poll(lambda: window(title)):
        fail(f"no window '{title}' is shown on the accessibility bus")
    if poll(lambda: all(holds(window(title), e) for e in expectations)):
        return
    w = window(title)
    missing = [e for e in expectations if w is None or not holds(w, e)]
    fail(f"the window '{title}' does not show {missing}; it holds:\n{describe(w) if w else '  (gone)'}")


def centre(title, role, name):
    def place():
        w = window(title)
        nodes = found(w, role, name) if w else []
        if len(nodes) != 1:
            return None
        e = nodes[0].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return (e.x + e.width // 2, e.y + e.height // 2) if e.width > 0 and e.height > 0 else None

    last, end = None, time.monotonic() + 10
    while time.monotonic() < end:
        try:
            now = place()
        except (LookupError, GLib.Error):
            now = None
        if now is not None and now == last:
            print(*now)
            return
        last = now
        time.sleep(0.2)
    fail(f"no single {role} '{name}' holds still in the shown window '{title}'")


def bus():
    session = Gio.bus_get_sync(Gio.BusType.SESSION)
    # The bus launcher, started by the session bus, takes its environment.
    session.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                      "UpdateActivationEnvironment",
                      GLib.Variant("(a{ss})", ({"XDG_RUNTIME_DIR": os.environ["XDG_RUNTIME_DIR"]},)),
                      None, Gio.DBusCallFlags.NONE, -1)
    session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                      GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, -1)


def main(args):
    if len(args) >= 2 and args[0] == "shows":
        shows(args[1], args[2:])
    elif args == ["bus"]:
        bus()
    elif len(args) == 4 and args[0] == "centre":
        centre(*args[1:])
    else:
        fail(__doc__)


if __name__ == "__main__":
    # A call into the bus that never returns would otherwise end only at the
    # test's time limit, with nothing said.
    faulthandler.dump_traceback_later(30, exit=True)
    main(sys.argv[1:])
