"""The looping action track: taiko drums, a plucked koto-like lead in a Japanese pentatonic scale,
a shakuhachi-like flute for the climax, a driving bass and a soft drone.

Usage: python3 art/synth_music.py <output folder>   (writes music.wav, stereo, 32 s)

The loop is sample-exact: everything that rings past the end (decays, echoes, reverb) is folded
back onto the start, so the end flows into the start. The last beat is also a break that decays to
near silence, and the file begins halfway through that break, so both ends of the file are near
silent: even a player that adds an MP3 decoder gap at the loop point makes no click.
"""
import array
import math
import os
import sys

from synth_dsp import SR, noise, one_pole_lowpass, rng, write_wav

BPM = 120
BEAT = SR * 60 // BPM          # 22050 samples
BARS = 16
N = BARS * 4 * BEAT             # 32 s exactly
STEP = BEAT / 4                 # a sixteenth note

# Hirajoshi on A: A B C E F, over a few octaves (MIDI numbers)
NOTE = {"E3": 52, "F3": 53, "A3": 57, "B3": 59, "C4": 60, "E4": 64, "F4": 65, "A4": 69, "B4": 71, "C5": 72,
        "E5": 76, "F5": 77, "A5": 81, "B5": 83, "C6": 84, "A2": 45, "B2": 47, "C3": 48, "E2": 40, "F2": 41}


def hz(name):
    return 440.0 * 2 ** ((NOTE[name] - 69) / 12)


class Track:
    """A mono track rendered circularly: writes past the end wrap to the start."""

    def __init__(self):
        self.x = array.array("d", bytes(8 * N))

    def add(self, start, samples, gain=1.0):
        x = self.x
        s = int(round(start)) % N
        for i, v in enumerate(samples):
            x[(s + i) % N] += gain * v


def taiko(freq, length, rnd, bright=0.3):
    """A drum: a sine whose pitch drops fast, plus a short thud of filtered noise."""
    n = int(length * SR)
    out = array.array("d", bytes(8 * n))
    ph = 0.0
    click = one_pole_lowpass(noise(int(0.03 * SR), rnd), 1800)
    for i in range(n):
        t = i / SR
        f = freq * (1 + 1.2 * math.exp(-t * 38))
        ph += 2 * math.pi * f / SR
        env = math.exp(-t * 7.5 / length) * min(1.0, i / 40.0)
        out[i] = env * (math.sin(ph) + 0.18 * math.sin(2.02 * ph))
    for i, v in enumerate(click):
        out[i] += bright * 2.5 * v * math.exp(-i / (0.008 * SR)) * min(1.0, i / 40.0)
    return out


def clack(rnd, length=0.06):
    """Wooden clappers: two damped resonances and a noise tick."""
    n = int(length * SR)
    out = array.array("d", bytes(8 * n))
    for f, a in ((1250, 1.0), (2170, 0.6), (3400, 0.3)):
        w = 2 * math.pi * f / SR
        for i in range(n):
            out[i] += a * math.sin(w * i) * math.exp(-i / (0.012 * SR))
    for i in range(60):
        out[i] += 0.6 * (2 * rnd.random() - 1) * (1 - i / 60)
    return out


def hat(rnd, length=0.05, cutoff=7000):
    n = int(length * SR)
    src = noise(n, rnd)
    low = one_pole_lowpass(src, cutoff)
    return array.array("d", ((a - b) * math.exp(-i / (0.012 * SR)) for i, (a, b) in enumerate(zip(src, low))))


def pluck(freq, length, rnd, brightness=0.5, decay=0.996):
    """A plucked string (Karplus-Strong): the lead's koto-like voice."""
    n = int(length * SR)
    period = SR / freq
    d = int(period)
    w = period - d        # the averaging weight also tunes the fractional part of the period
    buf = array.array("d", bytes(8 * (n + d + 2)))
    exc = one_pole_lowpass(noise(d + 2, rnd), 2000 + 6000 * brightness)
    for i in range(d + 2):
        buf[i] = exc[i]
    for i in range(d + 2, n + d + 2):
        buf[i] = decay * ((1 - w) * buf[i - d] + w * buf[i - d - 1])
    out = array.array("d", buf[d + 2:])
    for i in range(min(300, n)):
        out[n - 1 - i] *= i / 300
    for i in range(min(30, n)):
        out[i] *= i / 30
    return out


def flute(freq, length, rnd):
    """A breathy bamboo flute: a sine with a little second harmonic, a scoop up, vibrato and breath."""
    n = int(length * SR)
    out = array.array("d", bytes(8 * n))
    breath = one_pole_lowpass(noise(n, rnd), 2500)
    ph = 0.0
    att, rel = int(0.06 * SR), int(0.12 * SR)
    for i in range(n):
        t = i / SR
        scoop = 1 - 0.03 * math.exp(-t * 25)
        vib = 1 + (0.006 * min(1.0, max(0.0, (t - 0.15) * 4))) * math.sin(2 * math.pi * 5.2 * t)
        ph += 2 * math.pi * freq * scoop * vib / SR
        env = min(1.0, i / att) * min(1.0, (n - i) / rel)
        out[i] = env * (math.sin(ph) + 0.22 * math.sin(2 * ph) + 0.05 * math.sin(3 * ph) + 0.12 * breath[i])
    return out


def bass(freq, length):
    """A plucked synth bass: a saw with a closing low-pass."""
    n = int(length * SR)
    out = array.array("d", bytes(8 * n))
    ph = 0.0
    y = 0.0
    for i in range(n):
        t = i / SR
        ph = (ph + freq / SR) % 1.0
        saw = 2 * ph - 1
        cut = 180 + 1400 * math.exp(-t * 14)
        a = 1 - math.exp(-2 * math.pi * cut / SR)
        y += a * (saw - y)
        env = min(1.0, i / 60.0) * min(1.0, (n - i) / 400.0) * math.exp(-t * 2.5)
        out[i] = env * (y + 0.5 * math.sin(2 * math.pi * freq * t))
    return out


def drone():
    """A soft pad on A and E. Its partials fit whole cycles into the loop; it fades out for the
    final break and back in at the start."""
    out = array.array("d", bytes(8 * N))
    freqs = [(110.0, 0.5), (110.25, 0.4), (165.0, 0.35), (219.75, 0.18)]   # each a whole number of cycles in 32 s
    for f, a in freqs:
        w = 2 * math.pi * f / SR
        for i in range(0, N):
            out[i] += a * math.sin(w * i)
    lfo_w = 2 * math.pi * (4 / 32.0) / SR
    fade_in = 2 * BEAT
    break_at = N - BEAT          # the last beat is the break
    for i in range(N):
        env = 0.75 + 0.25 * math.sin(lfo_w * i)
        if i < fade_in:
            env *= (i / fade_in) ** 2
        elif i >= break_at:
            env = 0.0
        elif i > break_at - BEAT:
            env *= ((break_at - i) / BEAT) ** 2
        out[i] *= env
    return one_pole_lowpass(out, 900)


def reverb(x, wet=0.3):
    """A small Schroeder reverb (four combs, two all-passes), run circularly so its tail wraps."""
    combs = [(1557, 0.80), (1617, 0.79), (1491, 0.81), (1422, 0.80)]
    tail = SR * 2
    n = len(x)
    src = array.array("d", x) + array.array("d", bytes(8 * tail))
    acc = array.array("d", bytes(8 * len(src)))
    for d, g in combs:
        buf = array.array("d", bytes(8 * d))
        k = 0
        lp = 0.0
        for i, v in enumerate(src):
            y = buf[k]
            lp = 0.7 * y + 0.3 * lp          # damping: the tail darkens as it fades
            buf[k] = v + g * lp
            acc[i] += y
            k += 1
            if k == d:
                k = 0
    for d, g in ((225, 0.5), (556, 0.5)):
        buf = array.array("d", bytes(8 * d))
        k = 0
        for i, v in enumerate(acc):
            b = buf[k]
            y = -v + b
            buf[k] = v + g * b
            acc[i] = y
            k += 1
            if k == d:
                k = 0
    out = array.array("d", bytes(8 * n))
    for i in range(len(acc)):
        out[i % n] += wet * 0.25 * acc[i]
    return out


def dc_block(x, cutoff=20.0):
    """A one-pole high-pass run twice round the loop, so that its state at the start is the
    state the end leaves: the filtered loop stays seamless."""
    a = 1 - math.exp(-2 * math.pi * cutoff / SR)
    low = 0.0
    for v in x:
        low += a * (v - low)
    out = array.array("d", bytes(8 * len(x)))
    for i, v in enumerate(x):
        low += a * (v - low)
        out[i] = v - low
    return out


# Lead melody: (bar from 0, sixteenth step, note, length in sixteenths)
def phrase(bar, notes):
    out, step = [], 0
    for name, ln in notes:
        if name != "-":
            out.append((bar * 16 + step, name, ln))
        step += ln
    return out


PHRASE_A = [
    [("A4", 2), ("A4", 2), ("C5", 4), ("B4", 2), ("A4", 2), ("E4", 4)],
    [("F4", 2), ("E4", 2), ("C4", 2), ("E4", 2), ("A4", 8)],
    [("A4", 2), ("A4", 2), ("C5", 2), ("E5", 2), ("F5", 2), ("E5", 2), ("C5", 4)],
    [("B4", 2), ("C5", 2), ("B4", 2), ("A4", 2), ("E4", 6), ("-", 2)],
]
PHRASE_B = [
    [("E5", 6), ("F5", 2), ("E5", 2), ("C5", 2), ("B4", 4)],
    [("C5", 2), ("B4", 2), ("A4", 4), ("E4", 4), ("F4", 4)],
    [("E5", 6), ("F5", 2), ("A5", 4), ("F5", 2), ("E5", 2)],
    [("C5", 2), ("B4", 2), ("C5", 4), ("A4", 6), ("-", 2)],
]
# root of each bar in a four-bar cycle: Am Am F E
ROOTS = ["A2", "A2", "F2", "E2"]
FIFTH = {"A2": "E3", "F2": "C3", "E2": "B2"}
OCT = {"A2": "A3", "F2": "F3", "E2": "E3"}


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    rnd = rng(42)
    big, mid, clk, hh, lead, fl, bs = (Track() for _ in range(7))

    for bar in range(BARS):
        b0 = bar * 16
        last = bar == BARS - 1
        # drums
        if not last:
            for st, v in ((0, 1.0), (6, 0.55), (8, 0.8), (11, 0.5) if bar % 2 else (10, 0.45)):
                big.add((b0 + st) * STEP, taiko(62, 0.55, rnd), v)
            for st in (4, 12):
                mid.add((b0 + st) * STEP, taiko(190, 0.22, rnd, 0.6), 0.55)
            if bar >= 2:
                for st in range(0, 16, 2):
                    hh.add((b0 + st + 1) * STEP, hat(rnd), 0.35 if st % 4 == 2 else 0.22)
            if bar >= 4 and bar % 4 == 3:
                for st in (13, 14, 15):
                    mid.add((b0 + st) * STEP, taiko(240, 0.15, rnd, 0.7), 0.35 + 0.1 * (st - 13))
            for st in ((2, 10) if bar % 2 else (14,)):
                clk.add((b0 + st) * STEP, clack(rnd), 0.4)
        else:
            # the fill: alternating drums swelling to one big choked hit on beat three, then the break
            for st in range(0, 10):
                if st % 2 == 0:
                    big.add((b0 + st) * STEP, taiko(66, 0.3, rnd), 0.5 + 0.05 * st)
                else:
                    mid.add((b0 + st) * STEP, taiko(200 + 8 * st, 0.16, rnd, 0.7), 0.35 + 0.04 * st)
            big.add((b0 + 10) * STEP, taiko(55, 0.32, rnd, 0.6), 1.1)
            mid.add((b0 + 10) * STEP, taiko(180, 0.2, rnd, 0.8), 0.6)
            clk.add((b0 + 10) * STEP, clack(rnd), 0.6)
        # bass from bar 3 on: eighth notes on the bar's root
        if 2 <= bar and not last:
            root = ROOTS[bar % 4]
            for k, name in enumerate([root, root, OCT[root], root, FIFTH[root], root, OCT[root], FIFTH[root]]):
                bs.add((b0 + 2 * k) * STEP, bass(hz(name), STEP * 2 / SR * 0.95), 0.55 if k % 2 == 0 else 0.42)
        elif last:
            bs.add(b0 * STEP, bass(hz("A2"), 0.5), 0.6)
            bs.add((b0 + 10) * STEP, bass(hz("A2"), 0.3), 0.7)

    # the melody: phrase A, phrase B, then phrase A again an octave higher with the flute
    notes = []
    for i, bar in enumerate(PHRASE_A):
        notes += phrase(4 + i, bar)
    for i, bar in enumerate(PHRASE_B):
        notes += phrase(8 + i, bar)
    high = []
    for i, bar in enumerate(PHRASE_A[:3]):
        high += phrase(12 + i, bar)
    for st, name, ln in notes:
        lead.add(st * STEP, pluck(hz(name), max(0.35, ln * STEP / SR * 1.6), rnd, 0.6), 0.75)
        lead.add(st * STEP + STEP * 3, pluck(hz(name), 0.3, rnd, 0.3), 0.18)          # a soft echo, an eighth later
    for st, name, ln in high:
        fl.add(st * STEP, flute(hz(name), ln * STEP / SR * 0.98, rnd), 0.3)
        lead.add(st * STEP, pluck(2 * hz(name), max(0.35, ln * STEP / SR * 1.6), rnd, 0.7), 0.32)

    pad = drone()
    send = array.array("d", (0.9 * a + 0.8 * b + 0.15 * c for a, b, c in zip(lead.x, fl.x, mid.x)))
    wet = reverb(send, 0.9)

    # mix: (track, gain, pan -1..1)
    mix = [(big.x, 0.9, 0.0), (mid.x, 0.55, -0.25), (clk.x, 0.35, 0.35), (hh.x, 0.3, 0.3), (lead.x, 0.55, 0.15),
           (fl.x, 0.5, -0.15), (bs.x, 0.5, 0.0), (pad, 0.12, 0.0), (wet, 0.5, 0.0)]
    left = array.array("d", bytes(8 * N))
    right = array.array("d", bytes(8 * N))
    for x, g, pan in mix:
        gl, gr = g * math.cos((pan + 1) * math.pi / 4) * 1.41, g * math.sin((pan + 1) * math.pi / 4) * 1.41
        for i in range(N):
            v = x[i]
            left[i] += gl * v
            right[i] += gr * v
    left, right = dc_block(left), dc_block(right)
    peak = max(max(abs(v) for v in left), max(abs(v) for v in right))
    g = 0.89 / peak
    for ch in (left, right):
        for i in range(N):
            ch[i] = math.tanh(1.3 * g * ch[i]) / math.tanh(1.3)
    # start the file in the middle of the final break: both ends of the file are then near silent,
    # which also keeps the MP3 encoder's first and last frames free of artefacts
    cut = N - BEAT // 2
    left, right = left[cut:] + left[:cut], right[cut:] + right[:cut]
    write_wav(os.path.join(folder, "music.wav"), [left, right])


if __name__ == "__main__":
    main()
