#!/usr/bin/python3
"""Synthesises the mine train's wheel clips train-0.wav ... train-200.wav.

Clip n is what the train sounds like at speed step n (0 a crawl, 200 a fast
run), about one second long, 22050 Hz, 16-bit stereo:

- wheel clacks over rail joints, in pairs (front and rear axle of a cart):
  each clack a short band-passed noise burst (the impact), a dull low knock
  and a handful of decaying inharmonic partials (the ringing steel), with its
  own random tuning, loudness and a slight pan;
- the pair rate rises linearly from 0.8 pairs/s (clip 0, a single pair) to
  6 pairs/s (clip 200); the gap inside a pair shrinks from 120 ms to 60 ms;
- each clip starts its joint pattern at its own phase and jitters it a little,
  so that five voices playing overlapping clips blend into one train instead
  of locking into a regular pattern;
- a low rumble bed (filtered noise with a slow wobble) and a rail hiss, both
  louder with speed, and from the middle numbers on an occasional faint squeal;
- 10 ms raised-cosine fades at both ends, so that clips join without clicks.

Every clip has its own fixed seed: the output is the same on every run.

    /usr/bin/python3 make_clips.py OUTDIR
"""
import os
import sys
import wave

import numpy as np

SR = 22050
COUNT = 201
FADE = 0.010          # seconds of fade at either end
PEAK = 0.5            # -6 dBFS: the clips sit under the music
SEED = 4711
PRE = 0.004           # lead-in of a synthesised clack before its impact


def pair_rate(n):
    """Clack pairs per second at speed step n."""
    return 0.8 + 5.2 * n / 200.0


def pair_gap(n):
    """Seconds between the front and the rear clack of a pair."""
    return 0.120 - 0.060 * n / 200.0


def clip_length(n, rng):
    """Clip 0 is 1.2 s so that the crawl has one pair every 1.2 s; the others
    vary between 0.95 and 1.10 s so that voices drift apart once they play
    different clips."""
    if n == 0:
        return 1.2
    return 0.95 + 0.15 * rng.uniform()


def band(x, lo, hi, edge=0.25):
    """Band-pass by FFT mask with raised-cosine skirts `edge` octaves wide."""
    size = 1 << int(np.ceil(np.log2(len(x) + 1)))
    spectrum = np.fft.rfft(x, size)
    f = np.fft.rfftfreq(size, 1.0 / SR)
    g = np.ones_like(f)
    with np.errstate(divide="ignore"):
        lf = np.log2(np.maximum(f, 1e-3))
    if lo > 0:
        a = np.clip((lf - (np.log2(lo) - edge)) / edge, 0, 1)
        g *= 0.5 - 0.5 * np.cos(np.pi * a)
    if hi < SR / 2:
        b = np.clip(((np.log2(hi) + edge) - lf) / edge, 0, 1)
        g *= 0.5 - 0.5 * np.cos(np.pi * b)
    return np.fft.irfft(spectrum * g, size)[:len(x)]


def clack(rng, brightness):
    """One wheel striking a rail joint; returns a mono array (peak about 1)."""
    dur = 0.30
    t = np.arange(int(dur * SR)) / SR
    # the impact: a few milliseconds of bright noise; it rises over 0.3 ms
    # after PRE seconds of silence that keep the band filter's leading edge
    u = np.maximum(t - PRE, 0)
    attack = np.clip((t - PRE) / 0.0003 + 1, 0, 1)
    burst = rng.standard_normal(len(t)) * attack * np.exp(-u / (0.0012 + 0.0008 * rng.uniform()))
    burst = band(burst, 900 + 600 * rng.uniform(), 4500 + 3000 * brightness)
    burst /= np.max(np.abs(burst)) + 1e-12
    # the body: a short knock in the low mids
    knock = rng.standard_normal(len(t)) * attack * np.exp(-u / 0.006)
    knock = band(knock, 180, 900)
    knock /= np.max(np.abs(knock)) + 1e-12
    # a dull thud of the wheel dropping into the joint, with a small pitch fall
    f_thud = 70 + 40 * rng.uniform()
    thud = np.sin(2 * np.pi * f_thud * (u - 0.8 * u * u)) * np.exp(-u / 0.025)
    # ringing steel: inharmonic partials, higher ones die faster
    base = 520 + 380 * rng.uniform()
    ring = np.zeros_like(t)
    for k, ratio in enumerate((1.0, 1.593, 2.135, 2.917, 3.598, 4.651)):
        f = base * ratio * (1 + 0.03 * rng.standard_normal())
        if f > 0.45 * SR:
            continue
        tau = (0.070 + 0.05 * rng.uniform()) / (1 + 0.6 * k)
        amp = (0.8 + 0.4 * rng.uniform()) / (1 + k) ** 0.6
        ring += amp * np.sin(2 * np.pi * f * u + rng.uniform(0, 2 * np.pi)) * np.exp(-u / tau)
    ring *= 1 - np.exp(-u / 0.0007)             # no step at the partials' start
    ring /= np.max(np.abs(ring)) + 1e-12
    out = 1.0 * burst + 0.45 * knock + 0.45 * thud + (0.22 + 0.10 * brightness) * ring
    return out / (np.max(np.abs(out)) + 1e-12)


def rumble(rng, n_samples, x):
    """Rumble bed and rail hiss for speed x in 0..1; stereo (2, n)."""
    t = np.arange(n_samples) / SR
    common = rng.standard_normal(n_samples)
    chans = []
    for _ in range(2):
        noise = 0.85 * common + 0.15 * rng.standard_normal(n_samples)
        low = band(noise, 28, 160 + 140 * x, edge=0.6)
        low /= np.std(low) + 1e-12
        hiss = band(noise, 500, 2200 + 1800 * x, edge=0.8)
        hiss /= np.std(hiss) + 1e-12
        chans.append((low, hiss))
    # the carts' sway: a slow wobble of the bed, faster with speed
    wob_f = 1.5 + 5.0 * x
    wobble = 1 + (0.25 + 0.1 * x) * np.sin(2 * np.pi * wob_f * t + rng.uniform(0, 2 * np.pi))
    low_amp = 0.035 + 0.085 * x
    hiss_amp = 0.004 + 0.030 * x * x
    return np.array([wobble * (low_amp * lo + hiss_amp * hi) for lo, hi in chans])


def squeal(rng, n_samples, x):
    """A faint wheel-flange squeal somewhere in the clip; stereo (2, n)."""
    t = np.arange(n_samples) / SR
    length = 0.25 + 0.45 * rng.uniform()
    start = rng.uniform(0.0, max(0.01, n_samples / SR - length))
    f0 = 2300 + 1700 * rng.uniform()
    glide = 1 + 0.03 * rng.uniform(-1, 1) * (t - start) / length
    vib = 1 + 0.004 * np.sin(2 * np.pi * (5 + 2 * rng.uniform()) * t)
    phase = 2 * np.pi * np.cumsum(f0 * glide * vib) / SR
    tone = np.sin(phase) + 0.3 * np.sin(2.003 * phase) * (2 * f0 < 0.45 * SR)
    u = np.clip((t - start) / length, 0, 1)
    env = np.sin(np.pi * u) ** 2 * (1 + 0.3 * np.sin(2 * np.pi * 11 * t))
    amp = (0.015 + 0.025 * x) * (0.6 + 0.4 * rng.uniform())
    pan = rng.uniform(-0.5, 0.5)
    s = amp * env * tone
    return np.array([s * (1 - pan) / 1.5, s * (1 + pan) / 1.5])


def make_clip(n):
    rng = np.random.RandomState(SEED + 7919 * n)
    x = n / 200.0
    length = clip_length(n, rng)
    total = int(round(length * SR))
    out = rumble(rng, total, x)

    period = 1.0 / pair_rate(n)
    gap = pair_gap(n)
    # joint pattern: own phase per clip, small jitter per joint
    if n == 0:
        first = rng.uniform(0.25, 0.55)
    else:
        first = rng.uniform(0.03, min(period, length - gap - 0.08))
    times = []
    tk = first
    while tk < length:
        times.append(tk)
        tk += period * (1 + 0.06 * rng.standard_normal())
    if n == 0:
        times = times[:1]
    clack_amp = 0.85 + 0.15 * x          # relative to the clip's peak scale
    for tk in times:
        loud = clack_amp * (0.8 + 0.2 * rng.uniform())
        for wheel, when in enumerate((tk, tk + gap * (1 + 0.05 * rng.standard_normal()))):
            if when < 0.015 or when > length - 0.035:
                continue
            c = clack(rng, brightness=0.3 + 0.7 * x) * loud * (1.0 if wheel == 0 else 0.75 + 0.15 * rng.uniform())
            pan = rng.uniform(-0.2, 0.2)
            i0 = int(round((when - PRE) * SR))
            m = min(len(c), total - i0)
            out[0, i0:i0 + m] += c[:m] * (1 - pan)
            out[1, i0:i0 + m] += c[:m] * (1 + pan)

    # squeal: none at a crawl, more and more often from the middle numbers on
    if n >= 60 and rng.uniform() < 0.15 + 0.45 * (n - 60) / 140.0:
        out += squeal(rng, total, x)

    # peak: clack level grows a little with speed, never above -6 dBFS
    scale = PEAK * (0.80 + 0.20 * x) / (np.max(np.abs(out)) + 1e-12)
    out *= scale
    nf = int(FADE * SR)
    ramp = 0.5 - 0.5 * np.cos(np.pi * np.arange(nf) / nf)
    out[:, :nf] *= ramp
    out[:, -nf:] *= ramp[::-1]
    return out


def write_wav(path, stereo):
    pcm = np.clip(np.round(stereo.T * 32767), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(pcm.tobytes())


def main():
    outdir = sys.argv[1] if len(sys.argv) > 1 else "."
    os.makedirs(outdir, exist_ok=True)
    for n in range(COUNT):
        write_wav(os.path.join(outdir, "train-%d.wav" % n), make_clip(n))
    print("wrote %d clips to %s" % (COUNT, outdir))


if __name__ == "__main__":
    main()
