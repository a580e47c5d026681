#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Build-time steps of the web page (see web/page.cmake), one subcommand each:

  font   the DejaVu Sans subset (regular and bold, WOFF2) holding the characters of the game's
         texts: scene "text" fields, the texts the C++ sources draw, digits and signs, and
         every translation in po/*.po, but for the scripts drawn in fonts of their own
  script-fonts  those fonts (assets/fonts/, cut by scripts/cut_fonts.py) as WOFF2, in
         fonts/scripts/: the page fetches a script's only when its language is chosen
  icons  the home-screen icons, rasterised from the game's own SVG icon
  page   index.html from web/index.html: the loading screen's picture (one of the game's own
         sprites) written into it, so it shows with the page's first bytes, the module's size,
         so its bar can fill as the module arrives, and the first scene's pictures (from the
         build's scene_pictures.json), so they come while the module downloads
  sw     the service worker: web/sw.js with the list of files to cache and a version made from
         their contents, so a changed file means a new cache
  compress  the precompressed copies a server sends instead of a file (x.br and x.gz beside
         every text file and the module), made again only when the file is newer

Every step writes its outputs only when their bytes change, so a rebuild that changes nothing
leaves the served files (and the service worker's version) as they were.
"""

import argparse
import hashlib
import json
import os
import re
import subprocess
import sys
import tempfile
import unicodedata
import xml.etree.ElementTree as ET
from pathlib import Path

# Always in the font: the numbers the game writes (counters, the gate's sums) and the signs
# around them.
SIGNS = " 0123456789+-=?/:.,!%()"

# Vietnamese's letters, in faces of their own that the page fetches only where a text has them
# (index.html's unicode-range): every other language's first visit stays as small as it was.
VIETNAMESE = [(0x0102, 0x0103), (0x0110, 0x0111), (0x0128, 0x0129), (0x0168, 0x0169), (0x01A0, 0x01A1), (0x01AF, 0x01B0),
              (0x1EA0, 0x1EF9)]

DEJAVU_DIR = Path("/usr/share/fonts/truetype/dejavu")
FONT_FILES = {"DejaVuSans": "DejaVuSans.ttf", "DejaVuSans-Bold": "DejaVuSans-Bold.ttf"}


def write_if_changed(path: Path, data: bytes) -> bool:
    """Writes `data` to `path` unless it already holds exactly those bytes."""
    path.parent.mkdir(parents=True, exist_ok=True)
    if path.exists() and path.read_bytes() == data:
        return False
    tmp = path.with_name(path.name + ".tmp")
    tmp.write_bytes(data)
    os.replace(tmp, path)
    return True


# ---------------------------------------------------------------------------------------------
# Texts

def _scene_texts(node, out):
    if isinstance(node, dict):
        for key, value in node.items():
            if key == "text" and isinstance(value, str):
                out.append(value)
            else:
                _scene_texts(value, out)
    elif isinstance(node, list):
        for item in node:
            _scene_texts(item, out)


def scene_texts(scenes_dir: Path):
    texts = []
    for path in sorted(scenes_dir.rglob("*.json")):  # the scenes and the pieces they include
        try:
            _scene_texts(json.loads(path.read_text(encoding="utf-8")), texts)
        except (OSError, ValueError) as e:
            raise SystemExit(f"web_page: {path}: cannot be read as JSON ({e})")
    return texts


# A C++ string literal (no raw strings in the game's texts), and the places a text is made:
# a text marked for translation (tr("...")), the first argument of a call whose name holds
# "text" (drawText, addText, text(...)), or a value given to a name holding "text"
# (text = "...", .text{"..."}).
_LITERAL = r'"((?:[^"\\\n]|\\.)*)"'
_TEXT_CALL = re.compile(r'\b(?:tr|\w*[Tt]ext\w*)\s*\(\s*' + _LITERAL)
_TEXT_VALUE = re.compile(r'\b\w*[Tt]ext\w*\s*(?:=|\{)\s*' + _LITERAL)
_ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "'": "'"}


def _unescape(s: str) -> str:
    def one(m):
        c = m.group(1)
        if c in _ESCAPES:
            return _ESCAPES[c]
        if c.startswith("u") or c.startswith("U"):
            return chr(int(c[1:], 16))
        return c
    return re.sub(r"\\(u[0-9a-fA-F]{4}|U[0-9a-fA-F]{8}|.)", one, s)


def source_texts(src_dir: Path):
    texts = []
    for path in sorted(src_dir.rglob("*")):
        if path.suffix not in (".cpp", ".h"):
            continue
        code = path.read_text(encoding="utf-8", errors="replace")
        for pattern in (_TEXT_CALL, _TEXT_VALUE):
            texts.extend(_unescape(m.group(1)) for m in pattern.finditer(code))
    return texts


def _po_string(lines, i):
    """The text of a msgid/msgstr entry starting at lines[i], continuation lines included."""
    m = re.match(r'\s*msg\w+(?:\[\d+\])?\s+' + _LITERAL, lines[i])
    parts = [m.group(1)] if m else []
    j = i + 1
    while j < len(lines):
        c = re.match(r'\s*' + _LITERAL + r'\s*$', lines[j])
        if not c:
            break
        parts.append(c.group(1))
        j += 1
    return _unescape("".join(parts))


def po_texts(po_dir: Path):
    texts = []
    for path in sorted(po_dir.glob("*.po")) if po_dir.is_dir() else []:
        lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
        header = False   # the entry of msgid "": the catalogue's own data, never shown
        refs = []        # the entry's "#:" files
        for i, line in enumerate(lines):
            if line.startswith("#:"):
                refs += line[2:].split()
                continue
            m = re.match(r"\s*msg(id|id_plural|str(?:\[\d+\])?)\s", line)
            if not m:
                if not line.strip():
                    refs = []
                continue
            text = _po_string(lines, i)
            if m.group(1) == "id":
                # The desktop's own files (packaging/: the menu entry, the metainfo, the
                # privacy policy's copy) are never shown by the page.
                header = text == "" or (refs and all(r.startswith("packaging/") for r in refs))
            if not header:
                texts.append(text)
    return texts


def game_characters(root: Path) -> str:
    """Every character the game can show, sorted, without control characters."""
    texts = scene_texts(root / "assets" / "scenes") + source_texts(root / "src") + po_texts(root / "po")
    chars = set(SIGNS)
    for t in texts:
        # Everything but control characters: no-break spaces (French before "?") included;
        # not the letters of the scripts with fonts of their own (Arabic and Hebrew, which
        # DejaVu Sans has too, would otherwise grow every language's font).
        chars.update(c for c in t if unicodedata.category(c) not in ("Cc", "Cs") and not own_font(c))
    return "".join(sorted(chars))


def own_font(c: str) -> bool:
    """Whether the game draws `c` in a script's own font (src/platform/text_runs.cpp)."""
    sys.path.insert(0, str(Path(__file__).resolve().parent))
    from cut_fonts import FACES
    return any(lo <= ord(c) <= hi for _, ranges, _ in FACES.values() for lo, hi in ranges) or c == "\u200b"


# ---------------------------------------------------------------------------------------------
# Font

def subset_font(source: Path, chars: str, out: Path):
    try:
        from fontTools import subset
        from fontTools.ttLib import TTFont
        import brotli  # noqa: F401  (WOFF2 compression)
    except ImportError as e:
        raise SystemExit(f"web_page: {e}: this step needs Debian's python3-fonttools and python3-brotli "
                         f"(run it with /usr/bin/python3; this is {sys.executable})")

    font = TTFont(str(source))
    cmap = font.getBestCmap()
    missing = [c for c in chars if ord(c) not in cmap and c not in "\n\t"]
    if missing:
        print(f"web_page: {source.name} has no glyph for {''.join(missing)!r}: the page shows "
              "those characters in the browser's own font", file=sys.stderr)
    options = subset.Options()
    options.flavor = "woff2"
    options.hinting = False          # the browser rasterises without the TrueType hints anyway
    options.desubroutinize = True
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]   # names, copyright and the licence
    options.notdef_outline = True
    options.drop_tables += ["FFTM"]   # a font editor's timestamps
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in chars])
    subsetter.subset(font)
    with tempfile.TemporaryDirectory() as tmp:
        path = Path(tmp) / out.name
        font.flavor = "woff2"
        font.save(str(path))
        write_if_changed(out, path.read_bytes())


def cmd_font(args):
    root = Path(args.source_dir)
    chars = game_characters(root)
    out = Path(args.out)
    fonts_dir = Path(args.fonts_dir)
    vietnamese = "".join(c for c in chars if any(lo <= ord(c) <= hi for lo, hi in VIETNAMESE))
    for name, file in FONT_FILES.items():
        source = fonts_dir / file
        if not source.exists():
            raise SystemExit(f"web_page: no {source} (Debian package fonts-dejavu-core)")
        subset_font(source, "".join(c for c in chars if c not in vietnamese), out / f"{name}.woff2")
        subset_font(source, vietnamese or "a", out / f"{name}-vi.woff2")
    if args.list:
        write_if_changed(Path(args.list), chars.encode("utf-8"))


def cmd_script_fonts(args):
    try:
        from fontTools.ttLib import TTFont
        import brotli  # noqa: F401  (WOFF2 compression)
    except ImportError as e:
        raise SystemExit(f"web_page: {e}: this step needs Debian's python3-fonttools and python3-brotli")
    out = Path(args.out)
    for source in sorted(Path(args.fonts).glob("*.[ot]tf")):
        font = TTFont(str(source), recalcTimestamp=False)
        with tempfile.TemporaryDirectory() as tmp:
            path = Path(tmp) / "font.woff2"
            font.flavor = "woff2"
            font.save(str(path))
            write_if_changed(out / f"{source.stem}.woff2", path.read_bytes())


# ---------------------------------------------------------------------------------------------
# Icons

SVG_NS = "http://www.w3.org/2000/svg"


def framed_svg(svg_text: str, background: str, scale: float) -> str:
    """The icon drawn at `scale` of its size in the middle of a full square of `background`:
    the form for home screens that cut their own shape out of the picture (a maskable icon
    keeps everything inside the middle 80 %)."""
    ET.register_namespace("", SVG_NS)
    ET.register_namespace("xlink", "http://www.w3.org/1999/xlink")
    src = ET.fromstring(svg_text)
    view = src.get("viewBox")
    if view:
        x, y, w, h = (float(v) for v in view.replace(",", " ").split())
    else:
        x, y = 0.0, 0.0
        w, h = float(src.get("width", 256)), float(src.get("height", 256))
    root = ET.Element(f"{{{SVG_NS}}}svg", {"width": str(w), "height": str(h), "viewBox": f"{x} {y} {w} {h}"})
    ET.SubElement(root, f"{{{SVG_NS}}}rect", {"x": str(x), "y": str(y), "width": str(w), "height": str(h), "fill": background})
    dx = x + w * (1 - scale) / 2
    dy = y + h * (1 - scale) / 2
    group = ET.SubElement(root, f"{{{SVG_NS}}}g", {"transform": f"translate({dx} {dy}) scale({scale}) translate({-x} {-y})"})
    group.extend(list(src))
    return ET.tostring(root, encoding="unicode")


def small_png(png: bytes) -> bytes:
    """The picture with a palette of 256 colours: the icons are flat drawings, so this keeps
    them looking the same (a mean difference under 1 of 255) at a third of the bytes."""
    import io
    try:
        from PIL import Image
    except ImportError as e:
        raise SystemExit(f"web_page: {e}: the icons need Debian's python3-pil (run with /usr/bin/python3)")
    image = Image.open(io.BytesIO(png))
    image.load()
    method = Image.Quantize.FASTOCTREE if image.mode == "RGBA" else Image.Quantize.MEDIANCUT
    out = io.BytesIO()
    image.quantize(256, method=method, dither=Image.Dither.NONE).save(out, "PNG", optimize=True)
    return out.getvalue()


def rasterise(svg_text: str, size: int, out: Path, tool: str):
    with tempfile.TemporaryDirectory() as tmp:
        svg = Path(tmp) / "icon.svg"
        png = Path(tmp) / "icon.png"
        svg.write_text(svg_text, encoding="utf-8")
        try:
            subprocess.run([tool, "--width", str(size), "--height", str(size), "--format", "png",
                            "--output", str(png), str(svg)], check=True)
        except FileNotFoundError:
            raise SystemExit(f"web_page: no {tool} to rasterise the icon (Debian package librsvg2-bin)")
        write_if_changed(out, small_png(png.read_bytes()))


# name, pixel size, framed (background, scale) or None for the icon as it is
ICONS = [
    ("icon-192.png", 192, None),
    ("icon-512.png", 512, None),
    ("icon-maskable-512.png", 512, 0.66),
    ("apple-touch-icon.png", 180, 0.86),
]


def cmd_icons(args):
    svg_text = Path(args.svg).read_text(encoding="utf-8")
    out = Path(args.out)
    for name, size, scale in ICONS:
        text = svg_text if scale is None else framed_svg(svg_text, args.background, scale)
        rasterise(text, size, out / name, args.rasteriser)


# ---------------------------------------------------------------------------------------------
# The page

ART_MARK = "<!--@LOADING_ART@-->"
MODULE_BYTES_MARK = "/*@MODULE_BYTES@*/0"
FIRST_PICTURES_MARK = "/*@FIRST_PICTURES@*/{}"


def first_pictures(path: Path):
    """The pictures a first visit shows in its first second, then the rest of the first
    scene's, from scene_pictures.json."""
    try:
        data = json.loads(path.read_text(encoding="utf-8"))
        first = data["scenes"][0]
        shown = data["firstSecond"]
        pictures = shown + [p for p in data["pictures"][first] if p not in shown]
    except (OSError, ValueError, KeyError, IndexError, TypeError) as e:
        raise SystemExit(f"web_page: {path}: no list of the first scene's pictures ({e})")
    if not all(isinstance(p, str) and p.endswith(".svg") and ".." not in p for p in pictures):
        raise SystemExit(f"web_page: {path}: the first scene's pictures are not all sprite paths")
    return {"shown": shown, "later": pictures[len(shown):]}


def inline_svg(svg_text: str, source: str, prefix: str) -> str:
    """An SVG file as markup inside a page: no comments or XML prolog, no fixed size (the
    page's style sizes it by its viewBox), its ids prefixed so they cannot meet the page's."""
    text = re.sub(r"<\?xml[^>]*\?>", "", svg_text)
    text = re.sub(r"<!--.*?-->", "", text, flags=re.S).strip()
    m = re.match(r"<svg\b([^>]*)>", text)
    if not m or "viewBox" not in m.group(1):
        raise SystemExit(f"web_page: {source}: not an <svg> with a viewBox")
    head = re.sub(r'\s(width|height)="[^"]*"', "", m.group(1))
    text = "<svg" + head + ">" + text[m.end():]
    for name in re.findall(r'\bid="([^"]+)"', text):
        text = text.replace(f'id="{name}"', f'id="{prefix}{name}"').replace(f"url(#{name})", f"url(#{prefix}{name})")
    text = re.sub(r">\s+<", "><", text)
    return f"<!-- {source} -->\n{text}"


def cmd_page(args):
    template = Path(args.template).read_text(encoding="utf-8")
    for mark in (ART_MARK, MODULE_BYTES_MARK, FIRST_PICTURES_MARK):
        if mark not in template:
            raise SystemExit(f"web_page: {args.template} lacks the {mark} mark")
    art = Path(args.art)
    module = Path(args.module)
    if not module.is_file():
        raise SystemExit(f"web_page: no module at {module}: build drink-kitchen-web first")
    text = template.replace(ART_MARK, inline_svg(art.read_text(encoding="utf-8"), args.art_name or art.name, "dk-art-"))
    text = text.replace(MODULE_BYTES_MARK, str(module.stat().st_size))
    text = text.replace(FIRST_PICTURES_MARK, json.dumps(first_pictures(Path(args.pictures))))
    write_if_changed(Path(args.out), text.encode("utf-8"))


# ---------------------------------------------------------------------------------------------
# Service worker

# In the folder but never fetched by the page, so not cached for it: the service worker itself
# (the scripts' fonts are fetched only for their languages, and kept once fetched: sw.js)
# (the browser keeps it), the node program and the scene files it reads (the browser module
# has the scenes compiled in), and notes.
SW_SKIP = [re.compile(p) for p in (r"^sw\.js$", r"^fonts/scripts/", r"^fonts/.*-vi\.woff2$", r"^drink-kitchen-headless\.", r"^assets/scenes/", r"\.map$",
                                   r"\.md$", r"(^|/)\.", r"\.tmp$", r"\.(br|gz)$")]

FILES_MARK = "/*@FILES@*/[]"
VERSION_MARK = "/*@VERSION@*/'dev'"


def served_files(root: Path):
    files = []
    for path in sorted(root.rglob("*")):
        if not path.is_file():
            continue
        rel = path.relative_to(root).as_posix()
        if not any(p.search(rel) for p in SW_SKIP):
            files.append(rel)
    return files


def cmd_sw(args):
    root = Path(args.root)
    template = Path(args.template).read_text(encoding="utf-8")
    if FILES_MARK not in template or VERSION_MARK not in template:
        raise SystemExit(f"web_page: {args.template} lacks the {FILES_MARK} and {VERSION_MARK} marks")
    files = served_files(root)
    digest = hashlib.sha256(template.encode("utf-8"))
    for rel in files:
        digest.update(rel.encode("utf-8") + b"\0")
        digest.update(hashlib.sha256((root / rel).read_bytes()).digest())
    version = digest.hexdigest()[:16]
    listing = json.dumps(files, indent=0).replace("\n", "")
    text = template.replace(FILES_MARK, listing).replace(VERSION_MARK, json.dumps(version))
    write_if_changed(root / "sw.js", text.encode("utf-8"))
    if args.verbose:
        print(f"sw.js: version {version}, {len(files)} files")


# ---------------------------------------------------------------------------------------------
# Precompressed copies

# What a server sends compressed: text and the module. Pictures in PNG and WOFF2 fonts are
# compressed already.
COMPRESSIBLE = (".html", ".js", ".mjs", ".json", ".webmanifest", ".wasm", ".svg", ".css", ".txt")
# Never served to a browser: no copies.
COMPRESS_SKIP = [re.compile(p) for p in (r"^drink-kitchen-headless\.", r"^assets/scenes/", r"(^|/)\.", r"\.tmp$")]


def gzip_bytes(data: bytes) -> bytes:
    """gzip -9 without a name or a time in its header: the same bytes for the same input."""
    import gzip
    import io
    out = io.BytesIO()
    with gzip.GzipFile(filename="", mode="wb", compresslevel=9, fileobj=out, mtime=0) as f:
        f.write(data)
    return out.getvalue()


def brotli_bytes(data: bytes) -> bytes:
    try:
        import brotli
    except ImportError as e:
        raise SystemExit(f"web_page: {e}: the .br copies need Debian's python3-brotli "
                         f"(run it with /usr/bin/python3; this is {sys.executable})")
    return brotli.compress(data, quality=11)


def compressible_files(root: Path):
    for path in sorted(root.rglob("*")):
        rel = path.relative_to(root).as_posix()
        if path.is_file() and path.suffix in COMPRESSIBLE and not any(p.search(rel) for p in COMPRESS_SKIP):
            yield path


def cmd_compress(args):
    root = Path(args.root)
    made = 0
    for path in compressible_files(root):
        mtime = path.stat().st_mtime_ns
        data = None
        for ext, pack in ((".gz", gzip_bytes), (".br", brotli_bytes)):
            copy = path.with_name(path.name + ext)
            if copy.exists() and copy.stat().st_mtime_ns >= mtime:
                continue
            if data is None:
                data = path.read_bytes()
            write_if_changed(copy, pack(data))
            # Marked as made from this version of the file, even when its bytes were the same.
            os.utime(copy, ns=(mtime, mtime))
            made += 1
    # Copies whose file is gone (a sprite removed) go too: a server must not send them.
    for ext in (".gz", ".br"):
        for copy in root.rglob("*" + ext):
            if not copy.with_name(copy.name[: -len(ext)]).exists():
                copy.unlink()
    if args.verbose:
        print(f"compress: {made} copies made")


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)

    p = sub.add_parser("font", help="the DejaVu Sans subset for the game's texts")
    p.add_argument("--source-dir", required=True, help="the game's source tree (assets/, src/, po/)")
    p.add_argument("--out", required=True, help="folder for the .woff2 files")
    p.add_argument("--fonts-dir", default=str(DEJAVU_DIR))
    p.add_argument("--list", help="also write the characters kept into this file")
    p.set_defaults(run=cmd_font)

    p = sub.add_parser("script-fonts", help="the scripts' fonts as WOFF2")
    p.add_argument("--fonts", required=True, help="assets/fonts")
    p.add_argument("--out", required=True, help="folder for the .woff2 files")
    p.set_defaults(run=cmd_script_fonts)

    p = sub.add_parser("icons", help="the home-screen icons from the game's SVG icon")
    p.add_argument("--svg", required=True)
    p.add_argument("--out", required=True)
    p.add_argument("--background", default="#FFE8C7")
    p.add_argument("--rasteriser", default="rsvg-convert")
    p.set_defaults(run=cmd_icons)

    p = sub.add_parser("page", help="index.html with its loading picture and the module's size")
    p.add_argument("--template", required=True, help="web/index.html")
    p.add_argument("--art", required=True, help="the loading screen's SVG picture")
    p.add_argument("--art-name", help="how the page names the picture's file")
    p.add_argument("--module", required=True, help="the built drink-kitchen.wasm")
    p.add_argument("--pictures", required=True, help="the build's scene_pictures.json")
    p.add_argument("--out", required=True, help="the page to write (build/web/index.html)")
    p.set_defaults(run=cmd_page)

    p = sub.add_parser("sw", help="the service worker for the files of a built page")
    p.add_argument("--root", required=True, help="the built page (build/web)")
    p.add_argument("--template", required=True, help="web/sw.js")
    p.add_argument("--verbose", action="store_true")
    p.set_defaults(run=cmd_sw)

    p = sub.add_parser("compress", help="the .br and .gz copies beside the files a server sends compressed")
    p.add_argument("--root", required=True, help="the built page (build/web)")
    p.add_argument("--verbose", action="store_true")
    p.set_defaults(run=cmd_compress)

    args = parser.parse_args(argv)
    args.run(args)


if __name__ == "__main__":
    main()
