"""art/generate rewrites the picture lists from art/gen and keeps what glimmerby-catalogue import added."""
import json
import os
import sys
import tempfile
import types

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "art", "gen"))
# The list writer needs none of the drawing packages.
for name in ("PIL", "album_animals", "album_sea", "album_zw"):
    module = types.ModuleType(name)
    module.Image = None
    module.pictures = lambda: []
    sys.modules[name] = module
import pictures  # noqa: E402


def write(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f)


def read(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


with tempfile.TemporaryDirectory() as assets:
    write(os.path.join(assets, "Album.json"),
          [{"name": "animals", "folder": "animals"}, {"name": "garden", "folder": "garden", "imported": True},
           {"name": "old", "folder": "old"}])
    write(os.path.join(assets, "animals", "images.json"),
          {"TextureName": [{"name": "gone"}, {"name": "sunflower", "imported": True}, {"name": "owl", "imported": True},
                           {"name": "tulip", "imported": True}]})
    pictures.write_lists(assets, [("animals", ["owl", "pig"]), ("sea", ["crab"])])

    albums = read(os.path.join(assets, "Album.json"))
    expected = [{"name": "animals", "folder": "animals"}, {"name": "sea", "folder": "sea"},
                {"name": "garden", "folder": "garden", "imported": True}]
    assert albums == expected, albums
    animals = read(os.path.join(assets, "animals", "images.json"))["TextureName"]
    # Generated first, then the imported ones in their order; a generated name wins over an imported one.
    expected = [{"name": "owl"}, {"name": "pig"}, {"name": "sunflower", "imported": True},
                {"name": "tulip", "imported": True}]
    assert animals == expected, animals
    assert read(os.path.join(assets, "sea", "images.json")) == {"TextureName": [{"name": "crab"}]}
print("art/generate keeps imported pictures and albums")
