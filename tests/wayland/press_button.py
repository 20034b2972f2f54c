#!/usr/bin/python3
"""Presses a button through AT-SPI, as a screen reader user does: the push button named BUTTON in
the window named WINDOW, once that is on the accessibility bus (ten seconds at most).
Usage: press_button.py WINDOW BUTTON"""
import sys
import time

import pyatspi


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def find_button(window, button):
    for app in pyatspi.Registry.getDesktop(0):
        for frame in app or []:
            if frame is not None and frame.name == window:
                for node in walk(frame):
                    if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.name == button:
                        return node
    return None


window, button = sys.argv[1], sys.argv[2]
deadline = time.monotonic() + 10
found = find_button(window, button)
while found is None and time.monotonic() < deadline:
    time.sleep(0.1)  # a window shown on screen reaches the bus a moment later
    found = find_button(window, button)
if found is None:
    sys.exit(f"no button '{button}' in a window '{window}'")
actions = found.queryAction()
names = [actions.getName(i) for i in range(actions.nActions)]
if "Press" not in names:
    sys.exit(f"button '{button}' has no Press action: {names}")
actions.doAction(names.index("Press"))
