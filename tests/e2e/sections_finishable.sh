#!/usr/bin/env bash
# Every section can be finished: with its stage's car fully upgraded, the bot (the game's own, as
# --autopilot drives it) finishes each of the 18 sections on a fixed seed, and every run ends by itself
# within a bound of the headless game clock.
set -u
bin="$1"
src="$2"
python3 - "$bin" "$src" <<'PY'
import os, sys
from concurrent.futures import ThreadPoolExecutor
sys.path.insert(0, os.path.join(sys.argv[2], "tools", "balance"))
import balance

os.environ.setdefault("HILLHAVOC_ASSETS", os.path.join(sys.argv[2], "assets"))
BOUND = 150.0   # seconds of game clock; the longest section takes the full car under a minute
with ThreadPoolExecutor(4) as pool:
    runs = list(pool.map(lambda s: balance.matrix_run(sys.argv[1], s[0], s[1], 100, 7, BOUND), balance.SECTIONS))
failed = [r for r in runs if r["result"] != "finished"]
for r in failed:
    print("FAIL: %s %s (%s) after %.0f units in %.0f s" % (r["section"], r["result"], r["why"], r["distance"], r["time"]))
if failed:
    sys.exit(1)
print("ok: %s" % ", ".join("%s %.0f s" % (r["section"], r["time"]) for r in runs))
PY
