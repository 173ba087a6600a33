#!/usr/bin/env python3
"""The resource update site: builds the folder the update server serves, and serves it.

  updatesite.py build --resources DIR [--overlay DIR]... --version TEXT --out SITE [--pages DIR]
  updatesite.py serve --dir SITE [--port 18080] [--port-file FILE] [--cut-at TEXT | --stall-at TEXT]
                      [--damage-at TEXT]
                      [--register-port 18082 [--register-port-file FILE] [--register-stall]]
  updatesite.py sample-v2 --tables DIR --table-out DIR --resources DIR --overlay-out DIR

build: every file of the resources folder (an overlay's files replace or add to them) goes
into SITE/res: "version.html" holds the version, "flist.dat" lists every file (name, size,
CRC-32, unpacked size: 144-byte records after a 32-bit count, little-endian), and each file
is published under the name the client asks for: its name, plus ".kav" when it travels
packed (a 32-bit unpacked size, then one zlib stream), plus "_" and its CRC-32 in decimal.
config/dod.xml and config/zonelist.xml are also published as they are. --pages copies a
folder of web pages into SITE as it stands (notice pages and the like). Files that did not
change are left untouched; files that no longer belong to the site are removed from res.

serve: Python's HTTP server on 127.0.0.1 answering GET and HEAD from SITE. --port 0 takes
a free port; --port-file writes the port taken. For tests: --cut-at sends half of the first
file whose path contains TEXT and then ends the server; --stall-at holds the first such
request without answering until the server is killed. --damage-at serves every file whose path
contains TEXT whole but with bytes in its middle inverted: a packed file's zlib stream damaged.

--register-port also serves the account registration on that port of 127.0.0.1: a POST
whose form body holds "user" and "pwd" is answered "code|text" as the account service does:
0 a new account, 2 a name already taken, 21 a password under 6 bytes, 24 no name. Accounts
live in memory while the server runs. --register-stall holds every registration unanswered
(a service that never replies).

sample-v2: the second sample version: the tables with one more row of random names, and
the login screen's atlas in other colours.
"""
import argparse
import functools
import http.server
import os
import shutil
import socket
import struct
import sys
import threading
import time
import urllib.parse
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from loopback_serve import serve as serve_loopback, write_port_file  # noqa: E402

PLAIN_EXTENSIONS = {"png", "fo", "mp3", "jpeg", "jpg", "ccz", "kavdata", "webp"}
NAME_SIZE = 128
SITE_PREFIX = "res"
PUBLISHED_CONFIG = ("config/dod.xml", "config/zonelist.xml")


def travels_plain(name):
    """Files already compressed travel as they are; the rest packed (case-sensitive)."""
    dot = name.rfind(".")
    ext = name if dot < 0 else name[dot + 1:]
    return ext in PLAIN_EXTENSIONS


def published_name(name, crc):
    return "%s%s_%d" % (name, "" if travels_plain(name) else ".kav", crc)


def pack(content):
    return struct.pack("<I", len(content)) + zlib.compress(content, 9)


def record(name, content):
    raw = name.encode("utf-8")
    if len(raw) >= NAME_SIZE:
        raise ValueError("%s: a name has at most %d bytes" % (name, NAME_SIZE - 1))
    crc = zlib.crc32(content) & 0xFFFFFFFF
    # The client adds the unpacked size per file to its progress, so both counts agree.
    return raw.ljust(NAME_SIZE, b"\0") + struct.pack("<IIII", len(content), crc, len(content), 0)


def collect(folders):
    """Relative name -> absolute path; later folders replace earlier ones."""
    files = {}
    for folder in folders:
        for root, dirs, names in os.walk(folder):
            dirs[:] = sorted(d for d in dirs if not d.startswith("."))
            for n in sorted(names):
                if n.startswith("."):
                    continue
                path = os.path.join(root, n)
                files[os.path.relpath(path, folder).replace(os.sep, "/")] = path
    return files


def write_if_changed(path, data):
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)
    return True


def build(args):
    files = collect([args.resources] + (args.overlay or []))
    res = os.path.join(args.out, SITE_PREFIX)
    wanted = {}
    records = []
    for name in sorted(files):
        with open(files[name], "rb") as f:
            content = f.read()
        records.append(record(name, content))
        crc = zlib.crc32(content) & 0xFFFFFFFF
        wanted[published_name(name, crc)] = content if travels_plain(name) else pack(content)
        if name in PUBLISHED_CONFIG:
            wanted[name] = content
    wanted["flist.dat"] = struct.pack("<I", len(records)) + b"".join(records)
    wanted["version.html"] = args.version.encode("utf-8")

    changed = sum(write_if_changed(os.path.join(res, n), data) for n, data in wanted.items())
    for root, _, names in os.walk(res, topdown=False):
        for n in names:
            rel = os.path.relpath(os.path.join(root, n), res).replace(os.sep, "/")
            if rel not in wanted:
                os.remove(os.path.join(root, n))
        if root != res and not os.listdir(root):
            os.rmdir(root)
    if args.pages:
        for name, path in collect([args.pages]).items():
            with open(path, "rb") as f:
                write_if_changed(os.path.join(args.out, name), f.read())
    print("[updatesite] %s: version %s, %d files listed, %d written"
          % (args.out, args.version, len(records), changed))


class Handler(http.server.SimpleHTTPRequestHandler):
    server_version = "kav-update-site"

    def do_GET(self):
        damage = self.server.damage
        if damage and damage in self.path:
            self.damaged()
            return
        fault = self.server.fault
        if fault and fault[1] in self.path and not self.server.fault_used:
            self.server.fault_used = True
            if fault[0] == "stall":
                sys.stdout.write("[updatesite] holding %s\n" % self.path)
                sys.stdout.flush()
                while True:
                    time.sleep(1)
            self.cut()
            return
        super().do_GET()

    def cut(self):
        path = self.translate_path(self.path)
        with open(path, "rb") as f:
            body = f.read()
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body[:len(body) // 2])
        self.wfile.flush()
        self.connection.shutdown(socket.SHUT_RDWR)
        sys.stdout.write("[updatesite] cut %s after %d of %d bytes; stopping\n"
                         % (self.path, len(body) // 2, len(body)))
        sys.stdout.flush()
        # Gone at once, listening socket included, as a server that dies would be.
        os._exit(0)

    def damaged(self):
        path = self.translate_path(self.path)
        try:
            with open(path, "rb") as f:
                body = bytearray(f.read())
        except OSError:
            self.send_error(404)
            return
        # Past a packed file's 4-byte size, in the middle of its stream.
        middle = 4 + max(0, len(body) - 4) // 2
        for i in range(middle, min(middle + 4, len(body))):
            body[i] ^= 0xFF
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(bytes(body))
        sys.stdout.write("[updatesite] damaged %s\n" % self.path)
        sys.stdout.flush()

    def do_POST(self):
        self.send_error(405)

    def log_message(self, fmt, *args):
        sys.stdout.write("[updatesite] %s\n" % (fmt % args))
        sys.stdout.flush()


class RegisterHandler(http.server.BaseHTTPRequestHandler):
    server_version = "kav-account-service"
    MAX_BODY = 4096

    def do_POST(self):
        try:
            length = int(self.headers.get("Content-Length", "0"))
        except ValueError:
            length = -1
        if length < 0 or length > self.MAX_BODY:
            self.send_error(413)
            return
        body = self.rfile.read(length).decode("utf-8", "replace")
        if self.server.stall:
            sys.stdout.write("[register] holding a registration\n")
            sys.stdout.flush()
            while True:
                time.sleep(1)
        form = urllib.parse.parse_qs(body, keep_blank_values=True)
        user = form.get("user", [""])[0]
        password = form.get("pwd", [""])[0]
        with self.server.lock:
            if not user:
                code, text = 24, "no name"
            elif user in self.server.accounts:
                code, text = 2, "taken"
            elif len(password.encode("utf-8")) < 6:
                code, text = 21, "password too short"
            else:
                self.server.accounts[user] = password
                code, text = 0, "ok"
        # The name is logged, never the password.
        sys.stdout.write("[register] %r: %d\n" % (user, code))
        sys.stdout.flush()
        reply = ("%d|%s" % (code, text)).encode("utf-8")
        self.send_response(200)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(reply)))
        self.end_headers()
        self.wfile.write(reply)

    def log_message(self, fmt, *args):
        pass


def start_register(args):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.register_port), RegisterHandler)
    server.daemon_threads = True
    server.accounts = {}
    server.lock = threading.Lock()
    server.stall = args.register_stall
    if args.register_port_file:
        write_port_file(args.register_port_file, server.server_address[1])
    sys.stdout.write("[register] serving registrations on 127.0.0.1:%d\n" % server.server_address[1])
    sys.stdout.flush()
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def serve(args):
    register = start_register(args) if args.register_port is not None else None
    folder = os.path.abspath(args.dir)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port),
                                             functools.partial(Handler, directory=folder))
    server.daemon_threads = True
    server.folder = folder
    server.fault = ("cut", args.cut_at) if args.cut_at else ("stall", args.stall_at) if args.stall_at else None
    server.fault_used = False
    server.damage = args.damage_at
    try:
        serve_loopback(server, args.port_file, "[updatesite] serving " + folder.replace("%", "%%") + " on 127.0.0.1:%d")
    finally:
        if register:
            register.shutdown()
            register.server_close()


def sample_v2(args):
    from PIL import Image

    os.makedirs(args.table_out, exist_ok=True)
    for n in sorted(os.listdir(args.tables)):
        if not n.endswith(".txt"):
            continue
        with open(os.path.join(args.tables, n), "rb") as f:
            text = f.read()
        if n == "playername.txt":
            rows = [line for line in text.decode("utf-8").splitlines()[3:] if line.strip()]
            last = max(int(r.split("\t")[0]) for r in rows)
            if not text.endswith(b"\n"):
                text += b"\n"
            text += ("%d\t新版\t更新\n" % (last + 1)).encode("utf-8")
        write_if_changed(os.path.join(args.table_out, n), text)

    atlas = "uis/kav_login_ui.png"
    img = Image.open(os.path.join(args.resources, atlas)).convert("RGBA")
    r, g, b, a = img.split()
    out = os.path.join(args.overlay_out, atlas)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    tmp = out + ".tmp.png"
    Image.merge("RGBA", (b, r, g, a)).save(tmp)
    with open(tmp, "rb") as f:
        write_if_changed(out, f.read())
    os.remove(tmp)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    sub = parser.add_subparsers(dest="command", required=True)
    b = sub.add_parser("build")
    b.add_argument("--resources", required=True)
    b.add_argument("--overlay", action="append")
    b.add_argument("--version", required=True)
    b.add_argument("--out", required=True)
    b.add_argument("--pages")
    s = sub.add_parser("serve")
    s.add_argument("--dir", required=True)
    s.add_argument("--port", type=int, default=18080)
    s.add_argument("--port-file")
    s.add_argument("--cut-at")
    s.add_argument("--stall-at")
    s.add_argument("--damage-at")
    s.add_argument("--register-port", type=int)
    s.add_argument("--register-port-file")
    s.add_argument("--register-stall", action="store_true")
    v = sub.add_parser("sample-v2")
    v.add_argument("--tables", required=True)
    v.add_argument("--table-out", required=True)
    v.add_argument("--resources", required=True)
    v.add_argument("--overlay-out", required=True)
    args = parser.parse_args(argv)
    {"build": build, "serve": serve, "sample-v2": sample_v2}[args.command](args)


if __name__ == "__main__":
    main()
