"""Small sample-by-sample synthesis kit for the sound-effect recipes.

Signals are plain Python lists of floats at RATE samples per second, nominally in -1..1.
Everything is deterministic: noise comes from a seeded random.Random passed in by the recipe.
"""

import array
import math
import random
import struct
import subprocess
import wave
import zlib

RATE = 44100
TAU = 2.0 * math.pi


def n_samples(seconds):
    return max(1, int(round(seconds * RATE)))


def silence(seconds):
    return [0.0] * n_samples(seconds)


# ---------------------------------------------------------------- curves

def curve(points, seconds):
    """Piecewise-linear curve through (time, value) points, sampled for `seconds`."""
    n = n_samples(seconds)
    out = [0.0] * n
    pts = sorted(points)
    j = 0
    for i in range(n):
        t = i / RATE
        while j + 1 < len(pts) - 1 and t > pts[j + 1][0]:
            j += 1
        t0, v0 = pts[j]
        t1, v1 = pts[min(j + 1, len(pts) - 1)]
        if t <= t0 or t1 <= t0:
            out[i] = v0 if t <= t0 else v1
        elif t >= t1:
            out[i] = v1
        else:
            out[i] = v0 + (v1 - v0) * (t - t0) / (t1 - t0)
    return out


def sweep(f0, f1, seconds, shape=1.0):
    """Exponential-ish frequency glide from f0 to f1; shape > 1 bends faster at the start."""
    n = n_samples(seconds)
    out = [0.0] * n
    for i in range(n):
        x = (i / (n - 1)) if n > 1 else 1.0
        x = 1.0 - (1.0 - x) ** shape
        out[i] = f0 * (f1 / f0) ** x
    return out


def env_perc(seconds, attack, decay, hold=0.0):
    """Percussive envelope: linear attack, optional hold, exponential decay (decay = time to -60 dB)."""
    n = n_samples(seconds)
    out = [0.0] * n
    k = math.log(1000.0) / max(decay, 1e-4)
    for i in range(n):
        t = i / RATE
        if t < attack:
            out[i] = t / attack
        elif t < attack + hold:
            out[i] = 1.0
        else:
            out[i] = math.exp(-k * (t - attack - hold))
    return out


def env_adsr(seconds, a, d, s, r):
    n = n_samples(seconds)
    rel_start = seconds - r
    out = [0.0] * n
    for i in range(n):
        t = i / RATE
        if t < a:
            v = t / a
        elif t < a + d:
            v = 1.0 - (1.0 - s) * (t - a) / d
        else:
            v = s
        if t > rel_start:
            v *= max(0.0, (seconds - t) / r)
        out[i] = v
    return out


# ---------------------------------------------------------------- sources

def osc(kind, freq, seconds=None, phase=0.0):
    """Oscillator; freq is a number or a per-sample list. Band-limiting is left to later filters."""
    if isinstance(freq, (int, float)):
        freq = [float(freq)] * n_samples(seconds)
    n = len(freq)
    out = [0.0] * n
    ph = phase
    for i in range(n):
        if kind == "sine":
            v = math.sin(TAU * ph)
        elif kind == "saw":
            v = 2.0 * ph - 1.0
        elif kind == "square":
            v = 1.0 if ph < 0.5 else -1.0
        elif kind == "tri":
            v = 4.0 * ph - 1.0 if ph < 0.5 else 3.0 - 4.0 * ph
        else:
            raise ValueError(kind)
        out[i] = v
        ph += freq[i] / RATE
        ph -= math.floor(ph)
    return out


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(n_samples(seconds))]


def brown(seconds, rng, leak=0.995):
    out = []
    y = 0.0
    for _ in range(n_samples(seconds)):
        y = leak * y + rng.uniform(-1.0, 1.0) * 0.1
        out.append(y)
    return normalise(out, 0.9)


def crackle(seconds, rng, rate_hz, decay=0.004, start=0.0, end=None):
    """Sparse random clicks (debris, splinters): each a tiny decaying noise burst."""
    n = n_samples(seconds)
    out = [0.0] * n
    end = seconds if end is None else end
    t = start
    span = n_samples(decay * 3)
    while True:
        t += rng.expovariate(rate_hz)
        if t >= end:
            break
        i0 = int(t * RATE)
        amp = rng.uniform(0.3, 1.0) * (1.0 - (t - start) / max(end - start, 1e-3)) ** 1.5
        k = math.log(1000.0) / (decay * 3)
        for j in range(span):
            if i0 + j >= n:
                break
            out[i0 + j] += amp * rng.uniform(-1, 1) * math.exp(-k * j / RATE)
    return out


def modal(freqs, decays, amps, seconds, rng=None, strike=0.0):
    """Sum of exponentially damped sines: struck wood, ice, bells."""
    n = n_samples(seconds)
    out = [0.0] * n
    for f, d, a in zip(freqs, decays, amps):
        k = math.log(1000.0) / d
        w = TAU * f / RATE
        ph = rng.uniform(0, TAU) if rng else 0.0
        for i in range(n):
            out[i] += a * math.sin(w * i + ph) * math.exp(-k * i / RATE)
    if strike > 0:
        # a soft attack so the strike does not click digitally
        m = n_samples(strike)
        for i in range(min(m, n)):
            out[i] *= i / m
    return out


# ---------------------------------------------------------------- filters

def _biquad_coeffs(kind, f, q, gain_db=0.0):
    f = min(max(f, 10.0), RATE * 0.45)
    w0 = TAU * f / RATE
    c = math.cos(w0)
    s = math.sin(w0)
    alpha = s / (2.0 * q)
    if kind == "lp":
        b0, b1, b2 = (1 - c) / 2, 1 - c, (1 - c) / 2
    elif kind == "hp":
        b0, b1, b2 = (1 + c) / 2, -(1 + c), (1 + c) / 2
    elif kind == "bp":
        b0, b1, b2 = alpha, 0.0, -alpha
    elif kind == "peak":
        a = 10 ** (gain_db / 40)
        b0, b1, b2 = 1 + alpha * a, -2 * c, 1 - alpha * a
        a0, a1, a2 = 1 + alpha / a, -2 * c, 1 - alpha / a
        return b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0
    else:
        raise ValueError(kind)
    a0, a1, a2 = 1 + alpha, -2 * c, 1 - alpha
    return b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0


def biquad(x, kind, freq, q=0.707, gain_db=0.0, block=32):
    """Biquad filter; freq may be a number or a per-sample list (coefficients updated per block)."""
    n = len(x)
    out = [0.0] * n
    x1 = x2 = y1 = y2 = 0.0
    varying = not isinstance(freq, (int, float))
    b0, b1, b2, a1, a2 = _biquad_coeffs(kind, freq[0] if varying else freq, q, gain_db)
    for i in range(n):
        if varying and i % block == 0:
            b0, b1, b2, a1, a2 = _biquad_coeffs(kind, freq[i], q, gain_db)
        xi = x[i]
        y = b0 * xi + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, xi
        y2, y1 = y1, y
        out[i] = y
    return out


def lp(x, f, q=0.707):
    return biquad(x, "lp", f, q)


def hp(x, f, q=0.707):
    return biquad(x, "hp", f, q)


def bp(x, f, q=1.0):
    return biquad(x, "bp", f, q)


def formants(x, bands):
    """Parallel band-pass bank: bands = [(freq or list, q, gain)]."""
    out = [0.0] * len(x)
    for f, q, g in bands:
        y = bp(x, f, q)
        for i, v in enumerate(y):
            out[i] += g * v
    return out


# ---------------------------------------------------------------- combinators

def mul(x, e):
    n = min(len(x), len(e))
    return [x[i] * e[i] for i in range(n)]


def scale(x, g):
    return [v * g for v in x]


def mix(total_seconds, *layers):
    """Mix layers given as (signal, gain, offset_seconds)."""
    n = n_samples(total_seconds)
    out = [0.0] * n
    for sig, g, off in layers:
        o = int(round(off * RATE))
        for i, v in enumerate(sig):
            j = o + i
            if j >= n:
                break
            out[j] += g * v
    return out


def drive(x, amount):
    """Soft saturation; amount ~1 is gentle, 5+ is gritty."""
    norm = math.tanh(amount)
    return [math.tanh(amount * v) / norm for v in x]


def normalise(x, peak=0.9):
    m = max((abs(v) for v in x), default=0.0)
    if m <= 1e-12:
        return list(x)
    return [v * peak / m for v in x]


def fade(x, fade_in=0.002, fade_out=0.01):
    n = len(x)
    out = list(x)
    fi = n_samples(fade_in)
    fo = n_samples(fade_out)
    for i in range(min(fi, n)):
        out[i] *= i / fi
    for i in range(min(fo, n)):
        out[n - 1 - i] *= i / fo
    return out


def loop_crossfade(x, loop_seconds):
    """Turn a signal longer than the loop into an exactly loop_seconds long seamless loop:
    the part after the loop point is faded (equal power) into the start."""
    L = n_samples(loop_seconds)
    X = len(x) - L
    assert X > 0, "need a tail to crossfade"
    out = x[:L]
    for i in range(X):
        w = i / X
        out[i] = x[i] * math.sin(w * math.pi / 2) + x[L + i] * math.cos(w * math.pi / 2)
    return out


def sox_fx(x, effects):
    """Run a mono float signal through a chain of sox effects (reverb, highpass ...) in 32-bit float,
    so nothing clips or gets dithered on the way."""
    fmt = ["-t", "f32", "-r", str(RATE), "-c", "1"]
    raw = array.array("f", x).tobytes()
    # sox clips at full scale between its effects: run the chain 18 dB down and restore afterwards
    out = subprocess.run(["sox"] + fmt + ["-"] + fmt + ["-", "vol", "0.125"] + effects, input=raw,
                         capture_output=True, check=True).stdout
    y = array.array("f")
    y.frombytes(out[: len(out) - len(out) % 4])
    return [v * 8.0 for v in y]


def write_wav(path, *channels):
    """16-bit PCM WAV of one or more equally long channels (no dither: the signals are synthetic)."""
    n = min(len(c) for c in channels)
    with wave.open(path, "wb") as w:
        w.setnchannels(len(channels))
        w.setsampwidth(2)
        w.setframerate(RATE)
        pcm = array.array("h", [0]) * (n * len(channels))
        for k, c in enumerate(channels):
            for i in range(n):
                v = max(-1.0, min(1.0, c[i]))
                pcm[i * len(channels) + k] = int(round(v * 32767))
        if struct.pack("=h", 1) != struct.pack("<h", 1):
            pcm.byteswap()
        w.writeframes(pcm.tobytes())


def encode_ogg(wav, ogg, quality, name):
    """Ogg Vorbis with a stream serial fixed by the name, so a rebuild gives the same bytes."""
    serial = zlib.crc32(name.encode()) & 0x7FFFFFFF
    subprocess.run(["oggenc", "-Q", "-q", str(quality), "-s", str(serial), "-o", ogg, wav], check=True)


def make_rng(seed):
    return random.Random(seed)
