"""Regenerates assets/ and the generated parts of resources/ from the sources in art/."""
import os
import sys

import browser
import brushes
import carousel
import home
import instrument_sounds
import instruments
import pictures
import cakes
import puzzle_levels
import puzzle_ui
import sounds
import sticker_controls
import stickers

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def main():
    assets = os.path.join(ROOT, "assets")
    res = os.path.join(ROOT, "resources")
    print("pictures:")
    problems = pictures.build(assets)
    browser.build(res, assets, [folder for folder, _ in pictures.ALBUMS])
    print("brushes, stickers, sounds")
    brushes.build(os.path.join(res, "brushes"))
    stickers.build(os.path.join(res, "stickers"))
    sticker_controls.build(os.path.join(res, "sticker_controls"))
    sounds.build(os.path.join(res, "sounds"))
    carousel.build(res)
    home.build(os.path.join(res, "home"))
    print("instruments")
    instruments.build(os.path.join(res, "instruments"))
    instrument_sounds.build(os.path.join(res, "instruments", "sounds"))
    print("puzzles")
    puzzle_levels.build(res)
    cakes.build(res)
    puzzle_ui.build(res)
    for p in problems:
        print("problem:", p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
