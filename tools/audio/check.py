#!/usr/bin/env python3
"""Checks the built audio: every clip of the catalogue is there, in its format, near its loudness,
with its peak under full scale; loops join without a jump; music lasts 60 to 120 s.

    check.py AUDIO_DIR          (exit status 1 and one line per problem when something is off)
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import catalogue  # noqa: E402
import loudness  # noqa: E402


def seam_ok(chans):
    """The step from the last sample to the first is no bigger than the clip's own 99.9th percentile
    step: a click at the seam would stand far above it."""
    for c in chans:
        steps = sorted(abs(c[i + 1] - c[i]) for i in range(0, len(c) - 1, 7))
        limit = steps[int(len(steps) * 0.999)]
        if abs(c[0] - c[-1]) > limit:
            return False
    return True


def problems(base):
    out = []
    for rel, _, how in catalogue.CLIPS:
        path = os.path.join(base, rel)
        if not os.path.exists(path):
            out.append("%s: missing" % rel)
            continue
        music = rel.startswith("music/")
        rate = int(subprocess.run(["soxi", "-r", path], capture_output=True, text=True).stdout)
        chans = loudness.read(path)
        lu = loudness.measure_file(path)
        pk = loudness.peak_db(chans)
        secs = len(chans[0]) / loudness.RATE
        if rate != loudness.RATE:
            out.append("%s: %d Hz, not %d" % (rel, rate, loudness.RATE))
        if len(chans) != (2 if music else 1):
            out.append("%s: %d channels" % (rel, len(chans)))
        lo, hi = (-19.0, -17.0) if music else (-17.5, -13.0)
        if rel == "sfx/explosion.ogg":
            lo, hi = lo - 9.5, hi - 9.5  # played at about three times the source volume
        if not lo <= lu <= hi:
            out.append("%s: loudness %.1f LUFS outside %.1f..%.1f" % (rel, lu, lo, hi))
        if pk > -0.5:
            out.append("%s: peak %.1f dBFS" % (rel, pk))
        if music and not 60.0 <= secs <= 120.0:
            out.append("%s: %.1f s long" % (rel, secs))
        if "loop" in how and not seam_ok(chans):
            out.append("%s: the loop jumps at its seam" % rel)
    return out


def main(argv):
    if len(argv) != 1:
        print(__doc__)
        return 2
    found = problems(argv[0])
    for p in found:
        print(p)
    print("audio check: %d clips, %d problems" % (len(catalogue.CLIPS), len(found)))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
