#!/usr/bin/env python3
"""Writes the JSON descriptions of the bundle's battle and result-screen effect files (one
<file>.json per effect, next to this script), built from a few shared pieces: colour
flashes, glows (extended sprites that a timeline lights with their colour level), particle
bursts (extended particle systems) and stars. Run from this folder after a change and commit
both. The images they name ("ccb/kav_spark.png", "ccb/kav_glow.png") are drawn by
tools/animgen."""
import json

SPARK = "ccb/kav_spark.png"
GLOW = "ccb/kav_glow.png"


def kf(t, v, easing=1, opt=None):
    k = {"time": t, "easing": easing, "value": v}
    if opt is not None:
        k["easingOpt"] = opt
    return k


def prop(name, kind, value):
    return {"name": name, "type": kind, "value": value}


def place(x, y, anchor=(0.5, 0.5)):
    return [prop("position", "Position", [x, y, 0]), prop("anchorPoint", "Point", list(anchor))]


def flash(size, color, peak, duration):
    """A rectangle of colour that shows at once and fades out."""
    w, h = size
    return {"class": "CCLayerColor",
            "properties": place(0, 0) + [prop("contentSize", "Size", [w, h, 0]),
                                         prop("ignoreAnchorPointForPosition", "Check", False),
                                         prop("color", "Color3", color), prop("opacity", "Byte", 0),
                                         prop("blendFunc", "Blendmode", [770, 1])],
            "animated": [{"sequence": 0, "properties": [
                {"name": "opacity", "type": "Byte", "keyframes": [kf(0, peak), kf(duration, 0)]}]}]}


def glow(light, level, scale_to, duration, sequence=0, loop=False, squash=1.0):
    """An extended sprite that grows while its colour level pushes it toward the light."""
    grow = [kf(0, [0.2, 0.2 * squash]), kf(duration * 0.4, [scale_to, scale_to * squash]),
            kf(duration, [scale_to * 1.1, scale_to * 1.1 * squash])]
    if loop:
        grow = [kf(0, [scale_to, scale_to * squash]), kf(duration / 2, [scale_to * 1.15, scale_to * 1.15 * squash]),
                kf(duration, [scale_to, scale_to * squash])]
    return {"class": "CCSpriteExtend",
            "properties": place(0, 0) + [prop("displayFrame", "SpriteFrame", ["", GLOW]),
                                         prop("blendFunc", "Blendmode", [770, 1]),
                                         prop("lightColor", "Color3", light), prop("colorLevel", "Degrees", 0)],
            "animated": [{"sequence": sequence, "properties": [
                {"name": "scale", "type": "ScaleLock", "keyframes": grow},
                {"name": "colorLevel", "type": "Degrees",
                 "keyframes": [kf(0, 0), kf(duration * 0.5, level), kf(duration, level * 0.5)]},
                {"name": "lightColor", "type": "Color3", "keyframes": [kf(0, light), kf(duration, [255, 255, 255])]},
                {"name": "opacity", "type": "Byte",
                 "keyframes": [kf(0, 255), kf(duration, 255 if loop else 0)]}]}]}


def burst(color, count, speed, life, gravity=(0, 0), texture=SPARK, split=(1, 1), stop_at=None, sequence=0,
          angle=(90, 180), size=(24, 8)):
    """Particles from the centre; with stop_at the timeline switches emission off then."""
    node = {"class": "CCParticleSystemQuadExt",
            "properties": place(0, 0) + [
                prop("texture", "Texture", texture),
                prop("totalParticles", "Integer", count), prop("emitterMode", "IntegerLabeled", 0),
                prop("positionType", "IntegerLabeled", 2),
                prop("emissionRate", "Float", count / max(0.1, life)), prop("duration", "Float", -1),
                prop("life", "FloatVar", [life, life * 0.3]), prop("angle", "FloatVar", list(angle)),
                prop("speed", "FloatVar", [speed, speed * 0.4]), prop("gravity", "Point", list(gravity)),
                prop("posVar", "Point", [6, 6]),
                prop("startSize", "FloatVar", [size[0], size[1]]), prop("endSize", "FloatVar", [size[0] / 3, 2]),
                prop("startSpin", "FloatVar", [0, 90]), prop("endSpin", "FloatVar", [180, 90]),
                prop("startColor", "Color4FVar", [color + [1.0], [0.1, 0.1, 0.1, 0]]),
                prop("endColor", "Color4FVar", [color + [0.0], [0, 0, 0, 0]]),
                prop("keyRatelife2", "Float", 0.5),
                prop("life2_Color", "Color4FVar", [[1.0, 1.0, 1.0, 0.9], [0, 0, 0, 0.1]]),
                prop("life2_SizeX", "FloatVar", [size[0] * 0.8, 2]),
                prop("life2_SizeY", "FloatVar", [size[0] * 0.8, 2]),
                prop("splitX", "Integer", split[0]), prop("splitY", "Integer", split[1]),
                prop("intervalTime", "Float", 0.1), prop("randomFrameMode", "Check", split != (1, 1)),
                prop("blendFunc", "Blendmode", [770, 1]), prop("active", "Check", True)]}
    if stop_at is not None:
        node["animated"] = [{"sequence": sequence, "properties": [
            {"name": "active", "type": "Check", "keyframes": [kf(0, True, 0), kf(stop_at, False, 0)]}]}]
    return node


def star(frm, to, duration, sequence=0, spin=360):
    """A star that flies from one place to another, turning."""
    return {"class": "CCSprite",
            "properties": place(frm[0], frm[1]) + [prop("displayFrame", "SpriteFrame", ["", SPARK])],
            "animated": [{"sequence": sequence, "properties": [
                {"name": "position", "type": "Position", "keyframes": [kf(0, list(frm), 3, 2.0), kf(duration, list(to))]},
                {"name": "rotation", "type": "Degrees", "keyframes": [kf(0, 0), kf(duration, spin)]},
                {"name": "scale", "type": "ScaleLock", "keyframes": [kf(0, [0.3, 0.3]), kf(duration, [1, 1])]}]}]}


def snow(width, height, count):
    """Snowflakes falling over a band width wide from height down, without end."""
    return {"class": "CCParticleSystemQuadExt",
            "properties": place(width / 2, height) + [
                prop("texture", "Texture", SPARK),
                prop("totalParticles", "Integer", count), prop("emitterMode", "IntegerLabeled", 0),
                prop("positionType", "IntegerLabeled", 1),
                prop("emissionRate", "Float", count / 12.0), prop("duration", "Float", -1),
                prop("life", "FloatVar", [12, 2]), prop("angle", "FloatVar", [270, 10]),
                prop("speed", "FloatVar", [70, 20]), prop("gravity", "Point", [6, -4]),
                prop("posVar", "Point", [width / 2, 0]),
                prop("startSize", "FloatVar", [10, 4]), prop("endSize", "FloatVar", [8, 3]),
                prop("startSpin", "FloatVar", [0, 180]), prop("endSpin", "FloatVar", [360, 180]),
                prop("startColor", "Color4FVar", [[1.0, 1.0, 1.0, 0.9], [0, 0, 0, 0.1]]),
                prop("endColor", "Color4FVar", [[1.0, 1.0, 1.0, 0.6], [0, 0, 0, 0.1]]),
                prop("keyRatelife2", "Float", 0.5),
                prop("life2_Color", "Color4FVar", [[1.0, 1.0, 1.0, 0.8], [0, 0, 0, 0.1]]),
                prop("life2_SizeX", "FloatVar", [9, 3]), prop("life2_SizeY", "FloatVar", [9, 3]),
                prop("splitX", "Integer", 1), prop("splitY", "Integer", 1),
                prop("intervalTime", "Float", 0.1), prop("randomFrameMode", "Check", False),
                prop("blendFunc", "Blendmode", [770, 771]), prop("active", "Check", True)]}


def flag(cloth, pole=(120, 80, 40), duration=1.2):
    """A flag that springs up on its pole, waves once and fades."""
    def layer(pos, size, color, anchor, extra=()):
        return {"class": "CCLayerColor",
                "properties": [prop("position", "Position", [pos[0], pos[1], 0]),
                               prop("contentSize", "Size", [size[0], size[1], 0]),
                               prop("anchorPoint", "Point", list(anchor)),
                               prop("ignoreAnchorPointForPosition", "Check", False),
                               prop("color", "Color3", list(color)), prop("opacity", "Byte", 255)] + list(extra)}
    banner = layer((4, 24), (22, 16), cloth, (0, 0.5))
    banner["animated"] = [{"sequence": 0, "properties": [
        {"name": "rotation", "type": "Degrees",
         "keyframes": [kf(0, -10, 4, 2), kf(duration / 2, 10, 4, 2), kf(duration, -10)]}]}]
    stick = layer((0, 0), (4, 40), pole, (0.5, 0))
    stick["children"] = [banner]
    stick["animated"] = [{"sequence": 0, "properties": [
        {"name": "scale", "type": "ScaleLock", "keyframes": [kf(0, [0, 0], 6, 0.3), kf(duration * 0.4, [1, 1])]},
        {"name": "opacity", "type": "Byte", "keyframes": [kf(duration * 0.7, 255), kf(duration, 0)]}]}]
    return stick


def tail(color, count, life):
    """A stream of sparks left behind where the node has been (free particles)."""
    node = burst(color, count, 20, life, angle=(0, 180), size=(18, 6))
    for prop_ in node["properties"]:
        if prop_["name"] == "positionType":
            prop_["value"] = 0
    return node


def document(cls, children, sequences=(("Default Timeline", 1.0, -1),), comment="", size=(0, 0)):
    seqs = []
    for i, (name, duration, chained) in enumerate(sequences):
        s = {"id": i, "name": name, "duration": duration}
        if chained != -1:
            s["chained"] = chained
        seqs.append(s)
    return {"_comment": comment, "autoPlay": 0, "sequences": seqs,
            "root": {"class": cls, "properties": [prop("contentSize", "Size", [size[0], size[1], 0]),
                                                  prop("anchorPoint", "Point", [0.5, 0.5])],
                     "children": children}}


EFFECTS = {
    "BOSSbaozha": document("BOSSBaoZha", [
        flash((400, 400), [255, 240, 200], 220, 0.3),
        glow([255, 120, 40], 0.8, 1.6, 0.9),
        burst([1.0, 0.6, 0.2], 60, 220, 0.7, stop_at=0.4)],
        comment="Boss explosion: a flash, a hot glow and a burst of sparks."),
    "BOSSbeijibai": document("BOSSBeiJiBai", [
        flash((400, 400), [255, 40, 40], 180, 0.5),
        glow([255, 40, 40], 0.6, 1.4, 1.0),
        burst([0.9, 0.2, 0.2], 40, 160, 0.8, gravity=(0, -200), stop_at=0.3)],
        comment="Boss defeated: a red flash, a red glow and falling sparks."),
    "changjingqiehuan": document("ModifyBattleMapNode", [
        {"class": "CCLayerColor",
         "properties": place(0, 0) + [prop("contentSize", "Size", [640, 1136, 0]),
                                      prop("ignoreAnchorPointForPosition", "Check", False),
                                      prop("color", "Color3", [0, 0, 0]), prop("opacity", "Byte", 0)],
         "animated": [{"sequence": 0, "properties": [
             {"name": "opacity", "type": "Byte", "keyframes": [kf(0, 0), kf(0.4, 255), kf(0.6, 255), kf(1.0, 0)]}]}]}],
        comment="Battle map change: the screen goes black and comes back."),
    "zhandoudaoshu": document("FightCountDownNode", [
        {"class": "CCLayerColor",
         "properties": place(-60 + 60 * i, 0) + [prop("contentSize", "Size", [40, 40, 0]),
                                                 prop("ignoreAnchorPointForPosition", "Check", False),
                                                 prop("color", "Color3", [255, 200 - 60 * i, 40]),
                                                 prop("scale", "ScaleLock", [0, 0, 0])],
         "animated": [{"sequence": 0, "properties": [
             {"name": "scale", "type": "ScaleLock",
              "keyframes": [kf(0, [0, 0], 0), kf(i * 1.0, [0, 0], 6, 0.3), kf(i * 1.0 + 0.5, [1.2, 1.2]),
                            kf(i * 1.0 + 1.0, [0, 0])]}]}]} for i in range(3)],
        sequences=(("Default Timeline", 3.0, -1),),
        comment="Battle start countdown: three blocks pop up one a second."),
    "kaizhantexiao": document("BattleTouchBeginNode", [
        flash((640, 200), [255, 255, 255], 200, 0.4),
        glow([255, 220, 80], 0.7, 3.0, 0.8),
        burst([1.0, 0.9, 0.4], 50, 260, 0.6, stop_at=0.3, angle=(0, 180)),
        glow([255, 220, 80], 0.3, 1.5, 1.2, sequence=1, loop=True, squash=0.3)],
        sequences=(("Default Timeline", 0.8, "loop"), ("loop", 1.2, "loop")),
        comment="Battle start on the begin layer: a flash and a burst, then a glow that pulses ('loop')."),
    "dituqizhi_a2": document("SoulLevelUp", [glow([255, 200, 60], 0.5, 0.8, 1.6, loop=True, squash=0.35)],
                             sequences=(("loop", 1.6, "loop"),),
                             comment="Quality circle under a top-quality hero: a flat golden glow that pulses."),
    "5xingyingxiong_1b": document("SoulLevelUp", [
        burst([1.0, 0.85, 0.3], 24, 40, 1.2, gravity=(0, 60), texture=GLOW, split=(2, 2), size=(14, 4),
              angle=(90, 30))],
        sequences=(("loop", 2.0, "loop"),),
        comment="Over a top-quality hero: golden twinkles rising, cut from the glow in 2 x 2 cells."),
    "jinbidiaoluo02": document("GoldDropNode", [
        burst([1.0, 0.8, 0.1], 40, 200, 1.0, gravity=(0, -400), stop_at=0.5, angle=(90, 50))],
        sequences=(("Default Timeline", 1.5, -1),),
        comment="Gold won: coins thrown up that fall back."),
    "jinbidiaoluo04": document("GoldDropNode", [
        burst([1.0, 0.8, 0.1], 30, 160, 1.0, gravity=(0, -400), stop_at=0.5, angle=(270, 40))],
        sequences=(("Default Timeline", 1.5, -1),),
        comment="Guild tribute collected: coins falling from the top of the screen."),
    "xingxingchuxian": document("SoulLevelUp", [star((0, -40), (0, 0), 0.5)],
                                sequences=(("Default Timeline", 0.6, -1),),
                                comment="A result star appears."),
    "xingxingfei_a": document("SoulLevelUp", [star((0, 0), (120, 160), 0.6, spin=720)],
                              sequences=(("Default Timeline", 0.6, -1),),
                              comment="A result star flies to its place."),
    "xingxingdaoda_a": document("SoulLevelUp", [
        star((0, 0), (0, 0), 0.3), burst([1.0, 0.9, 0.4], 16, 120, 0.4, stop_at=0.2)],
        sequences=(("Default Timeline", 0.6, -1),),
        comment="A result star lands with a small burst."),
    "chifan_old": document("SoulLevelUp", [
        glow([255, 200, 120], 0.4, 1.4, 0.6), burst([1.0, 0.7, 0.3], 24, 140, 0.6, stop_at=0.3)],
        sequences=(("Default Timeline", 0.8, -1),),
        comment="A meal eaten: a warm glow over the pot with a burst of sparks."),
    "wujiaoxing_tails": document("CCNode", [
        tail([1.0, 0.85, 0.3], 40, 0.5),
        glow([255, 220, 80], 0.6, 0.5, 0.6, loop=True)],
        sequences=(("loop", 0.6, "loop"),),
        comment="A collected drop flying to its counter: a golden ball with a tail of sparks."),
    "dituxiaxue": document("SoulLevelUp", [snow(4864, 1136, 240)], sequences=(("loop", 12.0, "loop"),),
                           comment="Snow over the whole world map, without end."),
    "xingdongli_chufa": document("BattleBeginGuideFrontNode", [
        glow([80, 200, 255], 0.6, 1.6, 0.8),
        burst([0.4, 0.8, 1.0], 30, 160, 0.6, stop_at=0.3),
        glow([80, 200, 255], 0.3, 1.0, 1.2, sequence=1, loop=True)],
        sequences=(("Default Timeline", 0.8, "loop"), ("loop", 1.2, "loop")),
        comment="Move-step guide page: a blue burst on the move icon, then a glow that pulses ('loop')."),
    "xingdongli_xunhuan": document("CCNode", [
        glow([120, 220, 255], 0.4, 2.2, 1.6, loop=True),
        burst([0.5, 0.9, 1.0], 20, 40, 1.4, gravity=(0, 40), angle=(90, 60), size=(12, 4))],
        sequences=(("loop", 1.6, "loop"),),
        comment="Move-step guide page: a wide glow and rising sparks under the icon, without end; read "
                "by a plain reader, so its root is a plain node."),
    "qianqiyindao_2": document("SoulLevelUp", [
        flash((640, 1136), [255, 255, 255], 230, 0.8),
        glow([255, 210, 120], 0.8, 3.0, 2.0),
        burst([1.0, 0.8, 0.4], 60, 240, 1.0, stop_at=0.6, angle=(90, 180))],
        sequences=(("Default Timeline", 2.0, -1),),
        comment="End of the first battle: a white flash, a warm glow and a burst."),
    "qianqiyindao_21": document("SoulLevelUp", [
        flash((640, 1136), [0, 0, 0], 255, 1.5),
        glow([255, 240, 200], 0.5, 2.5, 1.5)],
        sequences=(("Default Timeline", 1.5, -1),),
        comment="Into the main scene: the window comes out of black with a soft glow."),
    "qianqiyindao_22": document("SoulLevelUp", [
        {"class": "CCNode", "properties": place(0, 0),
         "children": [glow([255, 80, 80], 0.5, 1.2, 1.5)],
         "animated": [{"sequence": 0, "properties": [
             {"name": "position", "type": "Position", "keyframes": [kf(0, [0, -300], 3, 2.0), kf(1.0, [0, 0])]},
             {"name": "scale", "type": "ScaleLock", "keyframes": [kf(0, [0.3, 0.3]), kf(1.0, [1, 1])]}]}]}],
        sequences=(("Default Timeline", 1.5, -1),),
        comment="The new player's name flies in: the first child carries whatever stands in it (the screen "
                "puts the name there)."),
    "dituqizi_b": document("SoulLevelUp", [flag([60, 140, 230])], sequences=(("Default Timeline", 1.2, -1),),
                           comment="World map: a flag on the chapter of the latest exploration springs up, "
                                   "waves and fades."),
    "jinhua002": document("JinhuaEffectNode", [
        glow([120, 255, 120], 0.6, 1.4, 1.0),
        burst([0.5, 1.0, 0.5], 24, 120, 0.8, stop_at=0.4, angle=(90, 60))],
        sequences=(("Default Timeline", 1.2, -1),),
        comment="Hero screen: a hero ready for its quality upgrade; a green glow and sparks over the upgrade "
                "button, once (the node then removes itself)."),
    "tansuokaishi-1": document("SoulLevelUp", [glow([120, 200, 255], 0.6, 1.2, 1.0), flag([60, 140, 230])],
                               sequences=(("Default Timeline", 1.2, -1),),
                               comment="An exploration starts: a glow swells and a flag springs up; the screen keeps "
                                       "the node after its one play."),
}
# The VIP screen's claim effect and the ten-draw result's box and cards.
EFFECTS.update({
    "dianjilingqu2": document("ClickPickUp", [glow([255, 220, 80], 0.3, 0.5, 1.2, loop=True, squash=0.6)],
                              sequences=(("loop", 1.2, "loop"),),
                              comment="VIP screen: a golden glow that pulses over a gift ready to be claimed."),
    "10lianchou_01": document("SoulLevelUp", [
        glow([255, 200, 90], 0.3, 0.6, 1.6, loop=True, squash=0.7),
        burst([1.0, 0.85, 0.4], 20, 40, 1.2, gravity=(0, 50), angle=(90, 40), size=(12, 4))],
        sequences=(("loop", 1.6, "loop"),),
        comment="Ten-draw result: the box, a warm glow with rising sparks, without end."),
    "10lianchou_03": document("SoulLevelUp", [star((0, 0), (0, 40), 0.2)],
                              sequences=(("Default Timeline", 0.2, -1),),
                              comment="Ten-draw result: a card rises out of the box; the screen removes it."),
    "10lianchou_04": document("SoulLevelUp", [glow([255, 240, 180], 0.3, 0.4, 0.3, loop=True)],
                              sequences=(("loop", 0.3, "loop"),),
                              comment="Ten-draw result: the light of a flying card; the screen removes it on landing."),
    "10lianchou_05": document("SoulLevelUp", [
        glow([255, 255, 220], 0.4, 0.5, 0.4), burst([1.0, 0.9, 0.5], 16, 120, 0.4, stop_at=0.2)],
        sequences=(("Default Timeline", 0.5, -1),),
        comment="Ten-draw result: a card lands with a flash; the node removes itself."),
})

# The quality upgrade's result and the rune star-up result (also the draw result's burst and card).
EFFECTS.update({
    "jinhuatexiao_1": document("SoulLevelUp", [
        flash((300, 300), [255, 255, 220], 160, 0.4),
        glow([255, 200, 80], 0.7, 1.8, 1.0),
        burst([1.0, 0.8, 0.3], 40, 200, 0.7, stop_at=0.4, angle=(90, 180))],
        sequences=(("Default Timeline", 1.0, -1),),
        comment="Quality upgrade: a flash, a golden glow and a burst over the upgraded hero; the node then "
                "removes itself."),
    "qianghua_hou": document("CCNode", [
        {"class": "CCSpriteExtend",
         "properties": place(0, 0) + [prop("displayFrame", "SpriteFrame", ["", GLOW]),
                                      prop("blendFunc", "Blendmode", [770, 1]),
                                      prop("color", "Color3", [120, 180, 255])],
         "animated": [{"sequence": 0, "properties": [
             {"name": "scale", "type": "ScaleLock",
              "keyframes": [kf(0, [2.4, 2.0]), kf(1.0, [2.7, 2.25]), kf(2.0, [2.4, 2.0])]}]}]},
        burst([0.6, 0.8, 1.0], 24, 60, 1.6, gravity=(0, 30), angle=(90, 180), size=(14, 4))],
        sequences=(("loop", 2.0, "loop"),),
        comment="Behind a result card: a wide blue glow with drifting sparks, without end; read by a plain "
                "reader with the extended loaders, so its root is a plain node and its timeline animates "
                "only what a plain reader knows."),
    "qianghua_qian": document("UpgradeFrontNode", [
        glow([255, 255, 255], 0.6, 1.5, 0.6),
        burst([1.0, 1.0, 0.8], 30, 240, 0.5, stop_at=0.25, angle=(90, 180))],
        sequences=(("Default Timeline", 0.8, -1),),
        comment="Over a result card as it grows: a white flash of light and sparks, once."),
})

# The hero screen's idle effect under the shown hero, one per quality (1 to 5), without end.
for quality, light in enumerate([[200, 200, 200], [80, 220, 80], [80, 140, 255], [190, 90, 255], [255, 150, 40]], 1):
    EFFECTS["yingxiongjiemian0%d" % quality] = document(
        "SoulLevelUp", [glow(light, 0.4, 1.6, 1.6, loop=True, squash=0.4)], sequences=(("loop", 1.6, "loop"),),
        comment="Hero screen: the idle glow under a hero of quality %d." % quality)

# The growth screens' results: star-up on each eaten slot, then on the raised hero; soul-up and develop
# (done, critical) on the material.
EFFECTS.update({
    "shenxing_1": document("SoulLevelUp", [
        glow([255, 220, 100], 0.6, 1.0, 0.6), burst([1.0, 0.85, 0.3], 20, 120, 0.5, stop_at=0.2)],
        sequences=(("Default Timeline", 0.8, -1),),
        comment="Star-up: a material slot is eaten; a golden glow and a small burst."),
    "shenxing_2": document("SoulLevelUp", [
        glow([255, 230, 120], 0.8, 2.2, 1.0), star((0, -60), (0, 0), 0.6),
        burst([1.0, 0.9, 0.4], 40, 200, 0.8, stop_at=0.4, angle=(90, 180))],
        sequences=(("Default Timeline", 1.2, -1),),
        comment="Star-up: the raised hero gets its star; a large glow, a rising star and a burst."),
    "shenling2": document("SoulLevelUp", [
        glow([170, 110, 255], 0.7, 1.6, 1.0), burst([0.7, 0.5, 1.0], 30, 160, 0.7, stop_at=0.3)],
        sequences=(("Default Timeline", 1.2, -1),),
        comment="Soul-up done: a violet glow and burst on the material."),
    "peiyangchenggong": document("SoulLevelUp", [
        glow([100, 230, 120], 0.6, 1.4, 0.9), burst([0.5, 1.0, 0.5], 24, 140, 0.6, stop_at=0.3)],
        sequences=(("Default Timeline", 1.0, -1),),
        comment="Develop done: a green glow and burst on the material."),
    "peiyangbaoji": document("SoulLevelUp", [
        flash((300, 300), [255, 200, 80], 160, 0.4), glow([255, 160, 40], 0.9, 2.0, 1.0),
        burst([1.0, 0.6, 0.2], 50, 240, 0.8, stop_at=0.4, angle=(90, 180))],
        sequences=(("Default Timeline", 1.2, -1),),
        comment="Develop with a critical result: an orange flash, a large glow and a wide burst."),
})

# The draw results: the card flip's loop and burst, the shine's box that drops and opens.
BOX = {"class": "CCLayerColor",
       "properties": place(0, 0) + [prop("contentSize", "Size", [96, 80, 0]),
                                    prop("ignoreAnchorPointForPosition", "Check", False),
                                    prop("color", "Color3", [200, 150, 60]), prop("opacity", "Byte", 255)],
       "animated": [{"sequence": 0, "properties": [
           {"name": "position", "type": "Position", "keyframes": [kf(0, [0, 320], 3, 2.0), kf(0.6, [0, 0])]}]}]}
EFFECTS.update({
    "fanpai_xunhuan": document("CCNode", [
        {"class": "CCSpriteExtend",
         "properties": place(0, 0) + [prop("displayFrame", "SpriteFrame", ["", GLOW]),
                                      prop("blendFunc", "Blendmode", [770, 1]),
                                      prop("color", "Color3", [255, 200, 90])],
         "animated": [{"sequence": 0, "properties": [
             {"name": "scale", "type": "ScaleLock",
              "keyframes": [kf(0, [2.2, 2.2]), kf(1.0, [2.5, 2.5]), kf(2.0, [2.2, 2.2])]}]}]},
        burst([1.0, 0.8, 0.4], 24, 60, 1.6, gravity=(0, 30), angle=(90, 180), size=(14, 4))],
        sequences=(("loop", 2.0, "loop"),),
        comment="Behind a drawn card: a wide golden glow with drifting sparks, without end; read by a plain "
                "reader with the extended loaders."),
    "fanpai_chufa": document("BuyFrontNode", [
        glow([255, 220, 120], 0.7, 1.6, 0.9),
        burst([1.0, 0.9, 0.5], 40, 260, 0.6, stop_at=0.4, angle=(90, 180))],
        sequences=(("Default Timeline", 1.0, -1),),
        comment="The card flip of a draw: a golden flash and a burst of sparks, once, before the card shows."),
    "huodekapai3-1": document("SoulLevelUp", [
        BOX, burst([1.0, 0.8, 0.4], 16, 120, 0.4, stop_at=0.8, angle=(90, 60), size=(12, 4))],
        sequences=(("Default Timeline", 1.0, -1),),
        comment="A box falls to the ground and stays there."),
    "huodekapai3-2": document("SoulLevelUp", [
        flash((240, 240), [255, 240, 200], 200, 0.4), glow([255, 230, 150], 0.8, 1.8, 1.0),
        burst([1.0, 1.0, 0.7], 50, 260, 0.7, stop_at=0.4, angle=(90, 180))],
        sequences=(("Default Timeline", 1.2, -1),),
        comment="The box bursts open in a white flash and a wide spray of sparks."),
})
# The sunshine shop's high-tier notice (kept after its play) and the bun shop's result (big, other)
# and the packets' hint, each under a second and without end, so that the nodes remove themselves.
EFFECTS.update({
    "tansuokaishi-2": document("SoulLevelUp", [glow([255, 170, 60], 0.7, 1.4, 1.0), star((0, -40), (0, 20), 0.8)],
                               sequences=(("Default Timeline", 1.2, -1),),
                               comment="The sunshine shop's high tier opens: an orange glow swells and a star "
                                       "rises; the screen keeps the node after its one play."),
    "baozipu": document("SoulLevelUp", [
        flash((240, 240), [255, 210, 80], 150, 0.3), glow([255, 200, 60], 0.9, 1.8, 0.8),
        burst([1.0, 0.85, 0.3], 40, 220, 0.6, stop_at=0.3, angle=(90, 180))],
        sequences=(("Default Timeline", 0.9, -1),),
        comment="Bun shop: the big result; a golden flash, glow and wide burst, once."),
    "baozipu2": document("SoulLevelUp", [
        glow([200, 200, 255], 0.5, 1.2, 0.7), burst([0.8, 0.8, 1.0], 16, 120, 0.5, stop_at=0.2)],
        sequences=(("Default Timeline", 0.8, -1),),
        comment="Bun shop: any other result; a pale glow and a small burst, once."),
    "baozipu3": document("SoulLevelUp", [glow([255, 120, 90], 0.4, 0.8, 0.6)],
                         sequences=(("Default Timeline", 0.7, -1),),
                         comment="Bun shop: the hint on a closed packet, a short red glow, once a second."),
})

for name, doc in EFFECTS.items():
    with open(name + ".json", "w", encoding="utf-8") as fh:
        json.dump(doc, fh, ensure_ascii=False, indent=1)
        fh.write("\n")
