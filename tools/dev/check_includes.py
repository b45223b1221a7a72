#!/usr/bin/env python3
"""Checks the include rules of src/ (run by CTest as tools.include_layers):

- only src/platform/ includes SDL, Box2D, OpenAL, Vorbis, SQLite, pugixml or stb headers;
- the engine's subsystems (src/platform/<name>/) include only their own folder and those below them;
- the game's folders include only their own folder and those below them, apart from the includes
  listed in include_exceptions.txt: each of those is a cycle still to be broken, so the list may only
  shrink (a listed include that is gone fails too, to keep the list true).

The orders are written down in docs/ARCHITECTURE.md. Exit status 1 names every include against them.
"""
import os
import re
import sys

PLATFORM_ORDER = "math os scene files tween physics audio store input render ui anim engine".split()
GAME_ORDER = "platform core text audio camera world vehicle ui/level ui/garage flow content app".split()
LIBRARY = re.compile(r'#include\s*<(SDL|box2d/|AL/|vorbis/|ogg/|sqlite3\.h|pugixml|stb_)')


def game_folder(rel):
    parts = rel.split("/")
    return "/".join(parts[:2]) if parts[0] == "ui" else parts[0]


def check(top):
    src = os.path.join(top, "src")
    problems, seen = [], set()
    exceptions_file = os.path.join(top, "tools", "dev", "include_exceptions.txt")
    allowed = set()
    for line in open(exceptions_file, encoding="utf-8"):
        line = line.split("#", 1)[0].strip()
        if line:
            allowed.add(tuple(part.strip() for part in line.split("->")))
    game_rank = {g: i for i, g in enumerate(GAME_ORDER)}
    platform_rank = {g: i for i, g in enumerate(PLATFORM_ORDER)}
    for root, _, files in os.walk(src):
        for name in sorted(files):
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            text = open(path, encoding="utf-8", errors="replace").read()
            folder = game_folder(rel)
            if folder != "platform":
                for m in LIBRARY.finditer(text):
                    problems.append(f"src/{rel}: includes <{m.group(1)}...>: only src/platform/ may")
            for m in re.finditer(r'#include\s*"([^"]+)"', text):
                included = m.group(1)
                parts = included.split("/")
                if folder == "platform":
                    if len(parts) == 3 and parts[0] == "platform":
                        own = rel.split("/")[1]
                        if own not in platform_rank:
                            problems.append(f"src/{rel}: engine folder '{own}' has no place in the order")
                        elif parts[1] not in platform_rank:
                            problems.append(f"src/{rel}: includes {included}, in no engine folder of the order")
                        elif platform_rank[parts[1]] > platform_rank[own]:
                            problems.append(f"src/{rel}: includes {included}: platform/{own} is below "
                                            f"platform/{parts[1]}")
                    elif parts[0] != "platform":
                        problems.append(f"src/{rel}: includes {included}: the engine includes no game code")
                    continue
                target = "/".join(parts[:2]) if parts[0] == "ui" else parts[0]
                if target not in game_rank or target == folder:
                    continue
                if game_rank[target] > game_rank[folder]:
                    key = (rel, included)
                    seen.add(key)
                    if key not in allowed:
                        problems.append(f"src/{rel}: includes {included}: {folder} is below {target} "
                                        "(pass a callback or a small interface down instead)")
    for rel, included in sorted(allowed - seen):
        problems.append(f"tools/dev/include_exceptions.txt: '{rel} -> {included}' is gone: delete its line")
    return problems


def main():
    top = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    problems = check(os.path.abspath(top))
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include(s) against the layers (see docs/ARCHITECTURE.md)")
        return 1
    print("includes follow the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
