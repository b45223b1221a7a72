#!/usr/bin/env python3
"""Integrated loudness (BS.1770 style: K-weighting, 400 ms blocks with 75 % overlap, absolute and
relative gates), a look-ahead peak limiter, and loudness normalisation.

    loudness.py measure FILE...          (any format sox reads: WAV, OGG ...)

Used as a library by effects.py and music.py, which work on lists of float samples.
"""

import array
import math
import operator
import os
import subprocess
import sys

RATE = 44100


def _k_weighting(fs=RATE):
    """The two K-weighting biquads (b0, b1, b2, a1, a2), normalised to a0 = 1."""
    # high shelf, +4 dB above about 1.5 kHz
    g, q, fc = 4.0, 1 / math.sqrt(2), 1500.0
    a = 10 ** (g / 40)
    w0 = 2 * math.pi * fc / fs
    al = math.sin(w0) / (2 * q)
    c = math.cos(w0)
    sa = 2 * math.sqrt(a) * al
    b = (a * ((a + 1) + (a - 1) * c + sa), -2 * a * ((a - 1) + (a + 1) * c), a * ((a + 1) + (a - 1) * c - sa))
    aa = ((a + 1) - (a - 1) * c + sa, 2 * ((a - 1) - (a + 1) * c), (a + 1) - (a - 1) * c - sa)
    shelf = (b[0] / aa[0], b[1] / aa[0], b[2] / aa[0], aa[1] / aa[0], aa[2] / aa[0])
    # high pass near 38 Hz
    q, fc = 0.5, 38.0
    w0 = 2 * math.pi * fc / fs
    al = math.sin(w0) / (2 * q)
    c = math.cos(w0)
    a0 = 1 + al
    highpass = ((1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - al) / a0)
    return shelf, highpass


def _filter(x, co):
    b0, b1, b2, a1, a2 = co
    out = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    for i, xi in enumerate(x):
        y = b0 * xi + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, xi, y1, y
        out[i] = y
    return out


def _gate(sub, total, n):
    """Gated loudness from 100 ms sub-block powers (`sub`), or from the whole clip's summed power
    `total` over n samples when it is shorter than one 400 ms block."""
    if n == 0:
        return -100.0
    if len(sub) < 4:
        blocks = [total / n]
    else:
        blocks = [(sub[i] + sub[i + 1] + sub[i + 2] + sub[i + 3]) / 4 for i in range(len(sub) - 3)]

    def lufs(z):
        return -0.691 + 10 * math.log10(max(z, 1e-20))

    gated = [z for z in blocks if lufs(z) > -70]
    if not gated:
        return -100.0
    rel = lufs(sum(gated) / len(gated)) - 10
    gated = [z for z in gated if lufs(z) > rel] or gated
    return lufs(sum(gated) / len(gated))


def integrated(channels):
    """Integrated loudness in LUFS of a list of channels (each a list of floats at RATE)."""
    shelf, highpass = _k_weighting()
    n = min(len(c) for c in channels)
    power = [0.0] * n
    for c in channels:
        k = _filter(_filter(c[:n], shelf), highpass)
        for i, v in enumerate(k):
            power[i] += v * v
    step = int(0.1 * RATE)
    sub = [sum(power[s:s + step]) / step for s in range(0, n - step + 1, step)]
    return _gate(sub, sum(power), n)


def measure_file(path):
    """Integrated loudness of a file; the K-weighting runs inside sox, so long music is quick."""
    shelf, highpass = _k_weighting()
    ch = int(subprocess.run(["soxi", "-c", path], capture_output=True, text=True, check=True).stdout)
    # sox clips between effects at full scale, and the shelf lifts peaks: filter 12 dB down
    cmd = ["sox", path, "-t", "f32", "-r", str(RATE), "-", "vol", "0.25"]
    for b0, b1, b2, a1, a2 in (shelf, highpass):
        cmd += ["biquad"] + ["%.12g" % v for v in (b0, b1, b2, 1.0, a1, a2)]
    raw = subprocess.run(cmd, capture_output=True, check=True).stdout
    data = array.array("f")
    data.frombytes(raw[: len(raw) - len(raw) % 4])
    n = len(data) // ch
    step = int(0.1 * RATE) * ch
    sub = []
    for s in range(0, n * ch - step + 1, step):
        seg = data[s:s + step]
        sub.append(math.fsum(map(operator.mul, seg, seg)) / (step // ch))
    return _gate(sub, math.fsum(map(operator.mul, data, data)), n) + 10 * math.log10(16)


def peak_db(channels):
    m = max((abs(v) for c in channels for v in c), default=0.0)
    return 20 * math.log10(max(m, 1e-9))


def limit(channels, ceiling_db=-1.0, lookahead=0.0015, release=0.05):
    """Look-ahead peak limiter, linked across channels: no sample ends above the ceiling, and the
    gain moves smoothly (it is lowered ahead of each peak and recovers over `release` seconds)."""
    ceil = 10 ** (ceiling_db / 20)
    n = min(len(c) for c in channels)
    need = [1.0] * n
    for c in channels:
        for i in range(n):
            a = abs(c[i])
            if a > ceil:
                need[i] = min(need[i], ceil / a)
    if min(need, default=1.0) >= 1.0:
        return [list(c[:n]) for c in channels]
    la = max(1, int(lookahead * RATE))
    # minimum over [i - la, i + la], so the centred average below never exceeds a peak's need
    held = [1.0] * n
    for i, g in enumerate(need):
        if g < 1.0:
            for j in range(max(0, i - la), min(n, i + la + 1)):
                if g < held[j]:
                    held[j] = g
    k = 1.0 - math.exp(-1.0 / (release * RATE))
    g = 1.0
    for i in range(n):
        g = min(held[i], g + (1.0 - g) * k)
        held[i] = g
    w = 2 * la + 1
    smooth = [0.0] * n
    acc = sum(held[0:la]) + la * 1.0  # the signal is taken as unlimited before its start and after its end
    for i in range(n):
        acc += held[i + la] if i + la < n else 1.0
        smooth[i] = acc / w
        acc -= held[i - la] if i - la >= 0 else 1.0
    out = [[c[i] * smooth[i] for i in range(n)] for c in channels]
    # rounding may leave a hair over the ceiling
    return [[max(-ceil, min(ceil, v)) for v in c] for c in out]


def soft_clip(channels, ceiling_db=-1.0, knee=0.5):
    """Memoryless saturation: linear up to knee x ceiling, then bending smoothly to the ceiling.
    On noisy transients (shots, cracks) it sounds like grit rather than pumping."""
    c = 10 ** (ceiling_db / 20)
    k = c * knee
    r = c - k

    def f(v):
        a = abs(v)
        if a <= k:
            return v
        y = k + r * math.tanh((a - k) / r)
        return y if v > 0 else -y

    return [[f(v) for v in ch] for ch in channels]


def normalise(channels, target, ceiling_db=-1.0, limiter=True, max_reduction_db=12.0):
    """Gain towards the target loudness, never past the ceiling. With the limiter, up to
    max_reduction_db of peak reduction is allowed and the gain is refined until the loudness is
    within 0.2 LU; without it (for loops, whose seam a stateful limiter would break) the gain stops
    where the peak reaches the ceiling. A very peaky clip may so end a little under the target."""
    room = ceiling_db - peak_db(channels) + (max_reduction_db if limiter else 0.0)
    cap = 10 ** (room / 20)
    gain = min(cap, 10 ** ((target - integrated(channels)) / 20))
    for _ in range(8):
        cur = [[v * gain for v in c] for c in channels]
        if limiter:
            cur = limit(soft_clip(cur, ceiling_db + 3.0), ceiling_db)
        err = target - integrated(cur)
        if abs(err) < 0.2 or (err > 0 and gain >= cap):
            break
        gain = min(cap, gain * 10 ** (err / 20))
    return cur


def read(path):
    """Decode any file sox reads into a list of float channels."""
    ch = int(subprocess.run(["soxi", "-c", path], capture_output=True, text=True, check=True).stdout)
    raw = subprocess.run(["sox", path, "-t", "f32", "-r", str(RATE), "-"], capture_output=True,
                         check=True).stdout
    data = array.array("f")
    data.frombytes(raw[: len(raw) - len(raw) % 4])
    return [list(data[k::ch]) for k in range(ch)]


def measure(path):
    """(loudness in LUFS, peak in dBFS, length in seconds) of a file."""
    chans = read(path)
    return measure_file(path), peak_db(chans), len(chans[0]) / RATE


def main(argv):
    if len(argv) >= 2 and argv[0] == "measure":
        for p in argv[1:]:
            lu, pk, secs = measure(p)
            print("%-28s %7.2f s %6.1f LUFS  peak %5.1f dBFS" % (os.path.basename(p), secs, lu, pk))
        return 0
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
