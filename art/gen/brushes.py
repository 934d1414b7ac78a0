"""Brush textures: white with alpha, so a stroke tints them with its colour.

The stroke runs along x (the textures tile left to right); y crosses the stroke. Noise is made in
the frequency domain, so every texture tiles seamlessly.
"""
import os

import numpy as np
from PIL import Image

SIZE = 128


def periodic_noise(rng, size, scale):
    """Smooth noise in 0..1 that tiles; `scale` is the feature size in pixels."""
    spec = np.fft.fft2(rng.standard_normal((size, size)))
    f = np.sqrt(np.fft.fftfreq(size)[:, None] ** 2 + np.fft.fftfreq(size)[None, :] ** 2)
    out = np.real(np.fft.ifft2(spec * np.exp(-(f * scale) ** 2)))
    out -= out.min()
    return out / (out.max() + 1e-12)


def across(edge, soft):
    """Alpha profile across the stroke: 1 inside, falling to 0 over `soft` px at distance `edge`."""
    y = np.arange(SIZE) + 0.5
    d = np.minimum(y, SIZE - y)[:, None]  # distance to the nearer long edge
    return np.clip((d - edge) / soft, 0, 1) * np.ones((1, SIZE))


def textures(rng):
    out = {}
    out["solid"] = across(2, 6)
    grain = periodic_noise(rng, SIZE, 1.5)
    clumps = periodic_noise(rng, SIZE, 12)
    rough = across(4 + 10 * periodic_noise(rng, SIZE, 6), 4)
    out["crayon"] = rough * np.clip((grain * 0.6 + clumps * 0.6) * 1.6 - 0.35, 0, 1)
    blot = periodic_noise(rng, SIZE, 20)
    body = across(3, 18)
    rim = np.clip(1 - np.abs(body - 0.35) * 4, 0, 1)
    out["waterColor"] = np.clip(body * (0.5 + 0.3 * blot) + rim * 0.4, 0, 1)
    streaks = periodic_noise(rng, SIZE, 1.2).mean(axis=1, keepdims=True)
    streaks = (streaks - streaks.min()) / (streaks.max() - streaks.min())
    wobble = periodic_noise(rng, SIZE, 8)
    out["paint"] = across(3 + 6 * periodic_noise(rng, SIZE, 10), 5) * np.clip(0.55 + 0.45 * streaks + 0.15 * (wobble - 0.5), 0, 1)
    return out


def build(folder):
    os.makedirs(folder, exist_ok=True)
    rng = np.random.default_rng(7)
    for name, alpha in textures(rng).items():
        rgba = np.zeros((SIZE, SIZE, 4), dtype=np.uint8)
        rgba[..., :3] = 255
        rgba[..., 3] = np.round(np.clip(alpha, 0, 1) * 255).astype(np.uint8)
        Image.fromarray(rgba, "RGBA").save(os.path.join(folder, name + ".png"), optimize=True)
