#!/usr/bin/env python3
"""Checks that the folders keep to their layers.

    check_layers.py SOURCE_DIR [COMPILE_COMMANDS QT_INCLUDE_DIR]

Fails (exit 1, one line per fault) when
  - a file outside platform/ and its tests includes a Qt header;
  - a file includes from a folder its own folder may not use (a layer above it, or a
    sibling it does not build on);
  - given the build's compile_commands.json and Qt's include folder: a file outside
    platform/ and its tests is compiled with Qt's headers on its include path.
"""

import json
import os
import re
import sys

# The folders each folder may include from, besides itself. Tests of a folder may use what
# the folder uses and the test helpers of those folders.
ALLOWED = {
    "platform": set(),
    "tools": {"platform"},
    "dictionary": {"tools", "platform"},
    "graphics": {"platform"},
    "frame": {"graphics", "platform"},
    "app": {"frame", "graphics", "dictionary", "tools", "platform"},
    "cli": {"dictionary", "tools", "platform"},
    "bench": {"dictionary", "tools", "graphics", "platform"},
    # Benchmarks of the whole window beside a plain Qt window: they need both.
    "bench/window": {"app", "frame", "graphics", "dictionary", "tools", "platform"},
    "fuzz": {"dictionary", "tools", "platform"},
}
QT_USERS = ("platform", "tests/platform", "bench/window")
# Folders with rules of their own inside another layer's folder.
SUB_LAYERS = ("bench/window",)
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
# Qt's own headers: <QWidget>, <QtGui/QImage>, <qglobal.h>, <QtCore/qstring.h>.
QT_HEADER = re.compile(r"^(Qt[A-Za-z]*/)?(Q[A-Za-z]+|q[a-z_]+\.h)$")


def layer_of(relative):
    """The folder whose rules a file follows: 'tools' for tools/ and tests/tools/."""
    for sub in SUB_LAYERS:
        if relative.startswith(sub + "/"):
            return sub
    parts = relative.split("/")
    if parts[0] == "tests" and len(parts) > 2:
        return parts[1]
    return parts[0]


def allowed_folders(relative):
    layer = layer_of(relative)
    folders = {layer} | ALLOWED.get(layer, set())
    if relative.startswith("tests/"):
        folders |= {"tests/" + f for f in folders}
    return folders


def included_folder(header):
    """'tools' for "tools/StrTools.h", 'tests/tools' for "tests/tools/TempFolder.h"."""
    for sub in SUB_LAYERS:
        if header.startswith(sub + "/"):
            return sub
    parts = header.split("/")
    if len(parts) < 2:
        return None
    if parts[0] == "tests" and len(parts) > 2:
        return "tests/" + parts[1]
    return parts[0]


def is_qt_user(relative):
    return any(relative == d or relative.startswith(d + "/") for d in QT_USERS)


def source_files(root):
    for layer in ALLOWED:
        if layer in SUB_LAYERS:
            continue  # walked with the folder that holds it
        for base in (layer, "tests/" + layer):
            top = os.path.join(root, base)
            for folder, _, files in os.walk(top):
                for name in sorted(files):
                    if name.endswith(SOURCE_SUFFIXES):
                        path = os.path.join(folder, name)
                        yield os.path.relpath(path, root)


def include_faults(root, relative):
    with open(os.path.join(root, relative), encoding="utf-8", errors="replace") as f:
        text = f.read()
    faults = []
    allowed = allowed_folders(relative)
    for bracket, header in INCLUDE.findall(text):
        if QT_HEADER.match(header):
            if not is_qt_user(relative):
                faults.append(f"{relative}: includes Qt header <{header}> outside platform/")
            continue
        if bracket != '"':
            continue
        folder = included_folder(header)
        if folder and folder in ALLOWED.keys() | {"tests/" + k for k in ALLOWED}:
            if folder not in allowed:
                faults.append(f'{relative}: includes "{header}", but {layer_of(relative)}/ '
                              f"may use only {', '.join(sorted(allowed - {layer_of(relative)}))}")
    return faults


def include_path_faults(root, commands_file, qt_include):
    with open(commands_file, encoding="utf-8") as f:
        commands = json.load(f)
    qt_include = os.path.realpath(qt_include)
    root = os.path.realpath(root)
    faults = []
    for entry in commands:
        source = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        if not source.startswith(root + os.sep):
            continue
        relative = os.path.relpath(source, root)
        if relative.split("/")[0] not in ALLOWED and relative.split("/")[0] != "tests":
            continue  # generated files (resources) of the build folder
        if is_qt_user(relative):
            continue
        command = entry.get("command") or " ".join(entry.get("arguments", []))
        for flag in re.findall(r"(?:-I|-isystem\s*)(\S+)", command):
            if os.path.realpath(flag).startswith(qt_include):
                faults.append(f"{relative}: compiled with Qt's headers on its include path ({flag})")
                break
    return faults


def main(argv):
    if len(argv) not in (2, 4):
        print(__doc__, file=sys.stderr)
        return 2
    root = argv[1]
    faults = []
    checked = 0
    for relative in source_files(root):
        checked += 1
        faults += include_faults(root, relative)
    if checked == 0:
        faults.append(f"no source files found under {root}")
    if len(argv) == 4:
        faults += include_path_faults(root, argv[2], argv[3])
    for fault in faults:
        print(fault)
    print(f"{checked} files checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
