#!/usr/bin/env python3
"""Recipes for every sound effect and loop of the game.

    effects.py OUT_DIR [NAME...]

Each recipe builds its clip from layers (a transient, a body, a tail) with dsp.py, writes a mono
44.1 kHz 16-bit WAV, adds room with sox where it helps, and normalises the loudness: about -14 LUFS
for one-shots, a little lower for the loops that sit under the action.
"""

import math
import multiprocessing
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dsp  # noqa: E402
import loudness  # noqa: E402
from dsp import (RATE, bp, brown, crackle, curve, drive, env_adsr, env_perc, fade, formants, hp,  # noqa: E402
                 loop_crossfade, lp, make_rng, mix, modal, mul, noise, osc, sweep)

RECIPES = {}


def recipe(name, target=-14.0, room=None):
    """Register a recipe; room is an optional sox reverb argument list for the tail."""
    def wrap(fn):
        RECIPES[name] = (fn, target, room)
        return fn
    return wrap


# ---------------------------------------------------------------- interface

@recipe("click")
def click():
    rng = make_rng(11)
    d = 0.12
    tick = mul(hp(noise(0.006, rng), 2500), env_perc(0.006, 0.0003, 0.005))
    body = mul(osc("sine", sweep(1900, 1100, 0.05, 2.0)), env_perc(0.05, 0.0005, 0.04))
    pop = mul(osc("tri", sweep(700, 320, 0.08, 2.0)), env_perc(0.08, 0.001, 0.07))
    return fade(mix(d, (tick, 0.8, 0), (body, 0.6, 0), (pop, 0.7, 0.002)), 0.0005, 0.02)


def coin(seed, f1, f2):
    rng = make_rng(seed)
    d = 0.45
    tick = mul(hp(noise(0.004, rng), 4000), env_perc(0.004, 0.0002, 0.004))

    def bell(f, dur):
        # a coin rings with a bright fundamental and a few inharmonic partials
        return modal([f, f * 2.76, f * 5.4, f * 2.0], [dur, dur * 0.5, dur * 0.25, dur * 0.7],
                     [1.0, 0.35, 0.15, 0.25], dur + 0.05, rng, strike=0.0008)

    first = bell(f1, 0.09)
    second = bell(f2, 0.33)
    return fade(mix(d, (tick, 0.5, 0), (first, 0.7, 0), (second, 0.8, 0.065)), 0.0005, 0.03)


@recipe("coin_1", room=["reverb", "20", "50", "40"])
def coin_1():
    return coin(21, 988.0, 1319.0)


@recipe("coin_2", room=["reverb", "20", "50", "40"])
def coin_2():
    return coin(22, 1047.0, 1568.0)


@recipe("purchase", room=["reverb", "30", "50", "60"])
def purchase():
    rng = make_rng(31)
    d = 1.3
    # the drawer: a mechanical clunk and a ratchet
    clunk = mul(lp(noise(0.12, rng), 900), env_perc(0.12, 0.001, 0.1))
    thump = mul(osc("sine", sweep(160, 60, 0.12, 2.0)), env_perc(0.12, 0.001, 0.11))
    ratchet = mul(bp(crackle(0.18, rng, 90, 0.002), 3000, 1.5), env_perc(0.18, 0.01, 0.17))
    # the bell: "ka-ching"
    ching = modal([2093, 3136, 4186, 5274, 6645], [0.9, 0.7, 0.5, 0.35, 0.25],
                  [1.0, 0.6, 0.45, 0.3, 0.2], 1.0, rng, strike=0.001)
    ching2 = modal([2637, 3951, 5588], [0.7, 0.5, 0.3], [0.8, 0.4, 0.2], 0.9, rng, strike=0.001)
    # a handful of coins settling in the tray
    jingle = [0.0] * dsp.n_samples(0.7)
    for k in range(7):
        f = rng.uniform(3500, 7000)
        ping = modal([f, f * 1.47], [0.12, 0.06], [1.0, 0.4], 0.15, rng, strike=0.0005)
        o = int(rng.uniform(0.0, 0.5) * RATE)
        for i, v in enumerate(ping):
            if o + i < len(jingle):
                jingle[o + i] += v * rng.uniform(0.3, 0.7)
    return fade(mix(d, (clunk, 0.7, 0), (thump, 0.8, 0), (ratchet, 0.4, 0.03), (ching, 0.55, 0.11),
                    (ching2, 0.4, 0.19), (jingle, 0.25, 0.2)), 0.0005, 0.1)


@recipe("drill")
def drill():
    rng = make_rng(41)
    d = 1.3
    # an impact wrench: a motor that spools up, hammers in bursts, and spools down
    f = curve([(0, 70), (0.18, 190), (1.05, 205), (1.3, 90)], d)
    motor = lp(drive(osc("saw", f), 2.0), 2500)
    whine = osc("sine", [v * 7.0 for v in f])
    hammer_rate = 28.0
    hammer = [0.5 + 0.5 * math.sin(dsp.TAU * hammer_rate * i / RATE) ** 9 for i in range(dsp.n_samples(d))]
    grit = mul(bp(noise(d, rng), 1800, 0.8), hammer)
    hits = mul(lp(noise(d, rng), 500), [max(0.0, math.sin(dsp.TAU * hammer_rate * i / RATE)) ** 16
                                        for i in range(dsp.n_samples(d))])
    shape = env_adsr(d, 0.08, 0.1, 0.85, 0.3)
    # two bursts, like a wrench tightening a nut
    bursts = curve([(0, 1), (0.55, 1), (0.6, 0.35), (0.68, 1), (1.3, 1)], d)
    body = mix(d, (motor, 0.45, 0), (whine, 0.08, 0), (grit, 0.5, 0), (hits, 0.9, 0))
    return fade(mul(mul(body, shape), bursts), 0.002, 0.05)


# ---------------------------------------------------------------- zombies

def voice(seed, dur, pitch_pts, vowel_pts, growl, breath=0.3, grit=3.0):
    """A throaty voice: a jittered sawtooth through moving formants, roughened by a low growl."""
    rng = make_rng(seed)
    n = dsp.n_samples(dur)
    f = curve(pitch_pts, dur)
    jitter = lp(noise(dur, rng), 18)
    jm = max(abs(v) for v in jitter) or 1.0
    f = [f[i] * (1 + 0.06 * jitter[i] / jm) for i in range(n)]
    src = osc("saw", f)
    sub = osc("sine", [v * 0.5 for v in f])
    # growl: amplitude roughness at 25-45 Hz, like a torn vocal fold
    g = lp(noise(dur, rng), 60)
    gm = max(abs(v) for v in g) or 1.0
    rough = [1.0 - growl + growl * abs(v) / gm * 1.6 for v in g]
    src = [(src[i] + 0.4 * sub[i]) * rough[i] for i in range(n)]
    f1 = curve([(t, v[0]) for t, v in vowel_pts], dur)
    f2 = curve([(t, v[1]) for t, v in vowel_pts], dur)
    f3 = curve([(t, v[2]) for t, v in vowel_pts], dur)
    voiced = formants(src, [(f1, 5, 1.0), (f2, 7, 0.6), (f3, 9, 0.3)])
    air = formants(noise(dur, rng), [(f1, 3, 0.5), (f2, 4, 0.5), ([v * 2 for v in f3], 2, 0.3)])
    out = [voiced[i] + breath * air[i] for i in range(n)]
    return drive(dsp.normalise(out, 0.9), grit)


@recipe("zombie_roar_1", room=["reverb", "25", "50", "50"])
def zombie_roar_1():
    d = 1.2
    v = voice(51, d, [(0, 70), (0.15, 115), (0.5, 125), (0.9, 95), (1.2, 70)],
              [(0, (450, 900, 2300)), (0.2, (750, 1200, 2500)), (0.8, (700, 1100, 2400)),
               (1.2, (400, 800, 2200))], growl=0.7)
    return fade(mul(v, env_adsr(d, 0.06, 0.2, 0.8, 0.45)), 0.002, 0.05)


@recipe("zombie_roar_2", room=["reverb", "25", "50", "50"])
def zombie_roar_2():
    d = 1.0
    v = voice(52, d, [(0, 90), (0.1, 150), (0.3, 135), (0.6, 155), (1.0, 85)],
              [(0, (600, 1000, 2400)), (0.15, (800, 1300, 2600)), (0.6, (650, 1050, 2500)),
               (1.0, (350, 700, 2100))], growl=0.8, breath=0.45)
    return fade(mul(v, env_adsr(d, 0.03, 0.15, 0.75, 0.35)), 0.002, 0.05)


@recipe("zombie_death_1", room=["reverb", "30", "50", "60"])
def zombie_death_1():
    d = 1.3
    # a long falling groan that closes from "aah" to "ooh" and runs out of breath
    v = voice(61, d, [(0, 130), (0.2, 120), (1.0, 62), (1.3, 50)],
              [(0, (750, 1200, 2500)), (0.5, (600, 1000, 2400)), (1.3, (300, 650, 2100))],
              growl=0.5, breath=0.35)
    return fade(mul(v, env_adsr(d, 0.04, 0.3, 0.7, 0.7)), 0.002, 0.08)


@recipe("zombie_death_2", room=["reverb", "30", "50", "60"])
def zombie_death_2():
    rng = make_rng(62)
    d = 1.1
    v = voice(63, d, [(0, 160), (0.12, 175), (0.5, 100), (1.1, 55)],
              [(0, (800, 1250, 2600)), (0.4, (650, 1000, 2400)), (1.1, (320, 700, 2200))],
              growl=0.9, breath=0.5, grit=4.0)
    # a wet gurgle on the way out
    gurgle = mul(bp(crackle(d, rng, 60, 0.006, 0.5, 1.0), 700, 2.0), env_adsr(d, 0.5, 0.1, 0.6, 0.3))
    return fade(mix(d, (mul(v, env_adsr(d, 0.02, 0.2, 0.75, 0.6)), 1.0, 0), (gurgle, 1.2, 0)), 0.002, 0.08)


@recipe("zombie_splat", room=["reverb", "15", "50", "30"])
def zombie_splat():
    rng = make_rng(71)
    d = 0.6
    thump = mul(osc("sine", sweep(140, 38, 0.14, 2.5)), env_perc(0.14, 0.001, 0.13))
    smack = mul(lp(noise(0.05, rng), 2500), env_perc(0.05, 0.0005, 0.04))
    squelch = mul(bp(noise(0.35, rng), sweep(1800, 350, 0.35, 1.5), 3.0), env_perc(0.35, 0.005, 0.3))
    # droplets: short falling chirps scattered after the impact
    drops = [0.0] * dsp.n_samples(d)
    for _ in range(6):
        f0 = rng.uniform(700, 1600)
        dd = rng.uniform(0.03, 0.07)
        chirp = mul(osc("sine", sweep(f0, f0 * 0.45, dd, 1.5)), env_perc(dd, 0.002, dd))
        o = int(rng.uniform(0.05, 0.35) * RATE)
        for i, v in enumerate(chirp):
            if o + i < len(drops):
                drops[o + i] += v * rng.uniform(0.2, 0.5)
    return fade(drive(mix(d, (thump, 1.0, 0), (smack, 0.7, 0), (squelch, 1.4, 0.01), (drops, 0.5, 0)), 1.5),
                0.0005, 0.05)


# ---------------------------------------------------------------- weapons and hazards

def gun(seed, boom_f, crack_f, tail):
    rng = make_rng(seed)
    d = 0.7
    crack = mul(lp(hp(noise(0.01, rng), crack_f), 9000), env_perc(0.01, 0.0001, 0.008))
    blast = mul(lp(noise(0.2, rng), sweep(6000, 700, 0.2, 2.0)), env_perc(0.2, 0.0005, 0.15))
    boom = mul(osc("sine", sweep(boom_f, 45, 0.2, 2.0)), env_perc(0.2, 0.001, 0.18))
    mech = mul(bp(noise(0.03, rng), 3500, 3.0), env_perc(0.03, 0.0005, 0.025))
    echo = mul(lp(noise(tail, rng), 1200), env_perc(tail, 0.02, tail))
    return fade(drive(mix(d, (crack, 1.0, 0), (blast, 0.9, 0), (boom, 1.0, 0), (mech, 0.4, 0.06),
                          (echo, 0.25, 0.03)), 2.5), 0.0002, 0.05)


@recipe("gun_shot_1", room=["reverb", "35", "50", "70"])
def gun_shot_1():
    return gun(81, 170, 2500, 0.5)


@recipe("gun_shot_2", room=["reverb", "35", "50", "70"])
def gun_shot_2():
    return gun(82, 140, 1800, 0.6)


# Played at about three times the source volume, so it is rendered that much (9.5 dB) quieter.
@recipe("explosion", target=-23.5, room=["reverb", "50", "50", "90"])
def explosion():
    rng = make_rng(91)
    d = 1.5
    crack = mul(hp(noise(0.02, rng), 1500), env_perc(0.02, 0.0002, 0.018))
    boom = mul(osc("sine", sweep(95, 28, 0.7, 2.0)), env_perc(0.7, 0.002, 0.65))
    blast = mul(lp(noise(0.6, rng), sweep(5000, 250, 0.6, 2.5)), env_perc(0.6, 0.001, 0.55))
    rumble = mul(lp(brown(d, rng, 0.998), 300), env_perc(d, 0.02, 1.35))
    debris = mul(hp(crackle(d, rng, 70, 0.003, 0.1, 1.2), 1200), env_adsr(d, 0.1, 0.2, 0.7, 0.9))
    return fade(drive(mix(d, (crack, 0.9, 0), (boom, 1.2, 0), (blast, 1.0, 0), (rumble, 1.0, 0),
                          (debris, 0.5, 0.05)), 3.0), 0.0002, 0.15)


def crate(seed):
    """Splintering wood: a hollow knock, a crack, then pieces landing."""
    rng = make_rng(seed)
    d = 0.7
    base = rng.uniform(180, 260)
    knock = modal([base, base * 2.3, base * 3.9, base * 6.1], [0.09, 0.06, 0.04, 0.025],
                  [1.0, 0.7, 0.4, 0.25], 0.15, rng, strike=0.0005)
    thump = mul(osc("sine", sweep(120, 50, 0.1, 2.0)), env_perc(0.1, 0.001, 0.09))
    crack = mul(bp(noise(0.08, rng), rng.uniform(1800, 2600), 0.9), env_perc(0.08, 0.0003, 0.06))
    splinter = mul(hp(crackle(0.3, rng, 120, 0.003), 1500), env_perc(0.3, 0.002, 0.28))
    pieces = [0.0] * dsp.n_samples(d)
    for _ in range(rng.randint(4, 6)):
        f = rng.uniform(300, 900)
        p = modal([f, f * 2.6, f * 4.2], [0.05, 0.03, 0.02], [1, 0.5, 0.3], 0.08, rng, strike=0.0005)
        o = int(rng.uniform(0.12, 0.5) * RATE)
        a = rng.uniform(0.2, 0.5)
        for i, v in enumerate(p):
            if o + i < len(pieces):
                pieces[o + i] += v * a
    return fade(drive(mix(d, (knock, 0.9, 0), (thump, 0.8, 0), (crack, 1.0, 0.003), (splinter, 0.8, 0.01),
                          (pieces, 1.3, 0)), 1.8), 0.0003, 0.06)


@recipe("crate_break_1", room=["reverb", "15", "50", "30"])
def crate_break_1():
    return crate(101)


@recipe("crate_break_2", room=["reverb", "15", "50", "30"])
def crate_break_2():
    return crate(102)


@recipe("crate_break_3", room=["reverb", "15", "50", "30"])
def crate_break_3():
    return crate(103)


def ice(seed, size):
    """Shattering ice: a crunch, a glassy ring, then shards tinkling; size 1 is a small block."""
    rng = make_rng(seed)
    d = 0.6 + 0.5 * size
    crunch = mul(bp(noise(0.1, rng), 2500, 0.7), env_perc(0.1, 0.0003, 0.08))
    thud = mul(osc("sine", sweep(200, 70, 0.1, 2.0)), env_perc(0.1, 0.001, 0.09))
    f = rng.uniform(1800, 2600) / size ** 0.3
    ring = modal([f, f * 1.71, f * 2.63, f * 3.9], [0.3, 0.22, 0.15, 0.1], [1, 0.7, 0.5, 0.3],
                 0.4, rng, strike=0.0005)
    shatter = mul(hp(noise(0.35 * size, rng), 5000), env_perc(0.35 * size, 0.002, 0.3 * size))
    shards = [0.0] * dsp.n_samples(d)
    for _ in range(int(8 * size)):
        fs = rng.uniform(3000, 8000)
        p = modal([fs, fs * 1.53], [0.1, 0.06], [1, 0.5], 0.12, rng, strike=0.0003)
        o = int(rng.uniform(0.03, d - 0.2) * RATE)
        a = rng.uniform(0.15, 0.45)
        for i, v in enumerate(p):
            if o + i < len(shards):
                shards[o + i] += v * a
    return fade(mix(d, (crunch, 1.0, 0), (thud, 0.7, 0), (ring, 0.35, 0.002), (shatter, 0.5, 0.005),
                    (shards, 0.9, 0)), 0.0003, 0.08)


@recipe("ice_break_1", room=["reverb", "30", "40", "50"])
def ice_break_1():
    return ice(111, 1.0)


@recipe("ice_break_2", room=["reverb", "30", "40", "50"])
def ice_break_2():
    return ice(112, 1.0)


@recipe("ice_break_3", room=["reverb", "40", "40", "60"])
def ice_break_3():
    # the big one (played quieter than its siblings' share would suggest, so it may be fuller)
    return ice(113, 1.6)


# ---------------------------------------------------------------- loops

def periodic_noise(loop, rng, shaper):
    """Filtered noise that loops: render a tail and fold it back with an equal-power crossfade."""
    return loop_crossfade(shaper(noise(loop + 0.3, rng)), loop)


@recipe("engine_loop")
def engine_loop():
    rng = make_rng(121)
    loop = 2.0
    n = dsp.n_samples(loop)
    fire = 50.0  # firing pulses per second at pitch 1; 100 pulses in the loop
    pulses = int(fire * loop)
    period = n / pulses
    out = [0.0] * n
    # each firing is a short low thump whose strength wobbles; pulses wrap around the loop
    amps = [rng.uniform(0.6, 1.0) * (1.15 if k % 4 == 0 else 1.0) for k in range(pulses)]
    shape = [math.exp(-j / (0.006 * RATE)) * math.sin(math.pi * min(1.0, j / (0.0015 * RATE)) / 2)
             for j in range(int(period * 2))]
    for k in range(pulses):
        o = int(k * period + rng.uniform(-0.02, 0.02) * period)
        for j, s in enumerate(shape):
            out[(o + j) % n] += amps[k] * s
    mean = sum(out) / n
    out = [v - mean for v in out]
    # run the pulse train three times through the exhaust filter so the filter state wraps too
    tripled = lp(out * 3, 700, 1.2)
    body = tripled[n:2 * n]
    rumble = osc("saw", [fire / 2] * n)
    rumble = lp(rumble * 3, 220)[n:2 * n]
    hiss = periodic_noise(loop, rng, lambda x: lp(bp(x, 500, 0.8), 1200))
    pulse_env = dsp.normalise([abs(v) for v in body], 1.0)
    exhaust = [hiss[i] * (0.3 + pulse_env[i]) for i in range(n)]
    mixed = [body[i] * 1.0 + rumble[i] * 0.35 + exhaust[i] * 0.6 for i in range(n)]
    return drive(dsp.normalise(mixed, 0.9), 2.0)


@recipe("turbo_loop")
def turbo_loop():
    rng = make_rng(131)
    loop = 3.0
    n = dsp.n_samples(loop)
    # endlessly rising whine: octave-spaced partials that each climb one octave per loop, faded in at
    # the bottom and out at the top, so the end of the loop is its own beginning
    whine = [0.0] * n
    lo, octaves = 700.0, 4
    ph = 0.0  # each partial starts at the phase where the one below it ends
    for k in range(octaves):
        for i in range(n):
            x = k + i / n
            a = math.sin(math.pi * x / octaves) ** 2
            whine[i] += a * math.sin(dsp.TAU * ph)
            ph += lo * 2 ** x / RATE
            ph -= math.floor(ph)
    roar = periodic_noise(loop, rng, lambda x: lp(bp(x, 900, 0.6), 2500))
    hiss = periodic_noise(loop, rng, lambda x: lp(hp(x, 4500), 9000))
    flutter = [1.0 + 0.15 * math.sin(dsp.TAU * 12 * i / n) for i in range(n)]  # 12 cycles per loop
    mixed = [(roar[i] * 1.0 + hiss[i] * 0.35) * flutter[i] + whine[i] * 0.12 for i in range(n)]
    return drive(dsp.normalise(mixed, 0.9), 1.5)


@recipe("geyser_loop", target=-16.0)
def geyser_loop():
    rng = make_rng(141)
    loop = 4.0
    n = dsp.n_samples(loop)
    hiss = periodic_noise(loop, rng, lambda x: hp(bp(x, 3500, 0.5), 900))
    rush = periodic_noise(loop, rng, lambda x: lp(x, 700))
    bubbles = loop_crossfade(bp(crackle(loop + 0.3, rng, 25, 0.01), 250, 3.0), loop)
    # a slow surge, a whole number of cycles per loop
    surge = [1.0 + 0.12 * math.sin(dsp.TAU * 3 * i / n) + 0.06 * math.sin(dsp.TAU * 7 * i / n + 1.0)
             for i in range(n)]
    mixed = [(hiss[i] * 1.0 + rush[i] * 0.5) * surge[i] + bubbles[i] * 0.6 for i in range(n)]
    return dsp.normalise(mixed, 0.9)


LOOPS = {"engine_loop", "turbo_loop", "geyser_loop"}


# ---------------------------------------------------------------- driver

def build(args):
    name, out_dir = args
    fn, target, room = RECIPES[name]
    x = fn()
    if room:
        # the reverb's tail stays inside the clip: pad, reverberate, then trim the silence at the end
        x = dsp.sox_fx(x, ["highpass", "25", "pad", "0", "0.4"] + room +
                       ["reverse", "silence", "1", "0.01", "-78d", "fade", "q", "0.03", "reverse"])
    elif name not in LOOPS:
        x = dsp.sox_fx(x, ["highpass", "20"])
    # loops keep their exact length and seam: no stateful filter or limiter touches them here.
    # The encoder can overshoot a sharp onset by a dB or two, so the ceiling drops until the decoded
    # clip stays under -1 dBFS.
    wav = os.path.join(out_dir, name + ".wav")
    ogg = os.path.join(out_dir, name + ".ogg")
    ceiling = -2.0
    for _ in range(4):
        y = loudness.normalise([x], target, ceiling, limiter=name not in LOOPS)[0]
        dsp.write_wav(wav, y)
        dsp.encode_ogg(wav, ogg, 6, name)
        lu, pk, secs = loudness.measure(ogg)
        if pk <= -1.0:
            break
        ceiling -= pk + 1.2
    os.remove(wav)
    return "%-16s %5.2f s %6.1f LUFS  peak %5.1f dBFS" % (name, secs, lu, pk)


def main(argv):
    if not argv:
        print(__doc__)
        return 2
    out_dir = argv[0]
    names = argv[1:] or list(RECIPES)
    os.makedirs(out_dir, exist_ok=True)
    with multiprocessing.Pool(min(6, os.cpu_count() or 1)) as pool:
        for line in pool.map(build, [(n, out_dir) for n in names]):
            print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
