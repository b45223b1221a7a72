#!/usr/bin/python3
"""Measures how the game plays, with the game's own bot, and writes docs/balance.md.

Two kinds of measurement, each a set of headless game processes run in parallel:

  campaign  the bot plays the whole game from a new save (--autoplay): the tutorial, every section, the
            garage's purchases by the bot's policy, until the game is finished. One campaign per seed.
  matrix    every section once per seed, with the stage's car at several upgrade levels (a share of every
            upgrade kind's top level), from a save written for the run (--autopilot --scene).

    tools/balance/balance.py campaign --seeds 1-4
    tools/balance/balance.py matrix --seeds 1-10 --levels 0,33,67,100
    tools/balance/balance.py report            # docs/balance.md and its plot from the stored results
    tools/balance/balance.py all               # the three above, with their defaults

Results are kept as JSON in build/balance/ (--results DIR), so a report can be written again without
running anything. The game binary is build/test/hillhavoc unless --bin says otherwise. The plot needs
matplotlib (Debian: python3-matplotlib); without it the report is written without the picture.
"""
import argparse
import base64
import json
import os
import re
import shutil
import sqlite3
import struct
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
MAX_LEVELS = [8, 3, 3, 3, 8, 3, 6, 6]          # top level of every upgrade kind, in the game's kind order
KINDS = ["Turbo", "Wheel", "Armor", "Gun", "Fuel", "Weight", "Engine", "Transmission"]
SECTIONS = [(stage, section) for stage in range(1, 7) for section in range(1, 4)]
LENGTHS = {1: [448, 691, 984], 2: [456, 793, 1161], 3: [515, 940, 1262],   # the game's stage table
           4: [585, 942, 1250], 5: [670, 1023, 1299], 6: [670, 980, 1440]}
LINE = re.compile(r"autoplay: (run start|run end|bought|game finished)(.*)")
RUN_BOUND = 400.0          # seconds of headless game clock one section run may take before it counts as hung
CAMPAIGN_BOUND = 40000.0   # the same for a whole campaign

# Targets the report checks.
TARGET_FULL_SHARE = 9      # of 10 seeds, every section with its stage's car fully upgraded
TARGET_CAMPAIGN_RUNS = (60, 200)
TARGET_SECTION_RUNS = 15
TARGET_FIRST_SECTION_RUNS = (3, 6)


# ---- The save ----

def int_array(values):
    return base64.b64encode(bytes([1]) + struct.pack("<%di" % len(values), *values)).decode()


def bool_array(values):
    bits = bytearray((len(values) + 7) // 8)
    for k, v in enumerate(values):
        if v:
            bits[k // 8] |= 1 << (k % 8)
    return base64.b64encode(bytes([2]) + struct.pack("<i", len(values)) + bytes(bits)).decode()


def write_save(folder, stage, section, levels):
    """A player past the tutorial, at the given section with the stage's car at the given levels."""
    os.makedirs(folder, exist_ok=True)
    car = stage - 1
    db = sqlite3.connect(os.path.join(folder, "settings.db"))
    db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, "
               "kind TEXT NOT NULL CHECK(kind IN ('int','float','text')), value NOT NULL)")
    rows = [("showTutorial", "int", 0), ("showIntro", "int", 0), ("actualStageId", "int", stage),
            ("actualSectionId", "int", section), ("actualCarIndex", "int", car),
            ("unlockedCars", "text", bool_array([k <= car for k in range(6)])),
            ("car%d" % car, "text", int_array(levels)), ("coins", "int", 0)]
    db.executemany("INSERT INTO prefs VALUES(?, ?, ?)", rows)
    db.commit()
    db.close()


def levels_at(share):
    """Levels for a share such as "67" (every kind at 67 % of its top level) or "67-Gun" (the same without
    the gun)."""
    percent, *without = str(share).split("-")
    return [0 if KINDS[k] in without else round(top * int(percent) / 100.0) for k, top in enumerate(MAX_LEVELS)]


def share_order(share):
    percent, _, without = str(share).partition("-")
    return (int(percent), without)


# ---- Running the game ----

def fields(text):
    return dict(part.split("=", 1) for part in text.split() if "=" in part)


def snapshot(binary, keep):
    """A copy of the game to run, so that a rebuild while the tool runs does not pull it away. The copy
    reads the assets of the original."""
    beside = os.path.join(os.path.dirname(os.path.abspath(binary)), "assets")
    os.environ.setdefault("HILLHAVOC_ASSETS", beside if os.path.isdir(beside) else os.path.join(ROOT, "assets"))
    copy = os.path.join(keep, os.path.basename(binary))
    shutil.copy2(binary, copy)
    return copy


def play(binary, args, stop_at_run_end, bound):
    """Runs the game; returns its autoplay events in order. A single-section run is stopped at its end."""
    cmd = [binary, "--headless", "--mute", "--quit-after", str(bound)] + args
    events = []
    with subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True) as game:
        for line in game.stderr:
            m = LINE.search(line)
            if not m:
                continue
            events.append({"event": m.group(1), **fields(m.group(2))})
            if stop_at_run_end and m.group(1) == "run end":
                game.kill()
                break
        game.wait()
    return events


def matrix_run(binary, stage, section, share, seed, bound=RUN_BOUND):
    with tempfile.TemporaryDirectory(prefix="hh-balance-") as save:
        write_save(save, stage, section, levels_at(share))
        events = play(binary, ["--data-dir", save, "--scene", "lvl_%d_%d" % (stage, section), "--autopilot",
                               "--seed", str(seed)], True, bound)
    end = next((e for e in events if e["event"] == "run end"), None)
    return {"section": "%d-%d" % (stage, section), "share": str(share), "seed": seed,
            "result": end["result"] if end else "hung", "why": end.get("why", "") if end else "bound",
            "distance": float(end["distance"]) if end else 0.0, "time": float(end["time"]) if end else bound}


def campaign_run(binary, seed):
    with tempfile.TemporaryDirectory(prefix="hh-campaign-") as save:
        events = play(binary, ["--data-dir", save, "--autoplay", "--seed", str(seed)], False, CAMPAIGN_BOUND)
    return {"seed": seed, "events": events}


# ---- Reading a campaign ----

def campaign_summary(events):
    """Runs per section, the coins over the runs, and the upgrade levels at each section's finish."""
    runs, per_section, finishes, balance, levels = [], {}, [], 0, None
    section = None
    for e in events:
        if e["event"] == "run start":
            section, levels = e["section"], e["levels"]
        elif e["event"] == "run end":
            balance = int(e["balance"])
            if section != "tutorial":
                per_section[section] = per_section.get(section, 0) + 1
                runs.append({"section": section, "result": e["result"], "balance": balance,
                             "distance": float(e["distance"])})
                if e["result"] == "finished" and section not in [f["section"] for f in finishes]:
                    finishes.append({"section": section, "runs": per_section[section], "levels": levels,
                                     "balance": balance, "total": len(runs)})
    finished = any(e["event"] == "game finished" for e in events)
    return {"runs": runs, "perSection": per_section, "finishes": finishes, "finished": finished,
            "purchases": sum(1 for e in events if e["event"] == "bought")}


# ---- Commands ----

def seed_list(text):
    out = []
    for part in text.split(","):
        a, _, b = part.partition("-")
        out += list(range(int(a), int(b or a) + 1))
    return out


def store(results, name, data):
    os.makedirs(results, exist_ok=True)
    with open(os.path.join(results, name), "w") as f:
        json.dump(data, f, indent=1)


def load(results, name):
    path = os.path.join(results, name)
    if not os.path.exists(path):
        return None
    with open(path) as f:
        return json.load(f)


def load_matrix(results):
    rows = load(results, "matrix.json") or []
    for r in rows:
        r["share"] = str(r["share"])
    return rows


def run_matrix(opts):
    shares = opts.levels.split(",")
    sections = SECTIONS if not opts.sections else [tuple(int(v) for v in s.split("-")) for s in opts.sections.split(",")]
    jobs = [(st, se, sh, seed) for st, se in sections for sh in shares for seed in seed_list(opts.seeds)]
    with ThreadPoolExecutor(opts.jobs) as pool:
        rows = list(pool.map(lambda j: matrix_run(opts.bin, *j), jobs))
    old = load_matrix(opts.results)
    keep = {(r["section"], r["share"], r["seed"]) for r in rows}
    rows = [r for r in old if (r["section"], r["share"], r["seed"]) not in keep] + rows
    store(opts.results, "matrix.json", rows)
    print_matrix(rows)


def print_matrix(rows):
    shares = sorted({r["share"] for r in rows}, key=share_order)
    print("sections finished out of the seeds run, by upgrade share of every kind's top level")
    print("section " + "".join("%9s" % ("%s%%" % s) for s in shares) + "   why runs ended at the last")
    for st, se in SECTIONS:
        name = "%d-%d" % (st, se)
        cells, whys = [], {}
        for s in shares:
            mine = [r for r in rows if r["section"] == name and r["share"] == s]
            cells.append("%d/%d" % (sum(r["result"] == "finished" for r in mine), len(mine)) if mine else "-")
            if s == shares[-1]:
                for r in mine:
                    if r["result"] != "finished":
                        whys[r["why"]] = whys.get(r["why"], 0) + 1
        print("%-8s" % name + "".join("%9s" % c for c in cells) + "   " +
              " ".join("%s:%d" % kv for kv in sorted(whys.items())))


def run_campaign(opts):
    seeds = seed_list(opts.seeds)
    with ThreadPoolExecutor(opts.jobs) as pool:
        rows = list(pool.map(lambda s: campaign_run(opts.bin, s), seeds))
    store(opts.results, "campaigns.json", rows)
    for row in rows:
        print_campaign(row["seed"], campaign_summary(row["events"]))


def print_campaign(seed, summary):
    done = "finished" if summary["finished"] else "NOT finished"
    print("seed %d: %s in %d runs, %d purchases" % (seed, done, len(summary["runs"]), summary["purchases"]))
    for f in summary["finishes"]:
        print("  %-5s %3d runs  (%3d in all)  balance %6d  levels %s" %
              (f["section"], f["runs"], f["total"], f["balance"], f["levels"]))


# ---- The report ----

def plot(campaigns, path):
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        return False
    fig, (top, bottom) = plt.subplots(2, 1, figsize=(9, 6.5), sharex=True)
    for seed, summary in campaigns:
        runs = summary["runs"]
        x = list(range(1, len(runs) + 1))
        index = [3 * (int(r["section"][0]) - 1) + int(r["section"][2]) for r in runs]
        top.step(x, index, where="post", label="seed %d" % seed)
        bottom.plot(x, [r["balance"] for r in runs], label="seed %d" % seed)
    top.set_ylabel("section played (1-1 = 1, 6-3 = 18)")
    top.set_yticks(range(1, 19, 3))
    top.set_yticklabels(["%d-1" % s for s in range(1, 7)])
    top.grid(alpha=0.3)
    bottom.set_ylabel("coins after the run")
    bottom.set_xlabel("run")
    bottom.grid(alpha=0.3)
    top.legend(fontsize=8)
    top.set_title("Campaigns from a new save, the bot playing and buying")
    fig.tight_layout()
    fig.savefig(path, dpi=90)
    return True


def report(opts):
    matrix = load_matrix(opts.results)
    campaigns = [(c["seed"], campaign_summary(c["events"])) for c in (load(opts.results, "campaigns.json") or [])]
    out = ["# Balance", "",
           "Written by `tools/balance/balance.py report` from the game's own bot (src/vehicle/Autopilot and",
           "src/flow/Autoplay) on headless runs. Do not edit by hand: run the tool again.", ""]
    checks = []
    if campaigns:
        out += campaign_section(campaigns, checks)
        if plot(campaigns, os.path.join(ROOT, "docs", "balance.png")):
            out += ["![Section played and coins over the runs of each campaign](balance.png)", ""]
    if matrix:
        out += matrix_section(matrix, checks)
    out[5:5] = ["## Targets", "", "| target | measured | met |", "|---|---|---|"] + \
               ["| %s | %s | %s |" % c for c in checks] + [""]
    with open(os.path.join(ROOT, "docs", "balance.md"), "w") as f:
        f.write("\n".join(out) + "\n")
    print("\n".join(out))


def campaign_section(campaigns, checks):
    out = ["## Campaigns from a new save", "",
           "`hillhavoc --autoplay --seed N` from an empty save: the tutorial, then every section; in the garage",
           "the bot buys the cheapest upgrade it can pay for, again and again, then presses PLAY.", ""]
    out += ["| seed | finished | runs | purchases | most runs on one section | 1-1 runs |", "|---|---|---|---|---|---|"]
    totals, worst, first = [], 0, []
    for seed, s in campaigns:
        most = max(s["perSection"].items(), key=lambda kv: kv[1]) if s["perSection"] else ("-", 0)
        first_runs = s["perSection"].get("1-1", 0)
        out.append("| %d | %s | %d | %d | %s (%d) | %d |" % (seed, "yes" if s["finished"] else "no", len(s["runs"]),
                                                            s["purchases"], most[0], most[1], first_runs))
        totals.append(len(s["runs"]) if s["finished"] else 10 ** 6)
        worst = max(worst, most[1])
        first.append(first_runs)
    out.append("")
    out += ["Runs per section (columns: seeds):", "", "| section | " + " | ".join("seed %d" % s for s, _ in campaigns) + " |",
            "|---|" + "---|" * len(campaigns)]
    for st, se in SECTIONS:
        name = "%d-%d" % (st, se)
        out.append("| %s | " % name + " | ".join(str(s["perSection"].get(name, "-")) for _, s in campaigns) + " |")
    out.append("")
    out += ["Upgrade levels (%s) and coins at each section's first finish, seed %d:" % (", ".join(KINDS),
                                                                                     campaigns[0][0]), "",
            "| section | runs | levels | coins after |", "|---|---|---|---|"]
    for f in campaigns[0][1]["finishes"]:
        out.append("| %s | %d | %s | %d |" % (f["section"], f["runs"], f["levels"], f["balance"]))
    out.append("")
    lo, hi = TARGET_CAMPAIGN_RUNS
    shown = [t if t < 10 ** 6 else "unfinished" for t in totals]
    checks.append(("campaign finishes in %d to %d runs" % (lo, hi), ", ".join(map(str, shown)),
                   "yes" if all(lo <= t <= hi for t in totals) else "no"))
    checks.append(("no section needs more than %d runs" % TARGET_SECTION_RUNS, "at most %d" % worst,
                   "yes" if worst <= TARGET_SECTION_RUNS else "no"))
    a, b = TARGET_FIRST_SECTION_RUNS
    checks.append(("1-1 finished within %d to %d runs" % (a, b), ", ".join(map(str, first)),
                   "yes" if all(a <= n <= b for n in first) else "no"))
    return out


def matrix_section(matrix, checks):
    shares = sorted({r["share"] for r in matrix}, key=share_order)
    seeds = sorted({r["seed"] for r in matrix})
    out = ["## Sections by upgrade level", "",
           "Each section played once per seed (%d seeds) with its stage's car, every upgrade kind at the given" % len(seeds),
           "share of its top level (`--autopilot --scene lvl_S_T` from a written save). Cells: runs finished;",
           "in brackets the median distance of the runs lost, as a share of the section.", "",
           "| section | " + " | ".join(label(s) for s in shares) + " |", "|---|" + "---|" * len(shares)]
    full_ok, full_worst = True, None
    lengths = {}
    for st, se in SECTIONS:
        name = "%d-%d" % (st, se)
        cells = []
        for s in shares:
            mine = [r for r in matrix if r["section"] == name and r["share"] == s]
            if not mine:
                cells.append("-")
                continue
            won = sum(r["result"] == "finished" for r in mine)
            lost = sorted(r["distance"] for r in mine if r["result"] != "finished")
            length = max([r["distance"] for r in mine if r["result"] == "finished"] or [0]) or None
            lengths[name] = length or lengths.get(name)
            cell = "%d/%d" % (won, len(mine))
            if lost and lengths.get(name):
                cell += " (%d%%)" % round(100 * lost[len(lost) // 2] / lengths[name])
            cells.append(cell)
            if s == "100":
                if won < TARGET_FULL_SHARE * len(mine) / 10.0:
                    full_ok = False
                full_worst = won * 10.0 / len(mine) if full_worst is None else min(full_worst, won * 10.0 / len(mine))
        out.append("| %s | " % name + " | ".join(cells) + " |")
    out.append("")
    hung = sum(r["result"] == "hung" for r in matrix)
    out += ["Runs that did not end within %d s of game clock: %d of %d." % (RUN_BOUND, hung, len(matrix)), ""]
    out += seed_section(matrix, checks)
    out += gun_section(matrix, checks)
    if "100" in shares:
        checks.append(("fully upgraded, every section on at least %d of 10 seeds" % TARGET_FULL_SHARE,
                       "worst section %.0f of 10" % (full_worst or 0), "yes" if full_ok else "no"))
    checks.append(("every run ends by the rules", "%d of %d hung" % (hung, len(matrix)), "yes" if hung == 0 else "no"))
    return out


def seed_section(matrix, checks):
    """Where the seed decides: cells (section and levels) that some seeds finish and others do not, and how
    far the runs that were lost got."""
    out, worst = [], 1.0
    for st, se in SECTIONS:
        name = "%d-%d" % (st, se)
        length = LENGTHS[st][se - 1]
        for share in sorted({r["share"] for r in matrix}, key=share_order):
            mine = [r for r in matrix if r["section"] == name and r["share"] == share]
            won = sum(r["result"] == "finished" for r in mine)
            if 0 < won < len(mine):
                lost = min(r["distance"] for r in mine if r["result"] != "finished") / length
                worst = min(worst, lost)
                out.append("| %s | %s | %d of %d | %d%% |" % (name, label(share), won, len(mine), round(100 * lost)))
    head = ["### Where the seed decides", "",
            "Sections and levels that some seeds finish and others do not, and the shortest of their lost runs",
            "as a share of the section:", "", "| section | levels | finished | shortest lost run |",
            "|---|---|---|---|"]
    checks.append(("the seed never decides between easy and impossible",
                   "lost runs of mixed cells reach %d%% of the section or more" % round(100 * worst),
                   "yes" if worst >= 0.9 else "no"))
    return head + (out or ["| none | | | |"]) + [""]


def label(share):
    percent, _, without = str(share).partition("-")
    return percent + "%" + (" without " + without.lower() if without else "")


def gun_section(matrix, checks):
    """The roof gun against no gun, at the same levels otherwise: finishes and the distance driven."""
    pairs = [(s, s + "-Gun") for s in sorted({r["share"] for r in matrix if "-" not in r["share"]}, key=share_order)
             if any(r["share"] == s + "-Gun" for r in matrix)]
    if not pairs:
        return []
    out = ["### The roof gun", "",
           "The same runs without the gun (its level 0, every other kind as in the column): sections finished",
           "and the mean distance driven, over all sections and seeds.", "",
           "| levels | with the gun | without | sections that differ (with against without) |", "|---|---|---|---|"]
    better, totals = True, (0, 0)
    for with_gun, without in pairs:
        a = [r for r in matrix if r["share"] == with_gun]
        b = [r for r in matrix if r["share"] == without]
        fa, fb = sum(r["result"] == "finished" for r in a), sum(r["result"] == "finished" for r in b)
        da, db = sum(r["distance"] for r in a) / len(a), sum(r["distance"] for r in b) / len(b)
        moved = []
        for st, se in SECTIONS:
            name = "%d-%d" % (st, se)
            na = sum(r["result"] == "finished" for r in a if r["section"] == name)
            nb = sum(r["result"] == "finished" for r in b if r["section"] == name)
            if na != nb:
                moved.append("%s %d against %d" % (name, na, nb))
        out.append("| %s | %d finished, %.0f units | %d finished, %.0f units | %s |" %
                   (label(with_gun), fa, da, fb, db, "; ".join(moved) or "none"))
        better = better and fa >= fb
        totals = (totals[0] + fa, totals[1] + fb)
    out.append("")
    checks.append(("the roof gun makes sections easier, not harder", "%d finished with it, %d without" % totals,
                   "yes" if better else "no"))
    return out


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("command", choices=["campaign", "matrix", "report", "all"])
    parser.add_argument("--bin", default=os.path.join(ROOT, "build", "test", "hillhavoc"))
    parser.add_argument("--results", default=os.path.join(ROOT, "build", "balance"))
    parser.add_argument("--seeds", default=None, help="e.g. 1-10 or 1,4,7")
    parser.add_argument("--levels", default="0,33,67,100", help="upgrade shares in percent (matrix)")
    parser.add_argument("--sections", default="", help="e.g. 1-1,4-2 (matrix; default all 18)")
    parser.add_argument("--jobs", type=int, default=8, help="game processes at once")
    opts = parser.parse_args(argv[1:])
    keep = tempfile.TemporaryDirectory(prefix="hh-balance-bin-")
    if opts.command != "report":
        opts.bin = snapshot(opts.bin, keep.name)
    if opts.command in ("matrix", "all"):
        opts.seeds = opts.seeds or "1-10"
        run_matrix(opts)
    if opts.command in ("campaign", "all"):
        opts.seeds = opts.seeds if opts.command == "campaign" and opts.seeds else "1-4"
        run_campaign(opts)
    if opts.command in ("report", "all"):
        report(opts)


if __name__ == "__main__":
    main(sys.argv)
