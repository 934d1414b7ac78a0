"""Brush textures: alpha is the brush's profile; the grey of the colour channels is light laid
over the stroke's colour (128 keeps it, lighter is a highlight, darker a shadow), white for a
brush without light.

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


def centre_distance():
    """0 on the centre line, 1 at either long edge."""
    y = np.arange(SIZE) + 0.5
    return (np.abs(y - SIZE / 2) / (SIZE / 2))[:, None] * np.ones((1, SIZE))


NEUTRAL = 128 / 255  # light that leaves the stroke's colour as it is


def textures(rng):
    """Per brush (alpha, light): light is None for a brush without light (white)."""
    out = {}
    out["solid"] = (across(1.5, 3), None)
    # Crayon: wax caught on the paper's grain, paper showing through; wax ridges catch a little light.
    grain = periodic_noise(rng, SIZE, 3)
    clumps = periodic_noise(rng, SIZE, 14)
    rough = across(5 + 12 * periodic_noise(rng, SIZE, 6), 3)
    wax = np.clip((grain * 0.7 + clumps * 0.5) * 2.2 - 0.75, 0, 1)
    out["crayon"] = (rough * wax, np.clip(NEUTRAL + 0.12 * (grain - 0.5), 0, 1))
    # Watercolour: thin, blotchy wash; pigment gathers at the soft edge (darker, denser there).
    blot = periodic_noise(rng, SIZE, 22)
    d = centre_distance()
    body = across(2, 26)
    rim = np.exp(-((d - 0.72) / 0.12) ** 2)
    out["waterColor"] = (np.clip(body * (0.32 + 0.22 * blot) + 0.3 * rim * body, 0, 1),
                         np.clip(NEUTRAL - 0.16 * rim - 0.06 * (blot - 0.5), 0, 1))
    # Paint: thick and opaque, bristle streaks along the stroke, a glossy highlight off centre.
    streaks = periodic_noise(rng, SIZE, 1.5).mean(axis=1, keepdims=True) * np.ones((1, SIZE))
    streaks = (streaks - streaks.min()) / (streaks.max() - streaks.min())
    wobble = periodic_noise(rng, SIZE, 8)
    y = (np.arange(SIZE) + 0.5)[:, None] / SIZE * np.ones((1, SIZE))
    gloss = np.exp(-((y - 0.34) / 0.07) ** 2) * (0.7 + 0.3 * wobble)
    shadow = np.clip((y - 0.7) / 0.3, 0, 1) ** 2
    alpha = across(2 + 5 * periodic_noise(rng, SIZE, 10), 3) * np.clip(0.9 + 0.1 * streaks, 0, 1)
    light = np.clip(NEUTRAL + 0.16 * (streaks - 0.5) + 0.42 * gloss - 0.2 * shadow, 0, 1)
    out["paint"] = (alpha, light)
    return out


def build(folder):
    os.makedirs(folder, exist_ok=True)
    rng = np.random.default_rng(7)
    for name, (alpha, light) in textures(rng).items():
        rgba = np.zeros((SIZE, SIZE, 4), dtype=np.uint8)
        rgba[..., :3] = 255 if light is None else np.round(light * 255).astype(np.uint8)[..., None]
        rgba[..., 3] = np.round(np.clip(alpha, 0, 1) * 255).astype(np.uint8)
        Image.fromarray(rgba, "RGBA").save(os.path.join(folder, name + ".png"), optimize=True)
