#!/usr/bin/env python3
"""A loopback world-time server for the end-to-end runs.

    time_server.py PORT_FILE DATE_FILE

Listens on 127.0.0.1 at a free port, writes the port to PORT_FILE, and answers every GET,
POST and HEAD with 200 and a Date header read from DATE_FILE at each request (an HTTP date,
"Tue, 20 Dec 2016 22:40:05 GMT"), so a run can move the world's clock between requests."""
import http.server
import sys

port_file, date_file = sys.argv[1], sys.argv[2]


class Handler(http.server.BaseHTTPRequestHandler):
    def date_time_string(self, timestamp=None):
        with open(date_file) as f:
            return f.read().strip()

    def answer(self):
        length = int(self.headers.get("Content-Length") or 0)
        if length:
            self.rfile.read(length)
        body = b"ok"
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    do_GET = do_POST = do_HEAD = answer

    def log_message(self, fmt, *args):
        sys.stderr.write("time server: " + fmt % args + "\n")


server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
with open(port_file + ".tmp", "w") as f:
    f.write(str(server.server_address[1]))
import os
os.replace(port_file + ".tmp", port_file)
server.serve_forever()
