"""Recording: --record renders frames on the virtual clock into a video with the demo's sound.
A short range across the change from the title's fading theme to the tunnel's ride is checked with
ffprobe and ffmpeg; so are the failures (no ffmpeg, an unwritable file, ffmpeg dying, Ctrl-C)."""
import json
import os
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

import numpy as np

import harness
from harness import Demo, best_match, decode_audio

W, H, FPS = 320, 240, 30


def probe(path):
    out = subprocess.run(["ffprobe", "-v", "error", "-show_streams", "-show_format", "-of", "json",
                          path], capture_output=True, text=True, check=True).stdout
    return json.loads(out)


def decode_frames(path):
    """Every frame the file holds, once each, as a (n, H, W, 3) array (without passthrough ffmpeg
    would fit the Matroska's millisecond timestamps to a constant rate and repeat a frame)."""
    raw = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-fps_mode", "passthrough", "-f", "rawvideo",
                          "-pix_fmt", "rgb24", "-"], capture_output=True, check=True).stdout
    return np.frombuffer(raw, dtype=np.uint8).reshape(-1, H, W, 3).astype(np.float64)


def encoder_loss(picture_path, folder):
    """The mean level the video encoder alone loses on a picture: the picture encoded as a still
    with the demo's own settings for .mkv (x264 veryfast, crf 18, 4:2:0) and decoded again."""
    video = os.path.join(folder, "still.mkv")
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-i", picture_path, "-c:v", "libx264",
                    "-preset", "veryfast", "-crf", "18", "-x264-params", "aq-mode=3",
                    "-pix_fmt", "yuv420p", video], check=True)
    picture = harness.load(picture_path)[:, :, :3].astype(np.float64)
    return np.abs(decode_frames(video)[0] - picture).mean()


def record(path, *extra, env=None, name="record"):
    demo = Demo(name=name, env=env, args=["--size", "%dx%d" % (W, H), "--record", path] + list(extra))
    demo.start()
    return demo


class Record(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="nimbrel-record-")

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def test_a_range_across_a_scene_change_has_pictures_and_sound_in_step(self):
        path = os.path.join(self.tmp, "change.mp4")
        demo = record(path, "--fps", str(FPS), "--from", "30", "--to", "34")
        try:
            code = demo.wait_exit(300)
            err = demo.stderr()
            self.assertEqual(code, 0, err)
            self.assertNotIn("w> ", err)
            self.assertIn("record 100%", err)
        finally:
            demo.close()
        info = probe(path)
        kinds = {s["codec_type"]: s for s in info["streams"]}
        self.assertEqual(kinds["video"]["codec_name"], "h264")
        self.assertEqual((kinds["video"]["width"], kinds["video"]["height"]), (W, H))
        self.assertEqual(kinds["audio"]["codec_name"], "aac")
        self.assertAlmostEqual(float(info["format"]["duration"]), 4.0, delta=0.1)

        frames = decode_frames(path)
        self.assertEqual(len(frames), 4 * FPS)
        brightness = frames.mean(axis=(1, 2, 3))
        self.assertTrue((brightness > 1.0).all(), "a black frame")
        # The title's theme breathes out over 30..32 s; the ride's music and voices start with its
        # first frame.
        changed = np.abs(np.diff(frames, axis=0)).mean(axis=(1, 2, 3))
        cut = int(np.argmax(changed)) + 1  # the first tunnel frame
        # The title ends with the first frame past its 32 s (the timeline looks at the frame
        # before), so the ride starts a frame or two after video time 2 s.
        self.assertAlmostEqual(cut / FPS, 2.0, delta=3.0 / FPS)
        sound = decode_audio(path)
        window = 22050 // 200  # 5 ms
        rms = np.sqrt(np.convolve(sound ** 2, np.ones(window) / window, mode="valid"))
        # Heard at first, then each half second quieter, and all but silent before the cut.
        halves = [float(np.sqrt(np.mean(sound[k * 11025:(k + 1) * 11025] ** 2))) for k in range(4)]
        self.assertGreater(halves[0], 300.0, "the title's theme is not heard")
        self.assertEqual(halves, sorted(halves, reverse=True), "the theme does not fade: %s" % halves)
        quiet = int(1.8 * 22050)
        self.assertLess(rms[quiet:int(1.95 * 22050)].max(), 100.0, "the theme still sounds at the cut")
        onset = quiet + int(np.argmax(rms[quiet:] > 300.0))
        self.assertAlmostEqual(onset / 22050.0, cut / FPS, delta=1.0 / FPS + 0.025)  # AAC's priming
        self.assertGreater(rms[int(2.5 * 22050):].mean(), 500.0)

    def test_a_recording_from_mid_title_carries_the_theme_from_there(self):
        # The title's theme keeps to the title's clock: a recording from 10 s begins with the
        # piece's tenth second, as the whole demo's recording holds it there.
        path = os.path.join(self.tmp, "mid-title.mkv")
        demo = record(path, "--fps", str(FPS), "--from", "10", "--to", "12", name="record-mid-title")
        try:
            self.assertEqual(demo.wait_exit(300), 0, demo.stderr())
            self.assertNotIn("w> ", demo.stderr())
        finally:
            demo.close()
        sound = decode_audio(path)
        theme = decode_audio(os.path.join(harness.DATA, "sound", "title", "nightfall.ogg"))
        at, match = best_match(sound[int(0.1 * 22050):int(1.1 * 22050)], theme)
        self.assertGreater(match, 0.9, "the recording's sound is not the theme's")
        self.assertAlmostEqual(at / 22050.0 - 0.1, 10.0, delta=1.0 / FPS + 0.025)  # AAC's priming

    def test_a_recorded_frame_is_the_shot_of_its_time(self):
        # A recording draws every frame; a shot only updates up to its time and draws once. Both
        # must show the same picture for the same demo time: the frame at video time v is demo
        # time from + v. The ride moves fast (a frame early or late looks different); the pond's
        # light map is copied from the window while drawing.
        for start in (81.0, 141.0):
            path = os.path.join(self.tmp, "range-%g.mkv" % start)
            shot = os.path.join(self.tmp, "shot-%g.png" % start)
            with Demo(name="record-vs-shot", args=["--size", "%dx%d" % (W, H), "--record", path, "--from",
                                                   "%g" % start, "--to", "%g" % (start + 0.6)]) as demo:
                self.assertEqual(demo.wait_exit(300), 0, demo.stderr())
            with Demo(name="shot-vs-record", args=["--size", "%dx%d" % (W, H), "--shot",
                                                   "%g=%s" % (start + 0.5, shot)]) as demo:
                self.assertEqual(demo.wait_exit(300), 0, demo.stderr())
            frames = decode_frames(path)
            picture = harness.load(shot)[:, :, :3].astype(np.float64)
            error = [np.abs(frames[k] - picture).mean() for k in range(len(frames))]
            best = int(np.argmin(error))
            self.assertEqual(best, 30, "demo %g s: errors %s" % (start, np.round(error, 2)))
            # What the encoder loses on the picture as a still, and a little more in motion.
            loss = encoder_loss(shot, self.tmp)
            self.assertLess(error[30], loss + 1.5, "demo %g s (the still loses %.2f)" % (start, loss))

    def test_rational_rates_give_round_d_times_fps_frames_and_streams_that_end_together(self):
        # (rate, its value, size, from, to): NTSC's 30000/1001 on a big screen's 2560x1440, and
        # 60000/1001 small.
        cases = [("30000/1001", 30000 / 1001, (2560, 1440), 141.0, 142.0),
                 ("60000/1001", 60000 / 1001, (W, H), 30.0, 31.7)]
        for rate, fps, (w, h), start, end in cases:
            with self.subTest(rate=rate):
                path = os.path.join(self.tmp, "rate.mp4")
                with Demo(name="record-rational", args=["--size", "%dx%d" % (w, h), "--record", path,
                                                        "--fps", rate, "--from", "%g" % start,
                                                        "--to", "%g" % end]) as demo:
                    self.assertEqual(demo.wait_exit(600), 0, demo.stderr())
                info = probe(path)
                kinds = {s["codec_type"]: s for s in info["streams"]}
                video, audio = kinds["video"], kinds["audio"]
                self.assertEqual((video["width"], video["height"]), (w, h))
                self.assertEqual(video["r_frame_rate"], rate)
                frames = int(subprocess.run(
                    ["ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                     "stream=nb_read_frames", "-of", "csv=p=0", path],
                    capture_output=True, text=True, check=True).stdout.strip())
                self.assertEqual(frames, round((end - start) * fps))
                # Sound and picture end within one frame of each other.
                self.assertAlmostEqual(float(audio["duration"]), float(video["duration"]), delta=1.0 / fps)
                self.assertAlmostEqual(float(video["duration"]), frames / fps, delta=0.5 / fps)
                os.remove(path)

    def test_webm_holds_vp9_and_opus(self):
        path = os.path.join(self.tmp, "clip.webm")
        demo = record(path, "--fps", "10", "--from", "200", "--to", "201", name="record-webm")
        try:
            self.assertEqual(demo.wait_exit(300), 0, demo.stderr())
        finally:
            demo.close()
        codecs = sorted(s["codec_name"] for s in probe(path)["streams"])
        self.assertEqual(codecs, ["opus", "vp9"])

    def test_failures_are_reported_without_a_hang(self):
        # No ffmpeg on the PATH: a clear line naming the package, before anything is drawn.
        path = os.path.join(self.tmp, "none.mp4")
        demo = record(path, env={"PATH": "/nonexistent"}, name="record-no-ffmpeg")
        try:
            self.assertEqual(demo.wait_exit(60), 41)
            self.assertIn("e> ffmpeg not found", demo.stderr())
            self.assertIn("Debian package ffmpeg", demo.stderr())
        finally:
            demo.close()
        self.assertFalse(os.path.exists(path))

        # An output folder that does not exist.
        demo = record(os.path.join(self.tmp, "no", "such.mp4"), name="record-unwritable")
        try:
            self.assertEqual(demo.wait_exit(60), 42)
            self.assertIn("e> cannot write", demo.stderr())
        finally:
            demo.close()

        # An ffmpeg that dies at once: the first frame that cannot be written ends the run.
        bindir = os.path.join(self.tmp, "bin")
        os.mkdir(bindir)
        fake = os.path.join(bindir, "ffmpeg")
        with open(fake, "w") as f:
            f.write("#!/bin/sh\nexit 3\n")
        os.chmod(fake, 0o755)
        demo = record(os.path.join(self.tmp, "dies.mp4"), env={"PATH": bindir + ":" + os.environ["PATH"]},
                      name="record-ffmpeg-dies")
        try:
            self.assertEqual(demo.wait_exit(120), 42)
            self.assertIn("e> ", demo.stderr())
        finally:
            demo.close()

    def test_ctrl_c_keeps_a_playable_part(self):
        path = os.path.join(self.tmp, "part.mkv")
        demo = record(path, "--fps", "10", "--from", "100", name="record-interrupted")
        try:
            self.assertTrue(demo.wait_ready())
            time.sleep(4.0)  # stepping to 100 s takes a moment; then frames are drawn
            demo.proc.send_signal(signal.SIGINT)
            self.assertEqual(demo.wait_exit(120), 0, demo.stderr())
        finally:
            demo.close()
        info = probe(path)
        self.assertEqual(sorted(s["codec_type"] for s in info["streams"]), ["audio", "video"])
        self.assertGreater(float(info["format"]["duration"]), 0.2)
        self.assertLess(float(info["format"]["duration"]), 100.0)


if __name__ == "__main__":
    unittest.main()
