"""Small numeric helpers shared by the picture generators.

Everything here is deterministic: noise comes from numpy Generators seeded
by the caller.  Images are float arrays in 0..1 until they are written.
"""
import os

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
IMG_DIR = os.path.join(REPO, "data", "img")


def out_path(name):
    """Path of a picture under data/img/, creating folders as needed."""
    path = os.path.join(IMG_DIR, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)


def mix(a, b, t):
    return a + (b - a) * t


# ---------------------------------------------------------------- noise ----

def lattice_steps(size, cells):
    """For `size` samples over `cells` wrapping lattice cells: each sample's cell and the next
    (indices, wrapped) and its quintic-faded position between them (0..1)."""
    coords = np.arange(size) * (cells / size)
    i0 = np.floor(coords).astype(int)
    f = coords - i0
    f = f * f * f * (f * (f * 6 - 15) + 10)
    i0 %= cells
    return i0, (i0 + 1) % cells, f


def periodic_value_noise(rng, size, cells):
    """Value noise of `size` x `size` pixels that wraps around both edges.

    `cells` lattice cells span the picture; values at the lattice are uniform
    in -1..1 and are blended with a quintic fade, so the result is smooth.
    """
    lattice = rng.uniform(-1.0, 1.0, (cells, cells))
    i0, i1, f = lattice_steps(size, cells)
    # rows (y) then columns (x)
    a = lattice[i0][:, i0]
    b = lattice[i0][:, i1]
    c = lattice[i1][:, i0]
    d = lattice[i1][:, i1]
    fx = f[None, :]
    fy = f[:, None]
    top = a + (b - a) * fx
    bot = c + (d - c) * fx
    return top + (bot - top) * fy


def periodic_fbm(rng, size, base_cells, octaves, gain=0.5):
    """Fractal sum of periodic value noise, normalised to roughly -1..1."""
    total = np.zeros((size, size))
    amp, norm = 1.0, 0.0
    cells = base_cells
    for _ in range(octaves):
        total += amp * periodic_value_noise(rng, size, min(cells, size))
        norm += amp
        amp *= gain
        cells *= 2
    return total / norm


def value_noise_2d(rng, height, width, cell):
    """Non-periodic smooth value noise with lattice spacing `cell` pixels."""
    ny = int(np.ceil(height / cell)) + 2
    nx = int(np.ceil(width / cell)) + 2
    lattice = rng.uniform(-1.0, 1.0, (ny, nx))
    ys = np.arange(height) / cell
    xs = np.arange(width) / cell
    y0 = np.floor(ys).astype(int)
    x0 = np.floor(xs).astype(int)
    fy = ys - y0
    fx = xs - x0
    fy = (fy * fy * (3 - 2 * fy))[:, None]
    fx = (fx * fx * (3 - 2 * fx))[None, :]
    a = lattice[y0][:, x0]
    b = lattice[y0][:, x0 + 1]
    c = lattice[y0 + 1][:, x0]
    d = lattice[y0 + 1][:, x0 + 1]
    top = a + (b - a) * fx
    bot = c + (d - c) * fx
    return top + (bot - top) * fy


# ---------------------------------------------------------------- blur -----

def _gauss_kernel_fft(shape, sigma):
    h, w = shape
    fy = np.fft.fftfreq(h)[:, None]
    fx = np.fft.rfftfreq(w)[None, :]
    return np.exp(-2.0 * (np.pi * sigma) ** 2 * (fx * fx + fy * fy))


def blur_wrap(img, sigma):
    """Gaussian blur that treats the picture as a torus (keeps tiling)."""
    if sigma <= 0:
        return img.copy()
    if img.ndim == 3:
        return np.stack([blur_wrap(img[..., c], sigma)
                         for c in range(img.shape[2])], axis=-1)
    k = _gauss_kernel_fft(img.shape, sigma)
    return np.fft.irfft2(np.fft.rfft2(img) * k, s=img.shape)


def blur(img, sigma):
    """Gaussian blur with zero padding (for pictures on a dark ground)."""
    if sigma <= 0:
        return img.copy()
    pad = int(np.ceil(3 * sigma))
    if img.ndim == 3:
        padded = np.pad(img, ((pad, pad), (pad, pad), (0, 0)))
    else:
        padded = np.pad(img, ((pad, pad), (pad, pad)))
    out = blur_wrap(padded, sigma)
    return out[pad:pad + img.shape[0], pad:pad + img.shape[1]]


# ---------------------------------------------------------------- output ---

def to_u8(img):
    return (np.clip(img, 0.0, 1.0) * 255.0 + 0.5).astype(np.uint8)


def save_png(img, name, mode):
    """Write a float picture as an 8-bit PNG of mode "RGB" or "RGBA"."""
    data = to_u8(img)
    assert data.ndim == 3 and data.shape[2] == len(mode), (data.shape, mode)
    Image.fromarray(data, mode).save(out_path(name), optimize=True)


def save_jpeg(img, name, quality=90):
    """Write a float RGB picture as a baseline 24-bit JPEG."""
    data = to_u8(img)
    assert data.ndim == 3 and data.shape[2] == 3
    Image.fromarray(data, "RGB").save(out_path(name), quality=quality,
                                      subsampling=0, optimize=True)
