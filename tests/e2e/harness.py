"""End-to-end harness: the real nimbrel in a real window under Xvfb with Mesa's llvmpipe.

A Demo starts its own Xvfb on a free display, runs nimbrel (the build's, or another one such as
an installed copy) in a working directory (the repo's data/ or a mutated copy of it), sends keys
with xdotool, takes screenshots with ImageMagick's import, and collects exit status and console
lines.
"""
import ctypes
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

import numpy as np
from PIL import Image

NIMBREL = os.environ.get("NIMBREL_BIN", "")
DATA = os.environ.get("NIMBREL_DATA", "")
OUT = os.environ.get("NIMBREL_E2E_OUT", os.path.join(os.path.dirname(__file__), "out"))


def shader_sources():
    """The shader sources start-up compiles, in order (one "i> <file> shader state 1" line each),
    read from the demo's own program table, render/ShaderRecipes.h."""
    table = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "render",
                         "ShaderRecipes.h")
    with open(table) as f:
        return re.findall(r'\{"([\w.-]+\.(?:vert|frag))", [VF]\}', f.read())


def program_names():
    """The shader programs start-up builds, in order ("wagonProgram", ...), read from the same
    table."""
    table = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "render",
                         "ShaderRecipes.h")
    with open(table) as f:
        return re.findall(r'\{"(\w+Program)",', f.read())


SHADER_SOURCES = shader_sources()


# -- the scenes' table, as the demo's --help reports it ----------------------------------------
def demo_help(program=None):
    """The demo's --help text (of program, default the demo under test)."""
    return subprocess.run([program or NIMBREL, "--help"], capture_output=True, text=True,
                          check=True).stdout


def scene_times(program=None):
    """[(name, start s, end s)] of every scene in timeline order, from the help's "Demo time:"
    line."""
    line = re.search(r"^Demo time: (.*)\.$", demo_help(program), re.M).group(1)
    return [(n, float(a), float(b)) for n, a, b in re.findall(r"(\w+) ([\d.]+)-([\d.]+) s", line)]


def scene_span(name, program=None):
    """(start s, end s) of the scene named name on the timeline."""
    return {n: (a, b) for n, a, b in scene_times(program)}[name]


def demo_seconds(program=None):
    """The demo's length (s): where its last scene ends."""
    return scene_times(program)[-1][2]


def scene_keys(program=None):
    """Every key that starts a scene, as the help's "Keys:" paragraph names them, in its order
    (each scene's own key, a late entry after its scene's): ["HOME", "F1", ...]."""
    keys = " ".join(demo_help(program).split("\nKeys: ", 1)[1].split())
    return re.findall(r"(?:; |, )([A-Z][A-Z0-9]*) the ", keys)


def progress_rows(program=None):
    """The title's loader progress rows, top to bottom (at y = 30 + 15 k at 1024 x 768): the
    loader's start, the audio, one per scene, then "READY TO GO"."""
    return (["random table", "audio"] + ["scene %d" % i for i in range(len(scene_times(program)))]
            + ["READY TO GO"])


def keysym(key):
    """A key as the help names it ("HOME", "F1") as xdotool names it ("Home", "F1")."""
    return key if re.fullmatch(r"F\d+", key) else key.capitalize()


def free_display():
    """A display number with no X server lock file."""
    for n in range(90, 200):
        if not os.path.exists("/tmp/.X%d-lock" % n) and not os.path.exists("/tmp/.X11-unix/X%d" % n):
            return n
    raise RuntimeError("no free X display")


def data_copy():
    """A throw-away copy of data/ for tests that remove or damage files; caller removes it."""
    tmp = tempfile.mkdtemp(prefix="nimbrel-data-")
    dst = os.path.join(tmp, "data")
    shutil.copytree(DATA, dst, symlinks=True)
    return dst


class Demo:
    def __init__(self, workdir=None, env=None, name="demo", args=(), program=None):
        self.workdir = workdir or DATA
        self.program = program or NIMBREL
        self.name = name
        self.args = list(args)
        self.extra_env = env or {}
        self.xvfb = None
        self.proc = None
        self.display = None
        os.makedirs(OUT, exist_ok=True)
        self.stdout_path = os.path.join(OUT, name + ".stdout")
        self.stderr_path = os.path.join(OUT, name + ".stderr")
        self.started = None

    # -- life cycle ---------------------------------------------------------------
    def start(self):
        for _ in range(5):
            self.display = free_display()
            self.xvfb = subprocess.Popen(
                ["Xvfb", ":%d" % self.display, "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                 "-noreset"],  # keep the key map below when its client disconnects
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            for _ in range(50):
                if os.path.exists("/tmp/.X11-unix/X%d" % self.display):
                    break
                if self.xvfb.poll() is not None:
                    break
                time.sleep(0.1)
            if self.xvfb.poll() is None:
                break
        else:
            raise RuntimeError("Xvfb did not start")
        unshifted_plus(self.display)
        env = dict(os.environ)
        env.update({"DISPLAY": ":%d" % self.display, "SDL_AUDIODRIVER": "dummy"})
        env.update(self.extra_env)
        self._out = open(self.stdout_path, "w")
        self._err = open(self.stderr_path, "w")
        self.proc = subprocess.Popen([self.program] + self.args, cwd=self.workdir, env=env,
                                     stdout=self._out, stderr=self._err)
        self.started = time.time()
        return self

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.close()

    def close(self):
        if self.proc and self.proc.poll() is None:
            self.proc.send_signal(signal.SIGKILL)
            self.proc.wait()
        for f in (getattr(self, "_out", None), getattr(self, "_err", None)):
            if f:
                f.close()
        if self.xvfb and self.xvfb.poll() is None:
            self.xvfb.terminate()
            try:
                self.xvfb.wait(5)
            except subprocess.TimeoutExpired:
                self.xvfb.kill()

    # -- observing ----------------------------------------------------------------
    def stdout(self):
        self._out.flush()
        with open(self.stdout_path, errors="replace") as f:
            return f.read()

    def stderr(self):
        self._err.flush()
        with open(self.stderr_path, errors="replace") as f:
            return f.read()

    def wait_ready(self, timeout=60):
        """Waits until start-up has built all its shader sources (the window is up)."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.stdout().count(" shader state ") >= len(SHADER_SOURCES):
                time.sleep(0.3)
                return True
            if self.proc.poll() is not None:
                return False
            time.sleep(0.1)
        return False

    def wait_exit(self, timeout):
        """Exit status, or None when the demo is still running after timeout seconds."""
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def running(self):
        return self.proc.poll() is None

    # -- acting -------------------------------------------------------------------
    def key(self, *names, delay_ms=50):
        env = dict(os.environ, DISPLAY=":%d" % self.display)
        subprocess.run(["xdotool", "key", "--delay", str(delay_ms)] + list(names),
                       env=env, check=True)

    def clock(self, timeout=10):
        """The scene clock in ms, as the 't' key prints it."""
        before = self.stdout().splitlines()
        self.key("t")
        deadline = time.time() + timeout
        while time.time() < deadline:
            lines = self.stdout().splitlines()
            new = [l for l in lines[len(before):] if l.strip().isdigit()]
            if new:
                return int(new[-1])
            time.sleep(0.05)
        return None

    def wait_clock(self, ms, timeout=120):
        """Waits until the scene clock has passed ms (polled with 't')."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            c = self.clock()
            if c is not None and c >= ms:
                return c
            time.sleep(min(0.5, max(0.05, (ms - (c or 0)) / 2000.0)))
        return None

    def grab(self):
        """The screen as an RGB float array, read directly with XGetImage (milliseconds, where
        screenshot() takes about a second): for catching short moments."""
        return grab_display(self.display)

    def screenshot(self, name):
        path = os.path.join(OUT, name + ".png")
        env = dict(os.environ, DISPLAY=":%d" % self.display)
        subprocess.run(["import", "-window", "root", path], env=env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return path


def unshifted_plus(display):
    """Makes '+' the unshifted symbol of its key on the display, so that xdotool's "plus"
    reaches SDL as SDLK_PLUS (on the default US map it is shift+equal, reported as SDLK_EQUALS).
    Does nothing when the map already has it so."""
    env = dict(os.environ, DISPLAY=":%d" % display)
    keymap = subprocess.run(["xkbcomp", "-xkb", ":%d" % display, "-"], env=env,
                            capture_output=True, text=True, check=True).stdout
    swapped = re.sub(r"key <AE12>\s*\{\s*\[\s*equal,\s*plus\s*\]\s*\};",
                     "key <AE12> { [ plus, equal ] };", keymap)
    if swapped != keymap:
        subprocess.run(["xkbcomp", "-", ":%d" % display], input=swapped, env=env, text=True,
                       check=True, capture_output=True)


class _XImageFuncs(ctypes.Structure):
    _fields_ = [(n, ctypes.c_void_p) for n in ("create_image", "destroy_image", "get_pixel",
                                                "put_pixel", "sub_image", "add_pixel")]


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
                ("obdata", ctypes.c_void_p), ("f", _XImageFuncs)]


def grab_display(display, width=1024, height=768):
    """The root window of the display as an RGB float array (24-bit TrueColor Xvfb)."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XGetImage.restype = ctypes.POINTER(_XImage)
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                              ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    dpy = x11.XOpenDisplay((":%d" % display).encode())
    if not dpy:
        raise RuntimeError("cannot open display :%d" % display)
    try:
        ptr = x11.XGetImage(dpy, x11.XDefaultRootWindow(dpy), 0, 0, width, height, 0xFFFFFFFF, 2)
        img = ptr.contents
        if img.bits_per_pixel != 32 or img.red_mask != 0xFF0000 or img.blue_mask != 0xFF:
            raise RuntimeError("unexpected screen format")
        raw = np.ctypeslib.as_array(img.data, shape=(img.height, img.bytes_per_line)).copy()
        ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p)(img.f.destroy_image)(ctypes.addressof(img))
    finally:
        x11.XCloseDisplay(dpy)
    bgrx = raw[:, : width * 4].reshape(height, width, 4)
    return bgrx[:, :, 2::-1].astype(np.float32)


# -- looking at pictures ------------------------------------------------------------
def load(path):
    return np.asarray(Image.open(path).convert("RGB"), dtype=np.float32)


def region(img, x0, y0, x1, y1):
    """Pixels of the box [x0, x1) x [y0, y1), in fractions of the width and height."""
    h, w = img.shape[:2]
    return img[int(y0 * h):int(y1 * h), int(x0 * w):int(x1 * w)]


def brightness(pixels):
    return float(pixels.mean())


def lit_fraction(pixels, threshold=40):
    """Share of pixels whose brightest channel is above threshold."""
    return float((pixels.max(axis=2) > threshold).mean())


def spread(pixels):
    """Standard deviation of the luminance: 0 for a uniform picture."""
    return float(pixels.mean(axis=2).std())


# -- listening to sound ---------------------------------------------------------------
def decode_audio(path, rate=22050):
    """A sound or video file's sound as mono floats at rate, decoded by ffmpeg."""
    raw = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-ac", "1", "-ar", str(rate), "-f", "s16le",
                          "-"], capture_output=True, check=True).stdout
    return np.frombuffer(raw, dtype=np.int16).astype(np.float64)


def best_match(window, within):
    """Offset in within where window fits best (samples), and the normalised correlation there."""
    n = len(window)
    size = len(within) + n
    corr = np.fft.irfft(np.fft.rfft(within, size) * np.conj(np.fft.rfft(window, size)), size)
    corr = corr[: len(within) - n + 1]
    energy = np.sqrt(np.convolve(within ** 2, np.ones(n), "valid"))
    ncc = corr / (np.sqrt((window ** 2).sum()) * energy + 1e-9)
    k = int(np.argmax(ncc))
    return k, float(ncc[k])


# -- --loop: one round of the timeline on the keys ---------------------------------------------
def run_loop_round(demo, round_number, timeout=120):
    """Takes a demo started with --loop once through every scene, mostly by the timeline: the
    plus key runs the title out (into the tunnel), F2 and End jump on, the plus key runs the
    credits out; returns True once the demo prints "i> loop <round_number + 1>"."""
    demo.key(*(["plus"] * 33), delay_ms=15)
    demo.clock()
    demo.clock()  # a pass after the jumps: the tunnel has started
    demo.key("F2")
    demo.clock()
    demo.key("End")
    demo.clock()
    demo.key(*(["plus"] * 52), delay_ms=15)
    wanted = "i> loop %d" % (round_number + 1)
    deadline = time.time() + timeout
    while time.time() < deadline:
        if wanted in demo.stdout().splitlines():
            return True
        time.sleep(0.1)
    return False


def process_use(pid):
    """(resident memory in KiB, open file descriptors) of a running process."""
    with open("/proc/%d/status" % pid) as f:
        rss = next(int(l.split()[1]) for l in f if l.startswith("VmRSS:"))
    return rss, len(os.listdir("/proc/%d/fd" % pid))
