"""The site builder: the version list, the names the client asks for, packed files, rebuilds,
and the two sample sites of the build (KAV_SAMPLE_SITES names their folder)."""
import os
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse
import urllib.request
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import updatesite  # noqa: E402


def read_list(path):
    with open(path, "rb") as f:
        data = f.read()
    (count,) = struct.unpack_from("<I", data)
    assert len(data) == 4 + 144 * count, "list length"
    out = {}
    for i in range(count):
        rec = data[4 + 144 * i:4 + 144 * (i + 1)]
        name = rec[:128].split(b"\0", 1)[0].decode("utf-8")
        out[name] = struct.unpack_from("<IIII", rec, 128)
    return out


class BuildTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.res = os.path.join(self.tmp.name, "res")
        self.out = os.path.join(self.tmp.name, "site")
        self.files = {"a.png": b"\x89PNG plain", "d/b.xml": b"<b>" + b"x" * 500 + b"</b>",
                      "config/dod.xml": b"<dod/>", "Up.PNG": b"case counts"}
        for name, content in self.files.items():
            self.put(self.res, name, content)

    def tearDown(self):
        self.tmp.cleanup()

    def put(self, root, name, content):
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(content)

    def build(self, version, *overlays):
        args = ["build", "--resources", self.res, "--version", version, "--out", self.out]
        for o in overlays:
            args += ["--overlay", o]
        updatesite.main(args)

    def published(self):
        root = os.path.join(self.out, "res")
        return sorted(os.path.relpath(os.path.join(r, n), root).replace(os.sep, "/")
                      for r, _, names in os.walk(root) for n in names)

    def body(self, name):
        with open(os.path.join(self.out, "res", name), "rb") as f:
            return f.read()

    def test_every_file_is_listed_and_published_as_the_client_asks(self):
        self.build("7")
        self.assertEqual(b"7", self.body("version.html"))
        listed = read_list(os.path.join(self.out, "res", "flist.dat"))
        self.assertEqual(sorted(self.files), sorted(listed))
        for name, content in self.files.items():
            progress, crc, size, reserved = listed[name]
            self.assertEqual((len(content), zlib.crc32(content), len(content), 0), (progress, crc, size, reserved))
        crc = {n: zlib.crc32(c) for n, c in self.files.items()}
        self.assertEqual(self.files["a.png"], self.body("a.png_%d" % crc["a.png"]))
        packed = self.body("d/b.xml.kav_%d" % crc["d/b.xml"])
        self.assertEqual(len(self.files["d/b.xml"]), struct.unpack_from("<I", packed)[0])
        self.assertEqual(self.files["d/b.xml"], zlib.decompress(packed[4:]))
        self.assertIn("Up.PNG.kav_%d" % crc["Up.PNG"], self.published())
        self.assertEqual(b"<dod/>", self.body("config/dod.xml"))

    def test_a_rebuild_keeps_what_stayed_and_drops_what_left(self):
        self.build("1")
        kept = os.path.join(self.out, "res", "a.png_%d" % zlib.crc32(self.files["a.png"]))
        stamp = os.stat(kept).st_mtime_ns
        os.remove(os.path.join(self.res, "d/b.xml"))
        overlay = os.path.join(self.tmp.name, "overlay")
        self.put(overlay, "Up.PNG", b"replaced")
        self.build("2", overlay)
        self.assertEqual(stamp, os.stat(kept).st_mtime_ns)
        self.assertEqual(["Up.PNG.kav_%d" % zlib.crc32(b"replaced"), "a.png_%d" % zlib.crc32(self.files["a.png"]),
                          "config/dod.xml", "config/dod.xml.kav_%d" % zlib.crc32(b"<dod/>"), "flist.dat",
                          "version.html"], self.published())

    def test_a_name_too_long_for_a_record_is_refused(self):
        self.put(self.res, "n" * 128, b"x")
        with self.assertRaises(ValueError):
            self.build("1")


class RegisterTest(unittest.TestCase):
    """The registration service beside the site: codes by name, password and what was taken."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        port_file = os.path.join(self.tmp.name, "register.port")
        tool = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "updatesite.py")
        self.proc = subprocess.Popen([sys.executable, tool, "serve", "--dir", self.tmp.name, "--port", "0",
                                      "--register-port", "0", "--register-port-file", port_file],
                                     stdout=subprocess.DEVNULL)
        for _ in range(500):
            if os.path.exists(port_file):
                break
            time.sleep(0.01)
        with open(port_file) as f:
            self.url = "http://127.0.0.1:%s/register" % f.read()

    def tearDown(self):
        self.proc.kill()
        self.proc.wait()
        self.tmp.cleanup()

    def post(self, body):
        req = urllib.request.Request(self.url, data=body.encode("utf-8"),
                                     headers={"Content-Type": "application/x-www-form-urlencoded"})
        with urllib.request.urlopen(req, timeout=5) as reply:
            return reply.read().decode("utf-8").split("|")[0]

    def form(self, user, pwd):
        return urllib.parse.urlencode({"user": user, "pwd": pwd})

    def test_codes(self):
        cases = [(self.form("玩家一", "secret1"), "0"),
                 (self.form("玩家一", "another"), "2"),
                 (self.form("a&b=c", "secret1"), "0"),
                 (self.form("a", "secret1"), "0"),  # not taken by "a&b=c"
                 (self.form("short", "12345"), "21"),
                 (self.form("", "secret1"), "24")]
        for body, code in cases:
            self.assertEqual(code, self.post(body), body)


@unittest.skipUnless(os.environ.get("KAV_SAMPLE_SITES"), "the sample sites are built by the build")
class SampleSitesTest(unittest.TestCase):
    def test_the_second_version_changes_one_table_pack_and_one_picture(self):
        root = os.environ["KAV_SAMPLE_SITES"]
        sites = [os.path.join(root, s, "res") for s in ("site-v1", "site-v2")]
        versions = []
        for s in sites:
            with open(os.path.join(s, "version.html"), "rb") as f:
                versions.append(f.read())
        self.assertEqual([b"1.0.0.0", b"1.0.0.1"], versions)
        v1, v2 = (read_list(os.path.join(s, "flist.dat")) for s in sites)
        self.assertEqual(sorted(v1), sorted(v2))
        changed = sorted(n for n in v1 if v1[n] != v2[n])
        self.assertEqual(["settings/kav_base_data.kavdata", "uis/kav_login_ui.png"], changed)

    def test_both_serve_their_own_zone_list_and_the_notice_page(self):
        root = os.environ["KAV_SAMPLE_SITES"]
        here = os.path.dirname(os.path.abspath(__file__))
        with open(os.path.join(here, "..", "..", "..", "Resources", "config", "zonelist.xml"), "rb") as f:
            bundled = f.read()
        for site in ("site-v1", "site-v2"):
            with open(os.path.join(root, site, "res", "config", "zonelist.xml"), "rb") as f:
                served = f.read()
            self.assertNotEqual(bundled, served)
            self.assertIn('id="5"'.encode(), served)
            self.assertTrue(os.path.isfile(os.path.join(root, site, "notice", "index.html")))


if __name__ == "__main__":
    unittest.main()
