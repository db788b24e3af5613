#!/usr/bin/python3
"""Reads the window's accessible names in one locale, as a screen reader would.

    language_reader.py HARNESS LANG OUTFILE

Runs inside a D-Bus session with the accessibility bus, on an X display, with the locale
variables already set for LANG. Starts HARNESS (its output goes to OUTFILE), checks the
names of the buttons, the answer-length slider, the letters and the link, and under an
English locale that no name or description anywhere in the program holds a Chinese
character. Then looks a word up with Dict and runs the result row's actions "Copy word and
meaning" and "Copy word", reading the clipboard back with xclip after each; then closes the
window. Exits non-zero on the first thing that does not hold.
"""

import os
import subprocess
import sys

import pyatspi

from screen_reader import application, descendants, do_action, fail, find, press_close, wait_for

AS_WRITTEN = {
    "buttons": ["Clear (清除)", "Find (查找)", "Dict (字典)"],
    "slider": "Answer length (答案长度)",
    "link": "软件免费下载: https://example.org/",
    "letters": "Letters (字母)",
}
ENGLISH = {
    "buttons": ["Clear", "Find", "Dict"],
    "slider": "Answer length",
    "link": "Free download: https://example.org/",
    "letters": "Letters",
}


def holds_chinese(text):
    return any("\u3000" <= c <= "\u9fff" or "\uff00" <= c <= "\uffef" for c in text or "")


def clipboard():
    return subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                          text=True).stdout


def put_on_clipboard(text):
    # xclip holds the text from a process of its own, which takes the clipboard a moment
    # after xclip returns: wait for it, so that it cannot take it after the program.
    subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=text, text=True, check=True)
    if not wait_for(5, lambda: clipboard() == text):
        fail("xclip could not set the clipboard")


def check_row_actions(app, pid, dict_name):
    """Dict "apple", then the row's copy actions, as a screen reader offers them."""
    do_action(find(app, pyatspi.ROLE_PUSH_BUTTON, dict_name), "Press")
    search = ["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid), "--name", "^Dict"]
    dialog = wait_for(20, lambda: subprocess.run(search, capture_output=True,
                                                 text=True).stdout.split())
    if not dialog:
        fail("Dict showed no dialog")
    subprocess.run(["xdotool", "windowactivate", "--sync", dialog[0]], capture_output=True)
    subprocess.run(["xdotool", "type", "--delay", "40", "apple"], check=True)
    subprocess.run(["xdotool", "key", "Return"], check=True)
    cell = wait_for(20, lambda: find(app, pyatspi.ROLE_TABLE_CELL, "apple")
                    or find(app, pyatspi.ROLE_TREE_ITEM, "apple"))
    if cell is None:
        fail("Dict listed no row 'apple'")
    action = cell.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    for wanted, text in (("Copy word and meaning", "apple\ta round fruit"),
                         ("Copy word", "apple")):
        if wanted not in names:
            fail(f"the row offers {names}, not '{wanted}'")
        put_on_clipboard("nothing yet")
        do_action(cell, wanted)
        if not wait_for(5, lambda: clipboard() == text):
            fail(f"'{wanted}' put {clipboard()!r} on the clipboard")
    print(f"ok: the row 'apple' offers {', '.join(names)}; both copy actions filled the "
          "clipboard")


def main():
    harness, lang, outfile = sys.argv[1], sys.argv[2], sys.argv[3]
    english = not (lang.startswith("zh") or lang.split(".")[0] in ("C", "POSIX"))
    expected = ENGLISH if english else AS_WRITTEN
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    with open(outfile, "w") as out:
        program = subprocess.Popen([harness], stdout=out, stderr=subprocess.STDOUT, env=env)
    try:
        app = wait_for(30, lambda: application(program.pid))
        if app is None:
            fail("the program never showed up on the accessibility bus")
        for name in expected["buttons"]:
            if wait_for(20, lambda: find(app, pyatspi.ROLE_PUSH_BUTTON, name)) is None:
                fail(f"{lang}: no push button named '{name}'")
        if find(app, pyatspi.ROLE_SLIDER, expected["slider"]) is None:
            fail(f"{lang}: no slider named '{expected['slider']}'")
        links = [node for node in descendants(app) if node.getRole() == pyatspi.ROLE_LINK]
        if expected["link"] not in [node.name for node in links]:
            fail(f"{lang}: the link reads {[node.name for node in links]}")
        texts = [(node.name, node.description) for node in descendants(app)]
        if not any(expected["letters"] in (name, description) for name, description in texts):
            fail(f"{lang}: nothing is named or described '{expected['letters']}'")
        chinese = [text for pair in texts for text in pair if holds_chinese(text)]
        if english and chinese:
            fail(f"{lang}: Chinese in accessible texts: {chinese}")
        if not english and not chinese:
            fail(f"{lang}: no text as the program writes it")
        print(f"ok: {lang}: the buttons read {', '.join(expected['buttons'])}; the slider, "
              f"the link and the letters read as written for the locale")

        check_row_actions(app, program.pid, expected["buttons"][2])

        press_close(app)
        try:
            program.wait(timeout=30)
        except subprocess.TimeoutExpired:
            fail("Close did not end the program")
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()


if __name__ == "__main__":
    main()
