#!/usr/bin/env python3
"""Makes the fuzz targets' seed folders (tests/fixtures/fuzz/fuzz_<name>/)
from the sample bundle and the test fixtures. Targets whose first byte picks
a mode get that byte in front; inputs a fuzzer found, kept as seeds under names
beginning "found-", are left in place. Run from the repository's root after a build
(the .ccbi effects and the data pack are made by the build):
    python3 tools/fuzz/make_seeds.py"""
import glob
import os
import shutil

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FIX = os.path.join(ROOT, "tests", "fixtures")
RES = os.path.join(ROOT, "Resources")


def read(path):
    with open(path, "rb") as f:
        return f.read()


def seeds(target, items):
    """Rewrites the target's seeds; inputs a fuzzer once found ("found-*") stay."""
    out = os.path.join(FIX, "fuzz", target)
    os.makedirs(out, exist_ok=True)
    for name in os.listdir(out):
        if not name.startswith("found-"):
            path = os.path.join(out, name)
            shutil.rmtree(path) if os.path.isdir(path) else os.remove(path)
    for name, data in items:
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


def files(pattern, prefix=b"", limit=None):
    found = sorted(glob.glob(pattern))
    items = []
    for path in found:
        data = read(path)
        if limit is None or len(data) <= limit:
            items.append((os.path.basename(path), prefix + data))
    return items


seeds("fuzz_ccbi", files(os.path.join(RES, "ccb", "*.ccbi")))
seeds("fuzz_map_file", files(os.path.join(RES, "mapDatas", "*.mt")) +
      files(os.path.join(FIX, "battle", "*.mt")))
config = ["corps.xml", "dod.xml", "massiveconfig.xml", "remindstring.xml", "signactivity.xml", "zonelist.xml"]
seeds("fuzz_config_xml", [(name, bytes([i]) + read(os.path.join(RES, "config", name))[:4096])
                          for i, name in enumerate(config)])
seeds("fuzz_bmfont", files(os.path.join(FIX, "render", "*.fnt")))
images = (files(os.path.join(FIX, "render", "*.png"), b"\0") + files(os.path.join(FIX, "render", "*.jpg"), b"\1") +
          files(os.path.join(FIX, "render", "*.webp"), b"\2") + files(os.path.join(FIX, "render", "*.pvr"), b"\4") +
          files(os.path.join(FIX, "render", "*.pvr.ccz"), b"\5"))
colour = read(os.path.join(FIX, "render", "icon.rgba.jpg"))
alpha = read(os.path.join(FIX, "render", "icon.alpha.jpg"))
cut = len(colour) * 255 // (len(colour) + len(alpha))
pair = b"\3" + bytes([cut]) + colour + alpha
seeds("fuzz_image", images + [("icon.pair", pair)])
seeds("fuzz_user_default", [("settings.xml",
      b'<?xml version="1.0" encoding="UTF-8"?>\n<userDefaultRoot>\n'
      b'    <item key="zone">3</item>\n    <item key="account">&#32; a&#13;\nb &lt;c&gt;</item>\n'
      b'    <item key="volume">0.5</item>\n    <item key="empty"/>\n</userDefaultRoot>\n')])
seeds("fuzz_save_file", files(os.path.join(FIX, "proto", "save_*.dat")))
seeds("fuzz_version_list", files(os.path.join(FIX, "base", "flist_*.dat"), b"\0") +
      files(os.path.join(FIX, "base", "packed_*.kav"), b"\1", limit=4096))
tables = files(os.path.join(FIX, "tables", "*.txt"), limit=4096)
seeds("fuzz_data_pack",
      [(name, b"\0" + name.encode() + b"<txtNameSeparator>" + data) for name, data in tables[:6]] +
      [("bundle.kavdata", b"\1" + read(os.path.join(RES, "settings", "kav_base_data.kavdata")))])
NOTICE = os.path.join(ROOT, "tools", "updatesite", "sample", "pages", "notice")
seeds("fuzz_notice_html", files(os.path.join(NOTICE, "*.html")) + [("kinds.html",
      b"<html><head><title>t</title><style>p{}</style><script>x()</script></head><body>"
      b"<h1>\xe5\x85\xac\xe5\x91\x8a</h1><p>a<br>b &lt;c&gt; &amp; &nbsp;<b>d</b></p><pre>e  f\ng</pre>"
      b"<ul><li>h</li><li><a href='more.html?a=1&amp;b=2'>i</a></li></ul><table><tr><td>j</td><td>k</td></tr></table>"
      b"<a href='javascript:x()'>l</a><a href='//h/p'><img src='m.png'></a><noscript>n</noscript></body></html>")])
JOURNEY = os.path.join(ROOT, "tools", "journey")
seeds("fuzz_journey_script", files(os.path.join(JOURNEY, "*.json")) + files(os.path.join(JOURNEY, "parts", "*.json")))
