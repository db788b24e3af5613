#!/usr/bin/python3
"""Starts Orca (Debian's package) for one test, beside any other Orca on the machine.

    start_orca.py PREFS_DIR DEBUG_FILE

Orca's own launcher looks for other processes named "orca" of the same user anywhere on the
machine: it refuses to start beside one, and with --replace it kills them, then waits until
they are gone (for ever when one is a zombie not yet reaped). On a shared machine that would
stop another test's screen reader, or hang this one. This runs what the launcher runs after
that check: Orca with the settings in PREFS_DIR, logging everything to DEBUG_FILE, under the
name of this script, so that no other Orca launcher takes it for one of its own.
"""

import sys


def main():
    prefs, debug_file = sys.argv[1], sys.argv[2]
    sys.argv = [sys.argv[0]]

    from orca import debug

    debug.debugLevel = debug.LEVEL_ALL
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(debug_file, "w")

    from orca import orca

    manager = orca.getSettingsManager()
    if not manager:
        sys.exit("FAIL: Orca has no settings manager")
    manager.activate(prefs, {})
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == "__main__":
    sys.exit(main())
