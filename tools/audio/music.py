#!/usr/bin/env python3
"""The game's music: six stage loops and the garage loop, composed here as MIDI, rendered with
fluidsynth and the FluidR3 General MIDI sound font, looped and encoded to Ogg Vorbis.

    music.py OUT_DIR [NAME...]        NAME: stage_1 ... stage_6, garage
    music.py --midi OUT_DIR [NAME...] only write the MIDI files (one pass of each piece)

Each piece is rendered twice in a row (plus a bar); the second pass is the loop, since it starts
with the reverb tails of the end, exactly as it sounds when the loop comes round. Its first 60 ms
are crossfaded with what follows the second pass, so the last sample leads into the first.
"""

import array
import multiprocessing
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dsp  # noqa: E402
import loudness  # noqa: E402
import midi  # noqa: E402
from midi import (CLAP, CLAVES, COWBELL, CRASH, HAT, KICK, OPEN_HAT, PEDAL, RIDE, RIDE_BELL,  # noqa: E402
                  RIM, SHAKER, SNARE, TAMB, TOM_LOW, TRIANGLE, Song, chords_of, rhythm)

SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RATE = 44100
TARGET = -18.0  # LUFS
SONGS = {}


def song(name, reverb_room=0.4):
    def wrap(fn):
        SONGS[name] = (fn, reverb_room)
        return fn
    return wrap


# ---------------------------------------------------------------- stage 1: driving rock

def stage_1_intro(s, bar, intro):
    """Four bars of held power chords while the kit counts in."""
    s.power("gtr_l", bar, intro, "X---------------", vel=96)
    s.power("gtr_r", bar, intro, "x.x.x.x.x.x.x.x.", octave=3, vel=70)
    s.bass("bass", bar, intro, "R.R.R.R.R.R.R.R.")
    s.drums("drums", bar, {KICK: "x.......x.......", HAT: "x.x.x.x.x.x.x.x."}, 3)
    s.drums("drums", bar + 3, {KICK: "x.......x.......", HAT: "x.x.x.x........."})
    s.fill("drums", bar + 3, "snare")


def stage_1_bridge(s, bar, bridge, half, solo):
    """Eight bars of half time, a climbing solo over the organ."""
    s.crash("drums", bar)
    s.drums("drums", bar, half, 7)
    s.drums("drums", bar + 7, {KICK: "x.......", RIDE: "x.x.x.x."})
    s.fill("drums", bar + 7, "snare")
    s.bass("bass", bar, bridge, "R-------R---5---")
    s.power("gtr_l", bar, bridge, "X-----------x---")
    s.pad("organ", bar, bridge, center=64, size=4, vel=78)
    s.melody("lead", bar, bridge, "ABAB", solo, 64, 86, vel=100, ornament=0.3)


def stage_1_turnaround(s, bar, intro, beat):
    """Four bars of the intro again, driving, back into the top."""
    s.crash("drums", bar)
    s.drums("drums", bar, beat, 3)
    s.drums("drums", bar + 3, {KICK: "x.....x.", HAT: "x.x.x.x."})
    s.fill("drums", bar + 3, "toms")
    s.power("gtr_l", bar, intro, "X-------X-x-X---")
    s.power("gtr_r", bar, intro, "x.x.x.x.x.x.x.x.", octave=3, vel=70)
    s.bass("bass", bar, intro, "RRRRRRRR")


@song("stage_1", reverb_room=0.35)
def stage_1():
    s = Song("stage_1", 150, midi.NOTE["E"], (0, 2, 3, 5, 7, 8, 10), seed=1001)
    s.track("drums", 0, 127, drums=True, reverb=30)
    s.track("bass", 34, 108, pan=64, reverb=10)
    s.track("gtr_l", 30, 64, pan=30, reverb=25)
    s.track("gtr_r", 29, 64, pan=98, reverb=25)
    s.track("lead", 29, 84, pan=70, reverb=55)
    s.track("organ", 18, 84, pan=50, reverb=50)
    s.track("twin", 29, 60, pan=40, reverb=55)

    intro = chords_of("E5 | C5 | D5 | B5")
    verse = chords_of("Em | Em | C | D | Em | Em | C D | B")
    chorus = chords_of("C | D | Em | Em | C | D | B | B")
    bridge = chords_of("Am | C | Em | D | Am | C | B | B7")
    beat = {KICK: "x.....x.x.......", SNARE: "....x.......x...", HAT: "x.x.x.x.x.x.x.x."}
    drive = {KICK: "x.....x.x.x.....", SNARE: "....x.......x..x", OPEN_HAT: "x.x.x.x.x.x.x.x."}
    half = {KICK: "x.........x.....", SNARE: "........x.......", RIDE: "x.x.x.x.x.x.x.x."}
    licks = [rhythm("x-x-xxx-x-------"), rhythm("xx-xx-x-x---x---"), rhythm("x--x--x-x-x-x---"),
             rhythm(".xx-x-x-xx-x----"), rhythm("x-x-x-x-x--xx---")]
    solo = [rhythm("xxxx-x-xxxx-x---"), rhythm("x.xxx.xxx-x-xxx-"), rhythm("xxx-xxx-x-x-x---")]

    stage_1_intro(s, 0, intro)
    bar = 4

    def verse_at(bar, key):
        s.crash("drums", bar)
        s.drums("drums", bar, beat, 7)
        s.drums("drums", bar + 7, {KICK: "x.....x.", SNARE: "..x.....", HAT: "x.x.x.x."})
        s.fill("drums", bar + 7, "toms", beats=1)
        s.bass("bass", bar, verse, "RRRRRRRR")
        s.power("gtr_l", bar, verse, "m.m.m.X-m.m.m.X-")
        s.power("gtr_r", bar, verse, "X-----x-X-----x-", octave=3, vel=70)
        s.melody("lead", bar, verse, "ABAC", licks, 59, 76, key=key)

    def chorus_at(bar):
        s.crash("drums", bar)
        s.crash("drums", bar + 4)
        s.drums("drums", bar, drive, 8)
        s.fill("drums", bar + 7, "toms")
        s.bass("bass", bar, chorus, "R.RRR.RR")
        s.power("gtr_l", bar, chorus, "X.x.x.x.X.x.x.x.")
        s.power("gtr_r", bar, chorus, "X-------X-------", octave=3, vel=80)
        s.pad("organ", bar, chorus, center=67, size=4, vel=70)
        s.melody("lead", bar, chorus, "AABC", [rhythm("x-x-x---x-x-x---"), rhythm("x---x-x-x-------"),
                                               rhythm("x-xxx---x-x-x---")], 64, 83, vel=104,
                  harmony=("twin", -2, 92))

    verse_at(bar, "verse")
    bar += 8
    chorus_at(bar)
    bar += 8
    verse_at(bar, "verse")
    bar += 8
    stage_1_bridge(s, bar, bridge, half, solo)
    bar += 8
    chorus_at(bar)
    bar += 8
    stage_1_turnaround(s, bar, intro, beat)
    bar += 4
    s.bars = bar
    return s


# ---------------------------------------------------------------- stage 2: desert twang

@song("stage_2", reverb_room=0.6)
def stage_2():
    s = Song("stage_2", 112, midi.NOTE["A"], (0, 2, 3, 5, 7, 8, 10), seed=2002)
    s.track("drums", 0, 120, drums=True, reverb=35)
    s.track("bass", 32, 110, reverb=15)
    s.track("strum", 25, 96, pan=40, reverb=40)
    s.track("twang", 27, 92, pan=84, reverb=80, chorus=20)
    s.track("trumpet", 56, 92, pan=56, reverb=70)
    s.track("whistle", 78, 80, pan=70, reverb=90)
    s.track("trumpet2", 56, 98, pan=76, reverb=70)

    intro = chords_of("Am | G | F | E")
    verse = chords_of("Am | Am | G | G | F | F | E | E")
    chorus = chords_of("Dm | Am | E | Am | Dm | Am | F E | Am")
    bridge = chords_of("F | G | Am | Am | F | G | E | E7")
    train = {KICK: "x.......x.......", RIM: "....x.......x...", SHAKER: "xoxoxoxoxoxoxoxo"}
    gallop = {KICK: "x..x..x.x..x..x.", SNARE: "....x.......x...", TAMB: "x.x.x.x.x.x.x.x."}
    tunes = [rhythm("x--x--x-x-------"), rhythm("x-----xxx-x-x---"), rhythm(".x-x-x--x-----x-"),
             rhythm("x-x-x---x--x--x-")]
    horns = [rhythm("x-----x-x-x-x---"), rhythm("x--x--x-x-------"), rhythm("x-x-x-x-x-------")]

    bar = 0
    s.strum("strum", bar, intro, "D.......D...U...", vel=78)
    s.arp("twang", bar, intro, "0.2.3.2.4.......", center=55, vel=86, length=2.5)
    s.drums("drums", bar, {SHAKER: "xoxoxoxoxoxoxoxo", KICK: "x.......x......."}, 4)
    s.bass("bass", bar, intro, "R-------5-------")
    bar += 4

    def verse_at(bar):
        s.drums("drums", bar, train, 8)
        s.note("drums", bar * 4, 0.1, CRASH, 80)
        s.bass("bass", bar, verse, "R...5...R...5...")
        s.strum("strum", bar, verse, "D..U.UD.D..U.UD.", vel=72)
        s.melody("twang", bar, verse, "ABAC", tunes, 52, 72, key="verse", ornament=0.35, vel=100)

    def chorus_at(bar, lead):
        s.drums("drums", bar, gallop, 7)
        s.drums("drums", bar + 7, {KICK: "x..x..x.", TAMB: "x.x.x.x."})
        s.fill("drums", bar + 7, "toms", vel=0.8)
        s.crash("drums", bar, 0.8)
        s.bass("bass", bar, chorus, "R..5R..5")
        s.strum("strum", bar, chorus, "D.DUD.DUD.DUD.DU", vel=74)
        s.melody(lead, bar, chorus, "AABA", horns, 62, 79, key="chorus", vel=98,
                 harmony=("trumpet2", -2, 86) if lead == "trumpet" else None)
        s.arp("twang", bar, chorus, "0...............", center=50, vel=80, length=3.5)

    verse_at(bar)
    bar += 8
    chorus_at(bar, "trumpet")
    bar += 8
    verse_at(bar)
    bar += 8
    # bridge: the whistle over a slow gallop
    s.drums("drums", bar, {KICK: "x.......x.......", RIM: "....x.......x...", CLAVES: "x..x..x...x.x..."}, 8)
    s.bass("bass", bar, bridge, "R-------5---R---")
    s.strum("strum", bar, bridge, "D.......D...U...", vel=70)
    s.arp("twang", bar, bridge, "0.1.2.3.4.3.2.1.", center=57, vel=70, length=0.6)
    s.melody("whistle", bar, bridge, "ABAC", tunes, 72, 88, key="bridge", vel=90)
    bar += 8
    chorus_at(bar, "twang")
    bar += 8
    s.strum("strum", bar, intro, "D.......D...U.U.", vel=78)
    s.arp("twang", bar, intro, "0.2.3.2.4.3.2.1.", center=55, vel=86, length=0.9)
    s.drums("drums", bar, train, 3)
    s.drums("drums", bar + 3, {KICK: "x.......", RIM: "....x..."})
    s.fill("drums", bar + 3, "toms", vel=0.7)
    s.bass("bass", bar, intro, "R...5...R...5...")
    bar += 4
    s.bars = bar
    return s


# ---------------------------------------------------------------- stage 3: eerie forest

@song("stage_3", reverb_room=0.9)
def stage_3():
    s = Song("stage_3", 84, midi.NOTE["D"], (0, 2, 3, 5, 7, 8, 10), seed=3003)
    s.track("drums", 0, 90, drums=True, reverb=60)
    s.track("strings", 48, 78, pan=50, reverb=90)
    s.track("trem", 44, 66, pan=80, reverb=90)
    s.track("choir", 52, 70, pan=60, reverb=100)
    s.track("celesta", 8, 100, pan=76, reverb=100)
    s.track("musicbox", 10, 96, pan=40, reverb=100)
    s.track("harp", 46, 84, pan=30, reverb=80)
    s.track("pizz", 45, 96, pan=64, reverb=50)
    s.track("timpani", 47, 96, pan=64, reverb=70)

    intro = chords_of("Dm | Dm | Bb | A")
    a = chords_of("Dm | Dm | Bb | Bb | Gm | Gm | A | A7")
    b = chords_of("Gm | Dm | Eb | A7 | Gm | Dm | Bb | A")
    c = chords_of("Dm | C#dim | Bbmaj7 | A | Gm | Eb | A | A7")
    tunes = [rhythm("x---x-x-x-------"), rhythm("x-x-x---x---x---"), rhythm(".x-x-x-x--x-----"),
             rhythm("x--x----x-x-x---")]
    heart = {KICK: "x..x............"}

    bar = 0
    s.pad("strings", bar, intro, center=55, size=3, vel=62)
    s.drums("drums", bar, heart, 4, vel=0.7)
    s.note("timpani", 0, 2, 38, 90)
    s.arp("musicbox", bar + 2, intro[2:], "....0...2...4...", center=74, vel=70, length=1.5)
    bar += 4

    def a_at(bar, lead):
        s.pad("strings", bar, a, center=55, size=3, vel=66)
        s.arp("harp", bar, a, "0.1.2.3.4.3.2.1.", center=60, vel=70, length=1.0)
        s.bass("pizz", bar, a, "R.......5.......", octave=2, vel=90, length=0.5)
        s.drums("drums", bar, heart, 8, vel=0.75)
        s.melody(lead, bar, a, "ABAC", tunes, 69, 86, key="a", vel=96)

    a_at(bar, "celesta")
    bar += 8
    # b: the choir takes the tune, tremolo strings under it
    s.pad("choir", bar, b, center=62, size=3, vel=74)
    s.pad("trem", bar, b, center=50, size=3, vel=60)
    s.bass("pizz", bar, b, "R...R...R...5...", octave=2, vel=92, length=0.4)
    s.drums("drums", bar, {KICK: "x..x............", TOM_LOW: "............x.o."}, 8, vel=0.75)
    s.melody("celesta", bar, b, "ABAB", tunes, 74, 91, key="b", vel=84)
    for k in (0, 4):
        s.note("timpani", (bar + k) * 4, 3, 43 if k else 38, 100)
    bar += 8
    a_at(bar, "musicbox")
    bar += 8
    # c: unsettled harmony, timpani rolls, the strings sing low
    s.pad("trem", bar, c, center=57, size=4, vel=66)
    s.pad("choir", bar, c, center=55, size=3, vel=60)
    s.melody("strings", bar, c, "ABAC", [rhythm("x-------x---x---"), rhythm("x---x---x-------")], 57, 72,
             key="c", vel=92)
    for k in range(8):
        for i in range(8):
            s.note("timpani", (bar + k) * 4 + 2 + i * 0.25, 0.2, 38 if k % 4 < 2 else 45, 40 + i * 7)
    s.arp("harp", bar, c, "0...1...2...3...", center=50, vel=70, length=2.0)
    bar += 8
    # back to the top: the heartbeat and a falling music box line
    s.pad("strings", bar, intro, center=55, size=3, vel=60)
    s.drums("drums", bar, heart, 4, vel=0.7)
    s.arp("musicbox", bar, intro, "4...3...2...1...", center=74, vel=66, length=1.5)
    bar += 4
    s.bars = bar
    return s


# ---------------------------------------------------------------- stage 4: urban synth

@song("stage_4", reverb_room=0.5)
def stage_4():
    s = Song("stage_4", 116, midi.NOTE["C"], (0, 2, 3, 5, 7, 8, 10), seed=4004)
    s.track("drums", 25, 108, drums=True, reverb=45)
    s.track("bass", 38, 110, reverb=10)
    s.track("pad", 90, 88, pan=64, reverb=70, chorus=60)
    s.track("arp", 80, 80, pan=36, reverb=60)
    s.track("lead", 81, 56, pan=80, reverb=70, chorus=30)
    s.track("keys", 5, 100, pan=50, reverb=50)

    intro = chords_of("Cm | Ab | Eb | Bb")
    a = chords_of("Cm | Ab | Eb | Bb | Cm | Ab | Eb | Bb")
    b = chords_of("Fm | Ab | Cm | Bb | Fm | Ab | G | G")
    c = chords_of("Ab | Bb | Cm | Cm | Ab | Bb | G7 | G7")
    beat = {KICK: "x.......x.......", CLAP: "....x.......x...", HAT: "xxxxxxxxxxxxxxxx"}
    four = {KICK: "x...x...x...x...", CLAP: "....x.......x...", HAT: "x.x.x.x.x.x.x.x.", OPEN_HAT: "..x...x...x...x."}
    tunes = [rhythm("x-x-x-xxx-------"), rhythm("x--x--x-x-x-x---"), rhythm("xx-x-x-xx---x---"),
             rhythm("x-x-x-x---x-x---")]

    bar = 0
    s.pad("pad", bar, intro, center=62, vel=72)
    s.arp("arp", bar, intro, "0123012301230123", center=67, vel=64, length=0.2)
    s.drums("drums", bar, {HAT: "x.x.x.x.x.x.x.x.", KICK: "x..............."}, 4)
    s.fill("drums", bar + 3, "snare", vel=0.8, beats=1)
    bar += 4

    def a_at(bar):
        s.crash("drums", bar)
        s.drums("drums", bar, beat, 8)
        s.bass("bass", bar, a, "R8R8R8R8R8R8R8R8", octave=2, vel=100)
        s.pad("pad", bar, a, center=62, vel=66)
        s.arp("arp", bar, a, "0123212301232123", center=67, vel=58, length=0.2)
        s.melody("lead", bar, a, "ABAC", tunes, 67, 84, key="a", vel=98)

    def b_at(bar):
        s.crash("drums", bar)
        s.drums("drums", bar, four, 7)
        s.drums("drums", bar + 7, {KICK: "x...x...", HAT: "x.x.x.x."})
        s.fill("drums", bar + 7, "toms")
        s.bass("bass", bar, b, "R.RRR.RRR.RRR.R8", octave=2, vel=104)
        s.pad("keys", bar, b, center=64, size=4, vel=74, rhythm=[0, 0.75, 1.5, 2.5, 3.0])
        s.pad("pad", bar, b, center=58, vel=60)
        s.melody("lead", bar, b, "AABA", [rhythm("x---x-x-x---x---"), rhythm("x-x-x---x-------")], 70, 87,
                 key="b", vel=104)

    a_at(bar)
    bar += 8
    b_at(bar)
    bar += 8
    a_at(bar)
    bar += 8
    # c: breakdown, the beat drops out and climbs back
    s.pad("pad", bar, c, center=62, vel=76)
    s.arp("arp", bar, c, "0246024602460246", center=60, vel=62, length=0.2)
    s.arp("keys", bar, c, "0.2.1.3.", center=64, vel=70, length=0.8)
    s.drums("drums", bar, {HAT: "x.x.x.x.x.x.x.x."}, 4, vel=0.6)
    s.drums("drums", bar + 4, {KICK: "x...x...x...x...", HAT: "x.x.x.x.x.x.x.x."}, 3)
    s.drums("drums", bar + 7, {KICK: "x.x.x.x.xxxxxxxx", CLAP: "........x.x.xxxx"})
    s.bass("bass", bar + 4, c[4:], "R-------R-------", octave=2, vel=96)
    s.melody("lead", bar + 4, c[4:], "AB", tunes, 72, 88, key="c", vel=96)
    bar += 8
    b_at(bar)
    bar += 8
    s.crash("drums", bar)
    s.pad("pad", bar, intro, center=62, vel=70)
    s.arp("arp", bar, intro, "0123012301230123", center=67, vel=60, length=0.2)
    s.bass("bass", bar, intro, "R.......R.......", octave=2)
    s.drums("drums", bar, {HAT: "x.x.x.x.x.x.x.x.", KICK: "x.......x......."}, 4)
    s.fill("drums", bar + 3, "snare", vel=0.8, beats=1)
    bar += 4
    s.bars = bar
    return s


# ---------------------------------------------------------------- stage 5: industrial beat

@song("stage_5", reverb_room=0.45)
def stage_5():
    s = Song("stage_5", 124, midi.NOTE["E"], (0, 1, 3, 5, 7, 8, 10), seed=5005)
    s.track("drums", 0, 127, drums=True, reverb=35)
    s.track("bass", 39, 90, reverb=10)
    s.track("chug", 30, 70, pan=34, reverb=20)
    s.track("lead", 87, 62, pan=84, reverb=55)
    s.track("sweep", 95, 60, pan=64, reverb=80)
    s.track("taiko", 116, 127, pan=64, reverb=60)
    s.track("brass", 61, 70, pan=56, reverb=50)

    a = chords_of("E5 | E5 | F5 | E5 | E5 | E5 | G5 | F5")
    b = chords_of("Am | F | C | E | Am | F | D | E")
    c = chords_of("E5 | F5 | G5 | F5 | E5 | F5 | G5 | A5")
    floor = {KICK: "x...x...x...x...", CLAP: "....x.......x...", HAT: "..x...x...x...x.",
             COWBELL: "x..x..x...x..x..", TAMB: "oooooooooooooooo"}
    heavy = {KICK: "x...x..xx...x...", SNARE: "....x.......x...", RIDE_BELL: "x.x.x.x.x.x.x.x.",
             CLAP: "....x.......x..x"}
    riffs = [rhythm("x.x.xx.xx-x-x---"), rhythm("xx.x.x.xx-x.x.x-"), rhythm("x-x-x-xxx.x.x---")]

    bar = 0
    # intro: taiko and the machine pulse
    s.bass("bass", bar, a[:4], "RRRRRRRRRRRRRRRR", octave=2, vel=90, length=0.12)
    s.bass("taiko", bar, a[:4], "R...R...R..RR...", octave=2, vel=100, length=0.5)
    s.drums("drums", bar, {TAMB: "oooooooooooooooo", COWBELL: "x..x..x...x..x.."}, 4, vel=0.8)
    s.pad("sweep", bar, a[:4], center=52, size=3, vel=70)
    bar += 4

    def a_at(bar):
        s.crash("drums", bar)
        s.drums("drums", bar, floor, 8)
        s.bass("bass", bar, a, "RRR.RRR.RR.RRR.R", octave=2, vel=104, length=0.2)
        s.power("chug", bar, a, "m.mmm.mmm.m.X---", octave=2, vel=96, mute=0.2)
        s.melody("lead", bar, a, "AABA", riffs, 52, 67, key="a", vel=96, legato=0.7)

    def b_at(bar):
        s.crash("drums", bar)
        s.crash("drums", bar + 4)
        s.drums("drums", bar, heavy, 7)
        s.drums("drums", bar + 7, {KICK: "x...x..x", RIDE_BELL: "x.x.x.x."})
        s.fill("drums", bar + 7, "toms")
        s.bass("bass", bar, b, "R.RR.RR.R.RR.R8.", octave=2, vel=104, length=0.22)
        s.pad("brass", bar, b, center=60, size=3, vel=92, rhythm=[0, 1.5, 3.0])
        s.pad("sweep", bar, b, center=55, size=4, vel=64)
        s.melody("lead", bar, b, "ABAC", [rhythm("x---x-x-x---x-x-"), rhythm("x-x-x---x-x-----")], 62, 79,
                 key="b", vel=100)
        for k in range(8):
            s.note("taiko", (bar + k) * 4, 1, 40, 110)

    a_at(bar)
    bar += 8
    b_at(bar)
    bar += 8
    a_at(bar)
    bar += 8
    # c: breakdown with taiko, then the floor returns
    for k in range(8):
        for t in (0, 1.5, 3.0, 3.5):
            s.note("taiko", (bar + k) * 4 + t, 0.5, 40 if t < 3 else 45, 100 if t == 0 else 80)
    s.pad("sweep", bar, c, center=52, size=3, vel=72)
    s.bass("bass", bar, c, "R...R...R...R.R.", octave=2, vel=96, length=0.3)
    s.drums("drums", bar, {CLAP: "....x.......x...", TAMB: "oooooooooooooooo"}, 4)
    s.drums("drums", bar + 4, {KICK: "x...x...x...x...", CLAP: "....x.......x...", HAT: "..x...x...x...x."}, 3)
    s.fill("drums", bar + 7, "snare")
    s.power("chug", bar + 4, c[4:], "X---X---X---m.m.", octave=2, vel=92)
    s.melody("lead", bar, c, "ABAB", riffs, 55, 70, key="c", vel=92, legato=0.7)
    bar += 8
    b_at(bar)
    bar += 8
    s.crash("drums", bar)
    s.bass("bass", bar, a[:4], "RRRRRRRRRRRRRRRR", octave=2, vel=94, length=0.12)
    s.bass("taiko", bar, a[:4], "R...R...R..RR...", octave=2, vel=100, length=0.5)
    s.drums("drums", bar, {TAMB: "oooooooooooooooo", COWBELL: "x..x..x...x..x..", KICK: "x...x...x...x..."}, 3)
    s.fill("drums", bar + 3, "toms", beats=4)
    s.pad("sweep", bar, a[:4], center=52, size=3, vel=66)
    bar += 4
    s.bars = bar
    return s


# ---------------------------------------------------------------- stage 6: icy

@song("stage_6", reverb_room=0.95)
def stage_6():
    s = Song("stage_6", 92, midi.NOTE["A"], (0, 2, 4, 6, 7, 9, 11), seed=6006)
    s.track("drums", 0, 106, drums=True, reverb=70)
    s.track("pad", 88, 56, pan=64, reverb=100, chorus=70)
    s.track("celesta", 8, 96, pan=40, reverb=110)
    s.track("glock", 9, 90, pan=88, reverb=110)
    s.track("vibes", 11, 120, pan=70, reverb=100)
    s.track("harp", 46, 100, pan=30, reverb=90)
    s.track("bass", 35, 90, reverb=40)
    s.track("strings", 49, 70, pan=56, reverb=100)

    intro = chords_of("Aadd9 | B/A | Dmaj7 | E")
    a = chords_of("Aadd9 | B/A | C#m | F#m | Dmaj7 | E | F#m | E")
    b = chords_of("Dmaj7 | E | C#m | F#m | Bm7 | Dmaj7 | Esus4 | E")
    c = chords_of("F#m | Dmaj7 | A | E | F#m | Dmaj7 | Bm7 | Esus4")
    tunes = [rhythm("x-x-x---x-------"), rhythm("x---x-x-x---x---"), rhythm(".x-x-x--x-x-----"),
             rhythm("x--x--x-x-x-----")]
    soft = {KICK: "x.......x.......", RIM: "....x.......x...", SHAKER: "x.x.x.x.x.x.x.x."}

    bar = 0
    s.pad("pad", bar, intro, center=64, vel=70)
    s.arp("celesta", bar, intro, "0.1.2.3.4.3.2.1.", center=76, vel=72, length=1.2)
    s.drums("drums", bar, {TRIANGLE: "x...............", SHAKER: "..x...x...x...x."}, 4, vel=0.7)
    bar += 4

    def a_at(bar, lead):
        s.pad("pad", bar, a, center=64, vel=66)
        s.arp("harp", bar, a, "0.2.4.2.1.3.5.3.", center=60, vel=66, length=1.5)
        s.bass("bass", bar, a, "R-------R---5---", octave=2, vel=84)
        s.drums("drums", bar, soft, 8, vel=0.7)
        s.melody(lead, bar, a, "ABAC", tunes, 72, 88, key="a", vel=92)

    a_at(bar, "celesta")
    bar += 8
    # b: the vibraphone sings, glockenspiel sparkles above
    s.pad("strings", bar, b, center=62, size=4, vel=68)
    s.bass("bass", bar, b, "R-----R-5-------", octave=2, vel=86)
    s.drums("drums", bar, {KICK: "x.......x.......", RIM: "....x.......x...", RIDE: "x.x.x.x.x.x.x.x."}, 8, vel=0.7)
    s.melody("vibes", bar, b, "AABA", tunes, 65, 81, key="b", vel=96, harmony=("glock", 7, 70))
    bar += 8
    # c: everything thins out to the pad and a slow celesta
    s.pad("pad", bar, c, center=62, vel=72)
    s.pad("strings", bar, c, center=50, size=3, vel=60)
    s.arp("harp", bar, c, "0...1...2...3...", center=64, vel=62, length=2.5)
    s.drums("drums", bar, {TRIANGLE: "x.......x.......", SHAKER: "..x...x...x...x."}, 8, vel=0.6)
    s.melody("celesta", bar, c, "ABAC", [rhythm("x-------x---x---"), rhythm("x---x---x-------")], 74, 90,
             key="c", vel=90)
    bar += 8
    a_at(bar, "vibes")
    bar += 8
    s.pad("pad", bar, intro, center=64, vel=68)
    s.arp("celesta", bar, intro, "4.3.2.1.0.1.2.3.", center=76, vel=70, length=1.2)
    s.drums("drums", bar, {TRIANGLE: "x...............", SHAKER: "..x...x...x...x."}, 4, vel=0.7)
    bar += 4
    s.bars = bar
    return s


# ---------------------------------------------------------------- garage

@song("garage", reverb_room=0.5)
def garage():
    s = Song("garage", 90, midi.NOTE["F"], (0, 2, 4, 5, 7, 9, 10), seed=7007, swing=0.16)
    s.track("drums", 32, 110, drums=True, reverb=40)
    s.track("rhodes", 4, 70, pan=44, reverb=50, chorus=40)
    s.track("bass", 33, 100, reverb=15)
    s.track("vibes", 11, 118, pan=76, reverb=60)
    s.track("guitar", 26, 76, pan=86, reverb=45)

    intro = chords_of("Fmaj7 | Dm7 | Gm7 | C7")
    a = chords_of("Fmaj7 | Dm7 | Gm7 | C7 | Fmaj7 | Dm7 | Gm7 | C7")
    b = chords_of("Bbmaj7 | Bbm6 | Am7 | D7 | Gm7 | C7 | Fmaj7 | C7")
    c = chords_of("Dm7 | G7 | Cmaj7 | A7 | Dm7 | G7 | Gm7 | C7")
    groove = {RIDE: "x..xx..xx..xx..x", PEDAL: "....x.......x...", RIM: "....x.......x...",
              KICK: "x.......x..o...."}
    tunes = [rhythm("x-x-x---x-x-----"), rhythm(".x-x-x-xx---x---"), rhythm("x--x--x-x-------"),
             rhythm("x-xx-x--x-x-x---")]

    bar = 0
    s.pad("rhodes", bar, intro, center=62, size=4, vel=66, rhythm=[0, 2.5])
    s.bass("bass", bar, intro, "R-------5-------", octave=2, vel=88)
    s.drums("drums", bar, {RIDE: "x..xx..xx..xx..x", PEDAL: "....x.......x..."}, 4, vel=0.7)
    bar += 4

    def a_at(bar, lead):
        s.pad("rhodes", bar, a, center=62, size=4, vel=68, rhythm=[0, 1.5, 2.5])
        s.walk("bass", bar, a)
        s.drums("drums", bar, groove, 8, vel=0.8)
        s.melody(lead, bar, a, "ABAC", tunes, 65, 81, key="a", vel=112 if lead == "vibes" else 92)

    a_at(bar, "vibes")
    bar += 8
    # b: the guitar takes the tune
    s.pad("rhodes", bar, b, center=60, size=4, vel=64, rhythm=[0, 2.5])
    s.walk("bass", bar, b)
    s.drums("drums", bar, groove, 8, vel=0.8)
    s.melody("guitar", bar, b, "AABA", tunes, 60, 76, key="b", vel=92)
    bar += 8
    # c: vibes and guitar trade phrases over a turnaround
    s.pad("rhodes", bar, c, center=62, size=4, vel=64, rhythm=[0, 1.5, 3.0])
    s.walk("bass", bar, c)
    s.drums("drums", bar, {RIDE: "x..xx..xx..xx..x", PEDAL: "....x.......x...", KICK: "x.......x......."}, 8, vel=0.75)
    for k, (lead, letter) in enumerate([("vibes", "A"), ("guitar", "A"), ("vibes", "B"), ("guitar", "B")]):
        lo, hi, v = (67, 82, 110) if lead == "vibes" else (60, 74, 90)
        s.melody(lead, bar + 2 * k, c[2 * k:2 * k + 2], letter, tunes, lo, hi, key="c_" + lead, vel=v)
    bar += 8
    a_at(bar, "guitar")
    bar += 8
    s.pad("rhodes", bar, intro, center=62, size=4, vel=64, rhythm=[0, 2.5])
    s.walk("bass", bar, intro)
    s.drums("drums", bar, {RIDE: "x..xx..xx..xx..x", PEDAL: "....x.......x..."}, 4, vel=0.7)
    s.arp("vibes", bar, intro, "0.1.2.3.", center=69, vel=90, length=0.8)
    bar += 4
    s.bars = bar
    return s


# ---------------------------------------------------------------- rendering

def render(name, out_dir, midi_only=False):
    fn, room = SONGS[name]
    sng = fn()
    seconds = sng.bars * 4 * 60.0 / sng.bpm
    tmp = tempfile.mkdtemp(prefix="hh_music_")
    mid = os.path.join(tmp, name + ".mid")
    if midi_only:
        midi.write(sng, os.path.join(out_dir, name + ".mid"), copies=1, extra_bars=0)
        os.rmdir(tmp)
        return "%-10s %3d bars at %3d bpm = %5.1f s (MIDI)" % (name, sng.bars, sng.bpm, seconds)
    midi.write(sng, mid, copies=2, extra_bars=1)
    raw = os.path.join(tmp, "render.wav")
    subprocess.run(["fluidsynth", "-ni", "-q", "-F", raw, "-r", str(RATE), "-O", "float", "-T", "wav", "-g", "0.2",
                    "-o", "synth.reverb.room-size=%.2f" % room, "-o", "synth.reverb.width=0.9",
                    "-o", "synth.reverb.level=0.7", "-o", "synth.cpu-cores=1", SOUNDFONT, mid],
                   check=True, capture_output=True)
    left, right = loudness.read(raw)
    n = int(round(seconds * RATE))
    x = int(0.06 * RATE)
    if len(left) < 2 * n + x:
        raise RuntimeError("%s: render too short (%d < %d)" % (name, len(left), 2 * n + x))
    chans = []
    for c in (left, right):
        seg = c[n:2 * n]
        after = c[2 * n:2 * n + x]
        for i in range(x):
            w = i / x
            seg[i] = seg[i] * w + after[i] * (1.0 - w)
        chans.append(seg)
    flt = os.path.join(tmp, "loop.wav")
    _write_float(flt, chans)
    gain_db = TARGET - loudness.measure_file(flt)
    g = 10 ** (gain_db / 20)
    chans = [[v * g for v in c] for c in chans]
    if loudness.peak_db(chans) > -1.0:
        chans = loudness.soft_clip(chans, -1.0, knee=0.7)
    wav = os.path.join(tmp, "loop16.wav")
    dsp.write_wav(wav, *chans)
    ogg = os.path.join(out_dir, name + ".ogg")
    dsp.encode_ogg(wav, ogg, 4, name)
    for f in (mid, raw, flt, wav):
        os.remove(f)
    os.rmdir(tmp)
    lu, pk, secs = loudness.measure(ogg)
    return "%-10s %3d bars at %3d bpm %6.1f s %6.1f LUFS  peak %5.1f dBFS" % (name, sng.bars, sng.bpm, secs, lu, pk)


def _write_float(path, chans):
    data = array.array("f", [0.0]) * (2 * len(chans[0]))
    data[0::2] = array.array("f", chans[0])
    data[1::2] = array.array("f", chans[1])
    subprocess.run(["sox", "-t", "f32", "-r", str(RATE), "-c", "2", "-", path], input=data.tobytes(), check=True)


def _job(args):
    return render(*args)


def main(argv):
    midi_only = bool(argv) and argv[0] == "--midi"
    if midi_only:
        argv = argv[1:]
    if not argv:
        print(__doc__)
        return 2
    out_dir = argv[0]
    names = argv[1:] or list(SONGS)
    os.makedirs(out_dir, exist_ok=True)
    with multiprocessing.Pool(min(4, len(names))) as pool:
        for line in pool.map(_job, [(n, out_dir, midi_only) for n in names]):
            print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
