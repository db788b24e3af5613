#!/usr/bin/env python3
"""The layer check catches what it must and lets the allowed includes through.

Each row writes one file into an otherwise clean small tree and runs the checker on it.
"""

import contextlib
import io
import json
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_layers.py")

# name: (file, text, fault expected in the output or None for a clean tree)
ROWS = {
    "qtInApp": ("app/Unit1.cpp", "#include <QWidget>\n", "includes Qt header <QWidget>"),
    "qtModuleHeaderInTools": ("tools/Tools.cpp", "#include <QtCore/QString>\n",
                              "includes Qt header <QtCore/QString>"),
    "qtLowerCaseHeaderInFrame": ("frame/VistaForm.h", "#  include <qglobal.h>\n",
                                 "includes Qt header <qglobal.h>"),
    "qtInAppTests": ("tests/app/MainWindowTest.cpp", "#include <QImage>\n",
                     "includes Qt header <QImage>"),
    "qtInPlatform": ("platform/graphics/Canvas.cpp", "#include <QPainter>\n", None),
    "qtInPlatformTests": ("tests/platform/TextTest.cpp", "#include <QFont>\n", None),
    "platformUpToGraphics": ("platform/graphics/Canvas.cpp",
                             '#include "graphics/GraphTools.h"\n',
                             'includes "graphics/GraphTools.h"'),
    "graphicsUpToFrame": ("graphics/GraphTools.cpp", '#include "frame/VistaForm.h"\n',
                          'includes "frame/VistaForm.h"'),
    "frameUpToApp": ("frame/VistaForm.cpp", '#include "app/Unit1.h"\n',
                     'includes "app/Unit1.h"'),
    "toolsUpToDictionary": ("tools/Tools.cpp", '#include "dictionary/StrList.h"\n',
                            'includes "dictionary/StrList.h"'),
    "dictionaryToApp": ("dictionary/WordSearch.cpp", '#include "app/Unit1.h"\n',
                        'includes "app/Unit1.h"'),
    "dictionaryToGraphics": ("dictionary/StrList.cpp", '#include "graphics/GraphTools.h"\n',
                             'includes "graphics/GraphTools.h"'),
    "cliToApp": ("cli/WordkiteDict.cpp", '#include "app/Unit1.h"\n', 'includes "app/Unit1.h"'),
    "cliToGraphics": ("cli/WordkiteDict.cpp", '#include "graphics/GraphTools.h"\n',
                      'includes "graphics/GraphTools.h"'),
    "cliToFrame": ("cli/FileReplacer.h", '#include "frame/VistaForm.h"\n',
                   'includes "frame/VistaForm.h"'),
    "fuzzToApp": ("fuzz/RevealTextFuzzer.cpp", '#include "app/Unit1.h"\n',
                  'includes "app/Unit1.h"'),
    "toolsTestsUpToDictionaryTests": ("tests/tools/ToolsTest.cpp",
                                      '#include "tests/dictionary/Helper.h"\n',
                                      'includes "tests/dictionary/Helper.h"'),
    "appDownToEverything": ("app/Unit1.cpp",
                            '#include "frame/VistaForm.h"\n#include "graphics/GraphTools.h"\n'
                            '#include "dictionary/WordSearch.h"\n#include "tools/Tools.h"\n'
                            '#include "platform/kernel/Form.h"\n', None),
    "dictionaryTestsUseToolsHelpers": ("tests/dictionary/StrListTest.cpp",
                                       '#include "tests/tools/TempFolder.h"\n'
                                       '#include "dictionary/StrList.h"\n', None),
    # The helpers below the windows use platform's base types and system services only.
    "toolsToGraphicsRoom": ("tools/Tools.cpp", '#include "platform/graphics/Bitmap.h"\n',
                            'includes "platform/graphics/Bitmap.h"'),
    "dictionaryToKernel": ("dictionary/StrList.cpp", '#include "platform/kernel/Application.h"\n',
                           'includes "platform/kernel/Application.h"'),
    "cliToHost": ("cli/WordkiteDict.cpp", '#include "platform/host/Dialogs.h"\n',
                  'includes "platform/host/Dialogs.h"'),
    "fuzzToControls": ("fuzz/RevealTextFuzzer.cpp", '#include "platform/controls/Panel.h"\n',
                       'includes "platform/controls/Panel.h"'),
    "toolsDownToCoreAndSystem": ("tools/WebLink.cpp",
                                 '#include "platform/core/Exception.h"\n'
                                 '#include "platform/system/Shell.h"\n', None),
    "cliDownToDictionaryAndTools": ("cli/WordkiteDict.cpp",
                                    '#include "dictionary/WordSearch.h"\n'
                                    '#include "tools/Tools.h"\n'
                                    '#include "platform/core/Exception.h"\n', None),
    "qtInBench": ("bench/DictionaryBench.cpp", "#include <QWidget>\n",
                  "includes Qt header <QWidget>"),
    "benchToApp": ("bench/DictionaryBench.cpp", '#include "app/Unit1.h"\n',
                   'includes "app/Unit1.h"'),
    "windowBenchUsesQtAndTheApp": ("bench/window/WindowBench.cpp",
                                   '#include <QWidget>\n#include "app/Unit1.h"\n'
                                   '#include "bench/window/FirstPaintReport.h"\n', None),
    "benchToWindowBench": ("bench/DictionaryBench.cpp",
                           '#include "bench/window/FirstPaintReport.h"\n',
                           'includes "bench/window/FirstPaintReport.h"'),
    # platform/'s rooms: core <- system, graphics <- kernel <- controls <- host <- testing.
    "unitAtPlatformRoot": ("platform/Canvas.cpp", "#include <string>\n",
                           "sits at platform/'s root"),
    "kernelUpToHost": ("platform/kernel/Form.cpp", '#include "platform/host/FormHost.h"\n',
                       'includes "platform/host/FormHost.h"'),
    "graphicsUpToKernel": ("platform/graphics/Canvas.cpp",
                           '#include "platform/kernel/Control.h"\n',
                           'includes "platform/kernel/Control.h"'),
    "coreUpToSystem": ("platform/core/Stream.cpp", '#include "platform/system/Registry.h"\n',
                       'includes "platform/system/Registry.h"'),
    "systemToGraphicsBesideIt": ("platform/system/Shell.cpp",
                                 '#include "platform/graphics/Color.h"\n',
                                 'includes "platform/graphics/Color.h"'),
    "controlsUpToHost": ("platform/controls/Panel.cpp", '#include "platform/host/ListView.h"\n',
                         'includes "platform/host/ListView.h"'),
    "hostUpToTesting": ("platform/host/FormHost.cpp",
                        '#include "platform/testing/TestHooks.h"\n',
                        'includes "platform/testing/TestHooks.h"'),
    "appToTesting": ("app/Unit1.cpp", '#include "platform/testing/TestHooks.h"\n',
                     'includes "platform/testing/TestHooks.h"'),
    "qtInKernelHeader": ("platform/kernel/Control.h", "#include <QWidget>\n",
                         "includes Qt header <QWidget> here"),
    "qtInHostHeader": ("platform/host/CursorShapes.h", "#include <QtCore/qnamespace.h>\n",
                       None),
    # The kernel and the controls reach the window system through the kernel's interface.
    "kernelSourceToQtScreen": ("platform/kernel/Screen.cpp", "#include <QScreen>\n",
                               "includes Qt header <QScreen>, but platform/kernel/ may use "
                               "only Qt Core"),
    "kernelSourceToQtGuiModuleHeader": ("platform/kernel/Mouse.cpp",
                                        "#include <QtGui/QCursor>\n",
                                        "includes Qt header <QtGui/QCursor>, but"),
    "controlsSourceToQWidget": ("platform/controls/Panel.cpp", "#include <QWidget>\n",
                                "includes Qt header <QWidget>, but platform/controls/ may "
                                "use only Qt Core"),
    "kernelSourceUsesQtCore": ("platform/kernel/Translation.cpp",
                               "#include <QString>\n#include <QTranslator>\n"
                               "#include <QtCore/qnamespace.h>\n", None),
    "graphicsSourceUsesQtGui": ("platform/graphics/QtBridge.cpp",
                                "#include <QGuiApplication>\n#include <QPainter>\n", None),
    "systemDownToCore": ("platform/system/Shell.cpp", '#include "platform/core/Stream.h"\n',
                         None),
    "kernelDownToCoreSystemGraphics": ("platform/kernel/Form.cpp",
                                       '#include "platform/core/Component.h"\n'
                                       '#include "platform/system/Registry.h"\n'
                                       '#include "platform/graphics/Bitmap.h"\n', None),
    "hostDownToEveryRoomBelow": ("platform/host/FormHost.cpp",
                                 '#include "platform/core/Types.h"\n'
                                 '#include "platform/graphics/QtBridge.h"\n'
                                 '#include "platform/kernel/FormWindow.h"\n'
                                 '#include "platform/controls/Panel.h"\n', None),
    "testingDownToHost": ("platform/testing/TestHooks.cpp",
                          '#include "platform/host/FormHost.h"\n', None),
    "platformTestsUseEveryRoom": ("tests/platform/FormRenderTest.cpp",
                                  '#include "platform/testing/TestHooks.h"\n'
                                  '#include "platform/host/FormHost.h"\n'
                                  '#include "platform/core/Types.h"\n', None),
    "standardHeadersPass": ("app/Unit1.cpp", "#include <queue>\n#include <string>\n", None),
    "indentedIncludeIsChecked": ("tools/Tools.cpp", "  #include <QDir>\n",
                                   "includes Qt header <QDir>"),
}


def run_checker_program(root, *extra):
    done = subprocess.run([sys.executable, CHECKER, root, *extra], capture_output=True,
                          text=True, check=False)
    return done.returncode, done.stdout + done.stderr


sys.path.insert(0, os.path.dirname(CHECKER))
import check_layers  # noqa: E402  (found beside this file)


def run_checker(root, *extra):
    """The checker's main, in this process: the rows need no interpreter of their own each."""
    output = io.StringIO()
    with contextlib.redirect_stdout(output), contextlib.redirect_stderr(output):
        status = check_layers.main([CHECKER, root, *extra])
    return status, output.getvalue()


def write(root, relative, text):
    path = os.path.join(root, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


class LayerCheck(unittest.TestCase):
    def tree(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        # A clean file in every folder, so that each row changes exactly one thing.
        write(folder.name, "platform/kernel/Form.h", "#pragma once\n#include <string>\n")
        write(folder.name, "tools/Tools.h", '#include "platform/core/Exception.h"\n')
        write(folder.name, "app/main.cpp", '#include "app/Unit1.h"\n')
        return folder.name

    def test_rows(self):
        for name, (relative, text, fault) in ROWS.items():
            with self.subTest(name):
                root = self.tree()
                write(root, relative, text)
                status, output = run_checker(root)
                if fault is None:
                    self.assertEqual(status, 0, output)
                else:
                    self.assertEqual(status, 1, output)
                    self.assertIn(relative + ": " + fault, output)

    def test_an_empty_tree_is_a_fault_not_a_pass(self):
        root = tempfile.TemporaryDirectory()
        self.addCleanup(root.cleanup)
        # As ctest runs it: a program whose exit status says the outcome.
        status, output = run_checker_program(root.name)
        self.assertEqual(status, 1, output)
        self.assertIn("no source files found", output)

    def test_qt_on_the_include_path_outside_platform_fails(self):
        root = self.tree()
        qt = os.path.join(root, "qt6")
        os.makedirs(os.path.join(qt, "QtCore"))
        commands = [
            {"directory": root, "file": "platform/kernel/Form.cpp",
             "command": f"c++ -I{root} -isystem {qt}/QtCore -c platform/kernel/Form.cpp"},
            {"directory": root, "file": os.path.join(root, "tests/platform/TextTest.cpp"),
             "arguments": ["c++", "-isystem", f"{qt}", "-c", "tests/platform/TextTest.cpp"]},
            {"directory": root, "file": "frame/VistaForm.cpp",
             "command": f"c++ -I{root} -isystem {qt}/QtCore -c frame/VistaForm.cpp"},
            {"directory": root, "file": "tools/Tools.cpp",
             "arguments": ["c++", f"-I{root}", "-c", "tools/Tools.cpp"]},
            {"directory": root, "file": "platform/kernel/Screen.cpp",
             "command": f"c++ -isystem {qt} -isystem {qt}/QtCore -isystem {qt}/QtGui/ "
                        "-c platform/kernel/Screen.cpp"},
            {"directory": root, "file": "platform/controls/Panel.cpp",
             "command": f"c++ -isystem {qt}/QtWidgets -c platform/controls/Panel.cpp"},
            {"directory": root, "file": "platform/host/FormHost.cpp",
             "command": f"c++ -isystem {qt}/QtWidgets -c platform/host/FormHost.cpp"},
        ]
        path = os.path.join(root, "compile_commands.json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(commands, f)
        status, output = run_checker(root, path, qt)
        self.assertEqual(status, 1, output)
        self.assertIn("frame/VistaForm.cpp: compiled with Qt's headers", output)
        self.assertNotIn("platform/kernel/Form.cpp: compiled", output)
        self.assertNotIn("tests/platform/TextTest.cpp: compiled", output)
        self.assertNotIn("tools/Tools.cpp: compiled", output)
        # The kernel and the controls see Qt Core, not Qt's GUI modules; the host sees all.
        self.assertIn("platform/kernel/Screen.cpp: compiled with Qt's GUI headers", output)
        self.assertIn("platform/controls/Panel.cpp: compiled with Qt's GUI headers", output)
        self.assertNotIn("platform/host/FormHost.cpp: compiled", output)


if __name__ == "__main__":
    unittest.main()
