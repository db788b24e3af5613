#!/usr/bin/python3
"""Uses the program as a screen reader user does, through AT-SPI.

    screen_reader.py HARNESS OUTFILE
    screen_reader.py --pins HARNESS OUTFILE DICTIONARY

Runs inside a D-Bus session with the accessibility bus (dbus-run-session) and an X display.
Starts HARNESS (its output goes to OUTFILE), types the letters with xdotool, then finds the
controls by name in the accessibility tree and works them: reads the letters, sets the
answer length through the slider, presses Find and waits until the result list shows the
rows, reads the slider again, and closes the window with the Close button. Prints what it
did; exits non-zero on the first thing that does not work.

With --pins the harness reads DICTIONARY; the client types TRAINSPOTXEL, finds "Slot 3",
writes "a" into it as into a text field and reads back "A", presses Find, clears the slot,
presses Find again and closes the window.
"""

import os
import subprocess
import sys
import time

import pyatspi

FIND = "Find (查找)"
LENGTH = "Answer length (答案长度)"
LETTERS = "Letters (字母)"


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(seconds, probe):
    """Calls probe every 0.1 s until it returns something true; returns that, or None."""
    end = time.monotonic() + seconds
    while True:
        try:
            result = probe()
        except Exception:  # the tree changes while it is read
            result = None
        if result or time.monotonic() > end:
            return result
        time.sleep(0.1)


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def descendants(node, depth=0):
    if node is None or depth > 12:
        return
    yield node
    for i in range(node.childCount):
        yield from descendants(node.getChildAtIndex(i), depth + 1)


def find(app, role, name=None):
    for node in descendants(app):
        if node.getRole() == role and (name is None or node.name == name):
            return node
    return None


def do_action(node, wanted):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == wanted:
            if not action.doAction(i):
                fail(f"'{node.name}' refused {wanted}")
            return
    fail(f"'{node.name}' offers no {wanted}")


def cell_texts(app):
    """The texts of the result list's cells (Qt shows the list as a tree)."""
    lists = [find(app, role) for role in (pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE,
                                          pyatspi.ROLE_TABLE)]
    return [node.name for view in lists if view is not None for node in descendants(view)
            if node.getRole() in (pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_TREE_ITEM)]


def start(command, outfile):
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    with open(outfile, "w") as out:
        return subprocess.Popen(command, stdout=out, stderr=subprocess.STDOUT, env=env)


def reach_find_button(program):
    """The program's accessible application and its Find button, once both are on the bus."""
    app = wait_for(30, lambda: application(program.pid))
    if app is None:
        fail("the program never showed up on the accessibility bus")
    find_button = wait_for(20, lambda: find(app, pyatspi.ROLE_PUSH_BUTTON, FIND))
    if find_button is None:
        fail(f"no push button named '{FIND}'")
    return app, find_button


def type_into_window(program, letters):
    window = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(program.pid)],
                            capture_output=True, text=True).stdout.split()
    if not window:
        fail("the program has no window")
    subprocess.run(["xdotool", "windowactivate", "--sync", window[0]], capture_output=True)
    subprocess.run(["xdotool", "type", "--delay", "40", letters], check=True)


def press_close(app):
    """Presses the caption's Close button. The program may end before it answers the press
    (closing no longer waits for anything), which is no error here: the caller checks that
    it ended."""
    try:
        do_action(find(app, pyatspi.ROLE_PUSH_BUTTON, "Close"), "Press")
    except Exception as error:  # GLib.GError: the program left the bus without replying
        if "disconnected" not in str(error) and "NoReply" not in str(error):
            raise


def close(app, program):
    press_close(app)
    try:
        program.wait(timeout=30)
    except subprocess.TimeoutExpired:
        fail("Close did not end the program")
    if program.returncode != 0:
        fail(f"the program ended with {program.returncode}")
    print("Close ended the program")


def named(app, name):
    for node in descendants(app):
        if node.name == name:
            return node
    return None


def slot_text(slot):
    text = slot.queryText()
    return text.getText(0, text.characterCount)


def letters_reading(app, letters):
    """The letters' text field when it reads letters, else None."""
    field = find(app, pyatspi.ROLE_TEXT, LETTERS)
    return field if field is not None and slot_text(field) == letters else None


def find_and_wait(app, find_button, probe, what):
    do_action(find_button, "Press")
    rows = wait_for(20, lambda: probe(cell_texts(app)) and cell_texts(app))
    if not rows:
        fail(f"no {what} after Find: {cell_texts(app)[:12]}")
    return rows


def pins(harness, outfile, dictionary):
    program = start([harness, "--dict", dictionary], outfile)
    try:
        app, find_button = reach_find_button(program)
        type_into_window(program, "trainspotxel")
        if wait_for(10, lambda: letters_reading(app, "TRAINSPOTXEL")) is None:
            fail("the letters do not read TRAINSPOTXEL")

        slot = named(app, "Slot 3")
        if slot is None:
            fail("no object named 'Slot 3'")
        print(f"found 'Slot 3', a {slot.getRoleName()} reading '{slot_text(slot)}'")
        slot.queryEditableText().setTextContents("a")
        if not wait_for(10, lambda: slot_text(slot) == "A"):
            fail(f"Slot 3 reads '{slot_text(slot)}' after writing a")
        print("wrote a into Slot 3, which reads A")
        rows = find_and_wait(app, find_button,
                             lambda cells: any(len(c) == 8 and c[2:3].lower() == "a"
                                               for c in cells), "pinned rows")
        print(f"Find listed {len([c for c in rows if c.isalpha()])} words with A third")

        slot.queryEditableText().setTextContents("")
        if not wait_for(10, lambda: slot_text(slot) == ""):
            fail(f"Slot 3 reads '{slot_text(slot)}' after clearing it")
        find_and_wait(app, find_button,
                      lambda cells: any(len(c) == 8 and c.isalpha() and c[2:3].lower() != "a"
                                        for c in cells), "unpinned rows")
        print("cleared Slot 3; Find listed every row again")
        close(app, program)
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()


def main():
    if sys.argv[1] == "--pins":
        pins(*sys.argv[2:5])
        return
    harness, outfile = sys.argv[1], sys.argv[2]
    program = start([harness], outfile)
    try:
        app, find_button = reach_find_button(program)
        print(f"found the push button '{FIND}'")

        type_into_window(program, "holdstrangle")

        letters = wait_for(10, lambda: letters_reading(app, "HOLDSTRANGLE"))
        if letters is None:
            fail("the letters do not read HOLDSTRANGLE")
        print("the letters read " + slot_text(letters))

        slider = find(app, pyatspi.ROLE_SLIDER, LENGTH)
        if slider is None:
            fail(f"no slider named '{LENGTH}'")
        value = slider.queryValue()
        if int(value.currentValue) != 8:
            fail(f"the answer length reads {value.currentValue}, not 8")
        value.currentValue = 11
        do_action(slider, "Increase")
        if not wait_for(10, lambda: int(slider.queryValue().currentValue) == 12):
            fail(f"the answer length reads {slider.queryValue().currentValue}, not 12")
        print("the answer length went from 8 to 12")

        do_action(find_button, "Press")
        rows = wait_for(20, lambda: "stranglehold" in cell_texts(app) and cell_texts(app))
        if not rows:
            fail(f"no rows after Find: {cell_texts(app)}")
        print("Find listed " + ", ".join(text for text in rows if text.isalpha()))

        close(app, program)
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()


if __name__ == "__main__":
    main()
