#!/usr/bin/python3
"""The CAD reading's speed and memory on two large sheets, side by side with ezdxf.readfile.

The sheets: the benchmark sheet of make_sheet.py (20,000 plates, about 32 MB), and a variant
whose plates are 20,000 INSERTs of one block (a rounded plate with four bores) at a spacing of
120. For each, zeq_cad_timer (reading, loops and the eleven results in one run) is timed
against ezdxf.readfile alone on the same file, each the best of --runs runs, and the script
prints the speed ratio and the peak memory over the file's size with their targets.

Usage: run_cad_bench.py TIMER [--dir DIR] [--runs N] [--ezdxf-runs N]
Needs python3-ezdxf (Debian) for the ezdxf side and to write the INSERT sheet.
"""

import argparse
import json
import math
import os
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


def best_timer(timer, path, runs):
    best = None
    for _ in range(runs):
        out = subprocess.run([timer, path], check=True, capture_output=True, text=True).stdout
        figures = json.loads(out)
        if best is None or figures["total"] < best["total"]:
            best = figures
        best["peak_rss_kb"] = max(best["peak_rss_kb"], figures["peak_rss_kb"])
    return best


def best_ezdxf(path, runs):
    times = []
    for _ in range(runs):
        out = subprocess.run([SYSTEM_PYTHON, "-c", EZDXF_READ, path], check=True,
                             capture_output=True, text=True).stdout
        times.append(float(out.strip()))
    return min(times)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("timer", help="the zeq_cad_timer executable")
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

        failed = False
        print("%-8s %8s %9s %9s %9s %9s %9s %8s %9s" %
              ("sheet", "MB", "read s", "loops s", "compute s", "total s", "ezdxf s",
               "ratio", "memory"))
        for name, path in sheets:
            size = os.path.getsize(path)
            zeq = best_timer(args.timer, path, args.runs)
            ez = best_ezdxf(path, args.ezdxf_runs)
            ratio = ez / zeq["total"]
            memory = zeq["peak_rss_kb"] * 1024.0 / size
            print("%-8s %8.1f %9.3f %9.3f %9.3f %9.3f %9.2f %7.1fx %8.2fx" %
                  (name, size / 1e6, zeq["read"], zeq["loops"], zeq["compute"], zeq["total"],
                   ez, ratio, memory))
            if name == "plates":
                failed = failed or ratio < TARGET_RATIO or memory >= TARGET_MEMORY
        print("targets (the plates sheet): ratio >= %.0fx ezdxf.readfile, peak memory < %.0fx "
              "the file" % (TARGET_RATIO, TARGET_MEMORY))
        print("met" if not failed else "NOT met")
    return 0


if __name__ == "__main__":
    sys.exit(main())
