#!/usr/bin/python3
"""Hostile resources: the drawing aimed at the end-point merge's hash table against its
control of the same size, whole zeq-cli processes timed in turns, and the ratio (target: under
3). The aimed drawings come from tests/damaged/merge_attack_drawing: one aimed at the hash the
merge used before it was keyed, one at a guessed key. With --merge it also times the merge
alone with the key known to the attacker (the bound that holds without any secret).

Run after building:  bench/run_hostile_bench.py --build build
"""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

TARGET_HOSTILE_RATIO = 3.0


def wall_time(cmd):
    start = time.perf_counter()
    code = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
    elapsed = time.perf_counter() - start
    # 3: read, but no closed region (the attack closes none).
    if code not in (0, 3):
        sys.exit("failed (exit %d): %s" % (code, " ".join(cmd)))
    return elapsed


def hostile_figures(build, runs, workdir, known_key=True):
    """[(what, measured, target, ok)] for the figures table, printing the details."""
    generator = os.path.join(build, "tests", "damaged", "merge_attack_drawing")
    cli = os.path.join(build, "src", "cli", "zeq-cli")
    for tool in (generator, cli):
        if not os.access(tool, os.X_OK):
            sys.exit("missing %s: build first" % tool)
    drawings = {
        "control": ["--control"],
        "aimed at the unkeyed hash": ["--unkeyed"],
        "aimed at a guessed key": ["--key", "0"],
    }
    paths = {}
    for name, flags in drawings.items():
        paths[name] = os.path.join(workdir, "merge_%d.dxf" % len(paths))
        subprocess.run([generator, paths[name]] + flags, check=True)
    times = {name: [] for name in drawings}
    for _ in range(runs):
        for name in drawings:  # in turns, so that all see the machine in the same minutes
            times[name].append(wall_time([cli, "--json", paths[name]]))
    control = statistics.median(times["control"])
    print("hostile resources (zeq-cli --json, median of %d in turns):" % runs)
    figures = []
    for name in drawings:
        median = statistics.median(times[name])
        print("  %-28s %.2f MB  median %.3f s, best %.3f s" %
              (name, os.path.getsize(paths[name]) / 1e6, median, min(times[name])))
        if name != "control":
            ratio = median / control
            figures.append(("hostile: merge %s" % name,
                            "%.2f x control" % ratio, "< %.0f x" % TARGET_HOSTILE_RATIO,
                            ratio < TARGET_HOSTILE_RATIO))
    if known_key:
        merges = {}
        for name, flags in (("control", ["--control"]), ("aimed", [])):
            out = os.path.join(workdir, "merge_known_key.dxf")
            best = None
            for _ in range(max(1, runs // 2)):
                result = json.loads(subprocess.run(
                    [generator, out, "--key", "0", "--merge"] + flags, stdout=subprocess.PIPE,
                    text=True, check=True).stdout)
                if best is None or result["merge_s"] < best["merge_s"]:
                    best = result
            merges[name] = best
            print("  merge alone, key known, %-8s %.3f s (cells %s, counted work %d)" %
                  (name, best["merge_s"], best["cells"], best["work"]))
        ratio = merges["aimed"]["merge_s"] / merges["control"]["merge_s"]
        figures.append(("hostile: merge alone, key known", "%.2f x control" % ratio,
                        "< %.0f x" % TARGET_HOSTILE_RATIO, ratio < TARGET_HOSTILE_RATIO))
    return figures


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(os.path.dirname(os.path.dirname(
        os.path.abspath(__file__))), "build"))
    parser.add_argument("--runs", type=int, default=7)
    args = parser.parse_args(argv)
    workdir = tempfile.mkdtemp(prefix="zeq-hostile-")
    try:
        figures = hostile_figures(args.build, args.runs, workdir)
    finally:
        shutil.rmtree(workdir, ignore_errors=True)
    for what, measured, target, ok in figures:
        print("%-44s %-24s %-14s %s" % (what, measured, target, "met" if ok else "MISSED"))
    return 0 if all(ok for _, _, _, ok in figures) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
