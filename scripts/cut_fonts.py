#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The fonts of the scripts DejaVu Sans does not draw well, cut to the characters of the
game's texts: assets/fonts/<face>-{Regular,Bold}.{ttf,otf}, from Debian's Noto fonts
(fonts-noto-core: Arabic, Hebrew, Devanagari, Bengali, Thai; fonts-noto-cjk: Chinese in its
simplified and traditional forms, Japanese, Korean).

The cut files are kept in the repository, made by this script: the whole CJK package is 56 MB
to download, the cuts a few hundred kB, so playing needs neither Noto package; the tests check
that the cuts still hold every character the catalogues use (--check, fontTools only).

    scripts/cut_fonts.py            cut them again (after a catalogue changed)
    scripts/cut_fonts.py --check    say which characters a cut lacks; exit 1 if any
"""
import argparse
import re
import sys
import unicodedata
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CORE = Path("/usr/share/fonts/truetype/noto")
CJK = Path("/usr/share/fonts/opentype/noto")

# Each face: the languages whose texts it draws, the scripts' ranges it draws (as the game's
# text_runs.cpp gives characters to fonts), its source in each weight (file, number in a
# collection).
HAN = [(0x2E80, 0x2FDF), (0x3000, 0x303F), (0x3400, 0x4DBF), (0x4E00, 0x9FFF), (0xF900, 0xFAFF), (0xFF00, 0xFFEF)]
KANA = [(0x3040, 0x30FF), (0x31F0, 0x31FF)]
HANGUL = [(0x1100, 0x11FF), (0x3130, 0x318F), (0xAC00, 0xD7AF)]
FACES = {
    "arabic": (["ar"], [(0x0600, 0x06FF), (0x0750, 0x077F), (0x08A0, 0x08FF), (0xFB50, 0xFDFF), (0xFE70, 0xFEFF)],
               lambda w: (CORE / f"NotoSansArabic-{w}.ttf", None)),
    "hebrew": (["he"], [(0x0590, 0x05FF), (0xFB1D, 0xFB4F)], lambda w: (CORE / f"NotoSansHebrew-{w}.ttf", None)),
    "devanagari": (["hi"], [(0x0900, 0x097F), (0xA8E0, 0xA8FF)], lambda w: (CORE / f"NotoSansDevanagari-{w}.ttf", None)),
    "bengali": (["bn"], [(0x0980, 0x09FF)], lambda w: (CORE / f"NotoSansBengali-{w}.ttf", None)),
    "thai": (["th"], [(0x0E00, 0x0E7F)], lambda w: (CORE / f"NotoSansThai-{w}.ttf", None)),
    # The collection's faces: 0 Japanese, 1 Korean, 2 simplified Chinese, 3 traditional.
    "cjk-jp": (["ja"], HAN + KANA, lambda w: (CJK / f"NotoSansCJK-{w}.ttc", 0)),
    "cjk-kr": (["ko"], HAN + HANGUL, lambda w: (CJK / f"NotoSansCJK-{w}.ttc", 1)),
    "cjk-sc": (["zh_CN"], HAN, lambda w: (CJK / f"NotoSansCJK-{w}.ttc", 2)),
    "cjk-tc": (["zh_TW"], HAN, lambda w: (CJK / f"NotoSansCJK-{w}.ttc", 3)),
}
# The scripts that come in more than one language: Devanagari's danda ends Bengali sentences too.
SHARED = {"devanagari": [], "bengali": [(0x0964, 0x0965)]}


def msgstrs(po: Path):
    """The translations of a catalogue, unquoted."""
    out, cur, inside = [], [], False
    for line in po.read_text(encoding="utf-8").splitlines():
        if line.startswith("msgstr "):
            inside, cur = True, [line[7:]]
        elif inside and line.startswith('"'):
            cur.append(line)
        else:
            if inside:
                out.append(cur)
            inside = False
    if inside:
        out.append(cur)
    texts = []
    for parts in out:
        s = "".join(re.findall(r'"((?:[^"\\]|\\.)*)"', "\n".join(parts)))
        texts.append(re.sub(r"\\(.)", lambda m: "\n" if m.group(1) == "n" else m.group(1), s))
    return texts


def language_names():
    """The names of the languages in themselves, as the grown-ups' corner lists them in any
    language: a Chinese name among Japanese texts is drawn with the Japanese face."""
    source = (ROOT / "src" / "app" / "grown_ups_corner.cpp").read_text(encoding="utf-8")
    names = re.findall(r'\{"[a-z]{2}(?:_[A-Z]{2})?", "([^"]+)"\}', source)
    if len(names) < 2:
        raise SystemExit("cut_fonts: no language names found in src/app/grown_ups_corner.cpp")
    return names


def needed(face):
    langs, ranges, _ = FACES[face]
    ranges = ranges + SHARED.get(face, [])
    chars = set(c for name in language_names() for c in name if any(lo <= ord(c) <= hi for lo, hi in ranges))
    for lang in langs:
        po = ROOT / "po" / f"{lang}.po"
        if po.exists():
            for t in msgstrs(po):
                chars.update(c for c in t if any(lo <= ord(c) <= hi for lo, hi in ranges))
    # The shaper takes some characters apart before it looks for glyphs (Thai's sara am,
    # Bengali's two-part vowels, Devanagari's letters with a nukta): their parts too.
    todo = list(chars)
    while todo:
        for part in unicodedata.decomposition(todo.pop()).split():
            if not part.startswith("<") and chr(int(part, 16)) not in chars:
                chars.add(chr(int(part, 16)))
                todo.append(chr(int(part, 16)))
    return chars


def out_path(face, weight):
    return ROOT / "assets" / "fonts" / f"{face}-{weight}.{'otf' if face.startswith('cjk') else 'ttf'}"


def fonttools():
    try:
        from fontTools import subset
        from fontTools.ttLib import TTFont
    except ImportError as e:
        raise SystemExit(f"cut_fonts: {e}: this needs Debian's python3-fonttools (run it with /usr/bin/python3)")
    return subset, TTFont


def cut():
    subset, TTFont = fonttools()
    for face in FACES:
        chars = needed(face)
        for weight in ("Regular", "Bold"):
            source, number = FACES[face][2](weight)
            if not source.exists():
                raise SystemExit(f"cut_fonts: no {source} (Debian's fonts-noto-core and fonts-noto-cjk)")
            font = TTFont(str(source), fontNumber=number if number is not None else -1, recalcTimestamp=False)
            options = subset.Options()
            # fontTools' own list of features: every one the shapers apply by themselves (joining
            # forms, conjuncts, marks, kerning), none of those only asked for (vertical forms).
            options.name_IDs = ["*"]
            options.notdef_outline = True
            options.hinting = False
            options.drop_tables += ["FFTM", "DSIG"]
            s = subset.Subsetter(options)
            # The space between a script's words, and the shaper's dotted circle.
            s.populate(unicodes=sorted(ord(c) for c in chars) + [0x20, 0x25CC])
            s.subset(font)
            path = out_path(face, weight)
            path.parent.mkdir(parents=True, exist_ok=True)
            font.save(str(path))
            print(f"{path.relative_to(ROOT)}: {len(chars)} characters, {path.stat().st_size} bytes")


def check():
    _, TTFont = fonttools()
    bad = 0
    for face in FACES:
        chars = needed(face)
        for weight in ("Regular", "Bold"):
            path = out_path(face, weight)
            if not path.exists():
                print(f"cut_fonts: {path.relative_to(ROOT)} is missing", file=sys.stderr)
                bad += 1
                continue
            cmap = TTFont(str(path)).getBestCmap()
            missing = sorted(c for c in chars if ord(c) not in cmap)
            if missing:
                print(f"cut_fonts: {path.relative_to(ROOT)} lacks {''.join(missing)!r}: run scripts/cut_fonts.py",
                      file=sys.stderr)
                bad += 1
    return 1 if bad else 0


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--check", action="store_true")
    args = p.parse_args()
    if args.check:
        sys.exit(check())
    cut()


if __name__ == "__main__":
    main()
