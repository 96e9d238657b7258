"""Walking what a screen reader sees of a program over AT-SPI: shared by the
end-to-end checks that read the running program."""


def children(node):
    return [c for c in (node.getChildAtIndex(i) for i in range(node.childCount)) if c is not None]


def walk(node):
    yield node
    for child in children(node):
        yield from walk(child)


def has(node, state):
    return node is not None and node.getState().contains(state)
