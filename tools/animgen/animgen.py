#!/usr/bin/env python3
"""Sample animations: figures (heroes, monsters, bosses), scene and interface effects and
the treasure-map action animation of the bundle, drawn with tools/artgen and written as
the game's animation XML files, plus the images the CocosBuilder effect files name
(colour and alpha JPEG pairs).

    animgen.py DESCRIPTION.json --out DIR [--stamp FILE]

Every picture is drawn by artgen from plain shapes; the frames, offsets and points are
worked out here from the atlas index that artgen writes. A unit (hero or monster) carries
a "symbol" that reads the same mirrored, since the battle mirrors a unit that faces left,
and is at most REACH tall, so that standing on its cell's centre it stays inside the cell."""

import argparse
import json
import os
import sys
import tempfile
from xml.sax.saxutils import quoteattr

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "artgen"))
import artgen  # noqa: E402

# Parts of a figure file: (name, facing, poses as (picture, lean, bob, key) per frame, frame
# named "frame_attack" or None; skill parts also name "skill_explode"). A frame that is not a key frame keeps the last picture.
STAND = [("stand", 0, 0, True), ("stand", 0, 0, False), ("stand", 0, 2, True), ("stand", 0, 2, False)]
MOVE = [("step0", 0, 0, True), ("stand", 0, 2, True), ("step1", 0, 0, True), ("stand", 0, 2, True)]
MOVE_SIDE = [("step0", 3, 0, True), ("stand", 3, 2, True), ("step1", 3, 0, True), ("stand", 3, 2, True)]
ATTACK = [("stand", 0, 0, True), ("strike", -2, 0, True), ("strike", 2, 0, True), ("strike", 6, 0, True),
          ("strike", 6, 0, False), ("stand", 0, 0, True)]
SKILL = [("stand", 0, 0, True), ("cast", 0, 2, True), ("cast", 0, 4, True), ("cast", 0, 2, True),
         ("strike", 6, 0, True), ("strike", 6, 0, False), ("cast", 0, 2, True), ("stand", 0, 0, True)]
FIGURE_PARTS = [
    ("stand_b", "front", STAND, None), ("stand_t", "back", STAND, None),
    ("move_b", "front", MOVE, None), ("move_br", "front", MOVE_SIDE, None), ("move_t", "back", MOVE, None),
    ("attack_b", "front", ATTACK, 3), ("attack_t", "back", ATTACK, 3),
    ("skill_b", "front", SKILL, 4), ("skill_t", "back", SKILL, 4),
    ("skill2_b", "front", SKILL, 4), ("skill2_t", "back", SKILL, 4),
]
POSES = {"stand": {"arm": "down"}, "step0": {"step": 0}, "step1": {"step": 1},
         "strike": {"arm": "forward"}, "cast": {"arm": "up"}}
# The skill parts also name the frame their blast goes off on.
EXPLODE_FRAME = 6


def frame_name(part, i, attack):
    if i == attack:
        return "frame_attack"
    if part.startswith("skill") and i == EXPLODE_FRAME:
        return "skill_explode"
    return None


MARGIN = 8  # room around a figure for leaning and bobbing
TOP = 2  # a figure's top inside its frame, before bobbing (bobs go down by up to 4)
# How tall a unit may be: it stands with its feet (its gravity point) on the centre of its
# cell, and its head with the HP bar over it stays within half of the sample maps' 106-point
# cells, so that a unit on the top row stays under the battle bar.
REACH = 46


def attrs(**values):
    return " ".join("%s=%s" % (k, quoteattr(str(v))) for k, v in values.items())


def fmt(v):
    return ("%.3f" % v).rstrip("0").rstrip(".") if isinstance(v, float) else str(v)


class Sheet:
    """The pictures of one atlas, drawn by artgen, then their places in it."""

    def __init__(self, folder, stem, size=512):
        self.folder, self.file, self.size = folder, stem + ".png", size
        self.items = []
        self.names = set()
        self.places = {}

    def add(self, name, **item):
        if name not in self.names:
            self.names.add(name)
            item["name"] = name
            self.items.append(item)
        return name

    def atlas(self):
        return {"file": self.file, "folder": self.folder, "width": self.size, "height": self.size,
                "items": self.items}

    def rect(self, name):
        return self.places[name]


def figure_pictures(sheet, fig):
    w, h = fig["size"]
    for facing in ("front", "back"):
        for pose, bend in POSES.items():
            sheet.add("%s_%s" % (facing, pose), kind="figure", size=[w, h], fill=fig["fill"],
                      border=fig.get("border", "#F0E0B0"), symbol=fig["symbol"], pose=dict(bend, facing=facing))
    bullet = fig.get("bullet", "#FFE060")
    sheet.add("bullet0", kind="icon", size=[16, 16], fill=bullet, border="#FFFFFF")
    sheet.add("bullet1", kind="icon", size=[14, 14], fill=bullet, border="#FFFFFF")
    for i, s in enumerate((24, 40, 56, 72)):
        sheet.add("explode%d" % i, kind="ring", size=[s, s], fill=bullet, alpha=255 - i * 50)
    sheet.add("spark0", kind="star", size=[28, 28], fill=bullet, border="#FFFFFF")
    sheet.add("spark1", kind="star", size=[34, 34], fill=bullet, border="#FFFFFF")


def frame_element(sheet, picture, ow, oh, off_x, off_y, key=True, name=None):
    """A frame of a frame animation: the picture placed with its top-left corner at (off_x,
    off_y) inside the untrimmed ow x oh frame."""
    values = {}
    if name:
        values["frameName"] = name
    if key:
        x, y, w, h = sheet.rect(picture)
        values.update(isKeyFrame="true", textureID=1, x=x, y=y, width=w, height=h,
                      offsetX=off_x, offsetY=off_y, originalWidth=ow, originalHeight=oh, rotation=0)
    else:
        values.update(isKeyFrame="false")
    return "    <frame %s/>" % attrs(**values)


def points(ow, oh):
    """Feet, middle, weapon hand and head of a figure standing in an ow x oh frame."""
    return {"mc_gravityPoint": (ow / 2, oh - MARGIN + TOP), "mc_centerPoint": (ow / 2, oh / 2),
            "mc_shootPoint": (ow * 0.75, oh * 0.35), "mc_headPoint": (ow / 2, TOP)}



def check_unit(fig, where, on_cell=True):
    """The battle mirrors a unit that faces left: its figure carries no letter, only a sign
    that reads the same both ways. A unit standing on a cell is at most REACH tall."""
    if on_cell and fig["size"][1] > REACH:
        raise ValueError("%s: a unit %d tall reaches out of its cell (at most %d)" % (where, fig["size"][1], REACH))
    if fig.get("text"):
        raise ValueError("%s: a unit is drawn mirrored when it faces left; give it a \"symbol\" (one of %s), "
                         "not the text %r" % (where, ", ".join(sorted(artgen.MIRROR_SAFE_SYMBOLS)), fig["text"]))
    if fig.get("symbol") not in artgen.MIRROR_SAFE_SYMBOLS:
        raise ValueError("%s: the symbol %r reads differently mirrored (one of %s)"
                         % (where, fig.get("symbol"), ", ".join(sorted(artgen.MIRROR_SAFE_SYMBOLS))))


def animation_open(name, ow, oh, anim_type=0, pts=None):
    pts = pts or points(ow, oh)
    extra = {k: "{%s,%s}" % (fmt(float(x)), fmt(float(y))) for k, (x, y) in pts.items()}
    return "  <animation %s>" % attrs(name=name, width=ow, height=oh, animType=anim_type, **extra)


def centred(sheet, picture, ow, oh, dx=0, dy=0):
    x, y, w, h = sheet.rect(picture)
    return int((ow - w) / 2 + dx), int((oh - h) / 2 + dy)


def figure_frames(sheet, fig):
    w, h = fig["size"]
    ow, oh = w + 2 * MARGIN, h + MARGIN
    out = []
    for part, facing, frames, attack in FIGURE_PARTS:
        out.append(animation_open(part, ow, oh))
        for i, (pose, lean, bob, key) in enumerate(frames):
            out.append(frame_element(sheet, "%s_%s" % (facing, pose), ow, oh, MARGIN + lean, TOP + bob, key,
                                     frame_name(part, i, attack)))
        out.append("  </animation>")
    return out + effect_parts(sheet)


def effect_parts(sheet):
    """The hero's shots and hits: "bullet", "explode", "skill_bullet", "skill2_bullet" and
    "skill_explode", centred."""
    out = []
    effects = [("bullet", ["bullet0", "bullet1"]), ("explode", ["explode%d" % i for i in range(4)]),
               ("skill_bullet", ["spark0", "spark1", "spark0"]), ("skill2_bullet", ["spark1", "bullet1", "spark1"]),
               ("skill_explode", ["spark0", "explode1", "explode2", "explode3"])]
    for part, pictures in effects:
        size = max(sheet.rect(p)[2] for p in pictures)
        out.append(animation_open(part, size, size, pts={k: (size / 2, size / 2) for k in
                                                         ("mc_gravityPoint", "mc_centerPoint",
                                                          "mc_shootPoint", "mc_headPoint")}))
        for p in pictures:
            out.append(frame_element(sheet, p, size, size, *centred(sheet, p, size, size)))
        out.append("  </animation>")
    return out


def bone_piece(sheet, picture, tx, ty, sx=1.0, sy=1.0, alpha=1.0, additive=False):
    """An image piece standing upright with its top-left corner at (tx, ty), y up: the piece
    is stored upside down (flipped), so its own transform turns it back."""
    x, y, w, h = sheet.rect(picture)
    values = dict(x=x, y=y, w=w, h=h, oW=w, oH=h, tID=1, a=fmt(sx), b=0, c=0, d=fmt(-sy),
                  tx=fmt(float(tx)), ty=fmt(float(ty)), al=fmt(alpha))
    if additive:
        values["bM"] = "add"
    return "<i %s/>" % attrs(**values)


def boss_frames(sheet, fig):
    """Bosses are bone animations: an aura ring under the body, both moved per key frame."""
    w, h = fig["size"]
    ow, oh = w + 2 * MARGIN, h + MARGIN
    aura = sheet.add("aura", kind="ring", size=[w, w // 2], fill=fig.get("bullet", "#FFE060"), alpha=180)
    out = []
    for part, facing, frames, attack in FIGURE_PARTS:
        out.append(animation_open(part, ow, oh, anim_type=1))
        for i, (pose, lean, bob, key) in enumerate(frames):
            values = {"keyFrame": 1 if key else 0, "width": ow, "height": oh}
            if frame_name(part, i, attack):
                values["frameName"] = frame_name(part, i, attack)
            if not key:
                out.append("    <frame %s/>" % attrs(**values))
                continue
            pulse = 1.0 + 0.08 * (i % 2)
            ring = bone_piece(sheet, aura, MARGIN - (pulse - 1) * w / 2, w / 2, pulse, 1.0, 0.8, True)
            body = bone_piece(sheet, "%s_%s" % (facing, pose), MARGIN + lean, oh - TOP - bob)
            out.append("    <frame %s><n %s>%s</n>%s</frame>" % (attrs(**values), attrs(al=1), ring, body))
        out.append("  </animation>")
    return out + effect_parts(sheet)


def figure_file(fig):
    check_unit(fig, fig["file"])
    stem = os.path.splitext(fig["file"])[0]
    sheet = Sheet("warriors", stem)
    figure_pictures(sheet, fig)
    if fig.get("bones"):
        sheet.add("aura", kind="ring", size=[fig["size"][0], fig["size"][0] // 2], fill=fig.get("bullet", "#FFE060"),
                  alpha=180)
    return sheet, (lambda: boss_frames(sheet, fig) if fig.get("bones") else figure_frames(sheet, fig))


# Effects: a style turns a short description into pictures and frames.
def effect_style(sheet, anim):
    style, fill, size = anim["style"], anim.get("fill", "#FFE060"), anim.get("size", 64)
    name = anim["name"]
    frames = []  # (picture, dx, dy, key)
    if style == "burst":
        steps = anim.get("frames", 6)
        for i in range(steps):
            s = int(size * (0.3 + 0.7 * i / max(1, steps - 1)))
            p = sheet.add("%s_%d" % (name, i), kind="ring", size=[s, s], fill=fill,
                          alpha=max(60, 255 - i * 30), width=max(3, s // 6))
            frames.append((p, 0, 0, True))
    elif style == "pulse":
        for i, f in enumerate((0.8, 0.9, 1.0, 0.9)):
            s = int(size * f)
            kind = anim.get("kind", "ring")
            p = sheet.add("%s_%d" % (name, i), kind=kind, size=[s, s], fill=fill, text=anim.get("text", ""))
            frames.append((p, 0, 0, True))
    elif style == "tap":
        p = sheet.add(name, kind="icon", size=[size, size], fill=fill, text=anim.get("text", ""))
        for dy in (0, 4, 8, 4):
            frames.append((p, 0, dy - 4, True))
    elif style == "banner":
        w = anim.get("width", 320)
        p = sheet.add(name, kind="bar", size=[w, size], fill=fill, symbol=anim.get("symbol"))
        for dx in (-40, -20, 0, 0):
            frames.append((p, dx, 0, True))
    elif style in ("stand", "run"):
        fig = {"size": [size * 3 // 4, size], "fill": fill}
        check_unit(dict(anim, size=fig["size"]), name, on_cell=False)
        for facing_pose in ("front_stand", "front_step0", "front_step1"):
            facing, pose = facing_pose.split("_")
            sheet.add("%s_%s" % (name, pose), kind="figure", size=fig["size"], fill=fill, border="#F0E0B0",
                      symbol=anim["symbol"], pose=dict(POSES[pose], facing=facing))
        poses = STAND if style == "stand" else MOVE_SIDE
        for pose, lean, bob, key in poses:
            frames.append(("%s_%s" % (name, pose), lean, bob, key))
    else:
        raise ValueError("unknown effect style %r" % style)
    return frames


def effect_file(effect):
    stem = os.path.splitext(effect["file"])[0]
    sheet = Sheet(effect.get("folder", "sceneObject"), stem)
    plans = [(anim, effect_style(sheet, anim)) for anim in effect["animations"]]

    def frames():
        out = []
        for anim, steps in plans:
            size = max(max(sheet.rect(p)[2], sheet.rect(p)[3]) for p, _, _, _ in steps) + 2 * MARGIN
            # A mark placed on a cell by its gravity point ("centred") sits on the cell's centre.
            pts = {k: (size / 2, size / 2) for k in points(size, size)} if anim.get("centred") else None
            out.append(animation_open(anim["name"], size, size, pts=pts))
            for p, dx, dy, key in steps:
                x, y = centred(sheet, p, size, size, dx, dy)
                out.append(frame_element(sheet, p, size, size, x, y, key))
            out.append("  </animation>")
        return out
    return sheet, frames


def write_animation_file(out, sheet, body):
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<animations %s>" % attrs(image=sheet.file)]
    lines += body()
    lines.append("</animations>")
    path = os.path.join(out, sheet.folder, os.path.splitext(sheet.file)[0] + ".xml")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as fh:
        fh.write("\n".join(lines) + "\n")


def treasure_map(action):
    """The treasure-map action animation: the screen dims, a map grows in the middle, a
    mark appears on it at frame 16, a chest beside it, and everything fades."""
    stem = os.path.splitext(action["file"])[0]
    sheet = Sheet(action.get("folder", "animiAssets"), stem)
    sheet.add("map", kind="panel", size=[360, 240], fill="#B08850", border="#604020")
    sheet.add("mark", kind="star", size=[48, 48], fill="#E03020", border="#FFFFFF")
    sheet.add("chest", kind="frame", size=[96, 96], fill="#A06020", border="#FFD040", symbol="gift")

    def body(win_w=640, win_h=960):
        def obj(name, w, h, cx, cy, scale=1.0, alpha=1.0, color=None, rotation=0):
            # (cx, cy): where the object's centre goes, y down; the node scales from its
            # bottom-left corner, so the corner moves to keep the centre.
            x = cx - w * scale / 2
            y = cy - h + h * scale / 2
            values = dict(n=name, x=fmt(float(x)), y=fmt(float(y)), w=w, h=h, sX=fmt(scale), sY=fmt(scale),
                          r=rotation, a=fmt(alpha))
            if color is not None:
                values["c"] = color
            return "      <object %s/>" % attrs(**values)
        dim = lambda a: obj("dim", win_w, win_h, win_w / 2, win_h / 2, 1.0, a, color=0xFF000000)
        keys = {
            0: [dim(0.3), obj("map", 360, 240, 320, 480, 0.2)],
            4: [dim(0.5), obj("map", 360, 240, 320, 480, 0.6)],
            8: [dim(0.6), obj("map", 360, 240, 320, 480, 1.0)],
            16: [dim(0.6), obj("map", 360, 240, 320, 480, 1.0), obj("mark", 48, 48, 380, 450, 1.4)],
            18: [dim(0.6), obj("map", 360, 240, 320, 480, 1.0), obj("mark", 48, 48, 380, 450, 1.0)],
            20: [dim(0.6), obj("map", 360, 240, 320, 480, 1.0), obj("mark", 48, 48, 380, 450, 1.0),
                 obj("chest", 96, 96, 320, 660, 1.0)],
            26: [dim(0.3), obj("map", 360, 240, 320, 480, 1.0, 0.5), obj("chest", 96, 96, 320, 660, 1.0, 0.5)],
            29: [],
        }
        lines = ['<?xml version="1.0" encoding="utf-8"?>', "<treasureMap>",
                 "  <timeline %s>" % attrs(totalFrames=30, width=win_w, height=win_h)]
        for index in sorted(keys):
            lines.append("    <frame %s>" % attrs(i=index, l="key%d" % index))
            lines += keys[index]
            lines.append("    </frame>")
        lines.append("  </timeline>")
        lines.append("  <sheet %s>" % attrs(image=sheet.file))
        for name in ("map", "mark", "chest"):
            x, y, w, h = sheet.rect(name)
            lines.append("    <spriteFrame %s/>" % attrs(textureID=1, name=name, x=x, y=y, width=w, height=h,
                                                           offsetX=0, offsetY=0, originalWidth=w,
                                                           originalHeight=h, rotation=0))
        lines.append("  </sheet>")
        lines.append("</treasureMap>")
        return lines
    return sheet, body


def write_jpeg_pair(out, image):
    """An image the CocosBuilder files name as "x.png": the engine reads "x.rgba.jpg" with
    its alpha from "x.alpha.jpg"."""
    artgen.check_opaque(image, image["file"])
    if "words" in image:
        artgen.check_words(image, image["file"])
    w, h = image["size"]
    picture = artgen.draw_item(image, w, h)
    stem = os.path.join(out, os.path.splitext(image["file"])[0])
    os.makedirs(os.path.dirname(stem), exist_ok=True)
    picture.convert("RGB").save(stem + ".rgba.jpg", quality=95)
    picture.getchannel("A").save(stem + ".alpha.jpg", quality=95)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("description")
    ap.add_argument("--out", required=True)
    ap.add_argument("--stamp")
    args = ap.parse_args(argv)
    with open(args.description, encoding="utf-8") as fh:
        desc = json.load(fh)
    try:
        jobs = [figure_file(f) for f in desc.get("figures", [])]
        jobs += [effect_file(e) for e in desc.get("effects", [])]
        actions = [treasure_map(a) for a in desc.get("actions", [])]
        sheets = [s for s, _ in jobs] + [s for s, _ in actions]
        with tempfile.TemporaryDirectory() as tmp:
            art = os.path.join(tmp, "art.json")
            index = os.path.join(tmp, "index.json")
            with open(art, "w", encoding="utf-8") as fh:
                json.dump({"atlases": [s.atlas() for s in sheets]}, fh)
            if artgen.main([art, "--out", args.out, "--index", index]) != 0:
                return 1
            with open(index, encoding="utf-8") as fh:
                drawn = {t["file"]: t["frames"] for t in json.load(fh)["textures"]}
        for s in sheets:
            s.places = {name: tuple(r) for name, r in drawn[s.file].items()}
        for sheet, body in jobs:
            write_animation_file(args.out, sheet, body)
        for sheet, body in actions:
            path = os.path.join(args.out, sheet.folder, os.path.splitext(sheet.file)[0] + ".xml")
            with open(path, "w", encoding="utf-8") as fh:
                fh.write("\n".join(body()) + "\n")
        for image in desc.get("ccbImages", []):
            write_jpeg_pair(args.out, image)
    except (KeyError, ValueError) as e:
        print("animgen: error: %s" % e, file=sys.stderr)
        return 1
    if args.stamp:
        with open(args.stamp, "w") as fh:
            fh.write("ok\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
