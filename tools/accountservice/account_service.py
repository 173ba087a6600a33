#!/usr/bin/env python3
"""Loopback stand-in of the maker's account, order and statistics services, and of the
desktop channel's sign-in.

Listens on 127.0.0.1 only and answers GET requests with JSON:
  /channel/login?account=A&app_id=N     the desktop channel's sign-in: {"code":0,"session_id":S}
  /channel/center?account=A             the user centre: a small HTML page
  /api/account/login?account=&session_id=S&channel=&device_type=&imei=&ip=&mac=&game_id=&os_type=
                                        converts a channel session into an account:
                                        {"code":0,"uid":U,"account":A,"token":T,"mobile":0,
                                         "mobile_mask":"","auth_code":C,"extra":{"first_login":0|1}}
  /service/create?product_id=&&amount=Y.YY&&exchange_rate=&extra=&account=&game_id=&channel=
                  &zone_id=&uid=U&os_type=  creates an order: {"code":0,"order_id":O}
  /active?game_id=&idfa=&mac=&channel=  the first-install report: {"code":0}
Refusals are {"code":N,"error":"text"}.

Faults on request, per path, from the command line (--fault PATH=MODE) or at run time
(GET /_control/fault?path=PATH&mode=MODE): MODE is code:N (refusal with code N), status:N
(an HTTP status with an empty body), empty (200 with no body), garbage (200, not JSON),
json:TEXT (200 with TEXT as the body), none (answer normally). GET /_control/requests lists the request targets received (JSON);
/_control/reset forgets faults and requests.

    account_service.py [--port 18090] [--port-file FILE] [--fault PATH=MODE ...]
                       [--gateway-control FIFO]

With --gateway-control, every order created is taken as paid at once (the desktop store pays
on the spot) and handed to the test gateway through its control pipe as "charge PRODUCT", so
the gateway credits the sample player; a product id other than letters, digits, ".", "_" and
"-" is not handed on.

--port 0 picks a free port; --port-file writes the port taken (for tests). Queries (which
carry sessions and tokens) are never printed.
"""
import argparse
import html
import http.server
import json
import os
import re
import secrets
import sys
import threading
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from loopback_serve import serve  # noqa: E402

AMOUNT = re.compile(r"^[0-9]{1,9}\.[0-9]{2}$")
PRODUCT = re.compile(r"^[A-Za-z0-9._-]{1,64}$")


class State:
    def __init__(self):
        self.lock = threading.Lock()
        self.faults = {}
        self.requests = []
        self.sessions = {}   # session id -> channel account
        self.uids = {}       # account -> uid
        self.orders = []
        self.next_uid = 100001
        self.next_order = 1

    def uid_of(self, account):
        if account not in self.uids:
            self.uids[account] = self.next_uid
            self.next_uid += 1
        return self.uids[account]


def refusal(code, text):
    return {"code": code, "error": text}


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "kav-account-service"
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        parsed = urllib.parse.urlsplit(self.path)
        path = parsed.path
        # keep_blank_values: the order request's doubled "&&" leaves empty pieces.
        query = dict(urllib.parse.parse_qsl(parsed.query, keep_blank_values=True))
        state = self.server.state
        if path.startswith("/_control/"):
            self.control(path, query)
            return
        with state.lock:
            state.requests.append(self.path)
            fault = state.faults.get(path)
        if fault and fault != "none":
            self.fault(fault)
            return
        handler = {
            "/channel/login": self.channel_login,
            "/channel/center": self.channel_center,
            "/api/account/login": self.account_login,
            "/service/create": self.create_order,
            "/active": self.active,
        }.get(path)
        if not handler:
            self.reply(404, b"", "text/plain")
            return
        sys.stdout.write("[account_service] GET %s\n" % path)
        sys.stdout.flush()
        handler(query)

    def control(self, path, query):
        state = self.server.state
        with state.lock:
            if path == "/_control/fault" and "path" in query:
                state.faults[query["path"]] = query.get("mode", "none")
                self.json({"code": 0})
            elif path == "/_control/requests":
                self.json({"code": 0, "requests": list(state.requests)})
            elif path == "/_control/reset":
                state.faults.clear()
                state.requests.clear()
                self.json({"code": 0})
            else:
                self.reply(404, b"", "text/plain")

    def fault(self, mode):
        try:
            self.answer_fault(mode)
        except ValueError:
            self.reply(500, b"", "text/plain")

    def answer_fault(self, mode):
        if mode.startswith("code:"):
            self.json(refusal(int(mode[5:]), "服务暂不可用(%s)" % mode[5:]))
        elif mode.startswith("status:"):
            self.reply(int(mode[7:]), b"", "text/plain")
        elif mode == "empty":
            self.reply(200, b"", "application/json")
        elif mode.startswith("json:"):
            self.reply(200, mode[5:].encode("utf-8"), "application/json")
        elif mode == "garbage":
            self.reply(200, b"<html>not json", "text/html")
        else:
            self.reply(500, b"", "text/plain")

    def channel_login(self, q):
        account = q.get("account", "")
        if not account:
            self.json(refusal(2, "缺少账号"))
            return
        session = secrets.token_hex(16)
        with self.server.state.lock:
            self.server.state.sessions[session] = account
        self.json({"code": 0, "session_id": session})

    def channel_center(self, q):
        account = q.get("account", "")
        state = self.server.state
        with state.lock:
            uid = state.uids.get(account)
            orders = [o for o in state.orders if o["account"] == account]
        rows = "".join("<tr><td>%s</td><td>%s</td><td>%s</td></tr>"
                       % (html.escape(o["order_id"]), html.escape(o["amount"]), html.escape(o["product_id"]))
                       for o in orders)
        page = ("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>用户中心</title></head><body>"
                "<h1>用户中心</h1><p>账号: %s</p><p>用户号: %s</p>"
                "<table><tr><th>订单</th><th>金额</th><th>商品</th></tr>%s</table></body></html>"
                % (html.escape(account or "-"), uid if uid else "-", rows))
        self.reply(200, page.encode("utf-8"), "text/html; charset=utf-8")

    def account_login(self, q):
        state = self.server.state
        with state.lock:
            account = state.sessions.pop(q.get("session_id", ""), None)
            if account is None:
                reply = refusal(3, "登录已过期，请重新登录")
            else:
                first = account not in state.uids
                reply = {"code": 0, "uid": state.uid_of(account), "account": account,
                         "token": secrets.token_hex(16), "mobile": 0, "mobile_mask": "",
                         "auth_code": secrets.token_hex(8), "extra": {"first_login": 1 if first else 0}}
        self.json(reply)

    def create_order(self, q):
        state = self.server.state
        amount = q.get("amount", "")
        with state.lock:
            known = q.get("uid", "").isdigit() and int(q["uid"]) in state.uids.values()
            if not known:
                reply = refusal(5, "用户未登录")
            elif not AMOUNT.match(amount) or amount == "0.00":
                reply = refusal(4, "金额错误")
            else:
                order_id = "KAV%d%05d" % (int(time.time()), state.next_order)
                state.next_order += 1
                state.orders.append({"order_id": order_id, "amount": amount, "account": q.get("account", ""),
                                     "product_id": q.get("product_id", ""), "zone_id": q.get("zone_id", "")})
                reply = {"code": 0, "order_id": order_id}
        if reply.get("code") == 0:
            hand_to_gateway(self.server.gateway_control, q.get("product_id", ""))
        self.json(reply)

    def active(self, q):
        self.json({"code": 0})

    def json(self, obj):
        self.reply(200, json.dumps(obj, ensure_ascii=False).encode("utf-8"), "application/json")

    def reply(self, status, body, kind):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, fmt, *args):
        pass


def hand_to_gateway(control, product):
    """The loopback call: the completed order's product to the gateway's control pipe."""
    if not control:
        return
    if not PRODUCT.match(product):
        print("[account_service] order of an unusable product id not handed to the gateway", file=sys.stderr)
        return
    try:
        fd = os.open(control, os.O_WRONLY | os.O_NONBLOCK)
        try:
            os.write(fd, ("charge %s\n" % product).encode("ascii"))
        finally:
            os.close(fd)
    except OSError as e:
        print("[account_service] gateway control %s: %s" % (control, e.strerror), file=sys.stderr)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=18090)
    parser.add_argument("--port-file")
    parser.add_argument("--fault", action="append", default=[], metavar="PATH=MODE")
    parser.add_argument("--gateway-control", metavar="FIFO")
    args = parser.parse_args()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    server.daemon_threads = True
    server.state = State()
    server.gateway_control = args.gateway_control
    for item in args.fault:
        path, _, mode = item.partition("=")
        server.state.faults[path] = mode or "none"
    serve(server, args.port_file, "[account_service] listening on 127.0.0.1:%d")


if __name__ == "__main__":
    main()
