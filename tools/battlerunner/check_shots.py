#!/usr/bin/env python3
"""Checks the runner's screenshots by pixels at a few known points.

    check_shots.py SHOTS.json DIR           every named PNG of DIR checked
    check_shots.py SHOTS.json DIR --print   the colours found, for a new table

SHOTS.json: {"tolerance": N, "shots": {"<file>": [[x, y, "#RRGGBB", "what"], ...]}},
points in window pixels from the top left."""

import argparse
import json
import os
import sys

from PIL import Image


def colour(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("table")
    parser.add_argument("dir")
    parser.add_argument("--print", action="store_true", dest="show")
    args = parser.parse_args()
    with open(args.table, encoding="utf-8") as fh:
        table = json.load(fh)
    tolerance = int(table.get("tolerance", 40))
    failures = 0
    for name, points in table["shots"].items():
        path = os.path.join(args.dir, name)
        if not os.path.exists(path):
            print(f"{name}: missing")
            failures += 1
            continue
        image = Image.open(path).convert("RGB")
        for x, y, expected, what in points:
            found = image.getpixel((x, y))
            if args.show:
                print(f'{name} ({x}, {y}) {what}: "#{found[0]:02X}{found[1]:02X}{found[2]:02X}"')
                continue
            want = colour(expected)
            if any(abs(a - b) > tolerance for a, b in zip(found, want)):
                print(f"{name} ({x}, {y}) {what}: found #{found[0]:02X}{found[1]:02X}{found[2]:02X}, "
                      f"expected {expected}")
                failures += 1
    if not args.show:
        print(f"{len(table['shots'])} screenshots checked, {failures} faults")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
