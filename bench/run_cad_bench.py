#!/usr/bin/python3
"""The CAD reading's speed and memory on two large sheets, side by side with ezdxf.readfile.

The sheets: the benchmark sheet of make_sheet.py (20,000 plates, about 32 MB), and a variant
whose plates are 20,000 INSERTs of one block (a rounded plate with four bores) at a spacing of
120. For each, the CAD reading as a whole process is timed against ezdxf.readfile alone on the
same file, each the best of --runs runs, and the script prints the speed ratio and the peak
memory over the file's size with their targets. The whole process is `zeq-cli --cad --json
FILE` when --cli names a zeq-cli that accepts --cad, and zeq_cad_timer FILE (reading, loops and
the eleven results, as zeq-cli --cad makes them; --eleven) otherwise; the stages (read, loops, compute)
always come from zeq_cad_timer. With --stage-json, the growth of the joining's stage
benchmarks (BM_CadLoops of zeq_bench) is printed too.

Usage: run_cad_bench.py TIMER [--cli ZEQ_CLI] [--cpu N] [--stage-json FILE] [--dir DIR]
                        [--runs N] [--ezdxf-runs N]
Needs python3-ezdxf (Debian) for the ezdxf side and to write the INSERT sheet.
"""

import argparse
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SYSTEM_PYTHON = "/usr/bin/python3"
TARGET_RATIO = 50.0
TARGET_MEMORY = 4.0

INSERT_SHEET = r"""
import math, sys
import ezdxf
doc = ezdxf.new("R2010")
block = doc.blocks.new("PLATE")
w, h, r, bore = 90.0, 70.0, 6.0, 4.0
b = math.tan(math.radians(22.5))
block.add_lwpolyline(
    [(r, 0, 0), (w - r, 0, b), (w, r, 0), (w, h - r, b), (w - r, h, 0), (r, h, b),
     (0, h - r, 0), (0, r, b)], format="xyb", close=True)
for x, y in ((12, 12), (w - 12, 12), (w - 12, h - 12), (12, h - 12)):
    block.add_circle((x, y), bore)
msp = doc.modelspace()
for k in range(20000):
    msp.add_blockref("PLATE", ((k % 200) * 120.0, (k // 200) * 120.0))
doc.saveas(sys.argv[1])
"""

EZDXF_READ = r"""
import sys, time
import ezdxf
t = time.perf_counter()
ezdxf.readfile(sys.argv[1])
print(time.perf_counter() - t)
"""


SQUARE = "0\nSECTION\n2\nENTITIES\n" + "".join(
    "0\nLINE\n8\n0\n10\n%g\n20\n%g\n11\n%g\n21\n%g\n" % (a + b)
    for a, b in (((0, 0), (10, 0)), ((10, 0), (10, 10)), ((10, 10), (0, 10)),
                 ((0, 10), (0, 0)))) + "0\nENDSEC\n0\nEOF\n"


def run_child(command, pin):
    """Runs command to its end; returns (seconds of wall time, peak resident kB, stdout)."""
    start = time.perf_counter()
    child = subprocess.Popen(pin + command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                             text=True)
    out = child.stdout.read()
    _, status, usage = os.wait4(child.pid, 0)
    seconds = time.perf_counter() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        raise subprocess.CalledProcessError(child.returncode, command)
    return seconds, usage.ru_maxrss, out


def accepts_cad(cli, folder):
    """Whether this zeq-cli reads with --cad: a square through --cad --json gives an object."""
    if not cli or not os.path.exists(cli):
        return False
    probe = os.path.join(folder, "cad_probe.dxf")
    with open(probe, "w") as f:
        f.write(SQUARE)
    result = subprocess.run([cli, "--cad", "--json", probe], capture_output=True, text=True)
    return result.returncode == 0 and result.stdout.lstrip().startswith("{")


def best_timer(timer, path, runs, pin):
    """zeq_cad_timer's figures of its best run, with the largest peak memory of all."""
    best = None
    for _ in range(runs):
        out = subprocess.run(pin + [timer, path], check=True, capture_output=True,
                             text=True).stdout
        figures = json.loads(out)
        peak = max(figures["peak_rss_kb"], best["peak_rss_kb"] if best else 0)
        if best is None or figures["total"] < best["total"]:
            best = figures
        best["peak_rss_kb"] = peak
    return best


def best_process(command, runs, pin):
    """The best wall time of runs whole processes, and the largest peak memory (kB)."""
    seconds, peak = None, 0
    for _ in range(runs):
        s, kb, _ = run_child(command, pin)
        seconds = s if seconds is None else min(seconds, s)
        peak = max(peak, kb)
    return seconds, peak


def best_ezdxf(path, runs, pin):
    times = []
    for _ in range(runs):
        out = subprocess.run(pin + [SYSTEM_PYTHON, "-c", EZDXF_READ, path], check=True,
                             capture_output=True, text=True).stdout
        times.append(float(out.strip()))
    return min(times)


def print_growth(path):
    """The joining's stage benchmarks: time per edge at each size (the best repetition) and
    its ratio per decade, which stays near 1 for an n log n stage."""
    with open(path) as f:
        results = json.load(f)
    best = {}
    for b in results["benchmarks"]:
        name = b.get("run_name", b["name"])
        if b.get("run_type") == "aggregate" or not name.startswith("BM_CadLoops/"):
            continue
        scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b["time_unit"]]
        _, case, size = name.split("/")
        size = size.rpartition(":")[2]  # the sizes are named: n:1000
        seconds = b["real_time"] * scale
        key = (case, int(size))
        if key not in best or seconds < best[key][0]:
            best[key] = (seconds, b["edges"])
    print("\nFindCadLoops on generated drawings (zeq_bench BM_CadLoops, best repetition):")
    print("%-10s %10s %12s %12s %s" % ("case", "size", "edges", "time ms", "ns/edge (x per 10x)"))
    for case in ("star", "grid", "crossing", "nested", "sheet"):
        sizes = sorted(n for c, n in best if c == case)
        previous = None
        for n in sizes:
            seconds, edges = best[(case, n)]
            per_edge = seconds / edges * 1e9
            ratio = "" if previous is None else " (x%.2f)" % (per_edge / previous)
            print("%-10s %10d %12d %12.3f %8.1f%s" % (case, n, edges, seconds * 1e3, per_edge,
                                                    ratio))
            previous = per_edge


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("timer", help="the zeq_cad_timer executable")
    parser.add_argument("--cli", help="zeq-cli, timed as a whole --cad --json process when it "
                        "accepts --cad")
    parser.add_argument("--cpu", default="none",
                        help="the core every timed process runs on (taskset), or none")
    parser.add_argument("--stage-json", help="a zeq_bench JSON output with BM_CadLoops")
    parser.add_argument("--dir", help="where the sheets are written (default: a temporary one)")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--ezdxf-runs", type=int, default=1)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as scratch:
        folder = args.dir or scratch
        os.makedirs(folder, exist_ok=True)
        sheets = [("plates", os.path.join(folder, "cad_sheet.dxf")),
                  ("inserts", os.path.join(folder, "cad_sheet_inserts.dxf"))]
        if not os.path.exists(sheets[0][1]):
            subprocess.run([SYSTEM_PYTHON, os.path.join(HERE, "make_sheet.py"), sheets[0][1]],
                           check=True)
        if not os.path.exists(sheets[1][1]):
            subprocess.run([SYSTEM_PYTHON, "-c", INSERT_SHEET, sheets[1][1]], check=True)

        pin = []
        if args.cpu != "none" and shutil.which("taskset"):
            pin = ["taskset", "-c", str(args.cpu)]
        whole = accepts_cad(args.cli, folder)
        print("whole process: %s" % ("zeq-cli --cad --json FILE" if whole else
                                     "zeq_cad_timer --eleven FILE (zeq-cli has no --cad)"))
        print("pinned to core %s" % args.cpu if pin else "not pinned")
        failed = False
        print("%-8s %8s %9s %9s %9s %9s %9s %8s %9s" %
              ("sheet", "MB", "read s", "loops s", "compute s", "process s", "ezdxf s",
               "ratio", "memory"))
        for name, path in sheets:
            size = os.path.getsize(path)
            stages = best_timer(args.timer, path, args.runs, pin)
            if whole:
                seconds, peak = best_process([args.cli, "--cad", "--json", path], args.runs,
                                             pin)
            else:
                seconds, peak = best_process([args.timer, "--eleven", path], args.runs, pin)
            ez = best_ezdxf(path, args.ezdxf_runs, pin)
            ratio = ez / seconds
            memory = peak * 1024.0 / size
            print("%-8s %8.1f %9.3f %9.3f %9.3f %9.3f %9.2f %7.1fx %8.2fx" %
                  (name, size / 1e6, stages["read"], stages["loops"], stages["compute"],
                   seconds, ez, ratio, memory))
            if name == "plates":
                failed = failed or ratio < TARGET_RATIO or memory >= TARGET_MEMORY
        print("targets (the plates sheet): ratio >= %.0fx ezdxf.readfile, peak memory < %.0fx "
              "the file" % (TARGET_RATIO, TARGET_MEMORY))
        print("met" if not failed else "NOT met")
        if args.stage_json:
            print_growth(args.stage_json)
    return 0


if __name__ == "__main__":
    sys.exit(main())
