"""The sample animations' own tests: the battle mirrors a unit that faces left, so a unit
carries only signs that read the same mirrored; and a unit standing on the top row of a
sample map stays inside its cell, under the battle bar."""

import glob
import json
import os
import re
import sys
import tempfile
import unittest

from PIL import Image, ImageChops, ImageDraw, ImageOps

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..", "..")
sys.path.insert(0, os.path.dirname(HERE))
import animgen  # noqa: E402
from animgen import artgen  # noqa: E402

DESCRIPTION = os.path.join(HERE, "..", "animations.json")


def mirror_difference(symbol, size=61):
    """The share of a sign's pixels that its mirror image does not cover (a pixel's shift
    of rounding allowed)."""
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    artgen.draw_symbol(ImageDraw.Draw(img), (0, 0, size - 1, size - 1), symbol, (255, 255, 255, 255))
    alpha = img.getchannel("A")
    drawn = sum(1 for p in alpha.getdata() if p > 128)
    best = 1.0
    for shift in (-1, 0, 1):
        diff = ImageChops.difference(alpha, ImageChops.offset(ImageOps.mirror(alpha), shift, 0))
        best = min(best, sum(1 for p in diff.getdata() if p > 128) / max(1, drawn))
    return best


class Units(unittest.TestCase):
    def test_units_carry_only_signs_that_read_the_same_mirrored(self):
        for symbol in sorted(artgen.MIRROR_SAFE_SYMBOLS):
            with self.subTest(symbol=symbol):
                self.assertLess(mirror_difference(symbol), 0.12)
        for symbol in ("play", "left", "refresh", "chevrons"):
            self.assertGreater(mirror_difference(symbol), 0.12)
        refused = [{"file": "warrior_1.xml", "fill": "#3C78D8", "text": "剑", "size": [56, 46]},
                   {"file": "warrior_2.xml", "fill": "#3C78D8", "symbol": "play", "size": [56, 46]},
                   {"file": "warrior_3.xml", "fill": "#3C78D8", "size": [56, 46]},
                   {"file": "warrior_4.xml", "fill": "#3C78D8", "symbol": "swords", "size": [72, 96]}]
        for fig in refused:
            with self.subTest(fig=fig["file"]), self.assertRaises(ValueError):
                animgen.figure_file(fig)
        with open(DESCRIPTION, encoding="utf-8") as f:
            desc = json.load(f)
        for fig in desc["figures"]:
            animgen.check_unit(fig, fig["file"])

    def test_a_unit_on_the_top_row_stays_in_its_cell(self):
        # A unit stands with its feet (its gravity point) on its cell's centre; its head and the
        # HP bar over it must not reach past the cell's top, where the battle bar begins.
        cells = set()
        for path in glob.glob(os.path.join(ROOT, "Resources", "mapDatas", "*.mt")):
            with open(path, encoding="utf-8") as f:
                cells.update(int(m) for m in re.findall(r"<gridSize>\d+,(\d+)</gridSize>", f.read()))
        self.assertTrue(cells)
        with open(os.path.join(ROOT, "tools", "artgen", "sample_art.json"), encoding="utf-8") as f:
            bar = max(it["size"][1] for a in json.load(f)["atlases"] for it in a["items"]
                      if it["name"].startswith("img_blood_"))
        with tempfile.TemporaryDirectory() as d:
            self.assertEqual(animgen.main([DESCRIPTION, "--out", d]), 0)
            files = glob.glob(os.path.join(d, "warriors", "*.xml"))
            self.assertTrue(files)
            for path in files:
                with open(path, encoding="utf-8") as f:
                    text = f.read()
                for m in re.finditer(r'<animation name="(stand_b|move_b|attack_t)"[^>]*>', text):
                    pts = {k: float(v) for k, v in re.findall(r'mc_(gravity|head)Point="\{[-\d.]+,([-\d.]+)\}"',
                                                               m.group(0))}
                    with self.subTest(file=os.path.basename(path), part=m.group(1)):
                        self.assertLessEqual(pts["gravity"] - pts["head"] + bar, min(cells) / 2)


if __name__ == "__main__":
    unittest.main()
