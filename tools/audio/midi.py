"""A small composing kit: songs as timed notes on General MIDI tracks, with chords, voicings, bass
lines, drum patterns and motif-based melodies, written out as a standard MIDI file.

Time is counted in beats (quarter notes) from the start of the song; a bar has four beats.
"""

import random
import struct

TPB = 480  # ticks per beat in the written file

NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
QUALITY = {
    "": (0, 4, 7), "m": (0, 3, 7), "5": (0, 7, 12), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10),
    "maj7": (0, 4, 7, 11), "m9": (0, 3, 7, 10, 14), "maj9": (0, 4, 7, 11, 14), "9": (0, 4, 7, 10, 14),
    "dim": (0, 3, 6), "dim7": (0, 3, 6, 9), "m7b5": (0, 3, 6, 10), "aug": (0, 4, 8),
    "sus2": (0, 2, 7), "sus4": (0, 5, 7), "add9": (0, 4, 7, 14), "madd9": (0, 3, 7, 14), "m6": (0, 3, 7, 9),
    "6": (0, 4, 7, 9),
}

# General MIDI percussion keys
KICK, RIM, SNARE, CLAP, ESNARE = 36, 37, 38, 39, 40
TOM_LOW, HAT, TOM_MID, PEDAL, TOM_HI, OPEN_HAT = 41, 42, 45, 44, 48, 46
CRASH, RIDE, RIDE_BELL, TAMB, SPLASH, COWBELL = 49, 51, 53, 54, 55, 56
BONGO_HI, BONGO_LO, CONGA, AGOGO, CABASA, SHAKER, CLAVES, WOOD, TRIANGLE = 60, 61, 63, 67, 69, 70, 75, 76, 81


def parse_chord(sym):
    """'F#m7', 'Bb', 'E5', 'C/G' -> (root pitch class, intervals, bass pitch class)."""
    bass = None
    if "/" in sym:
        sym, b = sym.split("/")
        bass = _pc(b)
    i = 2 if len(sym) > 1 and sym[1] in "#b" else 1
    return _pc(sym[:i]), QUALITY[sym[i:]], bass


def _pc(name):
    pc = NOTE[name[0]]
    if name[1:] == "#":
        pc += 1
    elif name[1:] == "b":
        pc -= 1
    return pc % 12


class Chord:
    def __init__(self, sym):
        self.sym = sym
        self.root, self.intervals, bass = parse_chord(sym)
        self.bass = self.root if bass is None else bass
        self.pcs = sorted({(self.root + i) % 12 for i in self.intervals})

    def tone(self, degree):
        """Pitch class of a chord degree: 0 root, 1 third (or second of a 5/sus chord), 2 fifth ..."""
        iv = self.intervals
        return (self.root + iv[degree % len(iv)]) % 12

    def nearest(self, pitch, pcs=None):
        """The pitch of this chord closest to `pitch` (ties go up)."""
        pcs = pcs or self.pcs
        best = None
        for d in range(0, 12):
            for p in (pitch + d, pitch - d):
                if p % 12 in pcs:
                    return p
        return best

    def toward(self, pitch, direction):
        """The next pitch of this chord strictly above (direction 1) or below (-1) `pitch`."""
        p = pitch + direction
        while p % 12 not in self.pcs:
            p += direction
        return p


def nearest_pc(pitch, pc, lo=0, hi=127):
    """The pitch of pitch class pc closest to `pitch`, inside lo..hi."""
    base = pitch - ((pitch - pc) % 12)
    cands = [p for p in (base, base + 12, base - 12) if lo <= p <= hi] or [base]
    return min(cands, key=lambda p: (abs(p - pitch), -p))


class Track:
    def __init__(self, name, program, channel, volume=100, pan=64, reverb=40, chorus=0):
        self.name, self.program, self.channel = name, program, channel
        self.volume, self.pan, self.reverb, self.chorus = volume, pan, reverb, chorus
        self.notes = []  # (start beat, length beats, pitch, velocity)


class Song:
    def __init__(self, name, bpm, key, scale, seed, swing=0.0):
        self.name, self.bpm, self.key = name, bpm, key % 12
        self.scale = [(self.key + s) % 12 for s in scale]
        self.rng = random.Random(seed)
        self.swing = swing  # beats an off-beat eighth is pushed late
        self.tracks = {}
        self.bars = 0  # length of the song in bars, set by the arrangement
        self.motifs = {}

    def track(self, name, program, volume=100, pan=64, reverb=40, chorus=0, drums=False):
        ch = 9 if drums else len([t for t in self.tracks.values() if t.channel != 9])
        if ch >= 9 and not drums:
            ch += 1
        self.tracks[name] = Track(name, program, ch, volume, pan, reverb, chorus)
        return self.tracks[name]

    def note(self, track, beat, length, pitch, vel, human=True):
        if self.swing:
            frac = beat % 1.0
            if abs(frac - 0.5) < 1e-6:
                beat += self.swing
                length -= self.swing * 0.5
            elif abs(frac) < 1e-6 and length == 0.5:
                length += self.swing
        if human:
            beat += self.rng.uniform(-0.012, 0.012)
            vel += self.rng.randint(-6, 6)
        beat = max(0.0, beat)
        self.tracks[track].notes.append((beat, max(0.05, length), int(pitch), max(1, min(127, int(vel)))))

    # ------------------------------------------------------------ scales

    def scale_for(self, chord):
        """The song's scale bent to the chord: a chord tone a semitone off a scale note replaces it
        (the major third of V in a minor key, the flat seven of IV7 ...)."""
        pcs = set(self.scale)
        for c in chord.pcs:
            if c not in pcs:
                pcs.discard((c + 1) % 12)
                pcs.discard((c - 1) % 12)
                pcs.add(c)
        return sorted(pcs)

    # ------------------------------------------------------------ parts

    def drums(self, track, bar, pattern, bars=1, vel=1.0, steps_per_beat=None):
        """pattern: {key: 'X.x.o...'}; each string spans one bar; X loud, x normal, o soft, g ghost."""
        levels = {"X": 118, "x": 96, "o": 70, "g": 42}
        for b in range(bars):
            for key, pat in pattern.items():
                step = 4.0 / len(pat)
                for i, ch in enumerate(pat):
                    if ch in levels:
                        self.note(track, (bar + b) * 4 + i * step, 0.1, key, levels[ch] * vel)

    def fill(self, track, bar, kind="toms", vel=1.0, beats=2):
        """A fill over the last `beats` of a bar, into the next section."""
        start = bar * 4 + 4 - beats
        n = int(beats * 4)
        if kind == "toms":
            seq = [TOM_HI, TOM_HI, 47, 47, TOM_MID, TOM_MID, 43, TOM_LOW]
        elif kind == "snare":
            seq = [SNARE] * 8
        else:
            seq = [TOM_LOW, 43, TOM_MID, 47] * 2
        for i in range(n):
            k = seq[int(i * len(seq) / n)]
            self.note(track, start + i * 0.25, 0.1, k, (70 + 45 * i / n) * vel)
            if i % 4 == 0:
                self.note(track, start + i * 0.25, 0.1, KICK, 90 * vel)

    def crash(self, track, bar, vel=1.0, key=CRASH):
        self.note(track, bar * 4, 0.1, key, 110 * vel)
        self.note(track, bar * 4, 0.1, KICK, 110 * vel)

    def bass(self, track, bar, prog, pattern, octave=2, vel=96, length=None):
        """pattern over one bar: R root, 5 fifth, 8 octave, 3 third, 7 seventh, b the bar's bass note,
        ^ a step up to the next chord, '-' holds, '.' rests. Chords per bar, see chords_of."""
        for b, chords in enumerate(prog):
            step = 4.0 / len(pattern)
            notes = []
            for i, ch in enumerate(pattern):
                t = i * step
                chord = chords[min(int(t / (4.0 / len(chords))), len(chords) - 1)]
                low = 12 * (octave + 1) + chord.bass
                if low > 12 * (octave + 1) + 7:
                    low -= 12
                if ch == "-" and notes:
                    notes[-1][1] += step
                    continue
                if ch in ".-":
                    continue
                if ch in "Rb":
                    p = low
                elif ch == "5":
                    p = low + 7 if chord.root == chord.bass else nearest_pc(low + 7, chord.tone(2))
                elif ch == "8":
                    p = low + 12
                elif ch == "3":
                    p = nearest_pc(low + 4, chord.tone(1), low, low + 11)
                elif ch == "7":
                    p = low + (chord.intervals[3] if len(chord.intervals) > 3 else 10)
                elif ch == "^":
                    nxt = prog[b + 1][0] if b + 1 < len(prog) else prog[0][0]
                    target = nearest_pc(low, nxt.bass, low - 7, low + 7)
                    p = target - 1 if target >= low else target + 1
                else:
                    raise ValueError(ch)
                notes.append([t, step, p])
            for t, ln, p in notes:
                self.note(track, (bar + b) * 4 + t, length or ln * 0.92, p, vel)

    def walk(self, track, bar, prog, octave=2, vel=92):
        """Walking bass, a quarter each beat: root, chord tones, then a half-step into the next root."""
        for b, chords in enumerate(prog):
            chord = chords[0]
            nxt = prog[b + 1][0] if b + 1 < len(prog) else prog[0][0]
            root = 12 * (octave + 1) + chord.root
            if root > 12 * (octave + 1) + 5:
                root -= 12
            tgt = nearest_pc(root, nxt.root, root - 6, root + 6)
            scale = self.scale_for(chord)
            line = [root]
            p = root
            for k in (1, 2):
                opts = [q for q in range(p - 4, p + 5) if q % 12 in chord.pcs and q != p] or [p + 2]
                if k == 2:
                    opts = [q for q in range(p - 3, p + 4) if q % 12 in scale and q != p] or opts
                p = min(opts, key=lambda q: abs(q - (tgt + root) / 2) + self.rng.random() * 3)
                line.append(p)
            line.append(tgt + (1 if line[-1] > tgt else -1))
            for i, p in enumerate(line):
                self.note(track, (bar + b) * 4 + i, 0.9, p, vel + (8 if i == 0 else 0))

    def voicing(self, chord, center, size=4, spread=False):
        """Close voicing of `size` notes around `center` (keeps the hand still from chord to chord)."""
        pcs = [chord.tone(i) for i in range(len(chord.intervals))]
        pcs = list(dict.fromkeys(pcs))
        best = None
        for inv in range(len(pcs)):
            order = pcs[inv:] + pcs[:inv]
            p = nearest_pc(center - 3, order[0], center - 9, center + 3)
            v = [p]
            k = 1
            while len(v) < size:
                pc = order[k % len(order)]
                q = v[-1] + 1
                while q % 12 != pc:
                    q += 1
                v.append(q)
                k += 1
            cost = abs(sum(v) / len(v) - center)
            if best is None or cost < best[0]:
                best = (cost, v)
        v = best[1]
        if spread:
            v = [v[0] - 12] + v[1:]
        return v

    def pad(self, track, bar, prog, center=60, size=4, vel=70, spread=False, rhythm=None):
        """Held chords: one per chord change, or restruck on a rhythm of onsets (beats in a bar)."""
        for b, chords in enumerate(prog):
            span = 4.0 / len(chords)
            for k, chord in enumerate(chords):
                v = self.voicing(chord, center, size, spread)
                onsets = rhythm or [0.0]
                onsets = [o for o in onsets if k * span <= o < (k + 1) * span] if rhythm else [k * span]
                for j, o in enumerate(onsets):
                    end = onsets[j + 1] if j + 1 < len(onsets) else (k + 1) * span
                    for p in v:
                        self.note(track, (bar + b) * 4 + o, (end - o) * 0.96, p, vel)

    def power(self, track, bar, prog, pattern, octave=2, vel=100, mute=0.35):
        """Power chords (root, fifth, octave) on a pattern: X accent, x hit, m palm-muted, - hold.
        Roots lie from E of `octave` up to the D# above, where a guitar plays them."""
        for b, chords in enumerate(prog):
            step = 4.0 / len(pattern)
            i = 0
            while i < len(pattern):
                ch = pattern[i]
                j = i + 1
                while j < len(pattern) and pattern[j] == "-":
                    j += 1
                if ch in "Xxm":
                    t = i * step
                    chord = chords[min(int(t / (4.0 / len(chords))), len(chords) - 1)]
                    r = 12 * (octave + 1) + 4 + (chord.bass - 4) % 12
                    ln = step * (j - i) * 0.9 if ch != "m" else step * mute
                    v = vel * (1.1 if ch == "X" else 0.8 if ch == "m" else 1.0)
                    for p in (r, r + 7, r + 12):
                        self.note(track, (bar + b) * 4 + t, ln, p, v)
                i = j

    def arp(self, track, bar, prog, pattern, center=64, vel=72, length=None, size=4):
        """Broken chords: pattern digits index the chord's voicing from the bottom, '.' rests."""
        for b, chords in enumerate(prog):
            step = 4.0 / len(pattern)
            for i, ch in enumerate(pattern):
                if ch == ".":
                    continue
                t = i * step
                chord = chords[min(int(t / (4.0 / len(chords))), len(chords) - 1)]
                v = self.voicing(chord, center, size)
                v = v + [p + 12 for p in v]
                self.note(track, (bar + b) * 4 + t, length or step * 1.5, v[int(ch)], vel)

    def strum(self, track, bar, prog, pattern, center=57, vel=80, size=5):
        """Guitar strums: D down, U up (lighter, fewer strings), '.' rest; the strings roll a few ms."""
        hits = [i for i, ch in enumerate(pattern) if ch in "DU"]
        step = 4.0 / len(pattern)
        for b, chords in enumerate(prog):
            for n, i in enumerate(hits):
                ch = pattern[i]
                t = i * step
                # the strings ring until the next strum
                ring = ((hits[n + 1] if n + 1 < len(hits) else len(pattern) + hits[0]) - i) * step
                chord = chords[min(int(t / (4.0 / len(chords))), len(chords) - 1)]
                v = self.voicing(chord, center, size, spread=True)
                if ch == "U":
                    v = list(reversed(v[1:]))
                for k, p in enumerate(v):
                    self.note(track, (bar + b) * 4 + t + k * 0.018, ring * 0.98, p,
                              vel * (1.0 if ch == "D" else 0.75), human=k == 0)

    # ------------------------------------------------------------ melody

    def melody(self, track, bar, prog, form, rhythms, lo, hi, vel=96, key=None, legato=0.95,
               ornament=0.0, octave=0, harmony=None):
        """A tune over `prog` in two-bar phrases. `form` names each phrase's motif ('ABAC'); a motif is
        a rhythm plus a contour in scale steps, so a repeated letter is heard again even over other
        chords. Motifs are kept by `key` (default: the form string), so a section that comes back
        sings the same tune. Strong beats and long notes land on chord tones; the last phrase ends
        on the chord's root. harmony = (track, scale steps, velocity): a second voice that follows
        the tune in parallel (-2: a third below, as twin guitars or a pair of trumpets play it)."""
        key = key or form
        anchor = None
        for ph, letter in enumerate(form):
            mk = (key, letter)
            if mk not in self.motifs:
                self.motifs[mk] = self._motif(rhythms)
            rhythm, steps = self.motifs[mk]
            last = ph == len(form) - 1
            b0 = bar + ph * 2
            pitch = anchor if anchor is not None else (lo + hi) // 2
            notes = []
            prev = []
            for n, ((on, ln), st) in enumerate(zip(rhythm, steps)):
                bi = ph * 2 + int(on // 4)
                chords = prog[bi % len(prog)]
                chord = chords[min(int((on % 4) / (4.0 / len(chords))), len(chords) - 1)]
                scale = self.scale_for(chord)
                if n == 0:
                    pitch = chord.nearest(pitch)
                else:
                    if pitch + st > hi or pitch + st < lo:
                        st = -st  # turn back at the edge of the range
                    pitch = self._step(pitch, st, scale)
                strong = abs(on % 2) < 1e-6 or ln >= 1.0
                if strong:
                    snapped = chord.nearest(pitch)
                    if prev and snapped == prev[-1] and st != 0:
                        snapped = chord.toward(prev[-1], 1 if st > 0 else -1)
                    pitch = snapped
                if len(prev) >= 2 and pitch == prev[-1] == prev[-2]:
                    pitch = chord.toward(pitch, 1 if pitch < (lo + hi) // 2 else -1)
                pitch = max(lo - 2, min(hi + 2, pitch))
                if last and n == len(rhythm) - 1:
                    pitch = nearest_pc(pitch, chord.root, lo, hi)
                prev.append(pitch)
                notes.append((b0 * 4 + on, ln, pitch + 12 * octave))
                if harmony:
                    h = self._step(pitch, harmony[1], scale) if harmony[1] else pitch
                    self.note(harmony[0], b0 * 4 + on, ln * legato, h + 12 * octave, harmony[2])
            anchor = notes[-1][2] - 12 * octave
            for i, (t, ln, p) in enumerate(notes):
                accent = 8 if abs(t % 2) < 1e-6 else 0
                if ornament and ln >= 0.5 and self.rng.random() < ornament:
                    # a quick grace note from below, as a player would slide in
                    self.note(track, t - 0.08, 0.08, p - (2 if (p - 2) % 12 in self.scale else 1), vel - 20)
                self.note(track, t, ln * legato, p, vel + accent)

    def _motif(self, rhythms):
        rhythm = self.rng.choice(rhythms)
        shape = self.rng.choice(["up", "down", "arch", "valley"])
        steps = []
        for n in range(len(rhythm)):
            x = n / max(1, len(rhythm) - 1)
            if shape == "up":
                bias = 1
            elif shape == "down":
                bias = -1
            elif shape == "arch":
                bias = 1 if x < 0.5 else -1
            else:
                bias = -1 if x < 0.5 else 1
            r = self.rng.random()
            if r < 0.5:
                st = bias
            elif r < 0.7:
                st = 2 * bias
            elif r < 0.85:
                st = -bias
            elif r < 0.93:
                st = 0
            else:
                st = 3 * bias
            steps.append(st)
        return rhythm, steps

    @staticmethod
    def _step(pitch, steps, scale):
        p = pitch
        d = 1 if steps > 0 else -1
        for _ in range(abs(steps)):
            p += d
            while p % 12 not in scale:
                p += d
        return p


def rhythm(s, beats=8.0):
    """'x-x.xx--' -> [(onset, length)]: x starts a note, '-' holds it, '.' rests; the string spans
    `beats` beats (a two-bar phrase by default)."""
    step = beats / len(s)
    out = []
    for i, ch in enumerate(s):
        if ch == "x":
            out.append([i * step, step])
        elif ch == "-" and out:
            out[-1][1] += step
    return [tuple(o) for o in out]


def chords_of(bars):
    """'Em | C D | ...' -> one list of Chords per bar (two names share the bar)."""
    if isinstance(bars, str):
        bars = [b for b in bars.split("|")]
    return [[Chord(c) for c in b.split()] for b in bars]


# ---------------------------------------------------------------- file

def _vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def write(song, path, copies=2, extra_bars=1):
    """Standard MIDI file of the song played `copies` times back to back plus the first `extra_bars`
    again (rendering the seam of the loop needs what comes after the end)."""
    length = song.bars * 4
    end = copies * length + extra_bars * 4
    chunks = []
    tempo = int(round(60_000_000 / song.bpm))
    meta = [(0, 0, b"\xff\x51\x03" + tempo.to_bytes(3, "big")), (0, 0, b"\xff\x58\x04\x04\x02\x18\x08"),
            (int(end * TPB), 0, b"\xff\x2f\x00")]
    chunks.append(_track_bytes(meta))
    for t in song.tracks.values():
        ch = t.channel
        ev = [(0, 0, bytes([0xC0 | ch, t.program])), (0, 0, bytes([0xB0 | ch, 7, t.volume])),
              (0, 0, bytes([0xB0 | ch, 10, t.pan])), (0, 0, bytes([0xB0 | ch, 91, t.reverb])),
              (0, 0, bytes([0xB0 | ch, 93, t.chorus]))]
        notes = []
        for c in range(copies + 1):
            for (s, ln, p, v) in t.notes:
                s2 = s + c * length
                if s2 < end:
                    notes.append([int(round(s2 * TPB)), int(round((s2 + ln) * TPB)), p, v])
        # a note of the same key restruck before the old one ends: the old one ends just before
        notes.sort(key=lambda n: (n[2], n[0]))
        for a, b in zip(notes, notes[1:]):
            if a[2] == b[2] and a[1] >= b[0]:
                a[1] = max(a[0] + 1, b[0] - 1)
        last = int(end * TPB)
        for s, e, p, v in notes:
            if s >= last - 1:
                continue
            e = max(s + 1, min(e, last))  # every note ends (an organ note left on never dies out)
            ev.append((s, 2, bytes([0x90 | ch, p, v])))
            ev.append((e, 1, bytes([0x80 | ch, p, 0])))
        ev.append((int(end * TPB), 3, b"\xff\x2f\x00"))
        chunks.append(_track_bytes(ev))
    with open(path, "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), TPB))
        for c in chunks:
            f.write(b"MTrk" + struct.pack(">I", len(c)) + c)


def _track_bytes(events):
    events = sorted(events, key=lambda e: (e[0], e[1]))
    out = bytearray()
    now = 0
    ended = False
    for tick, _, data in events:
        if ended:
            break
        out += _vlq(tick - now) + data
        now = tick
        ended = data == b"\xff\x2f\x00"
    if not ended:
        out += _vlq(0) + b"\xff\x2f\x00"
    return bytes(out)
