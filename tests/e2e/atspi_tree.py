"""Walking what a screen reader sees of a program over AT-SPI: shared by the
end-to-end checks that read the running program."""

import time

from gi.repository import GLib


def children(node):
    return [c for c in (node.getChildAtIndex(i) for i in range(node.childCount)) if c is not None]


def walk(node):
    yield node
    for child in children(node):
        yield from walk(child)


def has(node, state):
    return node is not None and node.getState().contains(state)


def poll(probe, timeout=10.0):
    """The first true answer of probe within timeout, else None."""
    end = time.monotonic() + timeout
    while True:
        try:
            answer = probe()
        except (LookupError, GLib.Error):  # an object that went away while being read
            answer = None
        if answer or time.monotonic() > end:
            return answer
        time.sleep(0.1)
