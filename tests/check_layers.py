#!/usr/bin/env python3
"""Checks that the folders keep to their layers.

    check_layers.py SOURCE_DIR [COMPILE_COMMANDS QT_INCLUDE_DIR]

Fails (exit 1, one line per fault) when
  - a file outside platform/ and its tests includes a Qt header;
  - a file includes from a folder its own folder may not use (a layer above it, or a
    sibling it does not build on);
  - a file of platform/kernel or platform/controls includes a Qt header that is not one of
    Qt Core's: those rooms reach the window system only through kernel/WindowSystem.h;
  - given the build's compile_commands.json and Qt's include folder: a file outside
    platform/ and its tests is compiled with Qt's headers on its include path, or one of
    platform/kernel or platform/controls with those of Qt's GUI modules.
"""

import json
import os
import re
import sys

# platform/'s rooms, each using only those before it. Folders above platform/ may use every
# room but testing/, which only tests and benchmarks link; the helpers below the windows
# (tools/, dictionary/, cli/, fuzz/) use only the base types and the system services.
PLATFORM_ROOMS = {
    "platform/core": set(),
    "platform/system": {"platform/core"},
    "platform/graphics": {"platform/core"},
    "platform/kernel": {"platform/core", "platform/system", "platform/graphics"},
    "platform/controls": {"platform/core", "platform/system", "platform/graphics",
                          "platform/kernel"},
    "platform/host": {"platform/core", "platform/system", "platform/graphics",
                      "platform/kernel", "platform/controls"},
    "platform/testing": {"platform/core", "platform/system", "platform/graphics",
                         "platform/kernel", "platform/controls", "platform/host"},
}
PLATFORM = set(PLATFORM_ROOMS) - {"platform/testing"}
PLATFORM_BASE = {"platform/core", "platform/system"}

# The folders each folder may include from, besides itself. Tests of a folder may use what
# the folder uses, the test helpers of those folders, and platform/testing.
ALLOWED = {
    **PLATFORM_ROOMS,
    # platform/'s own tests look into every room.
    "platform": set(PLATFORM_ROOMS),
    "tools": PLATFORM_BASE,
    "dictionary": {"tools"} | PLATFORM_BASE,
    "graphics": PLATFORM,
    "frame": {"graphics"} | PLATFORM,
    "app": {"frame", "graphics", "dictionary", "tools"} | PLATFORM,
    "cli": {"dictionary", "tools"} | PLATFORM_BASE,
    "bench": {"dictionary", "tools", "graphics"} | PLATFORM,
    # Benchmarks of the whole window beside a plain Qt window: they need both.
    "bench/window": {"app", "frame", "graphics", "dictionary", "tools", "platform/testing"}
                    | PLATFORM,
    "fuzz": {"dictionary", "tools"} | PLATFORM_BASE,
}
# Where Qt's headers may appear: anywhere in these folders...
QT_USERS = ("platform/host", "platform/testing", "tests/platform", "bench/window")
# ...and in these only inside .cpp files and the named private headers.
QT_IN_SOURCES = ("platform/graphics", "platform/kernel", "platform/controls")
QT_PRIVATE_HEADERS = ("platform/graphics/QtBridge.h",)
# Rooms that know the window system only through the kernel's interface: of Qt they may
# include Qt Core alone (strings, translations, the event loop's objects), never a window,
# screen, pointer, widget or painting header.
QT_CORE_ONLY = ("platform/kernel", "platform/controls")
QT_CORE_HEADERS = {"QByteArray", "QCoreApplication", "QElapsedTimer", "QEvent", "QLibraryInfo",
                   "QLocale", "QObject", "QPointer", "QString", "QStringList", "QTimer",
                   "QTranslator", "QVariant"}
# Qt's modules whose include folders those rooms are compiled without.
QT_GUI_MODULES = ("QtGui", "QtWidgets")
# Folders with rules of their own inside another layer's folder.
SUB_LAYERS = ("bench/window",) + tuple(PLATFORM_ROOMS)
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
        folders |= {"tests/" + f for f in folders} | {"platform/testing"}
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


def in_folder(relative, folders):
    return any(relative == d or relative.startswith(d + "/") for d in folders)


def is_qt_user(relative):
    """Whether the file may include Qt's headers."""
    if in_folder(relative, QT_USERS) or relative in QT_PRIVATE_HEADERS:
        return True
    return in_folder(relative, QT_IN_SOURCES) and relative.endswith((".cpp", ".cc"))


def is_qt_core_header(header):
    """<QString>, <QtCore/QTimer>, <QtCore/qnamespace.h>: headers of Qt Core."""
    return header.startswith("QtCore/") or header in QT_CORE_HEADERS


def may_see_qt_on_include_path(relative):
    """Whether the file may be compiled with Qt's headers on its include path."""
    return in_folder(relative, QT_USERS + QT_IN_SOURCES)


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
    if relative.startswith("platform/") and relative.count("/") == 1:
        return [f"{relative}: sits at platform/'s root; every unit belongs to one of its rooms"]
    allowed = allowed_folders(relative)
    for bracket, header in INCLUDE.findall(text):
        if QT_HEADER.match(header):
            if not is_qt_user(relative):
                where = "here" if relative.startswith("platform/") else "outside platform/"
                faults.append(f"{relative}: includes Qt header <{header}> {where}")
            elif in_folder(relative, QT_CORE_ONLY) and not is_qt_core_header(header):
                faults.append(f"{relative}: includes Qt header <{header}>, but "
                              f"{layer_of(relative)}/ may use only Qt Core; the window system "
                              f"is reached through platform/kernel/WindowSystem.h")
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
        command = entry.get("command") or " ".join(entry.get("arguments", []))
        qt_folders = [flag for flag in re.findall(r"(?:-I|-isystem\s*)(\S+)", command)
                      if os.path.realpath(flag).startswith(qt_include)]
        if not may_see_qt_on_include_path(relative):
            if qt_folders:
                faults.append(f"{relative}: compiled with Qt's headers on its include path "
                              f"({qt_folders[0]})")
        elif in_folder(relative, QT_CORE_ONLY):
            gui = [f for f in qt_folders if os.path.basename(os.path.normpath(f)) in QT_GUI_MODULES]
            if gui:
                faults.append(f"{relative}: compiled with Qt's GUI headers on its include path "
                              f"({gui[0]})")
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
