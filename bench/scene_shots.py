#!/usr/bin/env python3
"""Pictures of every scene, to check that a change to drawing changes nothing a player sees.

    bench/scene_shots.py take BIN DIR              # headless pictures (the software renderer), repeatable
    bench/scene_shots.py take --window BIN DIR     # through the window's renderer (needs DISPLAY, e.g.
                                                   # xvfb-run); only scenes that stand still, real time
    bench/scene_shots.py compare BEFORE AFTER      # changed pixels per picture

Headless pictures are taken at fixed times of the game clock, so two builds that draw alike give the same
files: the splash, the tutorial's intro, the garage and its windows (settings, an upgrade, quit), the map
(also of a finished game), the loading screen, every section driven by the bot (--autopilot --seed 3, a
fully upgraded car) at 8 s and the busiest at 20 s, a lost run's result screen, the pause window, and
portrait and 21:9 screens. Window pictures run in real time, so only what stands still is taken: the
garage, its windows, the map and every section before the first press of the gas.

compare prints, for each picture, the pixels that differ and the largest difference of a colour channel,
and writes a picture of where they are (DIR/diff/NAME.png, white where they differ) when ImageMagick's
compare is installed. It exits with 1 when a picture is missing or differs.
"""
import argparse
import filecmp
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools", "balance"))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
import balance  # noqa: E402  (the save writer)
from png_colour import read_png  # noqa: E402

TAP = {"settings": (150, 125), "map": (150, 240), "upgrade": (115, 600), "play": (1080, 240)}


def press(at, control):
    return "%.2f %s down\n%.2f %s up\n" % (at, control, at + 0.05, control)


def tap(at, place):
    return "%.2f tap %d %d\n" % (at, *TAP[place])


def garage_save(folder, finished=False):
    os.makedirs(folder, exist_ok=True)
    db = sqlite3.connect(os.path.join(folder, "settings.db"))
    db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, "
               "kind TEXT NOT NULL CHECK(kind IN ('int','float','text')), value NOT NULL)")
    rows = [("showTutorial", "int", 0), ("coins", "int", 2500)]
    if finished:
        rows += [("isGameFinished", "int", 1), ("actualStageId", "int", 6), ("actualSectionId", "int", 3),
                 ("actualCarIndex", "int", 5), ("unlockedCars", "text", balance.bool_array([True] * 6))]
    db.executemany("INSERT INTO prefs VALUES(?, ?, ?)", rows)
    db.commit()
    db.close()


def headless_shots():
    """(name, save kind, scene or None, input text, seconds, window size, extra options)"""
    shots = [
        ("splash", "fresh", None, "", 3.5, "1280x720", []),
        ("tutorial_intro", "fresh", None, "", 12.0, "1280x720", []),
        ("garage", "garage", "menu", "", 3.0, "1280x720", []),
        ("garage_settings", "garage", "menu", tap(2.0, "settings"), 3.0, "1280x720", []),
        ("garage_upgrade", "garage", "menu", tap(2.0, "upgrade"), 3.0, "1280x720", []),
        ("garage_quit", "garage", "menu", "2.0 back down\n", 3.0, "1280x720", []),
        ("garage_focus", "garage", "menu", press(2.0, "left"), 3.0, "1280x720", []),
        ("map", "garage", "menu", tap(2.0, "map"), 4.0, "1280x720", []),
        ("map_finished", "finished", "menu", tap(2.0, "map"), 4.0, "1280x720", []),
        ("loading", "garage", "menu", tap(2.0, "play"), 2.9, "1280x720", []),
        ("garage_portrait", "garage", "menu", "", 3.0, "720x1280", []),
        ("result_lost", "stock-1-1", "lvl_1_1", "", 24.0, "1280x720", ["--autopilot"]),
        ("pause", "full-1-1", "lvl_1_1", press(2.0, "gas") + press(4.0, "pause"), 5.0, "1280x720", []),
        ("lvl_2_3_busy", "full-2-3", "lvl_2_3", "", 20.0, "1280x720", ["--autopilot"]),
        ("lvl_1_1_portrait", "full-1-1", "lvl_1_1", "", 8.0, "720x1280", ["--autopilot"]),
        ("lvl_3_1_wide", "full-3-1", "lvl_3_1", "", 8.0, "2520x1080", ["--autopilot"]),
    ]
    for stage, section in balance.SECTIONS:
        name = "lvl_%d_%d" % (stage, section)
        shots.append((name, "full-%d-%d" % (stage, section), name, "", 8.0, "1280x720", ["--autopilot"]))
    return shots


def window_shots():
    shots = [
        ("garage", "garage", "menu", "", 3.0),
        ("garage_settings", "garage", "menu", tap(1.5, "settings"), 3.0),
        ("garage_upgrade", "garage", "menu", tap(1.5, "upgrade"), 3.0),
        ("map_finished", "finished", "menu", tap(1.5, "map"), 4.0),
        ("pause_2_3", "full-2-3", "lvl_2_3", press(1.5, "pause"), 3.5),
    ]
    for stage, section in balance.SECTIONS:
        name = "lvl_%d_%d" % (stage, section)
        shots.append((name, "full-%d-%d" % (stage, section), name, "", 3.0))
    return shots


def make_save(folder, kind):
    if kind == "fresh":
        os.makedirs(folder, exist_ok=True)
    elif kind in ("garage", "finished"):
        garage_save(folder, kind == "finished")
    else:
        share, stage, section = kind.split("-")
        balance.write_save(folder, int(stage), int(section), balance.levels_at(100 if share == "full" else 0))


def take_one(binary, out, window, shot):
    name, kind, scene, script, at, size, extra = shot
    with tempfile.TemporaryDirectory(prefix="hh-shot-") as work:
        make_save(os.path.join(work, "save"), kind)
        with open(os.path.join(work, "input.txt"), "w") as f:
            f.write(script)
        picture = os.path.join(out, name + ".png")
        cmd = [binary, *([] if window else ["--headless"]), "--windowed", size,
               "--data-dir", os.path.join(work, "save"), "--mute", "--seed", "3",
               "--input", os.path.join(work, "input.txt"), "--screenshot", picture, "--at", str(at),
               "--quit-after", str(at + 0.1), *extra]
        if scene:
            cmd += ["--scene", scene]
        done = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if done.returncode != 0 or not os.path.exists(picture):
            return "%s: FAILED (%s)" % (name, done.stderr.strip().splitlines()[-1:] or "no picture")
    return "%s: taken" % name


def take(args):
    os.makedirs(args.dir, exist_ok=True)
    binary = os.path.abspath(args.bin)
    if args.window:
        if not os.environ.get("DISPLAY"):
            sys.exit("scene_shots.py: --window needs a display (run it under xvfb-run)")
        shots = [(n, k, s, i, a, "1280x720", []) for n, k, s, i, a in window_shots()]
        jobs = 1  # real time: one at a time, so that each gets the machine
    else:
        shots = headless_shots()
        jobs = args.jobs
    with ThreadPoolExecutor(jobs) as pool:
        for line in pool.map(lambda s: take_one(binary, args.dir, args.window, s), shots):
            print(line, flush=True)


# ---- Comparing ----

def difference(before, after, diff_picture):
    if filecmp.cmp(before, after, shallow=False):
        return 0, 0
    w1, h1, c1, r1 = read_png(before)
    w2, h2, c2, r2 = read_png(after)
    if (w1, h1) != (w2, h2):
        return -1, -1
    changed, largest = 0, 0
    for a, b in zip(r1, r2):
        if a == b:
            continue
        for x in range(w1):
            d = max(abs(a[x * c1 + k] - b[x * c2 + k]) for k in range(3))
            if d:
                changed += 1
                largest = max(largest, d)
    if changed and shutil.which("compare"):
        os.makedirs(os.path.dirname(diff_picture), exist_ok=True)
        subprocess.run(["compare", "-metric", "AE", "-compose", "src", "-highlight-color", "white",
                        "-lowlight-color", "black", before, after, diff_picture],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return changed, largest


def compare(args):
    names = sorted(n for n in os.listdir(args.before) if n.endswith(".png"))
    bad = False
    for name in names:
        after = os.path.join(args.after, name)
        if not os.path.exists(after):
            print("%-24s missing in %s" % (name, args.after))
            bad = True
            continue
        changed, largest = difference(os.path.join(args.before, name), after,
                                      os.path.join(args.after, "diff", name))
        if changed < 0:
            print("%-24s DIFFERENT SIZE" % name)
            bad = True
        else:
            print("%-24s %8d pixels differ%s" % (name, changed, ", by up to %d of 255" % largest if changed else ""))
            bad = bad or changed > 0
    sys.exit(1 if bad else 0)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    t = sub.add_parser("take")
    t.add_argument("--window", action="store_true")
    t.add_argument("--jobs", type=int, default=4)
    t.add_argument("bin")
    t.add_argument("dir")
    c = sub.add_parser("compare")
    c.add_argument("before")
    c.add_argument("after")
    args = parser.parse_args()
    take(args) if args.command == "take" else compare(args)


if __name__ == "__main__":
    main()
