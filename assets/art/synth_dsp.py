"""Small synthesis toolkit for Kenzuli's sounds: oscillators, filters, envelopes and WAV output.

Standard library only (math, array, wave, random); samples are floats in -1..1 until written.
"""
import array
import math
import random
import wave

SR = 44100


def silence(n):
    return array.array("d", bytes(8 * n))


def noise(n, rnd):
    g = rnd.random
    return array.array("d", (2 * g() - 1 for _ in range(n)))


def svf_bandpass(x, cutoff_at, q=2.0):
    """Chamberlin state-variable band-pass; cutoff_at(i) gives the centre frequency per sample."""
    out = array.array("d", bytes(8 * len(x)))
    low = band = 0.0
    damp = 1.0 / q
    two_pi_sr = math.pi / SR
    for i, v in enumerate(x):
        f = 2 * math.sin(two_pi_sr * min(cutoff_at(i), SR / 6))
        low += f * band
        high = v - low - damp * band
        band += f * high
        out[i] = band
    return out


def one_pole_lowpass(x, cutoff):
    out = array.array("d", bytes(8 * len(x)))
    a = 1 - math.exp(-2 * math.pi * cutoff / SR)
    y = 0.0
    for i, v in enumerate(x):
        y += a * (v - y)
        out[i] = y
    return out


def one_pole_highpass(x, cutoff):
    low = one_pole_lowpass(x, cutoff)
    return array.array("d", (a - b for a, b in zip(x, low)))


def ring(n, partials, rnd=None):
    """An inharmonic metallic ring: partials are (frequency, amplitude, decay seconds)."""
    out = array.array("d", bytes(8 * n))
    for f, a, d in partials:
        w = 2 * math.pi * f / SR
        k = math.exp(-1.0 / (d * SR))
        # recursive sine oscillator with a built-in exponential decay
        c = 2 * math.cos(w) * k
        y1, y2 = a * math.sin(w) * k, 0.0
        for i in range(n):
            y = c * y1 - k * k * y2
            out[i] += y1
            y2, y1 = y1, y
    return out


def apply_env(x, env):
    for i in range(len(x)):
        x[i] *= env(i)
    return x


def normalise(x, peak):
    m = max(abs(v) for v in x) or 1.0
    g = peak / m
    for i in range(len(x)):
        x[i] *= g
    return x


def fade_edges(x, fade_in, fade_out):
    n = len(x)
    for i in range(min(fade_in, n)):
        x[i] *= i / fade_in
    for i in range(min(fade_out, n)):
        x[n - 1 - i] *= i / fade_out
    return x


def write_wav(path, channels):
    """Writes 16-bit PCM; channels is a list of equal-length float arrays (1 = mono, 2 = stereo)."""
    n = len(channels[0])
    pcm = array.array("h", bytes(2 * n * len(channels)))
    k = 0
    for i in range(n):
        for ch in channels:
            v = ch[i]
            v = -1.0 if v < -1.0 else (1.0 if v > 1.0 else v)
            pcm[k] = int(round(v * 32767))
            k += 1
    with wave.open(path, "wb") as w:
        w.setnchannels(len(channels))
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(pcm.tobytes())


def rng(seed):
    return random.Random(seed)
