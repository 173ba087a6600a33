"""The sample art's own tests: art carries no words (a caption is a label of the
layout) but in a title or a text picture, a button's symbol copies, the layouts' coin and
diamond prices marked with the player bar's pictures, and the bitmap font has every
character the game can show."""

import json
import os
import re
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
import artgen  # noqa: E402
import shown_text  # noqa: E402

DESCRIPTION = os.path.join(HERE, "..", "sample_art.json")


def draw_atlas(test, desc, folder):
    """Draws a description's one atlas into folder: the description's path and the atlas's frames."""
    path = os.path.join(folder, "art.json")
    with open(path, "w") as f:
        json.dump(desc, f)
    test.assertEqual(artgen.main([path, "--out", folder, "--index", os.path.join(folder, "frames.json")]), 0)
    with open(os.path.join(folder, "frames.json")) as f:
        return path, json.load(f)["textures"][0]["frames"]


class Words(unittest.TestCase):
    def test_plain_kinds_refuse_words_icons_take_one_sign_and_titles_are_real(self):
        refused = [
            {"name": "btn_ok", "kind": "button", "size": [150, 56], "text": "确定"},
            {"name": "deco_title", "kind": "panel", "size": [300, 56], "text": "标题"},
            {"name": "deco_bar", "kind": "bar", "size": [640, 56], "text": "标题栏"},
            {"name": "img_box", "kind": "icon", "size": [64, 64], "text": "宝箱"},
            {"name": "btn_x", "kind": "button", "size": [56, 56], "symbol": "letters"},
            {"name": "img_title", "kind": "panel", "size": [300, 56], "title": "标题"},
            {"name": "img_title2", "kind": "panel", "size": [300, 56], "title": "txt_title"},
            {"name": "img_title3", "kind": "bar", "size": [300, 56], "title": "胜利", "symbol": "crown"},
            {"name": "deco_panel", "kind": "panel", "size": [300, 56], "words": "VIP特权"},
            {"name": "img_txt0", "kind": "words", "size": [300, 56]},
            {"name": "img_txt1", "kind": "words", "size": [300, 56], "words": ["每日可购买体力3次", "文字2"]},
            {"name": "img_txt2", "kind": "words", "size": [300, 56], "words": "进入", "symbol": "play"},
            {"name": "img_help0", "kind": "words", "size": [300, 200], "title": "阵营战说明", "words": ["周六可无限次挑战"]},
            {"name": "img_help1", "kind": "words", "size": [300, 200], "title": "阵营战说明", "titleBox": [0, 0, 300, 60],
             "wordsBox": [0, 50, 300, 200], "words": ["周六可无限次挑战"]},
            {"name": "img_help2", "kind": "words", "size": [300, 200], "words": ["周六可无限次挑战"], "wordsAlign": "right"},
        ]
        for item in refused:
            with self.subTest(item=item["name"]), self.assertRaises(ValueError):
                artgen.check_words(item, item["name"])
        for item in ({"name": "img_gold", "kind": "icon", "size": [32, 32], "text": "金"},
                     {"name": "btn_close", "kind": "button", "size": [56, 56], "symbol": "cross"},
                     {"name": "img_result_win", "kind": "panel", "size": [360, 140], "title": "胜利"},
                     {"name": "img_txt_vip1", "kind": "words", "size": [300, 120], "words": ["每日可购买体力3次", "竞技场挑战次数+1"]},
                     {"name": "btn_entry", "kind": "button", "size": [150, 56], "words": "进入掠夺"},
                     {"name": "img_help", "kind": "words", "size": [300, 200], "title": "阵营战说明",
                      "titleBox": [0, 0, 300, 60], "wordsBox": [0, 60, 300, 200], "words": ["周六可无限次挑战"],
                      "wordsAlign": "left"}):
            artgen.check_words(item, item["name"])

    def test_words_are_fitted_into_their_picture_one_row_per_line(self):
        # A clear plate shows only the words: their ink stays inside the picture's margins
        # however long the line, and each line gets a row of its own.
        for lines in (["行动力每15秒恢复1点"], ["累计充值2000钻", "成为VIP4"]):
            with self.subTest(lines=lines):
                img = artgen.draw_item({"kind": "words", "fill": "#00000000", "words": lines}, 240, 60)
                left, top, right, bottom = img.getchannel("A").getbbox()
                self.assertTrue(left >= 4 and right <= 236 and top >= 1 and bottom <= 59, (left, top, right, bottom))
                self.assertGreater(right - left, 150)
                ink_rows = [y for y in range(60) if img.getchannel("A").crop((0, y, 240, y + 1)).getbbox()]
                runs = sum(1 for a, b in zip([None] + ink_rows, ink_rows) if a is None or b != a + 1)
                self.assertEqual(runs, len(lines))
        # A page of rules: rows of any length start together at the left margin of their box.
        img = artgen.draw_item({"kind": "words", "fill": "#00000000", "wordsAlign": "left", "wordsBox": [40, 0, 320, 80],
                                "words": ["周六可无限次挑战", "周一至周五每日挑战次数有限"]}, 320, 80)
        alpha = img.getchannel("A")
        top, bottom = alpha.getbbox()[1], alpha.getbbox()[3]
        middle = (top + bottom) // 2
        lefts = [alpha.crop((0, y0, 320, y1)).getbbox()[0] for y0, y1 in ((top, middle), (middle, bottom))]
        self.assertTrue(all(40 <= x <= 52 for x in lefts), lefts)

    def test_panels_are_opaque_unless_they_say_why(self):
        for item in ({"name": "img_dialog_box", "kind": "panel", "size": [600, 200], "alpha": 230},
                     {"name": "img_chat", "kind": "panel", "size": [200, 40], "fill": "#101010A0"},
                     {"name": "deco_red1", "kind": "backdrop", "size": [64, 96], "fill": "#6A1E22C0"}):
            with self.subTest(item=item["name"]), self.assertRaises(ValueError):
                artgen.check_opaque(item, item["name"])
        for item in ({"name": "img_cloud", "kind": "panel", "size": [140, 70], "alpha": 200, "seeThrough": "a cloud"},
                     {"name": "deco_black26", "kind": "dim", "size": [32, 32], "alpha": 120},
                     {"name": "img_panel", "kind": "panel", "size": [300, 200]}):
            artgen.check_opaque(item, item["name"])

    def test_the_sample_art_has_no_words_and_opaque_panels(self):
        with open(DESCRIPTION, encoding="utf-8") as f:
            desc = json.load(f)
        for atlas in desc["atlases"]:
            for item in artgen.with_symbols(atlas["items"]):
                artgen.check_words(item, item["name"])
                artgen.check_opaque(item, item["name"])
        for image in desc["images"]:
            artgen.check_words(image, image["file"])
            artgen.check_opaque(image, image["file"])

    def test_a_backdrop_stays_opaque_to_its_edges_when_drawn_larger(self):
        # A page's backdrop is a small picture scaled over the window: the texture sampler
        # reads half a pixel past its edges, so the atlas repeats its edge pixels into the gap.
        desc = {"atlases": [{"file": "a.png", "folder": "uis", "width": 256, "height": 256, "items": [
            {"name": "deco_red1", "kind": "backdrop", "size": [64, 96], "fill": "#6A1E22"},
            {"name": "img_dot", "kind": "icon", "size": [20, 20], "fill": "#E02828"}]}]}
        with tempfile.TemporaryDirectory() as d:
            x, y, w, h = draw_atlas(self, desc, d)[1]["deco_red1"]
            sheet = artgen.Image.open(os.path.join(d, "uis", "a.png")).convert("RGBA")
            ring = sheet.crop((x, y, x + w + 1, y + h + 1))  # the picture and its repeated right and bottom edges
            self.assertEqual(ring.getextrema()[3], (255, 255))
            self.assertEqual(sheet.getpixel((x + w, y + h // 2)), sheet.getpixel((x + w - 1, y + h // 2)))

    def test_symbol_copies_and_a_refused_description(self):
        desc = {"atlases": [{"file": "a.png", "folder": "uis", "width": 512, "height": 256, "items": [
            {"name": "btn_blue", "kind": "button", "size": [60, 40], "symbols": ["plus", "minus2"]}]}]}
        with tempfile.TemporaryDirectory() as d:
            path, frames = draw_atlas(self, desc, d)
            for name in ("btn_blue", "btn_blue_plus", "btn_blue_minus2"):
                for state in ("up", "down", "disabled", "selected"):
                    self.assertIn("%s_%s" % (name, state), frames)
            desc["atlases"][0]["items"][0]["text"] = "按钮"
            with open(path, "w") as f:
                json.dump(desc, f)
            self.assertEqual(artgen.main([path, "--out", d]), 1)


class PriceMarks(unittest.TestCase):
    LAYOUTS = os.path.join(HERE, "..", "..", "..", "Classes", "uiCodes", "layouts")
    # A price's currency mark: a container of one picture, named for its currency.
    MARKS = {"mc_gold": "img_icon_gold", "mc_coin": "img_icon_gold", "mc_crystal": "img_icon_stone",
             "mc_stone": "img_icon_stone", "mc_diamond": "img_icon_stone"}

    def test_coin_and_diamond_prices_show_the_player_bars_pictures(self):
        # The player bar (UI_info) shows coins and diamonds with these two pictures; a price
        # marked with any other picture reads as another currency.
        def walk(elements):
            for el in elements:
                yield el
                yield from walk(el.get("elements", []))
        seen = 0
        for name in sorted(os.listdir(self.LAYOUTS)):
            with open(os.path.join(self.LAYOUTS, name), encoding="utf-8") as f:
                desc = json.load(f)
            shapes = [el for shape in desc.get("shapes", {}).values() for el in shape.get("elements", [])]
            for el in walk(desc.get("elements", []) + shapes):
                kids = el.get("elements", [])
                if el.get("name") in self.MARKS and len(kids) == 1 and kids[0].get("kind") == "image":
                    seen += 1
                    with self.subTest(layout=name, mark=el["name"]):
                        self.assertEqual(kids[0].get("frame"), self.MARKS[el["name"]])
        self.assertGreater(seen, 5)


class ShownText(unittest.TestCase):
    CPP = r'''// 注释不显示
/* 块注释也不 */ auto a = "查看";  char c = '斤'; int n = 1'000'000;
const char* r = R"x(原"样)x"; const char* e = "转\"义"; // 尾
auto u = u8"两"; auto q = 'q'; /* "假" */'''

    def test_cpp_sources_give_their_literals_not_their_comments(self):
        self.assertEqual(list(shown_text.cpp_literals(self.CPP)), ["查看", "斤", '原"样', '转\\"义', "两", "q"])

    def test_the_font_draws_every_shown_character(self):
        with tempfile.TemporaryDirectory() as d:
            source = os.path.join(d, "Bag.cpp")
            with open(source, "w", encoding="utf-8") as f:
                f.write(self.CPP)
            table = os.path.join(d, "item.txt")
            with open(table, "w", encoding="utf-8") as f:
                f.write("id\tname\n1\t青铜剑⬆\n")
            listing = os.path.join(d, "list.txt")
            with open(listing, "w") as f:
                f.write(source + "\n" + table + "\n")
            chars = os.path.join(d, "chars.txt")
            self.assertEqual(shown_text.main(["--list", listing, "--out", chars]), 0)
            with open(chars, encoding="utf-8") as f:
                shown = f.read()
            for ch in "查看斤原样两青铜剑⬆ 09azAZ~":
                self.assertIn(ch, shown)
            for ch in "注释块尾假":
                self.assertNotIn(ch, shown)
            # A font without the shown characters fails the check, one line per character.
            art = {"atlases": [], "fonts": [{"file": "fonts/f.fnt", "size": 22, "chars": "0123"}]}
            path = os.path.join(d, "art.json")
            with open(path, "w") as f:
                json.dump(art, f)
            self.assertEqual(artgen.main([path, "--out", d]), 0)
            fnt = os.path.join(d, "fonts", "f.fnt")
            self.assertEqual(shown_text.main(["--list", listing, "--check-font", fnt]), 1)
            art["fonts"][0] = {"file": "fonts/f.fnt", "size": 22, "shown": True}
            with open(path, "w") as f:
                json.dump(art, f)
            self.assertEqual(artgen.main([path, "--out", d]), 1)  # no --shown given
            self.assertEqual(artgen.main([path, "--out", d, "--shown", chars]), 0)
            self.assertEqual(shown_text.main(["--list", listing, "--check-font", fnt]), 0)
            # A character a font lacks is told from one it draws (the next font draws it).
            first = artgen.font(22)
            self.assertEqual([artgen.has_glyph(first, ch) for ch in ("查", " ", "\u0378")], [True, True, False])

    def test_glyphs_keep_their_width_where_the_engine_draws_them(self):
        # The engine draws a bitmap-font label with every advance 4 short: a font that does
        # not carry them runs its digits together ("1000" as "1CCC") and shows "挑战 (2)" as
        # "挑战(2)".
        chars = " (2017"
        with tempfile.TemporaryDirectory() as d:
            artgen.bitmap_font({"file": "fonts/f.fnt", "size": 22, "chars": chars}, d)
            with open(os.path.join(d, "fonts", "f.fnt"), encoding="utf-8") as f:
                advance = {int(i): int(a) for i, a in re.findall(r"char id=(\d+) .*xadvance=(\d+)", f.read())}
        for ch in chars:
            self.assertGreaterEqual(advance[ord(ch)] - 4, round(artgen.font(22).getlength(ch)), repr(ch))

    def test_the_page_stays_within_a_texture(self):
        spec = {"file": "fonts/f.fnt", "size": 22, "pageWidth": 256, "shown": True}
        with tempfile.TemporaryDirectory() as d, self.assertRaises(ValueError):
            artgen.bitmap_font(spec, d, "".join(chr(0x4E00 + i) for i in range(2000)))


if __name__ == "__main__":
    unittest.main()
