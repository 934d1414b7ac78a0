"""Checks the puzzle content: the level list, every classic picture and mask, every colour-block
level, and the puzzle sprites. Called by art/check with its fault reporter."""
import json
import os

import numpy as np
from PIL import Image

from puzzle_levels import CANVAS, MASK_COLOURS, PIECES, SIDE

LEVELS_PER_ALBUM = 10
MIN_PIECE_SHARE = 0.5  # of an even share of the picture: smaller pieces are too fiddly to find
MAX_SPRITE_BYTES = 300_000
UI = ["sky", "board-shadow", "tray", "board-frame", "level-card", "sparkle", "btn-back", "btn-next", "btn-round",
      "mode-classic-on", "mode-classic-off", "mode-colorblock-on", "mode-colorblock-off", "title-classic",
      "title-colorblock", "shine", "victory-frame", "balloon-red", "balloon-blue", "balloon-purple", "bubble-1",
      "bubble-2", "rocket-red", "rocket-blue", "rocket-purple", "pop-red", "pop-blue", "pop-purple", "pop-bubble",
      "burst-red", "burst-blue", "burst-purple"]


def one_region(mask):
    """Whether the True pixels form one 4-connected region."""
    ys, xs = np.nonzero(mask)
    if len(ys) == 0:
        return False
    seen = np.zeros_like(mask)
    stack = [(ys[0], xs[0])]
    seen[ys[0], xs[0]] = True
    h, w = mask.shape
    count = 0
    while stack:
        y, x = stack.pop()
        count += 1
        for ny, nx in ((y + 1, x), (y - 1, x), (y, x + 1), (y, x - 1)):
            if 0 <= ny < h and 0 <= nx < w and mask[ny, nx] and not seen[ny, nx]:
                seen[ny, nx] = True
                stack.append((ny, nx))
    return count == len(ys)


def check(root, fault):
    res = os.path.join(root, "resources")

    def png(path, where):
        file = os.path.join(res, path + ".png")
        if not os.path.isfile(file):
            fault(f"{where}: {path}.png is missing")
            return None
        if os.path.getsize(file) > MAX_SPRITE_BYTES:
            fault(f"{where}: {path}.png is {os.path.getsize(file)} bytes")
        return Image.open(file)

    try:
        with open(os.path.join(res, "puzzles", "levels.json"), encoding="utf-8") as f:
            levels = json.load(f)
    except (OSError, ValueError) as e:
        fault(f"puzzles/levels.json: {e}")
        return
    for key in ("ClassicAlbums", "ColorBlockAlbums"):
        albums = levels.get(key, [])
        if len(albums) < 2 or any(len(a.get("Levels", [])) < LEVELS_PER_ALBUM for a in albums[:2]):
            fault(f"{key}: the level grid reads two albums of {LEVELS_PER_ALBUM} levels")
    masks = {}
    for a, album in enumerate(levels.get("ClassicAlbums", [])):
        counts = []
        for level in album.get("Levels", []):
            where = f"classic {a}/{level.get('Name')}"
            pic, mask = png(level.get("Pic", ""), where), png(level.get("Mask", ""), where)
            if pic is None or mask is None:
                continue
            if pic.size != (SIDE, SIDE) or mask.size != (SIDE, SIDE):
                fault(f"{where}: picture {pic.size} and mask {mask.size} must both be {SIDE} x {SIDE}")
                continue
            name = os.path.basename(level["Mask"])
            n = PIECES.get(name, 16)
            counts.append(n)
            if name not in masks:
                masks[name] = np.array(mask.convert("RGB"))
            check_mask(where, name, masks[name], n, fault)
        if counts != sorted(counts):
            fault(f"classic album {a}: levels must go from fewer pieces to more, not {counts}")
    for a, album in enumerate(levels.get("ColorBlockAlbums", [])):
        for level in album.get("Levels", []):
            check_colour_block(f"colour-block {a}/{level.get('Name')}", level, png, fault)
    for name in UI:
        png("puzzles/ui/" + name, "puzzle sprites")


checked_masks = set()


def check_mask(where, name, rgb, n, fault):
    if name in checked_masks:
        return
    checked_masks.add(name)
    flat = rgb.reshape(-1, 3)
    allowed = {tuple(c) for c in MASK_COLOURS[:n]} | {(255, 255, 255)}
    found = {tuple(c) for c in np.unique(flat, axis=0)}
    for c in sorted(found - allowed):
        fault(f"{where}: {name} holds {c}, not one of its {n} mask colours")
    for j, c in enumerate(MASK_COLOURS[:n]):
        piece = np.all(rgb == np.array(c, np.uint8), axis=2)
        if not piece.any():
            fault(f"{where}: {name} has no piece {j} (colour {c})")
            continue
        if piece.sum() < MIN_PIECE_SHARE * SIDE * SIDE / n:
            fault(f"{where}: {name} piece {j} is too small to find")
        if not one_region(piece):
            fault(f"{where}: {name} piece {j} falls apart: a child could place only part of it")
        ys, xs = np.nonzero(piece)
        if n > 1 and piece.sum() == (ys.max() - ys.min() + 1) * (xs.max() - xs.min() + 1):
            fault(f"{where}: {name} piece {j} is a plain rectangle, not a jigsaw piece")


def check_colour_block(where, level, png, fault):
    parts = level.get("Parts", [])
    if not 4 <= len(parts) <= 8:
        fault(f"{where}: {len(parts)} pieces; a level has 4 to 8")
    pic = png(level.get("Pic", ""), where)
    if pic is None:
        return
    if pic.size != (CANVAS, CANVAS):
        fault(f"{where}: picture is {pic.size}, not {CANVAS} x {CANVAS}")
        return
    # The pieces, each where it belongs, must make up the picture exactly as their silhouettes show it.
    made = Image.new("RGBA", pic.size, (0, 0, 0, 0))
    for n, part in enumerate(parts, 1):
        sprite = png(part.get("Sprite", ""), where)
        if sprite is None:
            continue
        sprite = sprite.convert("RGBA")
        alpha = np.array(sprite.getchannel("A"))
        if (alpha > 0).sum() < 400:
            fault(f"{where}: piece {n} is too small to pick up")
        x = round(CANVAS / 2 + part.get("X", 0) - sprite.width / 2)
        y = round(CANVAS / 2 - part.get("Y", 0) - sprite.height / 2)
        if x < 0 or y < 0 or x + sprite.width > CANVAS or y + sprite.height > CANVAS:
            fault(f"{where}: piece {n} lies outside the picture")
        made.alpha_composite(sprite, (max(0, x), max(0, y)))
    diff = np.abs(np.array(made, int) - np.array(pic.convert("RGBA"), int)).max()
    if diff > 2:
        fault(f"{where}: the pieces do not make up the picture (a channel differs by {diff})")
