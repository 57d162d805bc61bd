#!/usr/bin/env python3
"""Serves the web game's folder over HTTP for a browser on this machine or
on the same network (scripts/web runs it).

    serve.py SITE [HOST] [PORT]

Prints the address on a line of its own that starts with http://. Every
answer says "no-cache", so a rebuilt game is fetched anew on the next load
(the service worker keeps its own copy for offline play)."""
import functools
import http.server
import socket
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json", ".data": "application/octet-stream"}

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        super().end_headers()

    def log_message(self, *args):
        pass


def main():
    site = sys.argv[1]
    host = sys.argv[2] if len(sys.argv) > 2 else "127.0.0.1"
    port = int(sys.argv[3]) if len(sys.argv) > 3 else 8080
    server = http.server.ThreadingHTTPServer((host, port), functools.partial(Handler, directory=site))
    shown = host
    if host in ("0.0.0.0", ""):
        # The address a phone on the same network reaches this machine at.
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
            try:
                s.connect(("10.255.255.255", 1))
                shown = s.getsockname()[0]
            except OSError:
                shown = "127.0.0.1"
    print(f"http://{shown}:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
