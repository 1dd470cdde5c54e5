"""Synthesises the result card's spin as a mono 44.1 kHz WAV (standard library only).

The card turns 30.5 times in 5.05 s, fast at first and slowing down
(exponential ease-out), so each half turn gives one soft air swish, the swishes
spread out as the card slows, small twinkles sparkle over them, and a two-note
chime rings as it settles and dies away: the last TAIL seconds fade to silence.
Run: python3 art/sounds/spin.py OUT.wav
"""
import math
import random
import struct
import sys
import wave

RATE = 44100
LENGTH = 7.0
TAIL = 0.8
TURN_TIME = 5.05
HALF_TURNS = 61


def eased_turns(t):
    """Fraction of the spin done at time t (exponential ease-out)."""
    return 1.0 - 2.0 ** (-10.0 * t / TURN_TIME)


def swish_times():
    """Moments at which the card passes edge-on to the viewer."""
    times, t = [], 0.0
    for k in range(1, HALF_TURNS):
        target = k / HALF_TURNS
        while t < TURN_TIME and eased_turns(t) < target:
            t += 0.001
        times.append(t)
    return times


def render():
    rnd = random.Random(5)
    n = int(LENGTH * RATE)
    out = [0.0] * n
    for i, t0 in enumerate(swish_times()):
        loud = 0.35 + 0.65 * (1.0 - i / HALF_TURNS)
        dur = 0.05 + 0.05 * i / HALF_TURNS
        start, count = int(t0 * RATE), int(dur * RATE)
        lp1 = lp2 = 0.0
        for j in range(count):
            if start + j >= n:
                break
            x = j / count
            env = math.sin(math.pi * x) ** 2
            lp1 += 0.12 * (rnd.uniform(-1, 1) - lp1)        # two-pole low pass: soft air
            lp2 += 0.12 * (lp1 - lp2)
            out[start + j] += 2.5 * loud * env * lp2
    for _ in range(16):                                     # twinkles while the card slows
        t0 = rnd.uniform(1.2, TURN_TIME - 0.35)
        freq = rnd.choice((2093.0, 2349.3, 2637.0, 3136.0, 3520.0))
        start = int(t0 * RATE)
        for j in range(int(0.5 * RATE)):
            t = j / RATE
            env = min(1.0, t / 0.004) * math.exp(-t * 9.0)
            out[start + j] += 0.07 * env * math.sin(2 * math.pi * freq * t)
    for freq, delay in ((1318.5, 0.0), (1975.5, 0.09)):      # E6 then B6
        start = int((TURN_TIME - 0.25 + delay) * RATE)
        for j in range(n - start):
            t = j / RATE
            env = min(1.0, t / 0.01) * math.exp(-t * 2.4)
            out[start + j] += 0.22 * env * (math.sin(2 * math.pi * freq * t) +
                                           0.3 * math.sin(4 * math.pi * freq * t))
    fade_from = int((LENGTH - TAIL) * RATE)
    for j in range(fade_from, n):
        out[j] *= math.cos(0.5 * math.pi * (j - fade_from) / (n - 1 - fade_from)) ** 2
    return out


def main():
    samples = render()
    peak = max(abs(s) for s in samples) or 1.0
    with wave.open(sys.argv[1], "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(s / peak * 30000)) for s in samples))


if __name__ == "__main__":
    main()
