"""Regenerates assets/ and the generated parts of resources/ from the sources in art/."""
import os
import sys

import brushes
import pictures
import sounds
import stickers

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def main():
    assets = os.path.join(ROOT, "assets")
    res = os.path.join(ROOT, "resources")
    print("pictures:")
    problems = pictures.build(assets)
    print("brushes, stickers, sounds")
    brushes.build(os.path.join(res, "brushes"))
    stickers.build(os.path.join(res, "stickers"))
    sounds.build(os.path.join(res, "sounds"))
    for p in problems:
        print("problem:", p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
