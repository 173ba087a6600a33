#!/usr/bin/env python3
"""Sample art: draws the bundle's atlases (panels, buttons in four states,
frames, icons, bars), a bitmap font and loose images (PNG, WebP, or PVR in a
CCZ container for a name ending in ".pvr.ccz") from a description, as plain
shapes: art carries no words (captions are labels of the layouts; an icon may
show one sign, a button a drawn symbol), except a screen's own title picture, which
carries that screen's title ("title"), and a text picture ("words": a picture the game
shows as text, or a button whose layout has no caption label). Writes a frame index
that tools/uigen reads to put the frames into the sample layout files.

    artgen.py DESCRIPTION.json --out DIR [--index FRAMES.json] [--shown CHARS.txt]

Everything is drawn here; no image is copied from anywhere."""

import argparse
import json
import os
import sys

from PIL import Image, ImageDraw, ImageFont

FONT_CANDIDATES = [
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
]


def font(size):
    for path in FONT_CANDIDATES:
        if os.path.exists(path):
            return ImageFont.truetype(path, size)
    return ImageFont.load_default()


def rgba(text, alpha=255):
    text = text.lstrip("#")
    if len(text) == 6:
        return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4)) + (alpha,)
    if len(text) == 8:
        return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4, 6))
    raise ValueError("colour %r is #RRGGBB or #RRGGBBAA" % text)


def shade(color, factor):
    r, g, b, a = color
    return (min(255, int(r * factor)), min(255, int(g * factor)), min(255, int(b * factor)), a)


def caption(draw, box, text, color, size=None):
    if not text:
        return
    x0, y0, x1, y1 = box
    size = size or max(10, min(28, (y1 - y0) // 2))
    f = font(size)
    while size > 8:
        l, t, r, b = draw.textbbox((0, 0), text, font=f)
        if r - l <= (x1 - x0) - 6:
            break
        size -= 2
        f = font(size)
    l, t, r, b = draw.textbbox((0, 0), text, font=f)
    draw.text(((x0 + x1 - (r - l)) / 2 - l, (y0 + y1 - (b - t)) / 2 - t), text, font=f, fill=color)


# Design-time words that no player should read; a title picture carries a real title.
PLACEHOLDER_WORDS = {"标题", "内容", "名称", "文字", "文本", "按钮", "标签", "图片", "说明", "title", "text"}
def draw_title(d, box, title, color):
    """A screen's own title in its title picture: as large as the picture allows, outlined."""
    x0, y0, x1, y1 = box
    size = max(10, int((y1 - y0) * 0.62))
    while True:
        f = font(size)
        l, t, r, b = d.textbbox((0, 0), title, font=f, stroke_width=2)
        if (r - l <= (x1 - x0) - 12 and b - t <= (y1 - y0) - 6) or size <= 10:
            break
        size -= 1
    d.text(((x0 + x1 - (r - l)) / 2 - l, (y0 + y1 - (b - t)) / 2 - t), title, font=f, fill=color, stroke_width=2,
           stroke_fill=(40, 20, 0, 255))


def is_placeholder(line):
    """Design words (a tool's or a designer's stand-in), alone or numbered ("文字1")."""
    bare = line.strip().rstrip("0123456789 ").lower()
    return not bare or bare in PLACEHOLDER_WORDS or any(c in line for c in "_{}<>")


def draw_words(d, box, lines, color, largest=None, outline=(40, 20, 0, 255), align="center"):
    """A text picture's words: one row per line, all rows in one size, as large as the box
    allows (at most largest), outlined so that they read on any ground. Rows are centred, or
    start at the box's left margin ("left": a page of rules reads down its left edge)."""
    x0, y0, x1, y1 = box
    n = len(lines)
    size = max(10, min(largest or 999, int((y1 - y0) / (n + 0.3 * (n - 1)))))
    while True:
        f = font(size)
        stroke = 2 if size >= 18 else 1
        row = d.textbbox((0, 0), "国", font=f, stroke_width=stroke)
        row_h = row[3] - row[1]
        gap = int(row_h * 0.3)
        widest = max(r - l for l, _, r, _ in (d.textbbox((0, 0), line, font=f, stroke_width=stroke) for line in lines))
        if (widest <= (x1 - x0) - 12 and n * row_h + (n - 1) * gap <= (y1 - y0) - 6) or size <= 10:
            break
        size -= 1
    top = (y0 + y1 - (n * row_h + (n - 1) * gap)) / 2
    x, anchor = ((x0 + 6, "lm") if align == "left" else ((x0 + x1) / 2, "mm"))
    for i, line in enumerate(lines):
        d.text((x, top + row_h / 2 + i * (row_h + gap)), line, font=f, fill=color, anchor=anchor,
               stroke_width=stroke, stroke_fill=outline)


def word_lines(item):
    words = item.get("words")
    return [words] if isinstance(words, str) else list(words or [])


# Kinds whose pictures are plain shapes: a caption over them is a label of the layout.
PLAIN_KINDS = {"panel", "button", "frame", "bar", "dim", "ring", "star", "landscape", "backdrop", "crest"}
# Kinds that may show one sign (a single character) standing for a picture the sample lacks.
SIGN_KINDS = {"icon", "figure"}
# Kinds that may carry "words": a text picture, and a button whose layout gives it no caption
# label (its words say what it does); every other shape stays plain.
WORDS_KINDS = {"words", "button"}


def boxes_apart(a, b):
    """Whether two boxes [x0, y0, x1, y1] are both given and share no pixel."""
    return bool(a and b) and (a[2] <= b[0] or b[2] <= a[0] or a[3] <= b[1] or b[3] <= a[1])


def check_words(item, where):
    """Sample art carries no words: every caption is a label of the layout that shows the
    picture. Plain kinds take no text, an icon or a figure at most one sign; a button may
    show a drawn symbol. Words are drawn only into a text picture (kind "words"; a page of
    them may have a heading of its own above them) and into a button whose layout has no
    caption label, and they are real words, never stand-ins."""
    text = item.get("text", "")
    kind = item.get("kind", "panel")
    if text and kind in PLAIN_KINDS:
        raise ValueError("%s: a %s carries no words (%r): put the caption in the layout as a label, "
                         "or give a button a \"symbol\"" % (where, kind, text))
    if kind in SIGN_KINDS and len(text) > 1:
        raise ValueError("%s: an %s shows at most one sign, not %r" % (where, kind, text))
    symbol = item.get("symbol")
    if symbol is not None and symbol not in SYMBOLS:
        raise ValueError("%s: unknown symbol %r (one of %s)" % (where, symbol, ", ".join(sorted(SYMBOLS))))
    if "words" in item or kind == "words":
        lines = word_lines(item)
        if kind not in WORDS_KINDS:
            raise ValueError("%s: a %s carries no words: a text picture is of the kind \"words\"" % (where, kind))
        if not lines or not all(isinstance(line, str) for line in lines):
            raise ValueError("%s: a text picture carries its words, a line or a list of lines" % where)
        if text or symbol:
            raise ValueError("%s: a text picture shows its words alone" % where)
        if item.get("title") and not boxes_apart(item.get("titleBox"), item.get("wordsBox")):
            raise ValueError("%s: a text picture's heading (\"title\") and its words take boxes of their own "
                             "(\"titleBox\", \"wordsBox\") that do not overlap" % where)
        if item.get("wordsAlign", "center") not in ("center", "left"):
            raise ValueError("%s: words are aligned \"center\" or \"left\", not %r" % (where, item["wordsAlign"]))
        for line in lines:
            if is_placeholder(line):
                raise ValueError("%s: %r is no words a player reads: a text picture carries the real words "
                                 "of what it shows" % (where, line))
    title = item.get("title")
    if title is not None:
        if text or symbol:
            raise ValueError("%s: a title picture shows its title alone, not also %r" % (where, text or symbol))
        if not title.strip() or title in PLACEHOLDER_WORDS or any(c in title for c in "_{}<>"):
            raise ValueError("%s: %r is no screen's title: a title picture carries the real title a player "
                             "reads" % (where, title))


# Kinds that hide what lies beneath them: panels and a page's backdrop.
OPAQUE_KINDS = {"panel", "backdrop"}


def check_opaque(item, where):
    """A panel is opaque: a screen drawn over another hides what lies beneath it. A panel
    that is meant to let the screen show through (a cloud, a waiting dim) says why in
    "seeThrough". A page's backdrop is opaque too."""
    if item.get("kind", "panel") not in OPAQUE_KINDS or item.get("seeThrough"):
        return
    fill = item.get("fill", "#506080").lstrip("#")
    alpha = int(fill[6:8], 16) if len(fill) == 8 else item.get("alpha", 255)
    if alpha < 255:
        raise ValueError("%s: a panel is opaque (alpha %d): give the reason it lets the screen beneath show "
                         "through in \"seeThrough\"" % (where, alpha))


def draw_symbol(d, box, symbol, color, count=1):
    """A sign drawn with shapes (no letters) in the middle of the box."""
    import math
    x0, y0, x1, y1 = box
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    s = min(x1 - x0, y1 - y0) * 0.30  # half the sign's size
    lw = max(2, int(s / 4))
    dark = shade(color, 0.0)[:3] + (0,)
    if symbol == "cross":
        d.line((cx - s, cy - s, cx + s, cy + s), fill=color, width=lw + 1)
        d.line((cx - s, cy + s, cx + s, cy - s), fill=color, width=lw + 1)
    elif symbol == "play":
        d.polygon([(cx - s * 0.7, cy - s), (cx - s * 0.7, cy + s), (cx + s, cy)], fill=color)
    elif symbol == "pause":
        d.rectangle((cx - s * 0.7, cy - s, cx - s * 0.2, cy + s), fill=color)
        d.rectangle((cx + s * 0.2, cy - s, cx + s * 0.7, cy + s), fill=color)
    elif symbol == "chevrons":
        step = s * 0.7
        left = cx - step * (count - 1) / 2 - s * 0.35
        for i in range(count):
            x = left + i * step
            d.polygon([(x, cy - s * 0.8), (x + s * 0.7, cy), (x, cy + s * 0.8)], fill=color)
    elif symbol == "skip":
        d.polygon([(cx - s, cy - s * 0.8), (cx + s * 0.3, cy), (cx - s, cy + s * 0.8)], fill=color)
        d.rectangle((cx + s * 0.5, cy - s * 0.8, cx + s * 0.85, cy + s * 0.8), fill=color)
    elif symbol in ("plus", "minus"):
        step = s * 2.4
        for i in range(count):
            x = cx + (i - (count - 1) / 2) * step
            d.rectangle((x - s, cy - lw, x + s, cy + lw), fill=color)
            if symbol == "plus":
                d.rectangle((x - lw, cy - s, x + lw, cy + s), fill=color)
    elif symbol == "left":
        d.polygon([(cx + s * 0.7, cy - s), (cx + s * 0.7, cy + s), (cx - s, cy)], fill=color)
    elif symbol == "refresh":
        d.arc((cx - s, cy - s, cx + s, cy + s), start=40, end=340, fill=color, width=lw)
        a = math.radians(40)
        tip = (cx + s * math.cos(a), cy + s * math.sin(a))
        d.polygon([(tip[0] - s * 0.5, tip[1]), (tip[0] + s * 0.4, tip[1]), (tip[0], tip[1] - s * 0.6)], fill=color)
    elif symbol == "dice":
        d.rounded_rectangle((cx - s, cy - s, cx + s, cy + s), radius=max(1, int(s / 3)), outline=color, width=lw)
        for dx, dy in ((-0.45, -0.45), (0, 0), (0.45, 0.45)):
            r = s * 0.14
            d.ellipse((cx + dx * s - r, cy + dy * s - r, cx + dx * s + r, cy + dy * s + r), fill=color)
    elif symbol == "globe":
        d.ellipse((cx - s, cy - s, cx + s, cy + s), outline=color, width=lw)
        d.ellipse((cx - s * 0.45, cy - s, cx + s * 0.45, cy + s), outline=color, width=max(1, lw // 2))
        d.line((cx - s, cy, cx + s, cy), fill=color, width=max(1, lw // 2))
    elif symbol == "person":
        d.ellipse((cx - s * 0.4, cy - s, cx + s * 0.4, cy - s * 0.2), fill=color)
        d.pieslice((cx - s * 0.8, cy - s * 0.05, cx + s * 0.8, cy + s * 1.55), start=180, end=360, fill=color)
    elif symbol == "people":
        for dx, k in ((-0.45, 0.8), (0.45, 0.8)):
            px = cx + dx * s
            d.ellipse((px - s * 0.3 * k, cy - s, px + s * 0.3 * k, cy - s * 0.4), fill=color)
            d.pieslice((px - s * 0.55, cy - s * 0.3, px + s * 0.55, cy + s * 1.1), start=180, end=360, fill=color)
    elif symbol == "swords":
        for sign in (-1, 1):
            hx, hy = cx - sign * s, cy + s          # handle end
            tx, ty = cx + sign * s, cy - s          # tip
            d.line((hx, hy, tx, ty), fill=color, width=lw)
            gx, gy = hx + (tx - hx) * 0.28, hy + (ty - hy) * 0.28
            d.line((gx - s * 0.3, gy - sign * s * 0.3, gx + s * 0.3, gy + sign * s * 0.3), fill=color, width=lw)
    elif symbol == "coin":
        # A round coin with a square hole.
        d.ellipse((cx - s, cy - s, cx + s, cy + s), fill=color)
        d.rectangle((cx - s * 0.3, cy - s * 0.3, cx + s * 0.3, cy + s * 0.3), fill=dark[:3] + (150,))
    elif symbol == "bag":
        d.rounded_rectangle((cx - s, cy - s * 0.45, cx + s, cy + s), radius=max(1, int(s / 3)), fill=color)
        d.arc((cx - s * 0.5, cy - s * 1.05, cx + s * 0.5, cy + s * 0.1), start=180, end=360, fill=color, width=lw)
    elif symbol == "envelope":
        d.rectangle((cx - s, cy - s * 0.7, cx + s, cy + s * 0.7), outline=color, width=lw)
        d.line((cx - s, cy - s * 0.7, cx, cy + s * 0.1, cx + s, cy - s * 0.7), fill=color, width=lw)
    elif symbol == "list":
        for i in (-1, 0, 1):
            y = cy + i * s * 0.7
            d.rectangle((cx - s, y - lw / 2, cx + s, y + lw / 2), fill=color)
    elif symbol == "gem":
        d.polygon([(cx, cy - s), (cx + s, cy - s * 0.2), (cx, cy + s), (cx - s, cy - s * 0.2)], fill=color)
    elif symbol == "warning":
        d.polygon([(cx, cy - s), (cx + s, cy + s * 0.8), (cx - s, cy + s * 0.8)], outline=color, width=lw)
        d.rectangle((cx - lw / 2, cy - s * 0.35, cx + lw / 2, cy + s * 0.3), fill=color)
        d.rectangle((cx - lw / 2, cy + s * 0.45, cx + lw / 2, cy + s * 0.6), fill=color)
    elif symbol == "sliders":
        for i, t in ((-1, 0.3), (0, -0.4), (1, 0.1)):
            y = cy + i * s * 0.7
            d.line((cx - s, y, cx + s, y), fill=color, width=max(1, lw // 2))
            d.ellipse((cx + t * s - s * 0.2, y - s * 0.2, cx + t * s + s * 0.2, y + s * 0.2), fill=color)
    elif symbol == "crown":
        d.polygon([(cx - s, cy + s * 0.6), (cx - s, cy - s * 0.6), (cx - s * 0.5, cy), (cx, cy - s),
                   (cx + s * 0.5, cy), (cx + s, cy - s * 0.6), (cx + s, cy + s * 0.6)], fill=color)
    elif symbol == "up":
        d.polygon([(cx, cy - s), (cx + s, cy), (cx + s * 0.4, cy), (cx + s * 0.4, cy + s), (cx - s * 0.4, cy + s),
                   (cx - s * 0.4, cy), (cx - s, cy)], fill=color)
    elif symbol == "gift":
        d.rectangle((cx - s, cy - s * 0.4, cx + s, cy + s), fill=color)
        d.rectangle((cx - s * 0.15, cy - s * 0.4, cx + s * 0.15, cy + s), fill=dark[:3] + (110,))
        d.ellipse((cx - s * 0.6, cy - s * 0.95, cx, cy - s * 0.4), outline=color, width=lw)
        d.ellipse((cx, cy - s * 0.95, cx + s * 0.6, cy - s * 0.4), outline=color, width=lw)
    elif symbol == "tower":
        d.rectangle((cx - s * 0.45, cy - s * 0.55, cx + s * 0.45, cy + s), fill=color)
        for i in range(4):
            bx = cx - s * 0.6 + i * s * 0.4
            d.rectangle((bx, cy - s * 0.8, bx + s * 0.2, cy - s * 0.5), fill=color)
        d.rectangle((cx - s * 0.6, cy - s * 0.6, cx + s * 0.6, cy - s * 0.45), fill=color)
        d.pieslice((cx - s * 0.2, cy + s * 0.45, cx + s * 0.2, cy + s * 1.25), start=180, end=360,
                   fill=dark[:3] + (140,))
    elif symbol == "shard":
        d.polygon([(x1 - 4, y0 + 4), (x1 - 4, y0 + s), (x1 - s, y0 + 4)], fill=color)
        d.polygon([(x0 + 4, y1 - 4), (x0 + 4, y1 - s), (x0 + s, y1 - 4)], fill=color)


SYMBOLS = {"cross", "play", "minus", "left", "pause", "chevrons", "skip", "plus", "refresh", "dice", "globe", "person", "people",
           "swords", "coin", "bag", "envelope", "list", "gem", "warning", "sliders", "shard", "crown", "up", "gift",
           "tower"}
# Signs that read the same mirrored: the only ones a picture the game may flip can carry.
MIRROR_SAFE_SYMBOLS = {"cross", "minus", "plus", "pause", "person", "people", "swords", "coin", "bag",
                       "envelope", "list", "gem", "warning", "crown", "up", "gift"}


def draw_item(item, w, h, state=None):
    """One picture: a rounded panel, a button state, a slot frame, an icon, a bar, a star, a ring,
    a figure, a dim square, a landscape, a page's backdrop or an ornamental crest."""
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    kind = item.get("kind", "panel")
    fill = rgba(item.get("fill", "#506080"), item.get("alpha", 255))
    border = rgba(item.get("border", "#E0D0A0"))
    text_color = rgba(item.get("textColor", "#FFFFFF"))
    # Words and signs on a disabled button state are greyed.
    ink = text_color if state != "disabled" else (200, 200, 200, 255)
    radius = item.get("radius", min(w, h) // 6)
    text = item.get("text", "")
    if kind == "dim":
        d.rectangle((0, 0, w - 1, h - 1), fill=fill)
    elif kind == "panel":
        d.rounded_rectangle((0, 0, w - 1, h - 1), radius=radius, fill=fill, outline=border, width=3)
        # A page of text runs down the whole panel: no lighter head band to split it.
        if not item.get("flat"):
            d.rounded_rectangle((6, 6, w - 7, max(7, h // 3)), radius=max(1, radius // 2), fill=shade(fill, 1.25))
        caption(d, (0, 0, w, h), text, text_color)
    elif kind == "button":
        factor = {"up": 1.0, "down": 0.7, "disabled": 1.0, "selected": 1.15}[state]
        body = shade(fill, factor)
        if state == "disabled":
            grey = sum(body[:3]) // 3
            body = (grey, grey, grey, body[3])
        edge = rgba("#FFE060") if state == "selected" else border
        d.rounded_rectangle((0, 0, w - 1, h - 1), radius=radius, fill=body, outline=edge, width=3)
        d.rounded_rectangle((5, 4, w - 6, h // 2), radius=max(1, radius // 2), fill=shade(body, 1.2))
        caption(d, (0, 0, w, h), text, ink)
    elif kind == "frame":
        d.rounded_rectangle((0, 0, w - 1, h - 1), radius=radius, fill=fill, outline=border, width=4)
        d.rounded_rectangle((8, 8, w - 9, h - 9), radius=max(1, radius // 2), outline=shade(border, 0.6), width=2)
        caption(d, (0, 0, w, h), text, text_color)
    elif kind == "icon":
        d.ellipse((1, 1, w - 2, h - 2), fill=fill, outline=border, width=3)
        caption(d, (0, 0, w, h), text, text_color)
    elif kind == "bar":
        d.rounded_rectangle((0, 0, w - 1, h - 1), radius=h // 2, fill=fill, outline=border, width=2)
        caption(d, (0, 0, w, h), text, text_color)
    elif kind == "star":
        cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 1
        import math
        pts = []
        for i in range(10):
            rr = r if i % 2 == 0 else r * 0.45
            a = -math.pi / 2 + i * math.pi / 5
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        d.polygon(pts, fill=fill, outline=border)
    elif kind == "ring":
        width = item.get("width", max(2, min(w, h) // 8))
        d.ellipse((1, 1, w - 2, h - 2), outline=fill, width=width)
    elif kind == "figure":
        draw_figure(d, item, w, h, fill, border, text_color, text)
    elif kind == "landscape":
        draw_landscape(d, item, w, h, fill, text_color, text)
    elif kind == "backdrop":
        draw_backdrop(d, w, h, fill)
    elif kind == "crest":
        draw_crest(d, w, h, fill, border)
    elif kind == "words":
        # A plate (clear when its fill is) under the words.
        d.rounded_rectangle((0, 0, w - 1, h - 1), radius=radius, fill=fill,
                            outline=border if "border" in item else None, width=2)
    else:
        raise ValueError("unknown kind %r of %s" % (kind, item.get("name")))
    if item.get("title"):
        draw_title(d, tuple(item.get("titleBox", [0, 0, w, h])), item["title"], text_color)
    if item.get("words"):
        draw_words(d, tuple(item.get("wordsBox", [0, 0, w, h])), word_lines(item), ink, item.get("wordsSize"),
                   align=item.get("wordsAlign", "center"))
    if item.get("symbol") and kind != "figure":
        box = item.get("symbolBox", [0, 0, w, h])
        draw_symbol(d, tuple(box), item["symbol"], ink, item.get("count", 1))
    return img


def draw_backdrop(d, w, h, fill):
    """A page's backdrop, scaled by its layout over the whole window: light at the top,
    dark at the bottom and at the sides, every pixel opaque."""
    top, bottom = shade(fill, 1.35), shade(fill, 0.55)
    for y in range(h):
        t = y / max(1, h - 1)
        row = tuple(int(a + (b - a) * t) for a, b in zip(top[:3], bottom[:3]))
        for x in range(w):
            edge = abs(2 * x / max(1, w - 1) - 1)  # 0 in the middle, 1 at the sides
            k = 1 - 0.35 * edge ** 3
            d.point((x, y), fill=(int(row[0] * k), int(row[1] * k), int(row[2] * k), 255))


def draw_crest(d, w, h, fill, border):
    """An ornamental crest: a ribbon with forked ends behind a band laid with lozenges, a
    jewel on its top edge and one at each end of the band. It carries a screen's title
    label where a layout puts one, and reads as an ornament where none goes on it."""
    cy = h / 2
    dark = shade(fill, 0.6)
    band_h = h * 0.7
    top, bot = cy - band_h / 2, cy + band_h / 2
    tail = h * 0.55  # how far the ribbon's forked ends reach in from the sides
    for side in (-1, 1):
        x_out = 0 if side < 0 else w - 1
        x_in = x_out - side * tail * 1.6
        fork = x_out - side * tail * 0.45
        d.polygon([(x_in, top + 4), (x_out, top + 4), (fork, cy), (x_out, bot - 4), (x_in, bot - 4)],
                  fill=dark, outline=border)
    inset = tail * 0.9
    d.polygon([(inset, top), (w - 1 - inset, top), (w - 1 - inset + band_h / 2, cy), (w - 1 - inset, bot),
               (inset, bot), (inset - band_h / 2, cy)], fill=fill, outline=border)
    d.line((inset + 4, top + 4, w - 1 - inset - 4, top + 4), fill=shade(border, 0.8), width=1)
    d.line((inset + 4, bot - 4, w - 1 - inset - 4, bot - 4), fill=shade(border, 0.8), width=1)
    # A frieze of lozenges along the band, faint so that a title over it reads.
    faint = shade(fill, 1.18)
    step = band_h * 0.75
    r = band_h * 0.22
    x = inset + step * 0.8
    while x < w - 1 - inset - step * 0.5:
        d.polygon([(x, cy - r), (x + r, cy), (x, cy + r), (x - r, cy)], fill=faint)
        x += step
    gem = rgba("#E84848")
    for gx, gr in ((inset - band_h / 2 + 3, h * 0.13), (w - 1 - inset + band_h / 2 - 3, h * 0.13)):
        d.polygon([(gx, cy - gr), (gx + gr, cy), (gx, cy + gr), (gx - gr, cy)], fill=gem, outline=border)
    gr = h * 0.12
    d.ellipse((w / 2 - gr, top - gr * 1.3, w / 2 + gr, top + gr * 0.7), fill=gem, outline=border, width=2)


def draw_landscape(d, item, w, h, fill, text_color, text):
    """One screen-wide piece of the world map: sky, rolling hills, a river and trees, its number
    in a corner. "seed" varies the hills so that neighbouring pieces differ; every piece starts
    and ends at the same heights, so they join."""
    import math
    seed = item.get("seed", 1)
    sky = rgba("#8CB8E0")
    d.rectangle((0, 0, w - 1, h - 1), fill=sky)
    ground = fill
    for band, (height, factor) in enumerate(((0.80, 0.85), (0.55, 1.0), (0.30, 1.15))):
        pts = [(0, h)]
        for x in range(0, w + 1, 8):
            t = x / w
            wave = math.sin(2 * math.pi * t) * math.sin(math.pi * (seed + band) / 3.0)
            y = h * (1 - height) - h * 0.06 * wave - h * 0.03 * math.sin(4 * math.pi * t + band)
            pts.append((x, y))
        pts.append((w, h))
        d.polygon(pts, fill=shade(ground, factor))
    river_y = h * (0.86 + 0.03 * math.sin(seed))
    d.rectangle((0, river_y, w, river_y + 18), fill=rgba("#3C78C8"))
    for i in range(12):
        tx = (i * 113 + seed * 37) % w
        ty = h * (0.30 + 0.05 * ((i * 7 + seed) % 11))
        d.polygon([(tx, ty - 46), (tx - 18, ty), (tx + 18, ty)], fill=rgba("#2C5A2C"))
        d.rectangle((tx - 3, ty, tx + 3, ty + 10), fill=rgba("#6A4A2A"))
    caption(d, (w - 90, h - 70, w - 10, h - 10), text, text_color, 36)


def write_pvr_ccz(img, target):
    """A PVR version 3 file of RGBA 8888 pixels (top row first) in a CCZ container (zlib)."""
    import struct
    import zlib
    w, h = img.size
    header = struct.pack("<IIQIIIIIIIII", 0x03525650, 0, 0x0808080861626772, 0, 0, h, w, 1, 1, 1, 1, 0)
    body = header + img.convert("RGBA").tobytes()
    packed = zlib.compress(body, 9)
    with open(target, "wb") as fh:
        fh.write(b"CCZ!" + struct.pack(">HHII", 0, 2, 0, len(body)) + packed)


def save_image(img, target):
    if target.endswith(".pvr.ccz"):
        write_pvr_ccz(img, target)
    else:
        img.save(target)


def draw_figure(d, item, w, h, fill, border, text_color, text):
    """A standing figure for the animation samples: head, body, legs and an arm with a
    weapon, a sign or a "symbol" on its body. "pose" bends it: "lean" (pixels sideways),
    "step" (0 or 1: which leg is forward), "arm" ("down", "forward" or "up") and "facing"
    ("front" shows a face)."""
    pose = item.get("pose", {})
    lean = pose.get("lean", 0)
    step = pose.get("step", 0)
    arm = pose.get("arm", "down")
    cx = w / 2 + lean
    head_r = w * 0.16
    head_y = h * 0.05 + head_r
    body_top, body_bottom = h * 0.30, h * 0.70
    skin = shade(fill, 1.5)
    stride = w * 0.12 * (1 if step else -1)
    for foot in (-1, 1):
        fx = w / 2 + foot * w * 0.14 + (stride if foot > 0 else -stride)
        d.line((cx + foot * w * 0.10, body_bottom - 4, fx, h - 3), fill=shade(fill, 0.6), width=max(3, int(w * 0.09)))
    d.rounded_rectangle((cx - w * 0.24, body_top, cx + w * 0.24, body_bottom), radius=int(w * 0.08), fill=fill,
                        outline=border, width=2)
    d.ellipse((cx - head_r, head_y - head_r, cx + head_r, head_y + head_r), fill=skin, outline=border, width=2)
    if pose.get("facing", "front") == "front":
        for ex in (-1, 1):
            d.ellipse((cx + ex * head_r * 0.4 - 2, head_y - 2, cx + ex * head_r * 0.4 + 2, head_y + 2),
                      fill=(20, 20, 20, 255))
    shoulder = (cx + w * 0.22, body_top + h * 0.05)
    reach = {"down": (w * 0.08, h * 0.25), "forward": (w * 0.24, h * 0.02), "up": (w * 0.10, -h * 0.22)}[arm]
    hand = (shoulder[0] + reach[0], shoulder[1] + reach[1])
    d.line((shoulder, hand), fill=skin, width=max(3, int(w * 0.07)))
    if arm != "down":
        tip = (hand[0] + reach[0] * 0.9, hand[1] + reach[1] * 0.9 - (h * 0.12 if arm == "up" else 0))
        d.line((hand, tip), fill=border, width=3)
    body = (int(cx - w * 0.24), int(body_top), int(cx + w * 0.24), int(body_bottom))
    caption(d, body, text, text_color)
    if item.get("symbol"):
        draw_symbol(d, body, item["symbol"], text_color, item.get("count", 1))


def with_symbols(items):
    """An item listing "symbols" stands also for one copy per symbol, named
    <name>_<symbol> (a symbol with a count: <name>_<symbol><count>, "plus2")."""
    for item in items:
        yield item
        for sym in item.get("symbols", []):
            name, count = sym.rstrip("0123456789"), sym[len(sym.rstrip("0123456789")):]
            copy = {k: v for k, v in item.items() if k != "symbols"}
            copy.update({"name": "%s_%s" % (item["name"], sym), "symbol": name, "count": int(count or 1)})
            yield copy


def expand_items(items):
    """Every picture of the description: buttons give one per state."""
    for item in with_symbols(items):
        w, h = item["size"]
        if item.get("kind") == "button":
            for state in ("up", "down", "disabled", "selected"):
                yield "%s_%s" % (item["name"], state), draw_item(item, w, h, state)
        else:
            yield item["name"], draw_item(item, w, h)


def pack(pictures, width, height):
    """Shelf packing, tallest first; 2 pixels between pictures."""
    order = sorted(pictures, key=lambda p: (-p[1].size[1], p[0]))
    x = y = 0
    shelf = 0
    places = {}
    for name, img in order:
        w, h = img.size
        if x + w > width:
            x, y, shelf = 0, y + shelf + 2, 0
        if y + h > height or w > width:
            raise ValueError("atlas too small for %s" % name)
        places[name] = (x, y, w, h)
        x += w + 2
        shelf = max(shelf, h)
    return places


def paste_with_edges(sheet, img, x, y):
    """Pastes a picture into its atlas with its outermost pixels repeated once around it,
    into the gap before its neighbours: a picture drawn larger than it is (a page's
    backdrop) then samples its own edge there, not the clear gap, so its borders stay
    opaque."""
    w, h = img.size
    sheet.paste(img, (x, y))
    for box, at in (((0, 0, w, 1), (x, y - 1)), ((0, h - 1, w, h), (x, y + h)),
                    ((0, 0, 1, h), (x - 1, y)), ((w - 1, 0, w, h), (x + w, y)),
                    ((0, 0, 1, 1), (x - 1, y - 1)), ((w - 1, 0, w, 1), (x + w, y - 1)),
                    ((0, h - 1, 1, h), (x - 1, y + h)), ((w - 1, h - 1, w, h), (x + w, y + h))):
        if 0 <= at[0] and 0 <= at[1] and at[0] + box[2] - box[0] <= sheet.width and at[1] + box[3] - box[1] <= sheet.height:
            sheet.paste(img.crop(box), at)


# The engine draws a bitmap-font label with each advance 4 short (its char gap 0
# means advance - 4).
ENGINE_GAP = 4

# The largest texture side every device the game runs on takes.
MAX_TEXTURE_SIDE = 2048


def font_files():
    return [path for path in FONT_CANDIDATES if os.path.exists(path)]


def has_glyph(f, ch):
    """Whether the font draws the character itself rather than its box for missing ones."""
    missing = f.getmask("\U0010FFFD")
    mask = f.getmask(ch)
    return mask.size != missing.size or bytes(mask) != bytes(missing)


def bitmap_font(spec, out, shown=None):
    """A BMFont text file and its page image: one cell per character. A font with
    "shown": true has every character the game can show (shown_text.py collects them),
    besides its own "chars"; a character the first font lacks is drawn with the next."""
    size = spec["size"]
    chars = set(spec.get("chars", ""))
    if spec.get("shown"):
        if shown is None:
            raise ValueError("%s takes the characters the game shows: give --shown" % spec["file"])
        chars |= set(shown)
    chars = sorted(ch for ch in chars if ch.isprintable())
    fonts = [ImageFont.truetype(path, size) for path in font_files()] or [ImageFont.load_default()]
    f = fonts[0]
    fill = rgba(spec.get("color", "#FFE8A0"))
    outline = rgba(spec.get("outline", "#402000"))
    cells = []
    ascent, descent = f.getmetrics()
    line = ascent + descent + 2
    for ch in chars:
        g = next((g for g in fonts if has_glyph(g, ch)), None)
        if g is None:
            print("artgen: warning: no font draws %r (U+%04X)" % (ch, ord(ch)), file=sys.stderr)
            g = f
        l, t, r, b = g.getbbox(ch)
        adv = int(round(g.getlength(ch)))
        w = max(1, r - l) + 2
        # Give back what the engine takes off every advance: without it glyphs run into
        # each other ("1000" reads "1CCC") and a space shrinks to a pixel or two.
        adv += ENGINE_GAP
        # Every font's baseline on the first font's.
        cells.append((ch, g, ascent - g.getmetrics()[0], l, w, adv))
    width = spec.get("pageWidth", 1024)
    x = y = 0
    places = []
    for cell in cells:
        w = cell[4]
        if x + w > width:
            x, y = 0, y + line + 2
        places.append((x, y) + cell)
        x += w + 2
    height = 1
    while height < y + line + 2:
        height *= 2
    if width > MAX_TEXTURE_SIDE or height > MAX_TEXTURE_SIDE:
        raise ValueError("%s: %d characters need a %dx%d page, over the %d a texture may have: make the "
                         "font smaller or its page wider" % (spec["file"], len(chars), width, height,
                                                              MAX_TEXTURE_SIDE))
    page = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    d = ImageDraw.Draw(page)
    lines = []
    base_name = os.path.splitext(os.path.basename(spec["file"]))[0]
    page_name = base_name + ".png"
    lines.append('info face="%s" size=%d bold=0 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 '
                 'padding=0,0,0,0 spacing=2,2' % (base_name, size))
    lines.append("common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0" % (line, ascent, width, height))
    lines.append('page id=0 file="%s"' % page_name)
    lines.append("chars count=%d" % len(places))
    for x, y, ch, g, dy, l, w, adv in places:
        d.text((x + 1 - l, y + 1 + dy), ch, font=g, fill=fill, stroke_width=1, stroke_fill=outline)
        lines.append("char id=%d x=%d y=%d width=%d height=%d xoffset=0 yoffset=0 xadvance=%d page=0 chnl=15" % (
            ord(ch), x, y, w, line, max(adv, w - 1)))
    target = os.path.join(out, spec["file"])
    os.makedirs(os.path.dirname(target), exist_ok=True)
    page.save(os.path.join(os.path.dirname(target), page_name))
    with open(target, "w", encoding="utf-8") as fh:
        fh.write("\n".join(lines) + "\n")
    return {"file": spec["file"], "page": page_name, "chars": len(places), "glyphs": "".join(chars)}


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("description")
    ap.add_argument("--out", required=True, help="bundle folder the pictures are written into")
    ap.add_argument("--index", help="frame index for tools/uigen")
    ap.add_argument("--shown", help="the characters the game shows (shown_text.py), for the fonts that take them")
    args = ap.parse_args(argv)
    with open(args.description, encoding="utf-8") as fh:
        desc = json.load(fh)
    index = {"textures": [], "fonts": {}}
    shown = None
    try:
        if args.shown:
            with open(args.shown, encoding="utf-8") as fh:
                shown = fh.read()
        for atlas in desc.get("atlases", []):
            for item in with_symbols(atlas["items"]):
                check_words(item, "%s: %s" % (atlas["file"], item.get("name")))
                check_opaque(item, "%s: %s" % (atlas["file"], item.get("name")))
        for image in desc.get("images", []):
            check_words(image, image.get("file"))
            check_opaque(image, image.get("file"))
        for atlas in desc.get("atlases", []):
            pictures = list(expand_items(atlas["items"]))
            names = [n for n, _ in pictures]
            if len(set(names)) != len(names):
                raise ValueError("a frame name is used twice in %s" % atlas["file"])
            places = pack(pictures, atlas["width"], atlas["height"])
            sheet = Image.new("RGBA", (atlas["width"], atlas["height"]), (0, 0, 0, 0))
            for name, img in pictures:
                x, y, w, h = places[name]
                paste_with_edges(sheet, img, x, y)
            target = os.path.join(args.out, atlas["folder"], atlas["file"])
            os.makedirs(os.path.dirname(target), exist_ok=True)
            sheet.save(target)
            index["textures"].append({"file": atlas["file"], "frames": {n: list(places[n]) for n in names}})
        for image in desc.get("images", []):
            w, h = image["size"]
            target = os.path.join(args.out, image["file"])
            os.makedirs(os.path.dirname(target), exist_ok=True)
            save_image(draw_item(image, w, h, image.get("state")), target)
        for spec in desc.get("fonts", []):
            info = bitmap_font(spec, args.out, shown)
            index["fonts"][spec["file"]] = info
    except (KeyError, ValueError, OSError) as e:
        print("artgen: error: %s" % e, file=sys.stderr)
        return 1
    if args.index:
        with open(args.index, "w", encoding="utf-8") as fh:
            json.dump(index, fh, indent=1, sort_keys=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
