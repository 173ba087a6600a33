#!/usr/bin/env python3
"""Loopback receiver of the client's crash reports.

Listens on 127.0.0.1 only and takes POST /crash_v200.php: each body (text, at most
MAX_BYTES) is stored as one file in the report folder and answered with 200. Anything
else gets 404, a larger body 413.

    crash_receiver.py [--port 18081] [--dir DIR] [--port-file FILE]

--port 0 picks a free port; --port-file writes the port taken (for tests).
"""
import argparse
import http.server
import os
import re
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from loopback_serve import serve  # noqa: E402

MAX_BYTES = 256 * 1024


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "kav-crash-receiver"

    def do_POST(self):
        if self.path.split("?", 1)[0] != "/crash_v200.php":
            self.send_error(404)
            return
        try:
            length = int(self.headers.get("Content-Length", "-1"))
        except ValueError:
            length = -1
        if length < 0 or length > MAX_BYTES:
            self.send_error(413 if length > MAX_BYTES else 411)
            return
        body = self.rfile.read(length)
        user = re.sub(r"[^A-Za-z0-9_.-]", "_", self.headers.get("X-Crash-User", "unknown"))[:32]
        self.server.count += 1
        name = "report_%d_%d_%s.txt" % (int(time.time()), self.server.count, user)
        with open(os.path.join(self.server.folder, name), "wb") as out:
            out.write(body)
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", "2")
        self.end_headers()
        self.wfile.write(b"OK")
        sys.stdout.write("[crash_receiver] stored %s (%d bytes)\n" % (name, len(body)))
        sys.stdout.flush()

    def log_message(self, fmt, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=18081)
    parser.add_argument("--dir", default="crash-reports")
    parser.add_argument("--port-file")
    args = parser.parse_args()
    os.makedirs(args.dir, exist_ok=True)
    server = http.server.HTTPServer(("127.0.0.1", args.port), Handler)
    server.folder = args.dir
    server.count = 0
    serve(server, args.port_file, "[crash_receiver] listening on 127.0.0.1:%d, reports in " + args.dir.replace("%", "%%"))


if __name__ == "__main__":
    main()
