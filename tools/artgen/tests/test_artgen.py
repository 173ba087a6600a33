"""The sample art's own tests: art carries no words (a caption is a label of the
layout), and a button's symbol copies."""

import json
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
import artgen  # noqa: E402

DESCRIPTION = os.path.join(HERE, "..", "sample_art.json")


class Words(unittest.TestCase):
    def test_plain_kinds_refuse_words_and_icons_take_one_sign(self):
        refused = [
            {"name": "btn_ok", "kind": "button", "size": [150, 56], "text": "确定"},
            {"name": "deco_title", "kind": "panel", "size": [300, 56], "text": "标题"},
            {"name": "deco_bar", "kind": "bar", "size": [640, 56], "text": "标题栏"},
            {"name": "img_box", "kind": "icon", "size": [64, 64], "text": "宝箱"},
            {"name": "btn_x", "kind": "button", "size": [56, 56], "symbol": "letters"},
        ]
        for item in refused:
            with self.subTest(item=item["name"]), self.assertRaises(ValueError):
                artgen.check_words(item, item["name"])
        for item in ({"name": "img_gold", "kind": "icon", "size": [32, 32], "text": "金"},
                     {"name": "btn_close", "kind": "button", "size": [56, 56], "symbol": "cross"}):
            artgen.check_words(item, item["name"])

    def test_the_sample_art_has_no_words(self):
        with open(DESCRIPTION, encoding="utf-8") as f:
            desc = json.load(f)
        for atlas in desc["atlases"]:
            for item in artgen.with_symbols(atlas["items"]):
                artgen.check_words(item, item["name"])
        for image in desc["images"]:
            artgen.check_words(image, image["file"])

    def test_symbol_copies_and_a_refused_description(self):
        desc = {"atlases": [{"file": "a.png", "folder": "uis", "width": 512, "height": 256, "items": [
            {"name": "btn_blue", "kind": "button", "size": [60, 40], "symbols": ["plus", "minus2"]}]}]}
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "art.json")
            with open(path, "w") as f:
                json.dump(desc, f)
            self.assertEqual(artgen.main([path, "--out", d, "--index", os.path.join(d, "frames.json")]), 0)
            with open(os.path.join(d, "frames.json")) as f:
                frames = json.load(f)["textures"][0]["frames"]
            for name in ("btn_blue", "btn_blue_plus", "btn_blue_minus2"):
                for state in ("up", "down", "disabled", "selected"):
                    self.assertIn("%s_%s" % (name, state), frames)
            desc["atlases"][0]["items"][0]["text"] = "按钮"
            with open(path, "w") as f:
                json.dump(desc, f)
            self.assertEqual(artgen.main([path, "--out", d]), 1)


if __name__ == "__main__":
    unittest.main()
