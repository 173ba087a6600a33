#!/usr/bin/env python3
"""The battle's sample bundle besides its animations (tools/animgen): the bitmap
fonts of the damage numbers, the scene images and the map images, all drawn
here as flat shapes.

    battlegen.py MAPS_DIR --out DIR

Writes into DIR:
  fonts/houseLoseHP.fnt, monsterHPAdd.fnt, monsterHPLoae.fnt
  sceneAssets/<name>.rgba.jpg + .alpha.jpg
  mapSource/<name>.png                    every image the maps name
  mapSource/<name>.jpg                    full-screen backdrops of other screens
  skilleffect/<name>.pvr.ccz              the big-skill banner's pictures: each skill's
                                          title and each hero's portrait in the tables"""

import argparse
import hashlib
import os
import re
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "artgen"))
import artgen  # noqa: E402  (the bitmap font writer and its font lookup)

FONTS = [("fonts/houseLoseHP.fnt", "#FF5030"), ("fonts/monsterHPLoae.fnt", "#FFE040"),
         ("fonts/monsterHPAdd.fnt", "#40FF60")]
SCENE_ASSETS = {"img_hurt": ((96, 48), "#C02020"), "img_drop_gold": ((32, 32), "#F0C020"),
                "img_drop_item": ((36, 32), "#A06030"), "img_battle_roadpoint": ((24, 24), "#E0E0E0"),
                "img_move": ((96, 96), "#40C060"), "img_move2": ((96, 96), "#D04040"),
                "img_attackrange": ((128, 128), "#4080E0"),
                "img_worldboss_hero": ((40, 56), "#E0C040")}
# Full-screen backdrops of screens outside the battle, JPEG pictures in mapSource/.
BACKDROPS = {"1006": ("#503048", 6)}  # the guild boss's arena
# Drawn for the taller window; the shorter one shows its middle (its loader reaches past both edges).
BACKDROP_SIZE = (640, 1136)


def colour_of(name):
    digest = hashlib.md5(name.encode("utf-8")).digest()
    return tuple(64 + b % 160 for b in digest[:3]) + (255,)


def write_jpeg_pair(out, name, size, fill):
    """A colour and alpha JPEG pair, as the bundle ships its scene images."""
    colour = Image.new("RGB", size, artgen.rgba(fill)[:3])
    alpha = Image.new("L", size, 0)
    if name.endswith("attackrange"):
        # A reach: a pale disc with a firm rim.
        ImageDraw.Draw(alpha).ellipse((0, 0, size[0] - 1, size[1] - 1), fill=70, outline=230, width=4)
    else:
        ImageDraw.Draw(alpha).rounded_rectangle((0, 0, size[0] - 1, size[1] - 1), radius=min(size) // 4, fill=255)
    colour.save(os.path.join(out, name + ".rgba.jpg"), quality=90)
    alpha.save(os.path.join(out, name + ".alpha.jpg"), quality=90)


TABLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packbuilder", "tables")


def table_column(file, column):
    """The non-empty values of one column of a sample table (names, types, title, then rows)."""
    with open(os.path.join(TABLES, file), encoding="utf-8") as fh:
        rows = [line.rstrip("\n").split("\t") for line in fh]
    at = rows[0].index(column)
    return [row[at] for row in rows[3:] if len(row) > at and row[at].strip()]


def banner_images():
    names = set(table_column("skillData.txt", "speechImage"))
    names.update("hero_" + n for n in table_column("heroInfo.txt", "portraitId"))
    return sorted(names)


def map_images(maps_dir):
    names = set()
    for file in sorted(os.listdir(maps_dir)):
        if not file.endswith(".mt"):
            continue
        with open(os.path.join(maps_dir, file), encoding="utf-8") as fh:
            text = fh.read()
        for m in re.finditer(r"<backgroundImg>(.*?)</backgroundImg>", text):
            names.update(n for n in m.group(1).split(",") if n)
        for m in re.finditer(r"<gridBlock>(.*?)</gridBlock>", text):
            for item in m.group(1).split(":"):
                pieces = item.split("=", 1)[-1].split(",")
                if len(pieces) == 3 and pieces[2]:
                    names.add(pieces[2])
    return sorted(names)


def draw_map_image(path, name):
    fill = colour_of(name)
    if "_bg_" in name:
        img = Image.new("RGBA", (640, 318), fill)
        d = ImageDraw.Draw(img)
        for y in range(0, 318, 106):
            d.line((0, y, 640, y), fill=(0, 0, 0, 60), width=2)
    else:
        img = Image.new("RGBA", (106, 106), (0, 0, 0, 0))
        ImageDraw.Draw(img).rounded_rectangle((8, 8, 97, 97), radius=20, fill=fill, outline=(30, 30, 30, 255), width=3)
    img.save(path)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("maps")
    ap.add_argument("--out", required=True)
    args = ap.parse_args(argv)
    folders = {k: os.path.join(args.out, k) for k in ("fonts", "sceneAssets", "mapSource", "skilleffect")}
    for folder in folders.values():
        os.makedirs(folder, exist_ok=True)
    for file_name, colour in FONTS:
        artgen.bitmap_font({"file": file_name, "size": 26, "chars": "0123456789+-", "color": colour}, args.out)
    for name, (size, fill) in SCENE_ASSETS.items():
        write_jpeg_pair(folders["sceneAssets"], name, size, fill)
    for name in banner_images():
        figure = {"kind": "figure", "fill": "#%02X%02X%02X" % colour_of(name)[:3], "text": name[-4:],
                  "pose": {"arm": "up", "facing": "front"}}
        artgen.write_pvr_ccz(artgen.draw_item(figure, 160, 200), os.path.join(folders["skilleffect"], name + ".pvr.ccz"))
    for name, (fill, seed) in BACKDROPS.items():
        backdrop = artgen.draw_item({"kind": "landscape", "fill": fill, "seed": seed}, *BACKDROP_SIZE)
        backdrop.convert("RGB").save(os.path.join(folders["mapSource"], name + ".jpg"), quality=85)
    images = map_images(args.maps)
    for name in images:
        draw_map_image(os.path.join(folders["mapSource"], name), name)
    with open(os.path.join(args.out, "battlegen.stamp"), "w") as fh:
        fh.write("%d map images\n" % len(images))
    return 0


if __name__ == "__main__":
    sys.exit(main())
