#!/usr/bin/env python3
"""A loopback HTTPS server for the tests, scripted through files.

Tests use it through HttpsTestServer (https_test_server.h), which makes the
CA and the certificates with the openssl tool, starts this script and reads
its request log. Run by hand:

    https_test_server.py --cert srv.pem --key srv.key --port-file port \
        --rules rules.json --log requests.jsonl

It listens on 127.0.0.1 on a free port and writes the port number to the
port file once it accepts connections. For every request it appends one JSON
line to the log ({"method", "target", "headers", "body"}) before it answers,
then answers with the first rule of the rules file (read again for every
request) whose "path" is a prefix of the request's path (the query left
out). A rule:

    {"path": "/x", "status": 200, "body": "text", "headers": {"K": "V"},
     "mode": "normal" | "silent" | "slow" | "redirect" | "big" | "garbage",
     "location": "http://...",   # redirect: where to (status 302 unless given)
     "size": 2000000,            # big: a body of this many bytes
     "times": 1,                 # used this many times, then skipped (0: always)
     "body64": "iVBO..."}        # a binary body (a picture) as Base64; wins over "body"

"silent" reads the request and never answers; "slow" sends the body a byte a
second; "garbage" answers with bytes that are not HTTP. No rule matching:
404 "no rule". The script runs until it is killed, or until the process that
started it is gone (a crashed test leaves no server behind).
"""
import argparse
import base64
import http.server
import json
import os
import socket
import ssl
import threading
import time

lock = threading.Lock()
used = {}


def pick_rule(rules_path, path):
    try:
        with open(rules_path, encoding="utf-8") as f:
            rules = json.load(f)
    except (OSError, ValueError):
        rules = []
    with lock:
        for index, rule in enumerate(rules):
            if not path.startswith(rule.get("path", "")):
                continue
            times = rule.get("times", 0)
            if times and used.get(index, 0) >= times:
                continue
            used[index] = used.get(index, 0) + 1
            return rule
    return None


def make_handler(args):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *unused):
            pass

        def handle_any(self):
            length = int(self.headers.get("Content-Length") or 0)
            body = self.rfile.read(length) if length > 0 else b""
            entry = {
                "method": self.command,
                "target": self.path,
                "headers": {k.lower(): v for k, v in self.headers.items()},
                "body": body.decode("utf-8", "replace"),
            }
            with lock:
                with open(args.log, "a", encoding="utf-8") as f:
                    f.write(json.dumps(entry) + "\n")
            rule = pick_rule(args.rules, self.path.split("?", 1)[0])
            if rule is None:
                rule = {"status": 404, "body": "no rule"}
            mode = rule.get("mode", "normal")
            if mode == "silent":
                self.close_connection = True
                self.connection.settimeout(1)
                deadline = time.time() + 60
                while time.time() < deadline:
                    try:
                        if not self.connection.recv(1):
                            return
                    except socket.timeout:
                        continue
                    except OSError:
                        return
                return
            if mode == "garbage":
                self.close_connection = True
                self.wfile.write(b"\x00\x01 not http at all\r\n\r\n")
                return
            status = rule.get("status", 302 if mode == "redirect" else 200)
            data = rule.get("body", "").encode("utf-8")
            if "body64" in rule:
                data = base64.b64decode(rule["body64"])
            if mode == "big":
                data = b"x" * rule.get("size", 2 << 20)
            self.send_response(status)
            for k, v in rule.get("headers", {}).items():
                self.send_header(k, v)
            if mode == "redirect":
                self.send_header("Location", rule.get("location", "http://127.0.0.1:1/"))
            self.send_header("Content-Length", str(len(data)))
            self.send_header("Connection", "close")
            self.end_headers()
            self.close_connection = True
            try:
                if mode == "slow":
                    for i in range(len(data)):
                        self.wfile.write(data[i:i + 1])
                        self.wfile.flush()
                        time.sleep(1)
                else:
                    self.wfile.write(data)
            except OSError:
                pass

        do_GET = do_POST = do_PUT = do_DELETE = do_HEAD = handle_any

    return Handler


def exit_with_parent():
    parent = os.getppid()
    while True:
        time.sleep(0.5)
        if os.getppid() != parent:
            os._exit(0)


def main():
    parser = argparse.ArgumentParser()
    for name in ("--cert", "--key", "--port-file", "--rules", "--log"):
        parser.add_argument(name, required=True)
    args = parser.parse_args()

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), make_handler(args))
    server.daemon_threads = True
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    port_tmp = args.port_file + ".tmp"
    with open(port_tmp, "w") as f:
        f.write(str(server.server_address[1]))
    os.replace(port_tmp, args.port_file)
    threading.Thread(target=exit_with_parent, daemon=True).start()
    server.serve_forever()


if __name__ == "__main__":
    main()
