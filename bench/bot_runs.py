#!/usr/bin/env python3
"""The bot's runs of every section, as a fingerprint of the simulation.

Every section is driven by the game's own bot (--autopilot) on fixed seeds, with its stage's car at a few
upgrade levels, headless and muted. One line per run: the section, the seed, the levels and the game's own
log lines of the run's end ("autoplay: run end ...", "run lost ..." or "section finished ..."), which carry
the result, the distance, the time, the fuel and the coins. A change that must not alter the simulation
(drawing, speed, memory) leaves this output unchanged:

    bench/bot_runs.py --bin build/base/hillhavoc > before.txt
    bench/bot_runs.py --bin build/test/hillhavoc > after.txt
    diff before.txt after.txt          # or: bench/bot_runs.py --compare before.txt after.txt

Options: --seeds 3,7 --levels 100,33 --sections 2-3,6-1 --jobs 4.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools", "balance"))
import balance  # noqa: E402  (the save writer and the section list)

END_LINES = re.compile(r"(autoplay: run end.*|run lost after.*|section finished in.*)")
BOUND = 400.0  # seconds of headless game clock before a run counts as hung


def run(binary, stage, section, share, seed):
    with tempfile.TemporaryDirectory(prefix="hh-bot-") as save:
        balance.write_save(save, stage, section, balance.levels_at(share))
        cmd = [binary, "--headless", "--mute", "--quit-after", str(BOUND), "--data-dir", save,
               "--scene", "lvl_%d_%d" % (stage, section), "--autopilot", "--seed", str(seed)]
        ends = []
        with subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True) as game:
            for line in game.stderr:
                m = END_LINES.search(line)
                if m:
                    ends.append(m.group(1).strip())
                    if m.group(1).startswith("autoplay: run end"):
                        game.kill()
                        break
            game.wait()
    return "%d-%d seed=%d levels=%s | %s" % (stage, section, seed, share, " | ".join(ends) or "hung")


def parse_list(text, kind=str):
    return [kind(part) for part in text.split(",") if part]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", default=os.path.join(ROOT, "build", "test", "hillhavoc"))
    parser.add_argument("--seeds", default="3,7")
    parser.add_argument("--levels", default="100,33,0")
    parser.add_argument("--sections", default="", help="e.g. 2-3,6-1 (default: all 18)")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--compare", nargs=2, metavar=("BEFORE", "AFTER"), help="compare two outputs and stop")
    args = parser.parse_args()

    if args.compare:
        before, after = (open(path).read().splitlines() for path in args.compare)
        changed = [(b, a) for b, a in zip(before, after) if b != a]
        for b, a in changed:
            print("- " + b + "\n+ " + a)
        same = not changed and len(before) == len(after)
        print("%s: %d runs, %d differ" % ("same" if same else "DIFFERENT", max(len(before), len(after)),
                                          len(changed) + abs(len(before) - len(after))))
        sys.exit(0 if same else 1)

    sections = balance.SECTIONS
    if args.sections:
        sections = [tuple(int(n) for n in s.split("-")) for s in parse_list(args.sections)]
    jobs = [(stage, section, share, seed) for stage, section in sections
            for share in parse_list(args.levels) for seed in parse_list(args.seeds, int)]
    binary = os.path.abspath(args.bin)
    with ThreadPoolExecutor(args.jobs) as pool:
        for line in pool.map(lambda j: run(binary, *j), jobs):
            print(line, flush=True)


if __name__ == "__main__":
    main()
