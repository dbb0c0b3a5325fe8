#!/usr/bin/env python3
"""Serves the web build's folder over HTTP so a browser (or a phone on the same network) can open
the game: the MIME types a page of WebAssembly needs, and nothing kept in a cache, so a rebuilt
game is what the next reload gets."""

import argparse
import functools
import http.server
import os
import socket
import sys

# Explicit types, not the machine's mime.types: a .wasm served as anything but application/wasm
# cannot be compiled while it streams in.
TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".css": "text/css; charset=utf-8",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".ico": "image/x-icon",
    ".txt": "text/plain; charset=utf-8",
}


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    extensions_map = {"": "application/octet-stream", **TYPES}

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):
        if self.server.quiet:
            return
        super().log_message(format, *args)


class SiteServer(http.server.ThreadingHTTPServer):
    daemon_threads = True
    quiet = False


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", help="the folder to serve (build-web/site)")
    parser.add_argument("--host", default="127.0.0.1",
                        help="address to listen on; 0.0.0.0 shares it with the network")
    parser.add_argument("--port", type=int, default=0, help="port; 0 picks a free one")
    parser.add_argument("--quiet", action="store_true", help="log no requests")
    parser.add_argument("--port-file", help="write the port there once listening")
    return parser.parse_args()


def addresses_to_show(host, port):
    if host not in ("0.0.0.0", ""):
        return [f"http://{host}:{port}/"]
    shown = [f"http://127.0.0.1:{port}/"]
    try:
        probe = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        probe.connect(("192.0.2.1", 9))  # no packet is sent: this only picks the outgoing address
        shown.append(f"http://{probe.getsockname()[0]}:{port}/ (from another device)")
        probe.close()
    except OSError:
        pass
    return shown


def main():
    args = parse_args()
    if not os.path.isfile(os.path.join(args.folder, "index.html")):
        print(f"web-serve: {args.folder}/index.html is missing; build it with `make web`",
              file=sys.stderr)
        return 1
    handler = functools.partial(SiteHandler, directory=args.folder)
    try:
        server = SiteServer((args.host, args.port), handler)
    except OSError as error:
        print(f"web-serve: cannot listen on {args.host}:{args.port}: {error.strerror}",
              file=sys.stderr)
        return 1
    server.quiet = args.quiet
    port = server.server_address[1]
    if args.port_file:
        with open(args.port_file + ".tmp", "w") as out:
            out.write(f"{port}\n")
        os.replace(args.port_file + ".tmp", args.port_file)
    for address in addresses_to_show(args.host, port):
        print(f"web-serve: serving {args.folder} at {address}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
