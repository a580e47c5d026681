#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Gives every source file, script, CMake file and SVG of the game its SPDX licence line.

The code is GPL-3.0-or-later, the art (SVG) CC-BY-SA-4.0. Files that cannot hold a comment
(the scenes' JSON, the translations' data, test data) are covered by REUSE.toml instead.

  scripts/add_spdx_headers.py          add the line where it is missing (safe to run again)
  scripts/add_spdx_headers.py --check  change nothing; list the files without it, exit 1 if any
"""
import os
import subprocess
import sys

TAG = "SPDX-License-Identifier:"
CODE = "GPL-3.0-or-later"
ART = "CC-BY-SA-4.0"
# Folders that are never ours to mark: build output, fetched sources, the licence texts.
SKIPPED_DIRS = {"build", ".git", "node_modules", "LICENSES"}
# Extension-less files that are shell scripts or C++ headers.
SHELL_NAMES = {"play", "test"}
CXX_NAMES = {"coroutine"}


def kind(path):
    """(comment style, licence) for a file that takes a header, or None."""
    name = os.path.basename(path)
    ext = os.path.splitext(name)[1]
    if ext in (".cpp", ".h", ".js", ".mjs") or name in CXX_NAMES:
        return ("//", CODE)
    if ext in (".cmake", ".sh", ".py") or name == "CMakeLists.txt" or name in SHELL_NAMES:
        return ("#", CODE)
    if ext == ".svg":
        return ("<!--", ART)
    if ext == ".6":
        return (".\\\"", CODE)
    return None


def has_header(text):
    # The line sits at the top; a look at the first lines keeps a mention further down (as in
    # this script) from counting.
    return any(TAG in line for line in text.splitlines()[:5])


def with_header(text, style, licence):
    # The line ends as the file's lines do (a file written with CRLF stays CRLF).
    eol = "\r\n" if "\r\n" in text.split("\n", 1)[0] + "\n" else "\n"
    if style == "<!--":
        line = "<!-- %s %s -->%s" % (TAG, licence, eol)
    else:
        line = "%s %s %s%s" % (style, TAG, licence, eol)
    # A #! line, or an XML declaration, has to stay first.
    if text.startswith("#!"):
        cut = text.find("\n") + 1
        head = text[:cut] if cut else text + eol
        return head + line + text[len(head):] if cut else head + line
    if text.startswith("<?xml") and "?>" in text:
        cut = text.index("?>") + 2
        rest = text[cut:]
        if rest.startswith(eol):
            rest = rest[len(eol):]
        return text[:cut] + eol + line + rest
    return line + text


def tracked_files(root):
    try:
        # Tracked files and new ones not yet committed (but not what .gitignore leaves out).
        out = subprocess.run(["git", "-C", root, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                             check=True, capture_output=True).stdout
        files = [f for f in out.decode().split("\0") if f]
        if files:
            return sorted({f for f in files if f.split("/")[0] not in SKIPPED_DIRS})
    except (OSError, subprocess.CalledProcessError):
        pass
    # Not a git checkout (an unpacked release): every file under the root.
    found = []
    for folder, dirs, names in os.walk(root):
        dirs[:] = [d for d in dirs if d not in SKIPPED_DIRS]
        found += [os.path.relpath(os.path.join(folder, n), root) for n in names]
    return found


def main(argv):
    check = "--check" in argv[1:]
    roots = [a for a in argv[1:] if a != "--check"]
    root = roots[0] if roots else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    missing, added = [], []
    for rel in sorted(tracked_files(root)):
        k = kind(rel)
        path = os.path.join(root, rel)
        if not k or not os.path.isfile(path):
            continue
        with open(path, encoding="utf-8", newline="") as f:
            text = f.read()
        if has_header(text):
            continue
        if check:
            missing.append(rel)
            continue
        with open(path, "w", encoding="utf-8", newline="") as f:
            f.write(with_header(text, *k))
        added.append(rel)
    if check:
        for rel in missing:
            print("no SPDX licence line: " + rel)
        if missing:
            print("%d files lack their licence line: run scripts/add_spdx_headers.py" % len(missing))
        return 1 if missing else 0
    for rel in added:
        print("added: " + rel)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
