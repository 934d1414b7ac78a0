"""Writes the installed catalogue: Album.json, each album's images.json and three files a picture."""
import json
import os
import subprocess

from PIL import Image

import album_animals
import album_sea
import album_zw

ALBUMS = [("zwfolder", album_zw.pictures), ("animals", album_animals.pictures), ("sea", album_sea.pictures)]
LINE_SIZE = 512


def write_json(path, value):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False, indent=2)
        f.write("\n")


def line_image(svg_path, png_path):
    """The grid thumbnail: the black lines on transparency, drawn smooth by librsvg."""
    subprocess.run(["rsvg-convert", "-w", str(LINE_SIZE), "-h", str(LINE_SIZE), "-o", png_path, svg_path],
                   check=True)
    # Re-save through Pillow so the file carries no time stamp or tool text: output stays reproducible.
    img = Image.open(png_path).convert("RGBA")
    img.save(png_path, optimize=True)


def read_json(path, default):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return default


def imported(entries):
    """Entries that `glimmerby-catalogue import` added (marked "imported"): kept, in their order."""
    return [e for e in entries if isinstance(e, dict) and e.get("imported") is True] if isinstance(entries, list) else []


def write_lists(assets, made):
    """Album.json and each album's images.json for the generated albums, made = [(folder, [names])],
    followed by the entries `glimmerby-catalogue import` added (marked "imported"), in their order."""
    albums = []
    for folder, names in made:
        path = os.path.join(assets, folder, "images.json")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        listed = read_json(path, {})
        kept = imported(listed.get("TextureName") if isinstance(listed, dict) else None)
        write_json(path, {"TextureName": [{"name": n} for n in names] + [e for e in kept if e.get("name") not in names]})
        albums.append({"name": folder, "folder": folder})
    made_names = {a["name"] for a in albums}
    kept = [a for a in imported(read_json(os.path.join(assets, "Album.json"), [])) if a.get("name") not in made_names]
    write_json(os.path.join(assets, "Album.json"), albums + kept)


def build(assets):
    os.makedirs(assets, exist_ok=True)
    made = []
    failed = []
    for folder, make in ALBUMS:
        out = os.path.join(assets, folder)
        os.makedirs(out, exist_ok=True)
        names = []
        for pic in make():
            rgb, problems = pic.colour_map()
            for prob in problems:
                failed.append(f"{folder}/{pic.name}: {prob}")
            alpha = Image.new("L", (pic.size, pic.size), 255)
            cmap = Image.fromarray(rgb, "RGB")
            cmap.putalpha(alpha)
            cmap.save(os.path.join(out, pic.name + "_color.png"), optimize=True)
            svg_path = os.path.join(out, pic.name + "_svg.svg")
            with open(svg_path, "w", encoding="utf-8") as f:
                f.write(pic.svg())
            line_image(svg_path, os.path.join(out, pic.name + "_line.png"))
            names.append(pic.name)
            print(f"  {folder}/{pic.name}")
        made.append((folder, names))
    write_lists(assets, made)
    return failed
