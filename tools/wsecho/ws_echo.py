#!/usr/bin/env python3
"""Loopback web-socket echo service for the sample script (Resources/scripts/kavmain.lua).

Listens on 127.0.0.1 only. GET /echo with a web-socket upgrade is answered with the
handshake; then every text or binary message is sent back as it came, a ping gets its pong
and a close is answered with a close. Messages are at most MAX_BYTES; a larger one, an
unmasked client frame or a reserved opcode closes the connection with the matching code.

    ws_echo.py [--port 18083] [--port-file FILE]

--port 0 picks a free port; --port-file writes the port taken (for tests).
"""
import argparse
import base64
import hashlib
import http.server
import os
import socketserver
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from loopback_serve import serve  # noqa: E402

MAX_BYTES = 64 * 1024
GUID = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11"
CONTINUATION, TEXT, BINARY, CLOSE, PING, PONG = 0x0, 0x1, 0x2, 0x8, 0x9, 0xA
# Close codes: protocol error, message too big.
PROTOCOL_ERROR, TOO_BIG = 1002, 1009


class ConnectionEnded(Exception):
    pass


def accept_key(key):
    return base64.b64encode(hashlib.sha1((key + GUID).encode("ascii")).digest()).decode("ascii")


def frame(opcode, payload):
    """One unmasked, final server frame."""
    n = len(payload)
    if n < 126:
        head = struct.pack("!BB", 0x80 | opcode, n)
    elif n < 65536:
        head = struct.pack("!BBH", 0x80 | opcode, 126, n)
    else:
        head = struct.pack("!BBQ", 0x80 | opcode, 127, n)
    return head + payload


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "kav-ws-echo"
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        key = self.headers.get("Sec-WebSocket-Key", "")
        upgrade = self.headers.get("Upgrade", "").lower() == "websocket"
        if self.path.split("?", 1)[0] != "/echo" or not upgrade or not key:
            self.send_error(404 if upgrade else 400)
            return
        self.send_response(101, "Switching Protocols")
        self.send_header("Upgrade", "websocket")
        self.send_header("Connection", "Upgrade")
        self.send_header("Sec-WebSocket-Accept", accept_key(key.strip()))
        self.end_headers()
        self.wfile.flush()
        sys.stdout.write("[ws_echo] %s opened %s\n" % (self.client_address[0], self.path))
        sys.stdout.flush()
        try:
            self.echo()
        except (ConnectionEnded, OSError):
            pass
        self.close_connection = True

    def read_exact(self, n):
        data = self.rfile.read(n)
        if len(data) != n:
            raise ConnectionEnded()
        return data

    def close_with(self, code):
        self.wfile.write(frame(CLOSE, struct.pack("!H", code)))
        self.wfile.flush()
        raise ConnectionEnded()

    def read_frame(self):
        b0, b1 = self.read_exact(2)
        final, opcode, masked, n = b0 & 0x80, b0 & 0x0F, b1 & 0x80, b1 & 0x7F
        if n == 126:
            n = struct.unpack("!H", self.read_exact(2))[0]
        elif n == 127:
            n = struct.unpack("!Q", self.read_exact(8))[0]
        if not masked or b0 & 0x70 or opcode not in (CONTINUATION, TEXT, BINARY, CLOSE, PING, PONG):
            self.close_with(PROTOCOL_ERROR)
        if opcode >= CLOSE and (n > 125 or not final):
            self.close_with(PROTOCOL_ERROR)
        if n > MAX_BYTES:
            self.close_with(TOO_BIG)
        mask = self.read_exact(4)
        payload = bytes(c ^ mask[i % 4] for i, c in enumerate(self.read_exact(n)))
        return bool(final), opcode, payload

    def echo(self):
        message, kind = b"", None
        while True:
            final, opcode, payload = self.read_frame()
            if opcode == PING:
                self.wfile.write(frame(PONG, payload))
            elif opcode == PONG:
                continue
            elif opcode == CLOSE:
                self.wfile.write(frame(CLOSE, payload[:2]))
                self.wfile.flush()
                return
            else:
                if (opcode == CONTINUATION) != (kind is not None):
                    self.close_with(PROTOCOL_ERROR)
                kind = kind if opcode == CONTINUATION else opcode
                message += payload
                if len(message) > MAX_BYTES:
                    self.close_with(TOO_BIG)
                if final:
                    self.wfile.write(frame(kind, message))
                    sys.stdout.write("[ws_echo] echoed %d bytes\n" % len(message))
                    sys.stdout.flush()
                    message, kind = b"", None
            self.wfile.flush()

    def log_message(self, fmt, *args):
        pass


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=18083)
    parser.add_argument("--port-file")
    args = parser.parse_args()
    server = Server(("127.0.0.1", args.port), Handler)
    serve(server, args.port_file, "[ws_echo] echoing web sockets on 127.0.0.1:%d/echo")


if __name__ == "__main__":
    main()
