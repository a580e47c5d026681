#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks `scripts/setup.sh play` (what ./play installs) against what building the game really
uses, as a fresh machine would need it:

  - every file the build of the game's target read from the system (the headers its objects
    include, the libraries it links, the tools that ran: the compiler, CMake, ninja, pkg-config,
    msgfmt) and the font the game draws with belongs to a package of the list or to one the
    list's packages depend on;
  - every package of the list is used: it, or a package it depends on directly (a metapackage
    such as g++, a transitional one such as pkg-config), owns one of those files.

Usage: scripts/check_play_packages.py BUILD_DIR [TARGET]   (a ninja build of the release preset)
"""
import json
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def run(*argv, **kw):
    return subprocess.run(argv, check=True, capture_output=True, text=True, **kw).stdout


def used_files(build, target):
    """System files the build of `target` (and what it depends on) read, with symlink chains."""
    inputs = run('ninja', '-C', build, '-t', 'inputs', target).split()
    objects = [i for i in inputs if i.endswith('.o')]
    files = set()
    for line in run('ninja', '-C', build, '-t', 'deps', *objects).splitlines():
        if line.startswith('    '):
            files.add(line.strip())
    # The game's link line: libraries by path and by -l name.
    link = [c for c in run('ninja', '-C', build, '-t', 'commands', target).splitlines() if ' -o ' in c][-1]
    for word in link.split():
        if word.endswith('.so') or '.so.' in word:
            files.add(word)
        elif word.startswith('-l'):
            files.add(run('c++', f'-print-file-name=lib{word[2:]}.so').strip())
    cache = open(os.path.join(build, 'CMakeCache.txt')).read()
    for var in ('CMAKE_COMMAND', 'CMAKE_MAKE_PROGRAM', 'CMAKE_CXX_COMPILER', 'PKG_CONFIG_EXECUTABLE', 'DK_MSGFMT'):
        m = re.search(rf'^{var}:[A-Z]+=(.+)$', cache, re.M)
        if m:
            files.add(m.group(1))
    # The font the game opens at run time, as the build compiled its path in.
    with open(os.path.join(build, 'compile_commands.json')) as f:
        for entry in json.load(f):
            files.update(re.findall(r'-DDK_FONT_[A-Z]+="?\\?"?([^"\\ ]+)', entry['command']))
    system = set()
    for f in files:
        if not os.path.isabs(f):
            f = os.path.join(build, f)
        f = os.path.normpath(f)
        if f.startswith(ROOT + os.sep) or f.startswith(os.path.abspath(build) + os.sep):
            continue  # the game's own sources and what its build made
        # Every step of a symlink chain: /usr/bin/c++ -> alternatives -> /usr/bin/g++ -> g++-12.
        for _ in range(10):
            system.add(f)
            if not os.path.islink(f):
                break
            f = os.path.normpath(os.path.join(os.path.dirname(f), os.readlink(f)))
        system.add(os.path.realpath(f))
    return system


def owners(files):
    """file -> the packages owning it (dpkg -S, one call; paths through /usr-merged links too)."""
    out = subprocess.run(['dpkg-query', '-S', *sorted(files)], capture_output=True, text=True).stdout
    owned = {}
    for line in out.splitlines():
        pkgs, _, path = line.partition(': ')
        if pkgs.startswith('diversion by'):
            continue
        owned.setdefault(path, set()).update(p.split(':')[0].strip() for p in pkgs.split(','))
    # Debian's /usr merge: /lib/x.so is dpkg's /usr/lib/x.so and the other way round.
    result = {}
    for f in files:
        alt = f[4:] if f.startswith('/usr/') else '/usr' + f
        result[f] = owned.get(f, set()) | owned.get(alt, set())
    return result


class Packages:
    """The installed packages' dependencies, as dpkg knows them."""

    def __init__(self):
        fmt = '${db:Status-Abbrev}\t${Package}\t${Depends}\t${Pre-Depends}\t${Provides}\n'
        self.deps, self.provided = {}, {}
        for line in run('dpkg-query', '-W', '-f=' + fmt).splitlines():
            status, name, depends, predepends, provides = line.split('\t')
            if not status.startswith('ii'):
                continue
            self.deps[name] = [d for d in (depends + ',' + predepends).split(',') if d.strip()]
            for p in provides.split(','):
                if p.strip():
                    self.provided.setdefault(p.split()[0].split(':')[0], []).append(name)

    def resolve(self, alternatives):
        """The installed package meeting `a | b (>= 1)`, or None."""
        for alt in alternatives.split('|'):
            name = alt.split()[0].split(':')[0]
            if name in self.deps:
                return name
            if name in self.provided:
                return self.provided[name][0]
        return None

    def direct(self, name):
        return {r for r in (self.resolve(d) for d in self.deps.get(name, [])) if r}

    def closure(self, names):
        seen, todo = set(), list(names)
        while todo:
            n = todo.pop()
            if n in seen or n not in self.deps:
                continue
            seen.add(n)
            todo.extend(self.direct(n))
        return seen


def main():
    build = sys.argv[1]
    target = sys.argv[2] if len(sys.argv) > 2 else 'drink-kitchen'
    listed = run(os.path.join(ROOT, 'scripts', 'setup.sh'), '--list', 'play').split()
    pk = Packages()
    missing = [p for p in listed if p not in pk.deps]
    if missing:
        print('check_play_packages: not installed here, cannot check:', ' '.join(missing))
        return 1
    files = used_files(build, target)
    owned = owners(files)
    closure = pk.closure(listed)
    problems = []
    for f, pkgs in sorted(owned.items()):
        if pkgs and not pkgs & closure:
            problems.append(f'{f} comes from {", ".join(sorted(pkgs))}, which ./play does not install')
    unowned = sorted(f for f, pkgs in owned.items() if not pkgs and os.path.isfile(f) and not os.path.islink(f))
    for f in unowned:
        problems.append(f'{f} belongs to no package (installed by hand?)')
    users = set().union(*owned.values())
    for p in listed:
        if p not in users and not pk.direct(p) & users:
            problems.append(f'{p} is in the play list but nothing the build uses comes from it or its dependencies')
    for p in problems:
        print('check_play_packages:', p)
    if problems:
        return 1
    print(f'check_play_packages: {len(listed)} packages, {len(files)} system files used by {target}, all covered')
    return 0


if __name__ == '__main__':
    sys.exit(main())
