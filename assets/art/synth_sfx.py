"""The seven tap sounds: sword swishes made of swept band-passed noise with a metallic ring.

Usage: python3 art/synth_sfx.py <output folder>   (writes sword1.wav .. sword7.wav)
Each sound stays well under 0.4 s, so even with an MP3 encoder's padding it decodes under that.
"""
import math
import os
import sys

from synth_dsp import SR, apply_env, fade_edges, noise, normalise, ring, rng, svf_bandpass, one_pole_highpass, write_wav

# (length s, sweep start Hz, sweep peak Hz, peak position 0..1, Q, ring base Hz or 0, ring level, seed)
SWISHES = [
    (0.22, 900, 5200, 0.45, 2.2, 2950, 0.30, 1),
    (0.26, 700, 4200, 0.50, 1.8, 2400, 0.22, 2),
    (0.18, 1400, 7000, 0.40, 2.8, 3600, 0.26, 3),
    (0.30, 500, 3400, 0.55, 1.6, 0, 0.0, 4),
    (0.24, 1100, 6000, 0.35, 3.2, 4200, 0.34, 5),
    (0.28, 600, 4800, 0.60, 2.0, 2100, 0.18, 6),
    (0.20, 1000, 8000, 0.45, 2.5, 3300, 0.28, 7),
]


def swish(length, f0, f1, peak, q, ring_hz, ring_level, seed):
    n = int(length * SR)
    rnd = rng(seed)
    src = noise(n, rnd)

    def cutoff(i):
        t = i / n
        # the blade speeds up towards the peak and slows after it: the pitch follows
        if t < peak:
            return f0 * (f1 / f0) ** (t / peak)
        return f1 * (f0 * 1.3 / f1) ** ((t - peak) / (1 - peak))

    body = svf_bandpass(src, cutoff, q)
    air = svf_bandpass(noise(n, rnd), lambda i: cutoff(i) * 1.9, q * 1.5)

    def env(i):
        t = i / n
        if t < peak:
            return (t / peak) ** 1.6
        return math.exp(-5.0 * (t - peak) / (1 - peak))

    out = apply_env(body, env)
    air = apply_env(air, env)
    for i in range(n):
        out[i] += 0.45 * air[i]
    if ring_hz:
        start = int(peak * n * 0.9)
        partials = [(ring_hz, 1.0, 0.09), (ring_hz * 2.76, 0.55, 0.06), (ring_hz * 1.51, 0.4, 0.07),
                    (ring_hz * 5.4, 0.25, 0.04)]
        tone = ring(n - start, partials)
        tone = normalise(tone, 1.0)
        # a fast swell keeps the ring from clicking in
        for i in range(len(tone)):
            out[start + i] += 1.6 * ring_level * tone[i] * min(1.0, i / 60.0)
    out = one_pole_highpass(out, 250)
    out = normalise(out, 0.85)
    return fade_edges(out, 16, int(0.02 * SR))


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for k, params in enumerate(SWISHES, 1):
        write_wav(os.path.join(folder, "sword%d.wav" % k), [swish(*params)])


if __name__ == "__main__":
    main()
