#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""scripts/serve_web.py on a small made-up page: only files under its folder, each with its
type, the precompressed copy the browser takes with the headers that say so, and 304s."""

import gzip
import http.client
import os
import sys
import tempfile
import threading
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent.parent / "scripts"))
import serve_web  # noqa: E402


class Served(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        base = Path(cls.tmp.name)
        cls.root = base / "web"
        files = {
            "index.html": b"<!DOCTYPE html><p>page</p>",
            "drink-kitchen.wasm": b"\0asm" + bytes(2000),
            "app/main.js": b"export const x = 1;\n" * 50,
            "manifest.webmanifest": b"{}",
            "fonts/a.woff2": b"wOF2",
            "assets/sprites/a b.svg": b"<svg/>",
            ".hidden": b"secret",
        }
        for rel, data in files.items():
            p = cls.root / rel
            p.parent.mkdir(parents=True, exist_ok=True)
            p.write_bytes(data)
        (base / "outside.txt").write_bytes(b"outside")
        os.symlink(base / "outside.txt", cls.root / "link.txt")
        for rel in ("drink-kitchen.wasm", "app/main.js"):
            src = cls.root / rel
            (cls.root / (rel + ".gz")).write_bytes(gzip.compress(src.read_bytes()))
            (cls.root / (rel + ".br")).write_bytes(b"BROTLI:" + src.read_bytes())
        # A copy left over from an earlier build: older than its file, never sent.
        (cls.root / "index.html.gz").write_bytes(gzip.compress(b"old page"))
        old = (cls.root / "index.html").stat().st_mtime - 100
        os.utime(cls.root / "index.html.gz", (old, old))
        cls.server = serve_web.make_server(cls.root, "127.0.0.1", 0, quiet=True)
        cls.port = cls.server.server_address[1]
        cls.thread = threading.Thread(target=cls.server.serve_forever, daemon=True)
        cls.thread.start()

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()
        cls.server.server_close()
        cls.tmp.cleanup()

    def get(self, path, headers=None, method="GET"):
        c = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        c.putrequest(method, path, skip_accept_encoding=True)
        for k, v in (headers or {}).items():
            c.putheader(k, v)
        c.endheaders()
        r = c.getresponse()
        body = r.read()
        c.close()
        return r, body

    def test_types(self):
        for path, kind in [("/", "text/html; charset=utf-8"), ("/drink-kitchen.wasm", "application/wasm"),
                           ("/app/main.js", "text/javascript; charset=utf-8"),
                           ("/manifest.webmanifest", "application/manifest+json; charset=utf-8"),
                           ("/fonts/a.woff2", "font/woff2"), ("/assets/sprites/a%20b.svg", "image/svg+xml")]:
            with self.subTest(path=path):
                r, _ = self.get(path)
                self.assertEqual(r.status, 200)
                self.assertEqual(r.getheader("Content-Type"), kind)
                self.assertEqual(r.getheader("Cache-Control"), "no-cache")

    def test_encodings(self):
        wasm = (self.root / "drink-kitchen.wasm").read_bytes()
        # Accept-Encoding, the coding sent ("" for none)
        cases = [("gzip, deflate, br", "br"), ("gzip", "gzip"), ("br;q=0, gzip;q=0.5", "gzip"),
                 ("identity", ""), ("", ""), ("*", "br"), ("gzip;q=0, br;q=0", ""), ("GZIP", "gzip")]
        for accept, coding in cases:
            with self.subTest(accept=accept):
                r, body = self.get("/drink-kitchen.wasm", {"Accept-Encoding": accept})
                self.assertEqual(r.status, 200)
                self.assertEqual(r.getheader("Content-Encoding"), coding or None)
                self.assertEqual(r.getheader("Vary"), "Accept-Encoding")
                self.assertEqual(int(r.getheader("Content-Length")), len(body))
                plain = {"br": lambda b: b[len(b"BROTLI:"):], "gzip": gzip.decompress, "": lambda b: b}[coding](body)
                self.assertEqual(plain, wasm)

    def test_stale_copy_is_not_sent(self):
        r, body = self.get("/index.html", {"Accept-Encoding": "gzip"})
        self.assertIsNone(r.getheader("Content-Encoding"))
        self.assertIn(b"page", body)

    def test_nothing_outside_the_folder(self):
        for path in ["/../outside.txt", "/%2e%2e/outside.txt", "/app/..%2f..%2foutside.txt", "/link.txt",
                     "/.hidden", "/app%5c..%5c..%5coutside.txt", "/app/%00main.js", "/app/", "/missing.js",
                     "/%ff%fe"]:
            with self.subTest(path=path):
                r, body = self.get(path)
                self.assertEqual(r.status, 404)
                self.assertNotIn(b"outside", body)
                self.assertNotIn(b"secret", body)

    def test_head_and_not_modified(self):
        r, body = self.get("/app/main.js", {"Accept-Encoding": "gzip"}, method="HEAD")
        self.assertEqual((r.status, body), (200, b""))
        etag = r.getheader("ETag")
        r, body = self.get("/app/main.js", {"Accept-Encoding": "gzip", "If-None-Match": etag})
        self.assertEqual((r.status, body), (304, b""))
        # Another coding is another body: its tag differs.
        r, _ = self.get("/app/main.js", {"Accept-Encoding": "br", "If-None-Match": etag})
        self.assertEqual(r.status, 200)


if __name__ == "__main__":
    unittest.main()
