#!/usr/bin/python3
"""Mixes what the tunnel ride sounds like, offline, from the encoded files.

Plays the music from the scene's start and five train voices the way the
scene drives the mixer: voice v starts on frame v with volume 40 - 8v (of
128) and plays clip 0; whenever a voice's clip ends it plays the clip that
matches the train's speed at that moment (speed x 100000 - 100, at least 0).
The speed starts at 0.0001 and grows by 1/30000000 per millisecond of the
scene clock, which starts at 20000 ms; the music fades out over 5 s once the
track parameter speed x clock passes 170.  The scene ends at 87500 ms.

    /usr/bin/python3 preview_mix.py OUT.wav [--frame MS] [--dir DIR] [--no-music]

Prints the clip sequence of voice 0, the level of every 5 s and the number
of clipped samples.
"""
import argparse
import os
import subprocess
import wave

import numpy as np

SR = 22050
VOLUMES = [40, 32, 24, 16, 8]


def decode(path):
    raw = subprocess.run(["sox", path, "-t", "raw", "-e", "float", "-b", "32", "-c", "2", "-r", str(SR), "-"],
                         check=True, capture_output=True).stdout
    return np.frombuffer(raw, np.float32).reshape(-1, 2).T.astype(np.float64)


def speed_at(t_ms):
    return 0.0001 + (t_ms - 20000.0) / 30000000.0


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description="offline mix of the tunnel ride's sound")
    ap.add_argument("out", help="WAV file to write")
    ap.add_argument("--frame", type=float, default=33.0, help="frame time in ms (voices start one per frame)")
    ap.add_argument("--dir", default=os.path.join(here, "..", "..", "data", "sound", "train"),
                    help="folder with longtrain.ogg and train-N.ogg")
    ap.add_argument("--no-music", action="store_true", help="the train voices alone")
    args = ap.parse_args()
    sound_dir, out_path, frame_ms = args.dir, args.out, args.frame

    t_start, t_end = 20000.0, 87500.0
    n_total = int((t_end - t_start) / 1000.0 * SR)
    mix = np.zeros((2, n_total))

    music = decode(os.path.join(sound_dir, "longtrain.ogg"))
    # music fade: find where speed x clock first passes 170 (frame-wise)
    fade_at = None
    t = t_start
    while t < t_end:
        if speed_at(t) * t > 170.0:
            fade_at = t
            break
        t += frame_ms
    gain = np.ones(n_total)
    if fade_at is not None:
        i0 = int((fade_at - t_start) / 1000.0 * SR)
        ramp = np.clip(1 - (np.arange(n_total) - i0) / (5.0 * SR), 0, 1)
        gain = np.where(np.arange(n_total) >= i0, ramp, 1.0)
    m = min(n_total, music.shape[1])
    if not args.no_music:
        mix[:, :m] += music[:, :m] * gain[:m]

    cache = {}

    def clip(i):
        if i not in cache:
            cache[i] = decode(os.path.join(sound_dir, "train-%d.ogg" % i))
        return cache[i]

    seq0 = []
    for v, vol in enumerate(VOLUMES):
        pos = int(v * frame_ms / 1000.0 * SR)     # one voice starts per frame
        idx = 0
        while pos < n_total:
            c = clip(idx)
            if v == 0:
                seq0.append(idx)
            k = min(c.shape[1], n_total - pos)
            mix[:, pos:pos + k] += c[:, :k] * vol / 128.0
            pos += c.shape[1]
            t_ms = t_start + pos / SR * 1000.0
            idx = max(0, int(speed_at(t_ms) * 100000) - 100)
            if idx >= 201:
                break

    clipped = int(np.sum(np.abs(mix) > 1.0))
    mix = np.clip(mix, -1, 1)
    with wave.open(out_path, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(np.round(mix.T * 32767).astype("<i2").tobytes())

    print("voice 0 plays:", " ".join(str(i) for i in seq0))
    print("music fade starts %.1f s into the scene" % ((fade_at - t_start) / 1000.0 if fade_at else -1))
    for s in range(0, int(n_total / SR), 5):
        seg = mix[:, s * SR:(s + 5) * SR]
        print("%3d s  rms %6.1f dB  peak %6.1f dB" % (s, 20 * np.log10(np.sqrt(np.mean(seg ** 2)) + 1e-9),
                                                      20 * np.log10(np.max(np.abs(seg)) + 1e-9)))
    print("clipped samples:", clipped)


if __name__ == "__main__":
    main()
