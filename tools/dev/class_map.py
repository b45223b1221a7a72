#!/usr/bin/env python3
"""Writes the table of docs/ARCHITECTURE.md that says where each class lives (between its two marker
lines), from the headers of src/: every class or struct declared at namespace level in a header named
after it. `--check` (the CTest test tools.class_map) fails when the table is not the one the code gives,
so the table stays true as files move.
"""
import os
import re
import sys

BEGIN = "<!-- class map: written by tools/dev/class_map.py -->"
END = "<!-- end of the class map -->"
DECL = re.compile(r"^(?:class|struct)\s+([A-Z][A-Za-z0-9_]*)\b(?![^;{]*;)", re.M)


def table(top):
    rows = []
    src = os.path.join(top, "src")
    for root, _, files in os.walk(src):
        for name in files:
            if not name.endswith(".h"):
                continue
            path = os.path.join(root, name)
            stem = name[:-2]
            text = open(path, encoding="utf-8", errors="replace").read()
            if stem in DECL.findall(text):
                rel = os.path.relpath(path, top).replace(os.sep, "/")
                rows.append((stem, rel[:-2]))
    rows.sort(key=lambda r: (r[0].lower(), r[1]))
    lines = ["| class | files (.h and .cpp) |", "|---|---|"]
    lines += [f"| `{cls}` | {where} |" for cls, where in rows]
    return "\n".join(lines)


def main():
    check = "--check" in sys.argv
    args = [a for a in sys.argv[1:] if a != "--check"]
    top = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(__file__), "..", ".."))
    doc = os.path.join(top, "docs", "ARCHITECTURE.md")
    text = open(doc, encoding="utf-8").read()
    if BEGIN not in text or END not in text:
        print(f"{doc}: the class map's marker lines are missing")
        return 1
    head, rest = text.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    new = head + BEGIN + "\n" + table(top) + "\n" + END + tail
    if check:
        if new != text:
            print(f"{doc}: the class map is out of date: run tools/dev/class_map.py")
            return 1
        print("the class map is up to date")
        return 0
    open(doc, "w", encoding="utf-8").write(new)
    return 0


if __name__ == "__main__":
    sys.exit(main())
