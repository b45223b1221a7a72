#!/usr/bin/env python3
"""Checks of the audio kit itself (python3 -m unittest, from this folder; make-all runs them first)."""

import math
import os
import struct
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dsp  # noqa: E402
import loudness  # noqa: E402
import midi  # noqa: E402

RATE = dsp.RATE


def sine(freq, amp, seconds):
    return [amp * math.sin(2 * math.pi * freq * i / RATE) for i in range(int(seconds * RATE))]


class LoudnessTest(unittest.TestCase):
    def test_reference_tone_in_memory_and_from_file(self):
        # a 1 kHz sine at -20 dBFS reads -23.0 LUFS per channel; a second equal channel adds 3 dB
        x = sine(1000, 0.1, 3.0)
        self.assertAlmostEqual(loudness.integrated([x]), -23.0, delta=0.1)
        self.assertAlmostEqual(loudness.integrated([x, x]), -20.0, delta=0.1)
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "tone.wav")
            dsp.write_wav(path, sine(1000, 0.9, 3.0))  # loud enough to clip sox's filters if unguarded
            self.assertAlmostEqual(loudness.measure_file(path), -3.9, delta=0.1)

    def test_limiter_holds_the_ceiling_and_leaves_quiet_parts(self):
        x = sine(200, 0.2, 1.0)
        for i in range(int(0.5 * RATE), int(0.5 * RATE) + 50):
            x[i] *= 8.0  # a 1.6 spike in the middle
        y = loudness.limit([x], -1.0)[0]
        self.assertLessEqual(loudness.peak_db([y]), -1.0 + 1e-9)
        self.assertEqual(y[:1000], x[:1000])

    def test_normalise_reaches_target_or_stops_at_the_ceiling(self):
        for limiter in (True, False):
            y = loudness.normalise([sine(440, 0.01, 2.0)], -14.0, -1.0, limiter=limiter)
            self.assertAlmostEqual(loudness.integrated(y), -14.0, delta=0.3)
        # a loop may not be limited: it stops where its peak meets the ceiling
        y = loudness.normalise([sine(440, 0.01, 2.0)], -2.0, -1.0, limiter=False)
        self.assertAlmostEqual(loudness.peak_db(y), -1.0, delta=0.01)


class LoopTest(unittest.TestCase):
    def test_crossfaded_loop_joins_smoothly(self):
        x = sine(97.3, 0.8, 1.3)  # not a whole number of cycles in one second
        y = dsp.loop_crossfade(x, 1.0)
        self.assertEqual(len(y), RATE)
        biggest_step = max(abs(y[i + 1] - y[i]) for i in range(len(y) - 1))
        self.assertLessEqual(abs(y[0] - y[-1]), biggest_step * 1.05)


class MidiTest(unittest.TestCase):
    def test_chord_names(self):
        cases = [("F#m7", 6, (0, 3, 7, 10), 6), ("Bb", 10, (0, 4, 7), 10), ("C/G", 0, (0, 4, 7), 7),
                 ("E5", 4, (0, 7, 12), 4), ("Dmaj7", 2, (0, 4, 7, 11), 2)]
        for name, root, iv, bass in cases:
            c = midi.Chord(name)
            self.assertEqual((c.root, c.intervals, c.bass), (root, iv, bass), name)

    def test_strong_beats_of_a_tune_are_chord_tones(self):
        s = midi.Song("t", 120, 9, (0, 2, 3, 5, 7, 8, 10), seed=5)
        s.track("lead", 0)
        prog = midi.chords_of("Am | F | C | E | Am | Dm | E | Am")
        s.melody("lead", 0, prog, "ABAC", [midi.rhythm("x-x-xxx-x---x-x-"), midi.rhythm("xx-x-x--x-x-x---")],
                 60, 76)
        for beat, length, pitch, _ in s.tracks["lead"].notes:
            on = round(beat * 4) / 4  # undo the small human timing
            if abs(on % 2) < 1e-6 or length >= 1.0:
                chord = prog[int(on // 4)][0]
                self.assertIn(pitch % 12, chord.pcs, "beat %.2f" % on)

    def test_written_file_plays_every_note_to_its_end(self):
        s = midi.Song("t", 100, 0, (0, 2, 4, 5, 7, 9, 11), seed=1)
        s.track("keys", 0)
        s.track("drums", 0, drums=True)
        s.pad("keys", 0, midi.chords_of("C | G"), rhythm=[0, 2])
        s.drums("drums", 0, {midi.KICK: "x...x...x...x..."}, 2)
        s.note("keys", 3.999, 1.0, 72, 90, human=False)  # comes round again a hair before the file ends
        s.bars = 2
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "t.mid")
            midi.write(s, path, copies=2, extra_bars=1)
            with open(path, "rb") as f:
                tracks = _parse(f.read())
        ends = set()
        for events in tracks:
            sounding = {}
            for tick, kind, ch, key in events:
                if kind == "on":
                    self.assertNotIn((ch, key), sounding)
                    sounding[(ch, key)] = tick
                elif kind == "off":
                    self.assertLess(sounding.pop((ch, key)), tick)
                else:
                    ends.add(tick)
            self.assertEqual(sounding, {})
        self.assertEqual(ends, {(2 * 2 + 1) * 4 * midi.TPB})


def _parse(data):
    """Minimal reader: per track [(tick, 'on'|'off'|'end', channel, key)]."""
    i = 14
    tracks = []
    while i < len(data):
        n = struct.unpack(">I", data[i + 4:i + 8])[0]
        body, j, tick, ev = data[i + 8:i + 8 + n], 0, 0, []
        while j < len(body):
            v = 0
            while True:
                b = body[j]
                j += 1
                v = (v << 7) | (b & 0x7F)
                if not b & 0x80:
                    break
            tick += v
            st = body[j]
            if st == 0xFF:
                if body[j + 1] == 0x2F:
                    ev.append((tick, "end", None, None))
                j += 3 + body[j + 2]
                continue
            kind, ch = st >> 4, st & 15
            if kind in (0x8, 0x9):
                key, vel = body[j + 1], body[j + 2]
                ev.append((tick, "on" if kind == 0x9 and vel else "off", ch, key))
            j += 2 if kind in (0xC, 0xD) else 3
        tracks.append(ev)
        i += 8 + n
    return tracks


if __name__ == "__main__":
    unittest.main()
