#!/usr/bin/env bash
# The bot drives the first section of stage 1 for 15 s with every sound on, recording the final mix: crashes,
# explosions, shots and music together must be limited, not clipped (no sample at full scale), and heard.
. "$(dirname "$0")/lib.bash" "$@"

new_save "$work/save"
"$bin" --headless --data-dir "$work/save" --scene lvl_1_1 --autopilot --seed 3 --audio-out "$work/mix.wav" \
    --quit-after 15 2>"$work/log" || fail "the run failed: $(tail -5 "$work/log")"
python3 - "$work/mix.wav" <<'PY' || fail "the mix clips or is silent"
import array, sys, wave
w = wave.open(sys.argv[1])
assert w.getsampwidth() == 2 and w.getnchannels() == 2
samples = array.array("h", w.readframes(w.getnframes()))
full = sum(1 for s in samples if s >= 32767 or s <= -32767)
rms = (sum(s * s for s in samples) / len(samples)) ** 0.5 / 32767
print("samples %d, at full scale %d, rms %.3f" % (len(samples), full, rms))
assert full == 0 and rms > 0.05
PY
echo ok
