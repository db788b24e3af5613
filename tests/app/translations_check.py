#!/usr/bin/env python3
"""Checks that every text the program writes with Chinese in it has an English form.

    translations_check.py SOURCE_DIR

Fails (exit 1, one line per fault) when a string literal holding a CJK character in the
folders above platform/ (the window, the frame, the graphics toolkit, the tools, the
dictionary) has no entry in app/translations/wordkite_en.ts, when an entry's English form
still holds a CJK character, or when an entry's text is written nowhere any more. Font
names ("宋体") are names, not texts, and are left out.
"""

import os
import re
import sys
import xml.etree.ElementTree as ElementTree

FOLDERS = ("app", "frame", "graphics", "tools", "dictionary")
FONT_NAMES = {"宋体", "新宋体", "微软雅黑"}
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
CJK = re.compile("[\u3000-\u303f\u3400-\u9fff\uff00-\uffef]")


def literals(root):
    for folder in FOLDERS:
        for base, _, files in os.walk(os.path.join(root, folder)):
            for name in files:
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(base, name)
                with open(path, encoding="utf-8") as f:
                    for number, line in enumerate(f, 1):
                        if line.lstrip().startswith("//"):
                            continue
                        for text in LITERAL.findall(line):
                            yield os.path.relpath(path, root), number, text


def main():
    root = sys.argv[1]
    tree = ElementTree.parse(os.path.join(root, "app", "translations", "wordkite_en.ts"))
    entries = {m.findtext("source"): m.findtext("translation") or ""
               for m in tree.getroot().iter("message")}
    faults = []
    written = set()
    for path, number, text in literals(root):
        written.add(text)
        if CJK.search(text) and text not in FONT_NAMES and text not in entries:
            faults.append(f"{path}:{number}: \"{text}\" has no English form in wordkite_en.ts")
    for source, english in entries.items():
        if CJK.search(english):
            faults.append(f"wordkite_en.ts: the English form of \"{source}\" holds Chinese")
        if source not in written:
            faults.append(f"wordkite_en.ts: \"{source}\" is written nowhere in the program")
    for fault in faults:
        print(fault)
    print(f"{len(entries)} texts with an English form, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
