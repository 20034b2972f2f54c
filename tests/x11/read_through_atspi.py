#!/usr/bin/python3
"""Reads the calculator window from outside through AT-SPI, as a screen reader does: names, roles,
values, actions and descriptions; keys typed with xdotool, and the events a screen reader hears.
Run by run-with-atspi.sh: argument 1 is the program, argument 2 the banner picture to cache,
argument 3 the version of Qt it runs on."""
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
from datetime import datetime, timedelta
from zoneinfo import ZoneInfo

import pyatspi
from gi.repository import GLib

CAPTION = "Orvin Währungsrechner"
DEADLINE_MS = 10000
# Qt 6.8 tells a result by an announcement (AT-SPI's object:announcement), Qt 6.4 by a notification
# that appears.
ANNOUNCES = tuple(int(part) for part in sys.argv[3].split(".")[:2]) >= (6, 8)
failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def run_until(done, action=None):
    """Runs the event loop until done() holds or the deadline passes; action runs first."""
    def poll():
        if done():
            pyatspi.Registry.stop()
            return False
        return True
    GLib.timeout_add(20, poll)
    GLib.timeout_add(DEADLINE_MS, lambda: pyatspi.Registry.stop() and False)
    if action:
        GLib.idle_add(lambda: action() and False)
    pyatspi.Registry.start()
    return done()


def find_frame():
    for app in pyatspi.Registry.getDesktop(0):
        if app is None:
            continue
        for frame in app:
            if frame is not None and frame.name == CAPTION:
                return frame
    return None


def publication_weeks_ago():
    """16:00 in Frankfurt on a Wednesday five or six weeks ago that is no TARGET holiday."""
    berlin = ZoneInfo("Europe/Berlin")
    day = datetime.now(berlin).date() - timedelta(days=35)
    while day.weekday() != 2 or (day.month, day.day) in ((12, 25), (12, 26), (1, 1), (5, 1)):
        day -= timedelta(days=1)
    return datetime(day.year, day.month, day.day, 16, tzinfo=berlin)


PUBLISHED = publication_weeks_ago()


def days_old():
    return int((time.time() - PUBLISHED.timestamp()) // 86400)


DAYS_AT_START = days_old()  # before the program starts: a day may end while it runs


def program_folder(program, banner):
    """Rates of a publication weeks ago, dated to it as the starter rates are, which the start
    tries to refresh; a fresh banner."""
    folder = tempfile.mkdtemp()
    shutil.copy(program, folder)
    rates = os.path.join(folder, "rates.dat")
    with open(rates, "wb") as file:
        file.write(b"USD=1.25\r\nGBP=0.68\r\n")
    os.utime(rates, (PUBLISHED.timestamp(), PUBLISHED.timestamp()))
    shutil.copy(banner, os.path.join(folder, "orvin-calc.dat"))
    return folder, os.path.join(folder, os.path.basename(program))


def main():
    folder, program = program_folder(sys.argv[1], sys.argv[2])
    # The refresh goes through a proxy on a port bound but never listening: refused at once, with
    # no name to look up.
    closed = socket.socket()
    closed.bind(("127.0.0.1", 0))
    proxy = "http://127.0.0.1:%d" % closed.getsockname()[1]
    calculator = subprocess.Popen([program], env=dict(os.environ, http_proxy=proxy))
    try:
        frame = []
        check(run_until(lambda: frame.append(find_frame()) or frame[-1] is not None),
              "the window is on the desktop's accessibility tree")
        if frame[-1] is None:
            return 1
        check(frame[-1].getApplication().name == CAPTION,
              "the program is named as its window, not by its file name")
        read_window(frame[-1])
        hear_typing_and_tabbing(frame[-1])
    finally:
        calculator.terminate()
        calculator.wait()
        closed.close()
        shutil.rmtree(folder)
    return 1 if failures else 0


def by_role(frame, role):
    return [node for node in walk(frame) if node.getRole() == role]


def action_names(node):
    actions = node.queryAction()
    return [actions.getName(i) for i in range(actions.nActions)]


def read_window(frame):
    fields = by_role(frame, pyatspi.ROLE_TEXT)
    check([(f.name, f.queryText().getText(0, -1)) for f in fields]
          == [("Betrag in Euro", "1,00"), ("Betrag in US-Dollar", "1,25")],
          "the amount fields are named by their currency and read their amounts")
    pickers = by_role(frame, pyatspi.ROLE_COMBO_BOX)
    check([(p.name, p.description) for p in pickers]
          == [("EUR Euro", "Währung des oberen Betrags"),
              ("USD US-Dollar", "Währung des unteren Betrags")],
          "the pickers read their currency and their own name as description")
    spins = by_role(frame, pyatspi.ROLE_SPIN_BUTTON)
    check(len(spins) == 2 and all(s.name == "Um 1 erhöhen oder verringern" for s in spins),
          "each field has a named spin button")
    check(spins and spins[1].queryValue().currentValue == 1.25, "a spin button reads its field's value")
    check(spins and len(action_names(spins[0])) == 2, "a spin button has two actions")
    buttons = [b for b in by_role(frame, pyatspi.ROLE_PUSH_BUTTON) if b.name]
    check([b.name for b in buttons] == ["Über Orvin Währungsrechner"], "the about button is named")
    check(buttons and buttons[0].getState().contains(pyatspi.STATE_FOCUSABLE),
          "the about button is focusable")
    check(buttons and "F1" in buttons[0].queryAction().getKeyBinding(0),
          "the about button tells its key F1")
    links = by_role(frame, pyatspi.ROLE_LINK)
    check([(l.name, l.description) for l in links]
          == [("Werbebanner", "Öffnet die Homepage http://www.tessaro-media.example/")],
          "the banner is a link that says where it leads")
    check(links and links[0].getState().contains(pyatspi.STATE_FOCUSABLE)
          and len(action_names(links[0])) >= 1, "the banner is focusable and has an action")
    labels = [label for label in by_role(frame, pyatspi.ROLE_LABEL)
              if label.name.startswith("Letztes Kurs-Update: ")]
    check(len(labels) == 1, "the update label reads")
    told = [f"Die Umrechnungskurse sind vom {PUBLISHED:%d.%m.%Y} und {days} Tage alt. "
            "Die Aktualisierung vom Server ist nicht gelungen."
            for days in (DAYS_AT_START, days_old())]
    check(labels and labels[0].description in told,
          "the update label's description tells the rates' day, age and the failed refresh: "
          + told[-1])


def hear_typing_and_tabbing(frame):
    heard = []

    def listen(event):  # the source as it is when the event arrives; an announcement's message
        source = event.source
        said = event.any_data if event.type == "object:announcement" else source.getRoleName()
        heard.append((event.type, source.name, event.detail1, said))

    events = ("object:state-changed:showing", "object:state-changed:focused")
    if ANNOUNCES:
        events += ("object:announcement",)
    pyatspi.Registry.registerEventListener(listen, *events)
    window = subprocess.run(["xdotool", "search", "--name", CAPTION], capture_output=True,
                            text=True).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)

    result = "Ergibt 2,50 US-Dollar"
    if ANNOUNCES:  # the window announces it, politely (detail 1)
        told = ("object:announcement", CAPTION, 1, result)
    else:
        told = ("object:state-changed:showing", result, 1, "notification")
    check(run_until(lambda: told in heard,
                    lambda: subprocess.run(["xdotool", "type", "--window", window, "2"])),
          f"typing 2 after start tells '{result}' by {told[0]}")
    telling = [event for event in heard
               if event[0] == "object:announcement" or event[3] == "notification"]
    check(telling == [told], "the result was told once")
    fields = by_role(frame, pyatspi.ROLE_TEXT)
    check(fields[0].queryText().getText(0, -1) == "2,00", "typing after start replaced the amount")
    spin = by_role(frame, pyatspi.ROLE_SPIN_BUTTON)[0]
    spin.queryAction().doAction(action_names(spin).index("Increase"))
    check(run_until(lambda: fields[1].queryText().getText(0, -1) == "3,75"),
          "the spin button's increase action steps the field and converts")

    def focused(name):
        return any(event[:3] == ("object:state-changed:focused", name, 1) for event in heard)
    check(run_until(lambda: focused("Über Orvin Währungsrechner"),
                    lambda: subprocess.run(["xdotool", "key", "--window", window] + ["Tab"] * 4)),
          "four Tabs reach the about button")
    check(run_until(lambda: focused("Werbebanner"),
                    lambda: subprocess.run(["xdotool", "key", "--window", window, "Tab"])),
          "a fifth Tab reaches the banner")
    pyatspi.Registry.deregisterEventListener(listen, *events)


if __name__ == "__main__":
    sys.exit(main())
