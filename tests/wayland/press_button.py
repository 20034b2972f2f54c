#!/usr/bin/python3
"""Presses a button through AT-SPI, as a screen reader user does: the push button named BUTTON in
the shown window named WINDOW (Qt's bridge answers for a window from the moment it is shown).
Usage: press_button.py WINDOW BUTTON"""
import sys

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
found = find_button(window, button)
if found is None:
    sys.exit(f"no button '{button}' in a window '{window}'")
actions = found.queryAction()
names = [actions.getName(i) for i in range(actions.nActions)]
if "Press" not in names:
    sys.exit(f"button '{button}' has no Press action: {names}")
actions.doAction(names.index("Press"))
