#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""clang-tidy over a build's compile database, one unit a folder (see scripts/tidy.sh).

Checked one by one, each of our files pays for parsing and walking the same library headers
again (nlohmann's, the standard library's, GoogleTest's): about seven seconds a file, most of
it not ours. So the files of one folder that build with the same flags are checked together,
as one unit that includes them all. Two files of a folder may each have a helper of the same
name in their unnamed namespaces; a unit that does not compile is split in halves until the
parts do, so such a pair costs a few more runs, never a wrong answer.

Prints each finding once (path relative to the source tree) and exits 1 if there is any that
the list of known findings (scripts/tidy_known.txt) does not cover.
"""
import argparse
import collections
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
import threading

FINDING = re.compile(r"^(?P<file>[^ :]+):(?P<line>\d+):(?P<col>\d+): (?P<kind>warning|error): .*\[(?P<check>[^\]]+)\]$")
COLOUR = re.compile(r"\x1b\[[0-9;]*m")
# Including the folder's .cpp files is what a unit is for; everything else is checked as set.
UNIT_CHECKS = "-bugprone-suspicious-include"


def load_units(build, only):
    """Our files from the database, grouped by folder and compile flags (the same flags mean
    the same target, so the same include paths and definitions hold for all of them)."""
    with open(os.path.join(build, "compile_commands.json")) as f:
        database = json.load(f)
    units = collections.OrderedDict()
    seen = set()
    for entry in database:
        path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
        if path in seen or (only and not any(re.search(r, path) for r in only)):
            continue
        seen.add(path)
        args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
        flags = []
        skip = False
        for a in args:
            if skip:
                skip = False
            elif a in ("-o", "-c"):
                skip = True
            elif a != path and a != entry["file"]:
                flags.append(a)
        key = (entry["directory"], tuple(flags), os.path.dirname(path))
        units.setdefault(key, []).append(path)
    return units


class Runner:
    def __init__(self, build, source, jobs):
        self.build = os.path.abspath(build)
        self.source = source
        self.out = os.path.join(self.build, "tidy")
        os.makedirs(self.out, exist_ok=True)
        self.pool = concurrent.futures.ThreadPoolExecutor(max_workers=jobs)
        self.lock = threading.Lock()
        self.pending = 0
        self.done = threading.Condition(self.lock)
        self.findings = set()
        self.failures = []
        self.counter = 0

    def submit(self, directory, flags, files):
        with self.lock:
            self.pending += 1
            self.counter += 1
            n = self.counter
        self.pool.submit(self.run, n, directory, flags, files)

    def run(self, n, directory, flags, files):
        try:
            self.check(n, directory, flags, files)
        except Exception as e:  # a broken run is a failure of the whole check, said plainly
            with self.lock:
                self.failures.append(f"{files[0]}: {e}")
        finally:
            with self.lock:
                self.pending -= 1
                self.done.notify_all()

    def check(self, n, directory, flags, files):
        if len(files) == 1:
            main, checks = files[0], []
        else:
            main = os.path.join(self.out, f"unit_{n}.cpp")
            with open(main, "w") as f:
                f.write("".join(f'#include "{p}"\n' for p in files))
            checks = [f"-checks={UNIT_CHECKS}"]
        # The database's own compiler and flags, with this file: clang-tidy reads them after --.
        command = ["clang-tidy", "--quiet", f"--config-file={self.source}/.clang-tidy", *checks, main,
                   "--", *flags[1:], "-c", main]
        r = subprocess.run(command, cwd=directory, capture_output=True, text=True)
        lines = COLOUR.sub("", r.stdout + r.stderr).splitlines()
        found = [m for m in map(FINDING.match, lines) if m]
        broken = r.returncode != 0 or any(m["check"] == "clang-diagnostic-error" for m in found)
        if broken and len(files) > 1:
            half = len(files) // 2
            self.submit(directory, flags, files[:half])
            self.submit(directory, flags, files[half:])
            return
        if broken and not found:
            raise RuntimeError("clang-tidy failed:\n" + "\n".join(lines[-20:]))
        with self.lock:
            for m in found:
                path = os.path.relpath(os.path.normpath(os.path.join(directory, m["file"])), self.source)
                self.findings.add((path, int(m["line"]), int(m["col"]), m["check"], m.group(0).split(": ", 1)[1]))

    def wait(self):
        with self.lock:
            while self.pending:
                self.done.wait()
        self.pool.shutdown()


def read_known(path):
    """(file, check) pairs that may still be found, with why; '#' starts a comment."""
    known = {}
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                line = line.split("#", 1)[0].split()
                if len(line) >= 2:
                    known[(line[0], line[1])] = 0
    return known


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("build", help="a configured build folder (its compile_commands.json)")
    p.add_argument("only", nargs="*", help="check only the files matching these patterns")
    p.add_argument("-j", type=int, default=os.cpu_count(), help="clang-tidy runs at once")
    p.add_argument("--known", default=None, help="the list of known findings")
    a = p.parse_args()
    source = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    known = read_known(a.known or os.path.join(source, "scripts", "tidy_known.txt"))

    runner = Runner(a.build, source, max(1, a.j))
    units = load_units(a.build, a.only)
    for (directory, flags, _), files in units.items():
        runner.submit(directory, list(flags), files)
    runner.wait()
    for f in runner.failures:
        print(f"tidy: {f}", file=sys.stderr)

    new = 0
    for path, line, col, check, text in sorted(runner.findings):
        if (path, check) in known:
            known[(path, check)] += 1
            print(f"{path}:{line}:{col}: known: {text}")
        else:
            new += 1
            print(f"{path}:{line}:{col}: {text}")
    for (path, check), count in known.items():
        if count == 0 and not a.only:
            print(f"tidy: {path} {check} is no longer found: take it off scripts/tidy_known.txt")
    files = sum(len(f) for f in units.values())
    print(f"tidy: {files} files, {new} new finding(s), {len(runner.findings) - new} known")
    if new:
        print("tidy: fix them, or say why not beside the line (// NOLINT(check): why)", file=sys.stderr)
    return 1 if new or runner.failures else 0


if __name__ == "__main__":
    sys.exit(main())
