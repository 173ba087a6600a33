#!/usr/bin/env python3
"""The characters the game can show, collected from its sources for the sample bitmap
font: the string literals of the C++ sources (comments are not shown), and every
character of the tables, layout descriptors, configuration files and the test servers'
fixtures. Printable ASCII is always in.

    shown_text.py --list FILES.txt --out CHARS.txt
    shown_text.py --list FILES.txt --check-font FONT.fnt

FILES.txt names one source file a line. --out writes the characters (UTF-8, sorted)
only when they changed, so that the art is drawn again only then. --check-font lists
every character a bitmap font lacks, with a file that shows it, and fails if any."""

import argparse
import os
import re
import sys

ASCII = "".join(chr(c) for c in range(0x20, 0x7F))
CPP_SUFFIXES = (".cpp", ".h", ".hpp", ".cc", ".mm")


RAW_PREFIXES = ("R", "u8R", "uR", "UR", "LR")


def cpp_literals(text):
    """The contents of the string and character literals of a C++ source, raw strings
    included, without comments."""
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            end = text.find("\n", i)
            i = n if end < 0 else end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
        elif c.isalnum() or c == "_":
            # A whole word or number (digit separators included), or a raw string's prefix.
            m = re.compile(r"[0-9](?:'?[0-9A-Za-z_.])*" if c.isdigit() else r"\w+").match(text, i)
            i = m.end()
            raw = m.group(0) in RAW_PREFIXES and re.compile(r'"([^()\\ \t\n]{0,16})\(').match(text, i)
            if raw:
                close = ")" + raw.group(1) + '"'
                end = text.find(close, raw.end())
                end = n if end < 0 else end
                yield text[raw.end():end]
                i = end + len(close)
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            yield text[i + 1:j]
            i = j + 1
        else:
            i += 1


def shown_in(path):
    """The characters one source file can put on the screen."""
    with open(path, encoding="utf-8", errors="replace") as fh:
        text = fh.read()
    if path.endswith(CPP_SUFFIXES):
        text = "".join(cpp_literals(text))
    return {ch for ch in text if ch.isprintable() and ch != "\ufffd"}


def collect(paths):
    """Every character shown, mapped to the first file (in the order given) that shows it."""
    where = {ch: "(printable ASCII)" for ch in ASCII}
    for path in paths:
        for ch in shown_in(path):
            where.setdefault(ch, path)
    return where


def read_list(path):
    with open(path, encoding="utf-8") as fh:
        return [line.strip() for line in fh if line.strip()]


def font_chars(fnt):
    """The characters of a BMFont text file."""
    with open(fnt, encoding="utf-8") as fh:
        return {chr(int(m.group(1))) for m in re.finditer(r"^char id=(\d+)", fh.read(), re.M)}


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path, encoding="utf-8") as fh:
            if fh.read() == text:
                return
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, "w", encoding="utf-8") as fh:
        fh.write(text)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--list", required=True, help="file naming the sources, one a line")
    ap.add_argument("--out", help="where the characters are written")
    ap.add_argument("--check-font", help="a bitmap font that must have every character")
    args = ap.parse_args(argv)
    try:
        where = collect(read_list(args.list))
        if args.out:
            write_if_changed(args.out, "".join(sorted(where)) + "\n")
        if args.check_font:
            missing = sorted(set(where) - font_chars(args.check_font))
            for ch in missing:
                print("%s: %r (U+%04X) is not in %s" % (where[ch], ch, ord(ch), args.check_font), file=sys.stderr)
            if missing:
                return 1
    except OSError as e:
        print("shown_text: error: %s" % e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
