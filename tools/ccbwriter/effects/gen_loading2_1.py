#!/usr/bin/env python3
"""Writes loading2_1.json: the start-up loading effect.

Seven bar segments; "TimelineN" brings in segment N (pop and fade in) while segments
before it stay lit and a spark slides to the new segment. "Default Timeline" shows the
empty bar. Run from this folder after changing the layout; commit both files."""
import json

SEGMENTS = 7
SEG_W, SEG_H, GAP = 48, 14, 6
STEP = 0.5  # seconds per timeline


def seg_x(i):
    return i * (SEG_W + GAP)


def kf(t, v, easing=1, opt=None):
    k = {"time": t, "easing": easing, "value": v}
    if opt is not None:
        k["easingOpt"] = opt
    return k


sequences = [{"id": 0, "name": "Default Timeline", "duration": STEP}]
for n in range(1, SEGMENTS + 1):
    sequences.append({"id": n, "name": "Timeline%d" % n, "duration": STEP})

segments = []
for i in range(SEGMENTS):
    animated = []
    for n in range(1, SEGMENTS + 1):
        if i + 1 < n:  # already lit
            props = [
                {"name": "visible", "type": "Check", "keyframes": [kf(0, True, 0)]},
                {"name": "opacity", "type": "Byte", "keyframes": [kf(0, 255, 0)]},
                {"name": "scale", "type": "ScaleLock", "keyframes": [kf(0, [1, 1], 0)]},
            ]
        elif i + 1 == n:  # comes in now
            props = [
                {"name": "visible", "type": "Check", "keyframes": [kf(0, True, 0)]},
                {"name": "opacity", "type": "Byte", "keyframes": [kf(0, 0), kf(STEP * 0.6, 255)]},
                {"name": "scale", "type": "ScaleLock",
                 "keyframes": [kf(0, [0.2, 0.2], 12), kf(STEP * 0.8, [1, 1])]},
            ]
        else:
            continue
        animated.append({"sequence": n, "properties": props})
    segments.append({
        "class": "CCLayerColor",
        "properties": [
            {"name": "position", "type": "Position", "value": [seg_x(i) + SEG_W / 2, SEG_H / 2, 0]},
            {"name": "contentSize", "type": "Size", "value": [SEG_W, SEG_H, 0]},
            {"name": "anchorPoint", "type": "Point", "value": [0.5, 0.5]},
            {"name": "ignoreAnchorPointForPosition", "type": "Check", "value": False},
            {"name": "scale", "type": "ScaleLock", "value": [0.2, 0.2, 0]},
            {"name": "visible", "type": "Check", "value": False},
            {"name": "color", "type": "Color3", "value": [255, 198, 41]},
            {"name": "opacity", "type": "Byte", "value": 0},
            {"name": "blendFunc", "type": "Blendmode", "value": [770, 771]},
        ],
        "animated": animated,
    })

spark_animated = []
for n in range(1, SEGMENTS + 1):
    start = seg_x(max(n - 2, 0)) + SEG_W / 2
    end = seg_x(n - 1) + SEG_W / 2
    spark_animated.append({"sequence": n, "properties": [
        {"name": "position", "type": "Position",
         "keyframes": [kf(0, [start, SEG_H / 2], 3, 2.0), kf(STEP, [end, SEG_H / 2])]},
        {"name": "rotation", "type": "Degrees", "keyframes": [kf(0, 0), kf(STEP, 180)]},
        {"name": "opacity", "type": "Byte", "keyframes": [kf(0, 255), kf(STEP, 120)]},
    ]})
spark = {
    "class": "CCLayerColor",
    "member": {"target": 1, "name": "defaultNode"},
    "properties": [
        {"name": "position", "type": "Position", "value": [SEG_W / 2, SEG_H / 2, 0]},
        {"name": "contentSize", "type": "Size", "value": [10, 10, 0]},
        {"name": "anchorPoint", "type": "Point", "value": [0.5, 0.5]},
        {"name": "ignoreAnchorPointForPosition", "type": "Check", "value": False},
        {"name": "rotation", "type": "Degrees", "value": 0},
        {"name": "color", "type": "Color3", "value": [255, 255, 220]},
        {"name": "opacity", "type": "Byte", "value": 0},
        {"name": "blendFunc", "type": "Blendmode", "value": [770, 1]},
    ],
    "animated": spark_animated,
}

width = seg_x(SEGMENTS) - GAP
doc = {
    "autoPlay": -1,
    "sequences": sequences,
    "root": {
        "class": "SoulLevelUp",
        "properties": [
            {"name": "contentSize", "type": "Size", "value": [width, SEG_H, 0]},
            {"name": "anchorPoint", "type": "Point", "value": [0.5, 0.5]},
        ],
        "children": segments + [spark],
    },
}

with open("loading2_1.json", "w") as f:
    json.dump(doc, f, indent=1)
    f.write("\n")
