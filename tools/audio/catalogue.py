#!/usr/bin/env python3
"""Writes assets/audio/README.md: every clip, what plays it, its length and loudness.

    catalogue.py AUDIO_DIR
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import loudness  # noqa: E402

# (file, what plays it, how)
CLIPS = [
    ("sfx/click.ogg", "every button of the stages and the garage", "one-shot, volume 1"),
    ("sfx/coin_1.ogg", "coin tick while the result screen counts coins (half the ticks)", "one-shot, volume 1"),
    ("sfx/coin_2.ogg", "coin tick, the other half", "one-shot, volume 1"),
    ("sfx/purchase.ogg", "a completed upgrade purchase in the garage (\"ka-ching\")", "one-shot"),
    ("sfx/drill.ogg", "the garage's car display lowering the car", "one-shot"),
    ("sfx/zombie_roar_1.ogg", "a zombie waking for the first time (half the time)", "one-shot, volume 0.25"),
    ("sfx/zombie_roar_2.ogg", "a zombie waking, the other half", "one-shot, volume 0.25"),
    ("sfx/zombie_death_1.ogg", "a zombie's death groan (for scene bindings)", "one-shot, volume 0.8-1.3"),
    ("sfx/zombie_death_2.ogg", "the other death groan", "one-shot, volume 0.8-1.3"),
    ("sfx/zombie_splat.ogg", "a zombie hit by the car or a shot", "one-shot, volume 0.9-1.4"),
    ("sfx/gun_shot_1.ogg", "the roof gun firing (half the shots)", "one-shot, volume 0.9-1.4"),
    ("sfx/gun_shot_2.ogg", "the roof gun, the other half", "one-shot, volume 0.9-1.4"),
    ("sfx/explosion.ogg", "a barrel exploding", "one-shot, volume 2.8-3.3 (full)"),
    ("sfx/crate_break_1.ogg", "a crate breaking on stages 1-5 (a third each)", "one-shot, volume 0.7-1.2"),
    ("sfx/crate_break_2.ogg", "a crate breaking on stages 1-5", "one-shot, volume 0.7-1.2"),
    ("sfx/crate_break_3.ogg", "a crate breaking on stages 1-5", "one-shot, volume 0.7-1.2"),
    ("sfx/ice_break_1.ogg", "an ice block breaking on stage 6 (40 %)", "one-shot, volume 0.35"),
    ("sfx/ice_break_2.ogg", "an ice block breaking on stage 6 (40 %)", "one-shot, volume 0.35"),
    ("sfx/ice_break_3.ogg", "a big ice block breaking on stage 6 (20 %)", "one-shot, volume 0.7"),
    ("sfx/engine_loop.ogg", "the car's engine; pitch 0.65-1.1 follows the speed", "loop, volume 0.55"),
    ("sfx/turbo_loop.ogg", "the turbo while it is held", "loop, volume 1.5 (full)"),
    ("sfx/geyser_loop.ogg", "a geyser from when it comes into view", "loop, volume 0.7"),
    ("music/stage_1.ogg", "stage 1: driving rock", "music loop, volume 0.7"),
    ("music/stage_2.ogg", "stage 2: desert twang", "music loop, volume 0.7"),
    ("music/stage_3.ogg", "stage 3: eerie forest", "music loop, volume 0.7"),
    ("music/stage_4.ogg", "stage 4: urban synth", "music loop, volume 0.7"),
    ("music/stage_5.ogg", "stage 5: industrial beat", "music loop, volume 0.7"),
    ("music/stage_6.ogg", "stage 6 (and any later stage): icy", "music loop, volume 0.7"),
    ("music/garage.ogg", "the garage: relaxed", "music loop, volume 0.7"),
]

HEAD = """# Game audio

Every file here is made by `tools/audio/make-all` from the recipes in `tools/audio/`: the effects are
synthesised sample by sample (`effects.py`, with `dsp.py`), the music is composed as MIDI by
`music.py` (with `midi.py`; the scores are also written to `tools/audio/midi/`), rendered with
fluidsynth and the FluidR3 General MIDI sound font, and looped. Do not edit the files by hand: change a
recipe and run `tools/audio/make-all` (needs sox, vorbis-tools, fluidsynth, fluid-soundfont-gm; it
checks the kit first and the built files last). The build is deterministic (fixed seeds and stream
serials).

- Effects: mono, 44.1 kHz, Ogg Vorbis, about -14 LUFS (the geyser's steady hiss -16), peaks under
  -1 dBFS. Loops are exact in length and continuous across their seam.
- Music: stereo, 44.1 kHz, Ogg Vorbis (quality 4), about -18 LUFS; each piece ends where it begins, so
  it loops without a gap.
- "Volume" is the scale the game plays the clip at; loudness is measured on the file itself
  (`tools/audio/loudness.py measure FILE`).

| File | Played for | How | Length | Loudness | Peak |
|---|---|---|---|---|---|
"""


def main(argv):
    if len(argv) != 1:
        print(__doc__)
        return 2
    base = argv[0]
    rows = []
    for rel, role, how in CLIPS:
        path = os.path.join(base, rel)
        if os.path.exists(path):
            lu, pk, secs = loudness.measure(path)
            rows.append("| `%s` | %s | %s | %.2f s | %.1f LUFS | %.1f dBFS |" % (rel, role, how, secs, lu, pk))
        else:
            rows.append("| `%s` | %s | %s | not built | | |" % (rel, role, how))
    with open(os.path.join(base, "README.md"), "w") as f:
        f.write(HEAD + "\n".join(rows) + "\n")
    print("wrote", os.path.join(base, "README.md"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
