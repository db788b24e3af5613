#!/usr/bin/python3
"""A blind user works the window with Orca; checks what Orca said after each step.

    orca_user.py HARNESS OUTDIR [--record]

Runs inside a private D-Bus session (dbus-run-session) on a private X display with a window
manager; run_orca.sh sets that up, with speech-dispatcher's configuration (one module that
appends every utterance to $WORDKITE_SPEECH_LOG) and Orca's settings (keys not echoed, so
a letter heard comes from the window's text). Starts speech-dispatcher, Orca and HARNESS,
then presses keys with xdotool as a person would and waits, step by step, for what Orca
must say. With --record it only prints what was said at each step.
"""

import os
import re
import subprocess
import sys
import time

RECORD = "--record" in sys.argv[3:]
HARNESS, OUTDIR = sys.argv[1], sys.argv[2]
HERE = os.path.dirname(os.path.abspath(__file__))
SPEECH_LOG = os.environ["WORDKITE_SPEECH_LOG"]
ORCA_DEBUG = os.path.join(OUTDIR, "orca-debug.log")
TRANSCRIPT = os.path.join(OUTDIR, "orca-steps.txt")

started = []
failures = []


def log(message):
    print(message, flush=True)
    with open(TRANSCRIPT, "a") as out:
        out.write(message + "\n")


def spoken():
    """Every utterance so far, one per line."""
    with open(SPEECH_LOG, errors="replace") as speech:
        return [line.rstrip("\n") for line in speech if line.strip()]


def start(name, command, **options):
    out = open(os.path.join(OUTDIR, f"orca-{name}.out"), "w")
    process = subprocess.Popen(command, stdout=out, stderr=subprocess.STDOUT, **options)
    started.append(process)
    return process


def wait_until(seconds, probe):
    end = time.monotonic() + seconds
    while True:
        result = probe()
        if result or time.monotonic() > end:
            return result
        time.sleep(0.1)


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout


def screenshot(name):
    dump = os.environ.get("WORDKITE_SCREEN_DUMP")
    tool = os.environ.get("WORDKITE_SCREENSHOT_TOOL")
    if dump and tool and os.path.exists(dump):
        target = os.path.join(OUTDIR, name)
        subprocess.run(["python3", tool, dump, target], capture_output=True)
        log(f"screenshot: {target}")


def quiet_after(first, seconds=1.2, limit=10):
    """Waits until nothing more has been said for a while; returns what was said since first."""
    end = time.monotonic() + limit
    count, still_since = len(spoken()), time.monotonic()
    while time.monotonic() < end:
        time.sleep(0.1)
        now = len(spoken())
        if now != count:
            count, still_since = now, time.monotonic()
        elif time.monotonic() - still_since >= seconds:
            break
    return spoken()[first:]


def step(title, action, expected=(), absent=(), limit=15):
    """Runs action, then waits until each pattern of expected has been said, in order.

    A pattern is a regular expression matched (case-insensitively) against one utterance;
    an utterance that matches one of absent fails the step. Returns what was said.
    """
    first = len(spoken())
    action()
    said = []
    missing = list(expected)

    def heard_all():
        nonlocal said
        said = spoken()[first:]
        # One after the other, within an utterance or across them.
        text, place = " / ".join(said), 0
        for pattern in missing:
            found = re.compile(pattern, re.IGNORECASE).search(text, place)
            if not found:
                return False
            place = found.end()
        return True

    if RECORD or not expected:
        said = quiet_after(first)
    elif wait_until(limit, heard_all):
        said = quiet_after(first, seconds=0.6, limit=3)
    log(f"--- {title}")
    for line in said:
        log(f"    said: {line}")
    if RECORD:
        return said
    problems = []
    if not heard_all():
        problems.append("never said, in this order: " + " / ".join(missing))
    for pattern in absent:
        for line in said:
            if re.search(pattern, line, re.IGNORECASE):
                problems.append(f"said '{line}' (matches '{pattern}')")
    for problem in problems:
        log(f"    FAIL: {problem}")
        failures.append(f"{title}: {problem}")
    if problems:
        screenshot("orca-failure-" + re.sub(r"[^a-z0-9]+", "-", title.lower()) + ".png")
    return said


def alone(text):
    """A pattern for an utterance that is text and nothing else ("E", not "Enter")."""
    return rf"(?:^|(?<= / )){re.escape(text)}(?=$| / )"


def keys(*names, delay=400):
    def press():
        for name in names:
            xdotool("key", "--clearmodifiers", name)
            time.sleep(delay / 1000)
    return press


def typing(text, delay=350):
    def type_text():
        for letter in text:
            xdotool("type", letter)
            time.sleep(delay / 1000)
    return type_text


def start_speech():
    start("speech-dispatcher", ["speech-dispatcher", "-s", "-t", "0",
                                "-C", os.environ["WORDKITE_SPEECH_CONFIG"]])
    socket = os.path.join(os.environ["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
    if not wait_until(20, lambda: os.path.exists(socket)):
        sys.exit("FAIL: speech-dispatcher did not open its socket")


def start_orca():
    start("orca", [sys.executable, os.path.join(HERE, "start_orca.py"),
                   os.environ["WORDKITE_ORCA_PREFS"], ORCA_DEBUG])
    if not wait_until(60, lambda: any("Screen reader on" in line for line in spoken())):
        sys.exit("FAIL: Orca did not say that it is on; see " + ORCA_DEBUG)
    log("Orca is on")


def start_program():
    env = dict(os.environ, QT_QPA_PLATFORM="xcb")
    program = start("harness", [HARNESS], env=env)
    window = wait_until(30, lambda: xdotool("search", "--onlyvisible", "--pid", str(program.pid)))
    if not window:
        sys.exit("FAIL: the program showed no window")
    return program, window.split()[0]


def stop(process, seconds=10):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


# --- what a blind user does --------------------------------------------------------------

# The fixture dictionary's words for HOLDSTRANGLE at twelve letters: stranglehold, written
# twice, and eleven turns of it.
WORDS_FOUND = 13


# Where Tab goes from the letters, and what names each stop.
TAB_RING = [("Clear", [r"\bClear\b.*push button"]),
            ("Find", [r"\bFind\b.*push button"]),
            ("Dict", [r"\bDict\b.*push button"]),
            ("the list", [r"\bResults\b", r"\bstranglehold\b", r"a firm grip"]),
            ("the link", [r"example\.org.*link|link.*example\.org"]),
            ("the answer slots", [r"\bSlot 1\b"]),
            ("the answer length", [r"\bAnswer length\b.*slider"]),
            ("the letters", [r"\bLetters\b"])]


def dict_dialog_open(program):
    return xdotool("search", "--all", "--onlyvisible", "--pid", str(program.pid), "--name", "^Dict")


def use_the_window(program):

    # Each letter is heard from the letters' text as it changes (Orca echoes no keys here).
    step("type the twelve letters", typing("holdstrangle"),
         expected=[alone(letter) for letter in "HOLDSTRANGLE"])
    step("BackSpace removes the last letter", keys("BackSpace"), expected=[alone("E")])
    step("the letter typed again", typing("e"), expected=[alone("E")])
    step("a thirteenth letter is refused", typing("x"), expected=[r"Already 12 letters"])
    step("a digit is refused", typing("7"), expected=[r"Only letters A to Z"])

    step("Right makes the answer longer", keys("Right"), expected=[r"\b9 letters"])
    step("more Right, up to twelve", keys("Right", "Right", "Right"),
         expected=[r"\b10 letters", r"\b11 letters", r"\b12 letters"])
    step("Left and Right again", keys("Left", "Right"),
         expected=[r"\b11 letters", r"\b12 letters"])

    step("Return runs Find", keys("Return"), expected=[rf"\b{WORDS_FOUND} words"])

    # Tab goes round the window in screen order; each stop is named as the focus comes to
    # it, the list with the row it enters on.
    for name, heard in TAB_RING:
        step(f"Tab to {name}", keys("Tab"), expected=heard)

    # Orca reads a whole row when the row changes, and a single cell with its column's name
    # when only the column does.
    step("Down goes straight to the first row", keys("Down"),
         expected=[r"\bResults\b", r"\bstranglehold\b", r"a firm grip"])
    step("Down reads the next row", keys("Down"),
         expected=[r"\b2\b", r"Stranglehold", r"the same, written with a capital"])
    step("Right reads the word with its column", keys("Right"),
         expected=[r"\bWord\b", r"\bStranglehold\b"])
    step("Right reads the meaning with its column", keys("Right"),
         expected=[r"\bMeaning\b", r"the same, written with a capital"])

    def dict_word(word):
        def ask():
            keys("ctrl+d")()
            if not wait_until(20, lambda: dict_dialog_open(program)):
                return
            time.sleep(0.5)
            typing(word, delay=150)()
            keys("Return")()
        return ask

    step("Dict looks a word up", dict_word("apple"), expected=[r"1 entry", r"a round fruit"])
    step("Dict of a word the dictionary lacks", dict_word("zzz"),
         expected=[r"zzz: not in the dictionary"])

    step("Delete clears the letters", keys("Delete"), expected=[r"Letters cleared"])


def main():
    open(TRANSCRIPT, "w").close()
    start_speech()
    start_orca()
    shown = {}

    def come_up():
        # Counted from the start: the window manager activates a new window at once, and
        # Orca may speak its title before an activation asked for afterwards.
        shown["program"], window = start_program()
        xdotool("windowactivate", "--sync", window)

    try:
        step("the window comes up", come_up, expected=[r"Wordkite Helper v1\.0"])
        use_the_window(shown["program"])
    finally:
        for process in reversed(started):
            stop(process)
    if RECORD:
        return
    if failures:
        print("FAIL: Orca did not say what a blind user needs to hear:", file=sys.stderr)
        for failure in failures:
            print("  " + failure, file=sys.stderr)
        print(f"speech log: {SPEECH_LOG}; Orca's debug log: {ORCA_DEBUG}", file=sys.stderr)
        sys.exit(1)
    print("ok: Orca spoke the letters typed and removed, the refused keys, the answer length, "
          "Find's and Dict's outcomes, the list's name, its rows and cells with their columns, "
          "and Clear")


if __name__ == "__main__":
    main()
