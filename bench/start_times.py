#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""How long the program takes to start, whole process (exec to exit), for one or more builds
of it timed in one interleaved run, so that the machine's load falls on all of them alike:

  --version        the answer without the game
  headless frame   --headless --frames 1: the first scene loaded and one frame run
  window frame     --frames 1 in a window (needs a display: DISPLAY, e.g. Xvfb; sound off)

Usage: bench/start_times.py [--runs N] PROGRAM [PROGRAM...]
Prints the median and the best of N runs (20 by default) of each case, in milliseconds."""
import argparse
import os
import statistics
import subprocess
import tempfile
import time


def cases(data_dir):
    out = [("--version", ["--version"]), ("headless frame", ["--headless", "--frames", "1", "--data-dir", data_dir])]
    if os.environ.get("DISPLAY") or os.environ.get("WAYLAND_DISPLAY"):
        out.append(("window frame", ["--frames", "1", "--no-ads", "--mute", "--data-dir", data_dir]))
    return out


def run_once(program, args, env):
    start = time.perf_counter()
    done = subprocess.run([program] + args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    took = time.perf_counter() - start
    if done.returncode != 0:
        raise SystemExit(f"{program} {' '.join(args)}: exit code {done.returncode}")
    return took * 1000.0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("programs", nargs="+")
    opts = parser.parse_args()
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    with tempfile.TemporaryDirectory() as data_dir:
        table = cases(data_dir)
        times = {(p, name): [] for p in opts.programs for name, _ in table}
        for p in opts.programs:  # one run of each unmeasured: files in the page cache
            for _, args in table:
                run_once(p, args, env)
        for _ in range(opts.runs):
            for name, args in table:
                for p in opts.programs:
                    times[(p, name)].append(run_once(p, args, env))
    for name, _ in table:
        for p in opts.programs:
            t = times[(p, name)]
            print(f"{name:15} median {statistics.median(t):6.2f} ms  best {min(t):6.2f} ms  {p}")


if __name__ == "__main__":
    main()
