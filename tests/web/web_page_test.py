#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page's build steps (scripts/web_page.py) on small made-up trees: which characters the
font keeps, what the service worker lists and when its version changes, the framed icon."""

import json
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
from pathlib import Path

HERE = Path(__file__).resolve().parent
SOURCE = HERE.parent.parent
sys.path.insert(0, str(SOURCE / "scripts"))
import web_page  # noqa: E402

TOOL = SOURCE / "scripts" / "web_page.py"


def make_tree(root: Path, files: dict):
    for rel, text in files.items():
        path = root / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")


class GameCharacters(unittest.TestCase):
    # name, files of a source tree, characters that must be kept, characters that must not be
    CASES = [
        ("scene text fields, nested at any depth",
         {"assets/scenes/a.json": json.dumps({"objects": [{"ui": {"text": "Wäsche"}, "name": "Zebra"}]})},
         "Wäsche", "Zbr"),
        ("a piece's texts as a scene's",
         {"assets/scenes/pieces/p.json": json.dumps({"name": "Yak", "ui": {"text": {"text": "Qué"}}})},
         "Qué", "Yk"),
        ("a scene field named otherwise is no text",
         {"assets/scenes/a.json": json.dumps({"texture": "Quux", "textColor": "Yak"})},
         "", "QuxYk"),
        ("C++: the first argument of a text call, escapes read",
         {"src/x.cpp": 'd.drawText("For \\u00e9t\\u00e9 \\"Bo\\"", 1, 2);\nlog("Unshown words");'},
         'Foréé"B', "Uw"),
        ("C++: a value given to a text field",
         {"src/y.h": 'void f() { t->text = "Jam"; o.text{"Kiwi"}; name = "Quiet"; }'},
         "JamKiw", "Q"),
        ("C++: a text marked for translation, wherever it is passed",
         {"src/w.cpp": 'list.text(tr("Gate"), p); wo.title = tr("Home");'},
         "GateHom", ""),
        ("C++: texts in other calls and plain literals are not kept",
         {"src/z.cpp": 'open("Vault.svg"); std::string s = "Xylophone";'},
         "", "VXy"),
        ("po files: ids, translations, plural forms and continued lines",
         {"po/fr.po": 'msgid "Leave"\nmsgstr ""\n"Quitter la cuisine\u00a0?"\n\nmsgid_plural "Jars"\n'
                      'msgstr[0] "Bocal \u0153"\nmsgstr[1] "Bocaux"\n'},
         "LeavQuitrlacsn\u00a0?JBoxœ", "Z"),
        ("a po file's header is the catalogue's, not a text",
         {"po/de.po": 'msgid ""\nmsgstr ""\n"Project-Id-Version: Quux\\n"\n"Plural-Forms: nplurals=2;\\n"\n\n'
                      'msgid "Jar"\nmsgstr "Glas"\n'},
         "JarGls", "QPjV;"),
        ("digits and the signs around numbers are always there",
         {}, web_page.SIGNS, "AZ"),
    ]

    def test_characters_of_each_kind_of_text(self):
        for name, files, kept, dropped in self.CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as tmp:
                make_tree(Path(tmp), files)
                chars = web_page.game_characters(Path(tmp))
                self.assertEqual(sorted(set(chars)), list(chars), "sorted, each once")
                for c in kept:
                    self.assertIn(c, chars)
                for c in dropped:
                    self.assertNotIn(c, chars)
                self.assertNotIn("\n", chars)

    def test_a_broken_scene_file_is_a_clear_error(self):
        with tempfile.TemporaryDirectory() as tmp:
            make_tree(Path(tmp), {"assets/scenes/bad.json": "{ not json"})
            with self.assertRaises(SystemExit) as e:
                web_page.game_characters(Path(tmp))
            self.assertIn("bad.json", str(e.exception))


class FontSubset(unittest.TestCase):
    def test_the_fonts_hold_exactly_the_game_characters(self):
        from fontTools.ttLib import TTFont
        with tempfile.TemporaryDirectory() as tmp:
            root = Path(tmp)
            make_tree(root, {"assets/scenes/a.json": json.dumps({"text": "Grüße"}),
                             "po/de.po": 'msgid "Jar"\nmsgstr "Glas \u20ac"\n'})
            subprocess.run([sys.executable, str(TOOL), "font", "--source-dir", str(root), "--out", str(root / "out")],
                           check=True)
            expected = {ord(c) for c in web_page.game_characters(root)}
            for name in ("DejaVuSans.woff2", "DejaVuSans-Bold.woff2"):
                font = TTFont(str(root / "out" / name))
                self.assertEqual(font.flavor, "woff2")
                self.assertEqual(set(font.getBestCmap()), expected, name)
                self.assertEqual(font["name"].getDebugName(1), "DejaVu Sans")
                self.assertIn("ü", "".join(chr(c) for c in font.getBestCmap()))


class ServiceWorker(unittest.TestCase):
    TEMPLATE = "const FILES = /*@FILES@*/[];\nconst VERSION = /*@VERSION@*/'dev';\n"

    def build(self, root: Path):
        template = root.parent / "sw_template.js"
        template.write_text(self.TEMPLATE)
        web_page.main(["sw", "--root", str(root), "--template", str(template)])
        text = (root / "sw.js").read_text()
        files = json.loads(text.split("const FILES = ")[1].split(";\n")[0])
        version = json.loads(text.split("const VERSION = ")[1].split(";\n")[0])
        return files, version

    def test_lists_the_served_files_and_versions_them_by_content(self):
        with tempfile.TemporaryDirectory() as tmp:
            root = Path(tmp) / "web"
            make_tree(root, {"index.html": "<p>", "app/main.js": "1", "assets/sprites/a b.svg": "<svg/>",
                             "drink-kitchen-headless.js": "node", "drink-kitchen-headless.wasm": "node",
                             "assets/scenes/01MainMenu.json": "{}",
                             "notes.md": "x", ".hidden": "x", "app/main.js.map": "{}"})
            files, version = self.build(root)
            self.assertEqual(files, ["app/main.js", "assets/sprites/a b.svg", "index.html"])

            self.assertEqual(self.build(root), (files, version), "nothing changed: the same version")
            mtime = (root / "sw.js").stat().st_mtime_ns
            self.build(root)
            self.assertEqual((root / "sw.js").stat().st_mtime_ns, mtime, "an unchanged sw.js is not rewritten")

            (root / "app/main.js").write_text("2")
            changed = self.build(root)
            self.assertNotEqual(changed[1], version, "a changed file is a new version")
            (root / "app/main.js").write_text("1")
            self.assertEqual(self.build(root)[1], version)

            (root / "app/extra.js").write_text("")
            self.assertNotEqual(self.build(root)[1], version, "a new file is a new version")

    def test_a_template_without_marks_is_refused(self):
        with tempfile.TemporaryDirectory() as tmp:
            root = Path(tmp) / "web"
            make_tree(root, {"index.html": ""})
            template = Path(tmp) / "t.js"
            template.write_text("const FILES = [];")
            with self.assertRaises(SystemExit):
                web_page.main(["sw", "--root", str(root), "--template", str(template)])


class Precompressed(unittest.TestCase):
    def test_copies_beside_the_text_files_and_the_module_only(self):
        import brotli
        import gzip
        import os
        with tempfile.TemporaryDirectory() as tmp:
            root = Path(tmp) / "web"
            make_tree(root, {"index.html": "<p>" * 100, "app/main.js": "let a;" * 100, "drink-kitchen.wasm": "w" * 500,
                             "assets/sprites/a.svg": "<svg/>", "icons/a.png": "png", "fonts/a.woff2": "woff",
                             "drink-kitchen-headless.js": "node", "assets/scenes/a.json": "{}"})
            web_page.main(["compress", "--root", str(root)])
            for rel in ("index.html", "app/main.js", "drink-kitchen.wasm", "assets/sprites/a.svg"):
                data = (root / rel).read_bytes()
                self.assertEqual(gzip.decompress((root / (rel + ".gz")).read_bytes()), data, rel)
                self.assertEqual(brotli.decompress((root / (rel + ".br")).read_bytes()), data, rel)
            for rel in ("icons/a.png", "fonts/a.woff2", "drink-kitchen-headless.js", "assets/scenes/a.json"):
                self.assertFalse((root / (rel + ".gz")).exists(), rel)
                self.assertFalse((root / (rel + ".br")).exists(), rel)
            gz = (root / "index.html.gz").read_bytes()
            (root / "index.html.gz").unlink()
            web_page.main(["compress", "--root", str(root)])
            self.assertEqual((root / "index.html.gz").read_bytes(), gz, "the same bytes every time (no name, no time)")

            # A changed file gets new copies; a removed one loses its copies.
            (root / "app/main.js").write_text("changed")
            later = (root / "app/main.js.gz").stat().st_mtime_ns + 10**9
            os.utime(root / "app/main.js", ns=(later, later))
            (root / "assets/sprites/a.svg").unlink()
            web_page.main(["compress", "--root", str(root)])
            self.assertEqual(gzip.decompress((root / "app/main.js.gz").read_bytes()), b"changed")
            self.assertGreaterEqual((root / "app/main.js.br").stat().st_mtime_ns, later)
            self.assertFalse((root / "assets/sprites/a.svg.gz").exists())
            self.assertFalse((root / "assets/sprites/a.svg.br").exists())

    def test_the_worker_lists_no_copy(self):
        with tempfile.TemporaryDirectory() as tmp:
            root = Path(tmp) / "web"
            make_tree(root, {"index.html": "<p>", "index.html.gz": "z", "index.html.br": "b"})
            self.assertEqual(web_page.served_files(root), ["index.html"])


class FramedIcon(unittest.TestCase):
    def test_the_icon_sits_scaled_in_the_middle_of_a_full_background(self):
        svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">'
               '<defs><linearGradient id="g"/></defs><rect x="10" y="10" width="80" height="80" fill="url(#g)"/></svg>')
        root = ET.fromstring(web_page.framed_svg(svg, "#123456", 0.5))
        ns = "{http://www.w3.org/2000/svg}"
        background, group = list(root)
        self.assertEqual((background.tag, background.get("fill"), background.get("width")), (ns + "rect", "#123456", "100.0"))
        self.assertEqual(group.get("transform"), "translate(25.0 25.0) scale(0.5) translate(-0.0 -0.0)")
        self.assertEqual([c.tag for c in group], [ns + "defs", ns + "rect"], "the gradient comes along")


if __name__ == "__main__":
    unittest.main()
