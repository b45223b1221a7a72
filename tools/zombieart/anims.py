"""The zombies' keyframed animations, shared by every body.

Rotations are degrees counter-clockwise on top of the bind pose (arms and legs hang straight down in it):
+90 on an upper arm holds it straight forward, + on a thigh swings the foot forward, - on a shin bends
the knee, - on the torso leans it forward. Positions (hip only) are offsets in units for the small body,
scaled up with the body's height by gen_zombies.py, which also lowers or raises the hip so the lower foot stays
on the ground (the run's positive bob lifts it off in mid-stride).
"""


def loop(period, *values):
    """Evenly spaced keys over one period; the first value is repeated at the end so the loop closes."""
    n = len(values)
    keys = []
    for i, v in enumerate(list(values) + [values[0]]):
        t = round(period * i / n, 4)
        keys.append((t,) + (v if isinstance(v, tuple) else (v,)))
    return keys


def idle(T):
    return ("idle", T, 1, {
        "hip": loop(T, (0, 0, 0), (0, 0, -0.015)),
        "torso": loop(T, -8, -13),
        "head": loop(T, 6, -9, -2, 10),
        "upperArmL": loop(T, 28, 20),
        "lowerArmL": loop(T, 18, 26),
        "upperArmR": loop(T, 20, 30),
        "lowerArmR": loop(T, 24, 16),
        "thighL": loop(T, 4, 5),
        "shinL": loop(T, -4, -7),
        "thighR": loop(T, -3, -2),
        "shinR": loop(T, -2, -5),
    }, [])


def walk(T):
    # a limping shamble: the far leg drags, the body sinks on each step, arms held out before it
    q = T / 4
    return ("walk", T, 1, {
        "hip": loop(T, (0, 0, 0), (0, 0, -0.01), (0, 0, 0.0), (0, 0, -0.015)),
        "torso": loop(T, -12, -15, -10, -17),
        "head": loop(T, -6, 4, -10, 8),
        "upperArmL": loop(T, 80, 86, 76, 70),
        "lowerArmL": loop(T, 12, 6, 16, 20),
        "upperArmR": loop(T, 72, 78, 88, 82),
        "lowerArmR": loop(T, 18, 14, 6, 10),
        "thighR": loop(T, 28, 8, -22, 4),
        "shinR": loop(T, -6, -4, -14, -45),
        "thighL": loop(T, -18, 2, 22, 10),
        "shinL": loop(T, -10, -30, -4, -4),
    }, [(0, "step"), (round(2 * q, 4), "step")])


def run(T):
    # a fast forward lurch: deep lean, big strides, arms flailing ahead
    return ("run", T, 1, {
        "hip": loop(T, (0, 0, -0.02), (0, 0.0, 0.05), (0, 0, -0.02), (0, 0.0, 0.05)),
        "torso": loop(T, -26, -20, -28, -20),
        "head": loop(T, 12, 4, 14, 2),
        "upperArmL": loop(T, 70, 110, 95, 120),
        "lowerArmL": loop(T, 20, 5, 30, 10),
        "upperArmR": loop(T, 115, 80, 120, 95),
        "lowerArmR": loop(T, 5, 25, 10, 30),
        "thighR": loop(T, 45, 10, -35, 5),
        "shinR": loop(T, -10, -20, -30, -85),
        "thighL": loop(T, -35, 5, 45, 10),
        "shinL": loop(T, -30, -85, -10, -20),
    }, [(0, "step"), (round(T / 2, 4), "step")])


def attack(T):
    # both arms clawing forward in turns, the body lunging after them
    return ("attack", T, 1, {
        "hip": loop(T, (0, 0, 0), (0, 0.03, -0.02)),
        "torso": loop(T, -14, -26, -18, -28),
        "head": loop(T, 8, 16, 6, 18),
        "upperArmL": loop(T, 60, 115, 80, 100),
        "lowerArmL": loop(T, 40, 0, 30, 5),
        "upperArmR": loop(T, 105, 70, 118, 62),
        "lowerArmR": loop(T, 5, 35, 0, 42),
        "thighL": loop(T, -10, -14),
        "shinL": loop(T, -12, -16),
        "thighR": loop(T, 18, 24),
        "shinR": loop(T, -8, -14),
    }, [(round(T / 4, 4), "attack"), (round(3 * T / 4, 4), "attack")])


def hang(T):
    # hanging by both hands from something overhead: arms straight up, the body dangling and kicking
    return ("hang", T, 1, {
        "hip": loop(T, (0, 0, 0)),
        "torso": loop(T, 5, -4, 6, -3),
        "head": loop(T, -22, -14, -26, -12),
        "upperArmL": loop(T, 172, 178, 170, 176),
        "lowerArmL": loop(T, 6, 0, 8, 2),
        "upperArmR": loop(T, 176, 170, 178, 172),
        "lowerArmR": loop(T, 2, 8, 0, 6),
        "thighL": loop(T, 10, -4, 14, 0),
        "shinL": loop(T, -20, -8, -26, -10),
        "thighR": loop(T, -6, 12, -2, 16),
        "shinR": loop(T, -10, -28, -6, -22),
    }, [])


def roar(T):
    # rear back, throw the arms wide and roar, then settle into the idle stance
    keys = {
        "hip": [(0, 0, 0, 0), (0.3 * T, 0, -0.02, -0.02), (0.75 * T, 0, -0.02, -0.02), (T, 0, 0, 0)],
        "torso": [(0, -8), (0.3 * T, 14), (0.75 * T, 10), (T, -8)],
        "head": [(0, 6), (0.3 * T, 30), (0.45 * T, 24), (0.6 * T, 32), (0.75 * T, 26), (T, 6)],
        "upperArmL": [(0, 28), (0.3 * T, 140), (0.75 * T, 130), (T, 28)],
        "lowerArmL": [(0, 18), (0.3 * T, 40), (0.75 * T, 50), (T, 18)],
        "upperArmR": [(0, 20), (0.3 * T, 60), (0.75 * T, 70), (T, 20)],
        "lowerArmR": [(0, 24), (0.3 * T, 70), (0.75 * T, 60), (T, 24)],
        "thighL": [(0, 4), (0.3 * T, -12), (0.75 * T, -12), (T, 4)],
        "shinL": [(0, -4), (0.3 * T, -6), (0.75 * T, -6), (T, -4)],
        "thighR": [(0, -3), (0.3 * T, 16), (0.75 * T, 16), (T, -3)],
        "shinR": [(0, -2), (0.3 * T, -16), (0.75 * T, -16), (T, -2)],
    }
    keys = {b: [tuple(round(v, 4) for v in k) for k in ks] for b, ks in keys.items()}
    return ("roar", T, 0, keys, [(round(0.3 * T, 4), "roar")])


def for_body(name):
    """The animations of one body: heavier bodies move slower."""
    s = {"small": 1.0, "big": 1.25, "boss": 1.5}[name]
    out = [idle(2.4 * s), walk(1.2 * s), run(0.64 * s), attack(0.8 * s)]
    if name == "small":
        out.append(hang(2.4))
    out.append(roar(1.6 * s))
    return out
