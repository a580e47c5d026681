#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Serves the built web version (build/web/) as a host should: what `./play web` runs.

  scripts/serve_web.py [--root build/web] [--port 8080] [--bind 127.0.0.1]

- Only files under the root, read-only (GET and HEAD): no listings, nothing outside it
  (no "..", no links leading out, no hidden files), 404 for everything else.
- The type each file needs: application/wasm for the module (so it compiles while it
  downloads), the manifest's, JavaScript's, SVG's, the fonts'.
- The build's precompressed copies beside each file (x.br, x.gz) when the browser takes them,
  with Content-Encoding and Vary: Accept-Encoding; the file itself otherwise.
- Cache-Control: no-cache (the browser asks again each time and gets 304 when nothing changed,
  so a new build is seen at once; the service worker keeps the offline copy).
- This machine only unless --bind says otherwise.
"""

import argparse
import email.utils
import http.server
import os
import socketserver
import sys
import urllib.parse
from pathlib import Path

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".json": "application/json; charset=utf-8",
    ".webmanifest": "application/manifest+json; charset=utf-8",
    ".wasm": "application/wasm",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".woff2": "font/woff2",
    ".css": "text/css; charset=utf-8",
    ".txt": "text/plain; charset=utf-8",
    ".wav": "audio/wav",
}
# The encodings the build writes beside a file, best first.
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]


def content_type(path: Path) -> str:
    return TYPES.get(path.suffix.lower(), "application/octet-stream")


def accepted(header: str) -> dict:
    """The codings an Accept-Encoding header takes, with their weights (q=0 refuses)."""
    taken = {}
    for part in (header or "").split(","):
        fields = [f.strip() for f in part.split(";")]
        name = fields[0].lower()
        if not name:
            continue
        q = 1.0
        for f in fields[1:]:
            if f.lower().startswith("q="):
                try:
                    q = float(f[2:])
                except ValueError:
                    q = 0.0
        taken[name] = q
    return taken


def pick_encoding(header: str, available: list) -> str:
    """The best of `available` (names in order of preference) the header takes, or ""."""
    taken = accepted(header)
    for name in available:
        q = taken.get(name, taken.get("*", 0.0))
        if q > 0:
            return name
    return ""


def resolve(root: Path, url_path: str):
    """The file under `root` a request path names, or None when it names nothing servable."""
    path = urllib.parse.unquote(urllib.parse.urlsplit(url_path).path, errors="strict")
    if "\0" in path or "\\" in path:
        return None
    parts = [p for p in path.split("/") if p]
    if any(p in (".", "..") or p.startswith(".") for p in parts):
        return None
    if path.endswith("/") or not parts:
        parts.append("index.html")
    target = root.joinpath(*parts)
    try:
        real = target.resolve(strict=True)
    except (OSError, RuntimeError):
        return None
    if real != root and root not in real.parents:
        return None  # a link that leads out of the folder
    return real if real.is_file() else None


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "DrinkKitchenPage/1"
    protocol_version = "HTTP/1.1"  # keep-alive: one connection for the page's many small files
    # The headers and the body go out in separate writes: without this, each answer on a kept
    # connection waits for the browser's delayed acknowledgement (tens of milliseconds).
    disable_nagle_algorithm = True
    root: Path = Path(".")
    quiet = False

    def do_GET(self):
        self.answer(body=True)

    def do_HEAD(self):
        self.answer(body=False)

    def refuse(self, status, text):
        data = (text + "\n").encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(data)

    def answer(self, body):
        try:
            file = resolve(self.root, self.path)
        except UnicodeDecodeError:
            file = None
        if file is None:
            self.refuse(404, "not found")
            return
        available = [(name, file.with_name(file.name + ext)) for name, ext in ENCODINGS]
        # A copy older than its file is from an earlier build: not served.
        stat = file.stat()
        fresh = [(n, p) for n, p in available if p.is_file() and p.stat().st_mtime >= stat.st_mtime]
        coding = pick_encoding(self.headers.get("Accept-Encoding", ""), [n for n, _ in fresh])
        sent = dict(fresh)[coding] if coding else file
        sent_stat = sent.stat()
        etag = f'"{stat.st_size:x}-{int(stat.st_mtime_ns):x}{"-" + coding if coding else ""}"'
        self.send_response(200 if self.headers.get("If-None-Match") != etag else 304)
        self.send_header("Content-Type", content_type(file))
        self.send_header("Cache-Control", "no-cache")
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.send_header("X-Content-Type-Options", "nosniff")
        if fresh:
            self.send_header("Vary", "Accept-Encoding")
        if self.headers.get("If-None-Match") == etag:
            self.end_headers()
            return
        if coding:
            self.send_header("Content-Encoding", coding)
        self.send_header("Content-Length", str(sent_stat.st_size))
        self.end_headers()
        if body:
            with open(sent, "rb") as f:
                while chunk := f.read(1 << 16):
                    self.wfile.write(chunk)

    def log_message(self, format, *args):
        if not self.quiet:
            sys.stderr.write(f"{self.address_string()} {format % args}\n")


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def make_server(root: Path, bind: str, port: int, quiet: bool = False) -> Server:
    handler = type("RootHandler", (Handler,), {"root": root.resolve(), "quiet": quiet})
    return Server((bind, port), handler)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    here = Path(__file__).resolve().parent.parent
    parser.add_argument("--root", default=str(here / "build" / "web"), help="the folder to serve (build/web)")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default="127.0.0.1",
                        help="the address to listen on (127.0.0.1: this machine only; 0.0.0.0: every network)")
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    args = parser.parse_args(argv)
    root = Path(args.root)
    if not (root / "index.html").is_file():
        raise SystemExit(f"serve_web: no {root}/index.html: build the web version first (cmake --build --preset web)")
    if args.bind not in ("127.0.0.1", "::1", "localhost"):
        print(f"serve_web: listening on {args.bind}: other machines can reach the page", file=sys.stderr)
    server = make_server(root, args.bind, args.port, args.quiet)
    host = args.bind if ":" not in args.bind else f"[{args.bind}]"
    print(f"Serving {root.resolve()} at http://{host}:{server.server_address[1]}/ (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
