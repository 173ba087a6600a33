"""The layout-class generator's own tests: every descriptor form on a small
fixture, and the errors it reports with the descriptor's file and line."""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
import uigen  # noqa: E402

LIBRARY = os.path.join(HERE, "..", "..", "..", "Classes", "uiCodes", "layouts", "UI_commonUI.json")


def fixture(*parts):
    return os.path.join(HERE, *parts)


def load(path):
    layouts, _ = uigen.load_layouts([path], [LIBRARY])
    return layouts[0]


def walk(inst):
    for c in inst.children:
        yield c
        yield from walk(c)


def by_name(layout, name):
    return [i for i in walk(layout.root) if i.name == name]


class Forms(unittest.TestCase):
    def test_family_by_formula_with_runs_and_suffix_rule(self):
        L = load(fixture("fixtures", "UI_fx_slots.json"))
        slots = [by_name(L, "mc_slot%d" % k)[0] for k in range(4)]
        self.assertEqual([s.base for s in slots], [10, 17, 24, 31])
        self.assertEqual([s.key for s in slots], [16, 23, 30, 37])  # the node last in its run
        self.assertEqual([[c.key for c in s.children] for s in slots][1], [17, 18, 20, 22])
        shape = slots[0].shape
        self.assertTrue(all(s.shape is shape for s in slots))
        self.assertEqual(shape.name, "UI_fx_slots_mc_slot0")
        self.assertEqual(shape.aliases, ["UI_fx_slots_mc_slot1", "UI_fx_slots_mc_slot2", "UI_fx_slots_mc_slot3"])
        marks = by_name(L, "mc_mark")
        self.assertEqual([m.class_name for m in marks], ["UI_fx_slots_mc_mark_%d" % n for n in range(5, 9)])
        redpoints = by_name(L, "mc_redpoint")  # the tool's own rule: plain, then _2, _3 ...
        self.assertEqual([r.class_name for r in redpoints],
                         ["UI_fx_slots_mc_redpoint"] + ["UI_fx_slots_mc_redpoint_%d" % n for n in (2, 3, 4)])

    def test_family_by_list_of_bases_and_suffix_list(self):
        L = load(fixture("fixtures", "UI_fx_slots.json"))
        stars = [by_name(L, "mc_star_%d" % k)[0] for k in range(3)]
        self.assertEqual([s.base for s in stars], [40, 45, 50])
        self.assertEqual([s.class_name for s in stars],
                         ["UI_fx_slots_mc_star_0", "UI_fx_slots_mc_star_1_6", "UI_fx_slots_mc_star_2_0_2"])
        self.assertEqual(by_name(L, "btn_close")[0].key, 60)
        self.assertEqual(by_name(L, "mc_touch")[0].key, 61)  # numbering goes on after an explicit key

    def test_nested_families(self):
        L = load(fixture("fixtures", "UI_fx_rows.json"))
        infos = [i for i in walk(L.root) if i.name.startswith("hero_info_")]
        self.assertEqual(len(infos), 6)
        self.assertEqual(len({id(i.shape) for i in infos}), 1)
        self.assertEqual([i.class_name for i in infos][3:],
                         ["UI_fx_rows_hero_info_0_2", "UI_fx_rows_hero_info_1_2", "UI_fx_rows_hero_info_2_2"])
        selects = by_name(L, "mc_select")
        self.assertEqual(selects[5].class_name, "UI_fx_rows_mc_select_6")
        self.assertEqual(infos[0].getter, "getHero0")
        levels = by_name(L, "txt_level")
        self.assertEqual([l.env["k"] * 10 + l.env["j"] for l in levels], [0, 1, 2, 10, 11, 12])

    def test_irregular_creation_order(self):
        L = load(fixture("fixtures", "UI_fx_order.json"))
        nodes = [c for c in L.root.children[1:]]
        self.assertEqual([n.name for n in nodes][4:6], ["mc_stage3", "mc_bonus3"])
        self.assertEqual([n.key for n in nodes], [6, 13, 18, 25, 30, 37, 42, 49])
        self.assertEqual(sorted(L.keys), list(range(1, 50)))
        gravity = by_name(L, "mc_gravityPoint")
        self.assertEqual(gravity[-1].class_name, "UI_fx_order_mc_gravityPoint_8")
        stage_shapes = {id(n.shape) for n in nodes if "stage" in n.name}
        self.assertEqual(len(stage_shapes), 1)
        self.assertNotEqual(nodes[0].shape, nodes[1].shape)
        self.assertEqual(by_name(L, "mc_stagepoint")[0].children[0].name, "mc_stagepoint_defaultName_0")

    def test_shape_hints_place_every_use(self):
        with tempfile.TemporaryDirectory() as out:
            rc = uigen.main([fixture("fixtures", "UI_fx_order.json"), "--library", LIBRARY, "--xml", out])
            self.assertEqual(rc, 0)
            with open(os.path.join(out, "UI_fx_order.xml")) as f:
                xml = f.read()
        self.assertIn('name="mc_stage3" x="290" y="40"', xml)
        self.assertIn('name="mc_bonus3" x="330" y="160"', xml)

    def test_common_piece_read_operation_takes_the_piece_name(self):
        L = load(fixture("fixtures", "UI_fx_slots.json"))
        self.assertEqual(L.root.children[0].getter, "getMc_img_hero_back5")

    def test_world_map_form(self):
        L = load(fixture("forms", "UI_fx_worldmap.json"))
        roads = [c for c in L.root.children if c.name.startswith("mc_road_")]
        points = [c for c in L.root.children if c.name.startswith("mc_point_")]
        self.assertEqual(len(roads), 47)
        self.assertEqual(len(points), 54)
        self.assertFalse({"mc_road_6", "mc_road_9", "mc_road_28"} & {r.name for r in roads})
        self.assertEqual((roads[0].key, roads[-1].key), (2, 94))
        self.assertEqual([p.name for p in points][34:36], ["mc_point_18", "mc_point_65"])
        self.assertEqual([p.name for p in points][39:42], ["mc_point_14", "mc_point_12", "mc_point_13"])
        self.assertEqual((points[0].key, points[-1].key), (109, 904))
        self.assertEqual(sorted(L.keys), list(range(1, 907)))
        classes = set(L.class_names) | {L.cls}
        self.assertEqual(len(classes), 427)
        self.assertEqual(len(L.shapes), 9)  # roads, the seven point kinds and the snow anchor, beside the root
        p12 = by_name(L, "mc_point_12")[0]
        self.assertEqual(p12.shape.name, "UI_bigmap_mc_point_52".replace("UI_bigmap", "UI_fx_worldmap"))
        self.assertIn("UI_fx_worldmap_mc_point_12", p12.shape.aliases)
        ed41 = [c for c in p12.children if c.name == "mc_point_ed"][0]
        self.assertEqual(ed41.class_name, "UI_fx_worldmap_mc_point_ed_41")

    def test_generated_files(self):
        with tempfile.TemporaryDirectory() as out:
            paths = [fixture("fixtures", f) for f in sorted(os.listdir(fixture("fixtures")))]
            rc = uigen.main(paths + ["--library", LIBRARY, "--cpp", out, "--xml", os.path.join(out, "uis")])
            self.assertEqual(rc, 0)
            files = sorted(os.listdir(os.path.join(out, "uis")))
            self.assertIn("UI_fx_slots_640x960.xml", files)
            self.assertIn("UI_fx_slots_640x1136.xml", files)
            self.assertIn("UI_fx_cell.xml", files)
            with open(os.path.join(out, "UI_fx_cell.h")) as f:
                header = f.read()
            self.assertNotIn("static UI_fx_cell* create()", header)  # a cell without create()
            self.assertIn("void createUI();", header)
            with open(os.path.join(out, "UI_fx_slots.h")) as f:
                self.assertIn("typedef UI_fx_slots_mc_slot0 UI_fx_slots_mc_slot3;", f.read())
            with open(os.path.join(out, "uis", "UI_fx_slots_640x960.xml")) as f:
                xml = f.read()
            for key in (1, 2, 16, 45, 60, 61):
                self.assertEqual(xml.count('attributeName="uiConfig_%d"' % key), 1)
            with open(os.path.join(out, "uis", "UI_fx_slots_640x1136.xml")) as f:
                tall = f.read()
            # A nested element's "y1136" holds in the 1136 file only.
            self.assertEqual(xml.count('name="mc_mark" x="4" y="10"'), 4)
            self.assertEqual(tall.count('name="mc_mark" x="4" y="30"'), 4)

    def xml_of(self, descriptor, name):
        """The sample layout files generated from a descriptor text, by file name."""
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, name + ".json")
            with open(path, "w") as f:
                f.write(descriptor)
            rc = uigen.main([path, "--library", LIBRARY, "--xml", os.path.join(d, "uis")])
            self.assertEqual(rc, 0)
            files = {}
            for fn in os.listdir(os.path.join(d, "uis")):
                with open(os.path.join(d, "uis", fn)) as f:
                    files[fn] = f.read()
            return files

    def test_container_is_as_large_as_its_childrens_boxes(self):
        # Children placed by x/y (scaled, and placed apart in the 1136 file) count as much as
        # flowed ones; a size the descriptor gives stays.
        files = self.xml_of(
            '{"class": "UI_x", "files": "pair", "elements": ['
            '{"name": "mc_close", "x": 570, "y": 860, "elements": ['
            ' {"kind": "button", "name": "btn_close", "frame": "btn_close", "x": 0, "y": 0, "w": 56, "h": 56}]},'
            '{"name": "mc_scaled", "x": 0, "y": 0, "elements": ['
            ' {"kind": "image", "frame": "img_icon", "x": 10, "y": 20, "w": 64, "h": 64, "scale": [1.5, 0.5]},'
            ' {"kind": "label", "x": 0, "y": 0, "y1136": 90, "w": 40, "h": 20}]},'
            '{"name": "mc_given", "x": 0, "y": 0, "w": 8, "h": 8, "elements": ['
            ' {"kind": "image", "frame": "img_icon", "x": 0, "y": 0, "w": 64, "h": 64}]},'
            '{"name": "mc_flow", "x": 0, "y": 0, "elements": [{"kind": "image", "frame": "img_icon", "w": 64, "h": 64}]}'
            ']}', "UI_x")
        short, tall = files["UI_x_640x960.xml"], files["UI_x_640x1136.xml"]
        self.assertIn('name="mc_close" x="570" y="860" width="56" height="56"', short)
        self.assertIn('name="mc_scaled" x="0" y="0" width="106" height="52"', short)
        self.assertIn('name="mc_scaled" x="0" y="0" width="106" height="110"', tall)
        self.assertIn('name="mc_given" x="0" y="0" width="8" height="8"', short)
        self.assertIn('name="mc_flow" x="0" y="0" width="80" height="80"', short)

    def test_a_fitted_root_is_as_large_as_its_elements(self):
        # A bar shown over other screens: the root lies around its elements, which move into it,
        # in each file of the pair; nested elements keep their places in their containers.
        files = self.xml_of(
            '{"class": "UI_x", "files": "pair", "fit": true, "elements": ['
            '{"kind": "image", "name": "back", "frame": "img_icon", "x": 0, "y": 828, "y1136": 1004,'
            ' "w": 640, "h": 100},'
            '{"name": "mc_in", "x": 20, "y": 840, "y1136": 1016, "elements": ['
            ' {"kind": "button", "name": "btn_a", "frame": "btn_close", "x": 4, "y": 6, "w": 56, "h": 56}]}'
            ']}', "UI_x")
        short, tall = files["UI_x_640x960.xml"], files["UI_x_640x1136.xml"]
        self.assertIn('<layout name="UI_x" width="640" height="100" x="0" y="828">', short)
        self.assertIn('<layout name="UI_x" width="640" height="100" x="0" y="1004">', tall)
        for f in (short, tall):
            self.assertIn('name="back" x="0" y="0" width="640" height="100"', f)
            self.assertIn('name="mc_in" x="20" y="12"', f)
            self.assertIn('name="btn_a" x="4" y="6"', f)
        plain = self.xml_of('{"class": "UI_x", "elements": [{"kind": "image", "frame": "img_icon", "x": 5,'
                            ' "y": 5, "w": 10, "h": 10}]}', "UI_x")["UI_x.xml"]
        self.assertIn('<layout name="UI_x" width="640" height="960" x="0" y="0">', plain)

    def test_the_1136_file_takes_its_own_height_and_scale(self):
        files = self.xml_of(
            '{"class": "UI_x", "files": "pair", "elements": ['
            '{"kind": "colorimage", "name": "dim", "x": 0, "y": 0, "w": 640, "h": 960, "h1136": 1136},'
            '{"kind": "image", "name": "back", "frame": "img_icon", "x": 0, "y": 0, "scale": [10, 15],'
            ' "scale1136": [10, 17.75]}]}', "UI_x")
        short, tall = files["UI_x_640x960.xml"], files["UI_x_640x1136.xml"]
        self.assertIn('name="dim" x="0" y="0" width="640" height="960"', short)
        self.assertIn('name="dim" x="0" y="0" width="640" height="1136"', tall)
        self.assertIn('scaleX="10" scaleY="15"', short)
        self.assertIn('scaleX="10" scaleY="17.75"', tall)

    def test_alternates_are_marked_in_the_manifest(self):
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "UI_x.json")
            with open(path, "w") as f:
                f.write('{"class": "UI_x", "elements": ['
                        '{"for": "0-2", "kind": "label", "name": "txt_page{k}", "alternate": "k"},'
                        '{"kind": "label", "name": "txt_red", "alternate": true}, {"kind": "label", "name": "txt_plain"}]}')
            self.assertEqual(uigen.main([path, "--cpp", d]), 0)
            with open(os.path.join(d, "UI_x.cpp")) as f:
                rows = [line for line in f if '"txt_' in line and "uigen::kLabel" in line]
        marks = {r.split('"')[1]: r.rstrip().endswith("true},") for r in rows}
        self.assertEqual(marks, {"txt_page0": False, "txt_page1": True, "txt_page2": True, "txt_red": True,
                                 "txt_plain": False})


class Errors(unittest.TestCase):
    def error_of(self, name):
        path = fixture("errors", name)
        with self.assertRaises(uigen.GenError) as cm:
            load(path)
        return str(cm.exception), path

    def test_key_used_twice(self):
        msg, path = self.error_of("dup_key.json")
        self.assertTrue(msg.startswith("%s:5: key uiConfig_3 used twice" % path), msg)

    def test_family_running_into_other_keys(self):
        msg, path = self.error_of("overlap.json")
        self.assertTrue(msg.startswith("%s:5: family member k=1 runs into the keys of mc_cell0" % path), msg)

    def test_unknown_common_piece(self):
        msg, path = self.error_of("unknown_piece.json")
        self.assertEqual(msg, "%s:6: unknown common piece 'mc_img_nowhere'" % path)

    def test_cycle_of_nested_classes(self):
        msg, path = self.error_of("cycle.json")
        self.assertEqual(msg, "%s:6: cycle of nested classes: a -> b -> a" % path)

    def test_small_mistakes(self):
        cases = [
            ('{"class": "UI_x", "elements": [\n{"kind": "widget"}]}', 2, "unknown kind"),
            ('{"class": "UI_x", "elements": [\n{"for": "0-1", "base": "3*q", "kind": "image"}]}', 2, "names 'q'"),
            ('{"class": "UI_x", "elements": [\n{"kind": "image", "colour": 1}]}', 2, "unknown field 'colour'"),
            ('{"class": "UI_x", "elements": [{"name": "mc_a", "get": true, "elements": []},\n'
             '{"name": "mc_a", "get": true, "elements": []}]}', 2, "read operation getMc_a twice"),
            ('{"class": "UI_x",\n"class": "UI_y", "elements": []}', 1, "field 'class' given twice"),
            ('{"class": "UI_x", "elements": [\n{"for": "0-1", "base": [1], "kind": "image"}]}', 2, "1 bases for 2"),
            ('{"class": "UI_x", "elements": [\n{"for": "0-1", "name": "mc_{k < 1}", "kind": "image"}]}', 2,
             "formula 'k < 1': only numbers"),
            ('{"class": "UI_x", "elements": [\n  {"use": "nowhere"}]}', 2, "no shape named"),
            ('{"class": "UI_x", "elements": [\n  {"kind": "image"},,]}', 2, "not valid JSON"),
            ('{"class": "UI_x",\n"fit": 1, "elements": []}', 1, "\"fit\" is true or false"),
            ('{"class": "UI_x", "dense": true, "elements": [{"kind": "image", "key": 2},\n'
             '{"kind": "image", "key": 5}]}', 1, "keys run to 5 but 3 of them are unused: 1, 3, 4"),
        ]
        for text, line, what in cases:
            with self.subTest(what=what), tempfile.TemporaryDirectory() as d:
                path = os.path.join(d, "UI_x.json")
                with open(path, "w") as f:
                    f.write(text)
                with self.assertRaises(uigen.GenError) as cm:
                    load(path)
                self.assertIn("%s:%d: " % (path, line), str(cm.exception))
                self.assertIn(what, str(cm.exception))

    def errors_against_the_atlases(self, frames_index, descriptor):
        """Runs the tool over a descriptor of class UI_x with a frame index; returns its
        descriptor's path and what it printed, after checking that it failed."""
        with tempfile.TemporaryDirectory() as d:
            frames = os.path.join(d, "frames.json")
            with open(frames, "w") as f:
                f.write(frames_index)
            path = os.path.join(d, "UI_x.json")
            with open(path, "w") as f:
                f.write(descriptor)
            proc = subprocess.run([sys.executable, os.path.join(HERE, "..", "uigen.py"), path, "--frames", frames,
                                   "--xml", os.path.join(d, "uis")], capture_output=True, text=True)
        self.assertEqual(proc.returncode, 1)
        return path, proc.stderr

    def test_frame_missing_from_the_atlases(self):
        path, err = self.errors_against_the_atlases(
            '{"textures": [{"file": "uis/a.png", "frames": {"img_a": [0, 0, 8, 8]}}]}',
            '{"class": "UI_x", "elements": [{"kind": "image", "frame": "img_a"},\n'
            '  {"kind": "image", "frame": "img_b"}]}')
        self.assertIn("%s:2: no frame 'img_b' in the sample atlases" % path, err)

    def test_bitmap_label_with_characters_the_font_lacks(self):
        path, err = self.errors_against_the_atlases(
            '{"textures": [], "fonts": {"fonts/kav_sample.fnt": {"glyphs": "0123456789确定"}}}',
            '{"class": "UI_x", "elements": [{"kind": "imagelabel", "text": "确定"},\n'
            '  {"kind": "imagelabel", "text": "OK 10"}]}')
        self.assertIn("%s:2: the bitmap font fonts/kav_sample.fnt has no ' KO'" % path, err)

    def test_command_line_reports_and_fails(self):
        proc = subprocess.run([sys.executable, os.path.join(HERE, "..", "uigen.py"), "--library", LIBRARY,
                               fixture("errors", "cycle.json")], capture_output=True, text=True)
        self.assertEqual(proc.returncode, 1)
        self.assertIn("cycle.json:6: cycle of nested classes", proc.stderr)


if __name__ == "__main__":
    unittest.main()
