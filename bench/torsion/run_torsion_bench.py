#!/usr/bin/env python3
"""Torsion speed, growth, memory and convergence, printed as Markdown tables.

1. The IPE 200 drawing (examples/ibeam_fillets.dxf) to the 0.05 % convergence as a whole
   process (zeq_torsion_run: read, flatten, assemble, torsion), best of --runs, pinned to one
   core: the target is under 100 ms. Then the same as zeq-cli --torsion --json itself, with
   its peak memory (the child's ru_maxrss).
2. Growth: one mesh of the same drawing at sizes giving about 10^3 to 10^6 elements, each a
   process of its own, with its torsion time, solver and peak memory (ru_maxrss); the time
   per element and per n log2 n show the growth, checked against a criterion (at most 1.5
   times the time per n log2 n of 10^4 elements at 10^6). Then the time of each stage, and
   the direct solver against multigrid CG on the same meshes (where they cross).
3. The validation table and the convergence data (zeq_torsion_validation); with --plot, the
   convergence curve as a PNG (plot_torsion_convergence.py, with Debian's python3-matplotlib;
   a doc generator only).
"""
import argparse
import csv
import json
import math
import os
import subprocess
import sys
import time


def run_json(cmd):
    out = subprocess.run(cmd, check=True, capture_output=True, text=True).stdout
    return json.loads(out)


def run_process(cmd):
    """Runs cmd; returns its standard output, wall time in s and peak memory in KiB."""
    t0 = time.perf_counter()
    p = subprocess.Popen(cmd, stdout=subprocess.PIPE)
    out = p.stdout.read()
    p.stdout.close()
    _, status, usage = os.wait4(p.pid, 0)
    elapsed = time.perf_counter() - t0
    p.returncode = os.waitstatus_to_exitcode(status)
    if p.returncode != 0:
        raise subprocess.CalledProcessError(p.returncode, cmd)
    return out.decode(), elapsed, usage.ru_maxrss


def pin(cpu):
    return ["taskset", "-c", str(cpu)] if cpu is not None else []


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", default="build")
    ap.add_argument("--cpu", type=int, default=1)
    ap.add_argument("--runs", type=int, default=11)
    ap.add_argument("--max-elements", type=float, default=1e6)
    ap.add_argument("--plot", help="write the convergence PNG here")
    ap.add_argument("--csv", help="write the convergence data here")
    args = ap.parse_args()
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    runner = os.path.join(args.build, "bench", "torsion", "zeq_torsion_run")
    validation = os.path.join(args.build, "bench", "torsion", "zeq_torsion_validation")
    cli = os.path.join(args.build, "src", "cli", "zeq-cli")
    drawing = os.path.join(root, "examples", "ibeam_fillets.dxf")

    print(f"date: {time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())}, "
          f"machine: {os.uname().machine}, {os.cpu_count()} cores, pinned to core {args.cpu}\n")

    # 1. The whole process, best of runs.
    best, result = math.inf, None
    for _ in range(args.runs):
        t0 = time.perf_counter()
        r = run_json(pin(args.cpu) + [runner, drawing])
        elapsed = time.perf_counter() - t0
        if elapsed < best:
            best, result = elapsed, r
    print("## IPE 200 to the 0.05 % convergence, whole process\n")
    print("| J (cm4) | Iw (cm6) | Wt (cm3) | elements | meshes | process (ms) | torsion (ms) | peak (MB) |")
    print("|---|---|---|---|---|---|---|---|")
    print(f"| {result['J']:.4f} | {result['Iw']:.1f} | {result['Wt']:.4f} | {result['elements']} | "
          f"{result['meshes']} | {best * 1e3:.1f} | {result['torsion_s'] * 1e3:.1f} | "
          f"{result['peak_kb'] / 1024:.1f} |\n")

    # 1b. zeq-cli itself: the eleven and the torsion, best of runs.
    best, line, peak = math.inf, None, 0
    for _ in range(args.runs):
        out, elapsed, rss = run_process(pin(args.cpu) + [cli, "--json", "--torsion", drawing])
        if elapsed < best:
            best, line, peak = elapsed, json.loads(out), rss
    print("## zeq-cli --torsion --json on the IPE 200, whole process\n")
    print("| J (cm4) | Iw (cm6) | elements | process (ms) | target | peak (MB) |")
    print("|---|---|---|---|---|---|")
    verdict = "met" if best < 0.1 else "missed"
    print(f"| {line['J']:.4f} | {line['Iw']:.1f} | {line['elements']} | {best * 1e3:.1f} | "
          f"< 100 ms: {verdict} | {peak / 1024:.1f} |\n")

    # 2. Growth, with the time of each stage and the crossover of the two solvers.
    area = 2848.0
    stages = ["sampling", "triangulation", "refinement", "nodes", "assembly", "setup",
              "solves", "results"]

    def one_mesh(target, solver="auto"):
        size = math.sqrt(5 * area / target)
        runs = 1 if target > 2e5 else 3
        best = None
        for _ in range(runs):
            r = run_json(pin(args.cpu) + [runner, drawing, "--mesh-size", f"{size:.6g}",
                                          "--max-elements", "4000000", "--solver", solver])
            if best is None or r["torsion_s"] < best["torsion_s"]:
                best = r
        best["size"] = size
        return best

    def per_nlogn(r):
        n = r["elements"]
        return r["torsion_s"] / (n * math.log2(n)) * 1e9

    print("## Growth: one mesh of the IPE 200 drawing (automatic solver)\n")
    print("| mesh size (mm) | elements | solver | torsion (s) | us / element | "
          "ns / (n log2 n) | peak (MB) | peak (bytes / element) |")
    print("|---|---|---|---|---|---|---|---|")
    growth = []
    target = 1e3
    while target <= args.max_elements * 1.01:
        r = one_mesh(target)
        growth.append(r)
        n, t, its = r["elements"], r["torsion_s"], r["phases"]["iterations"]
        solver = f"CG, {its} iterations" if its else "LDL^T"
        print(f"| {r['size']:.4g} | {n} | {solver} | {t:.3f} | {t / n * 1e6:.2f} | "
              f"{per_nlogn(r):.1f} | {r['peak_kb'] / 1024:.1f} | "
              f"{r['peak_kb'] * 1024 / n:.0f} |")
        target *= math.sqrt(10)
    print()
    # The criterion: the time per n log2 n at the largest mesh at most 1.5 times that at the
    # mesh nearest 10^4 elements.
    ref = min(growth, key=lambda r: abs(math.log(r["elements"] / 1e4)))
    top = growth[-1]
    ratio = per_nlogn(top) / per_nlogn(ref)
    verdict = "met" if ratio <= 1.5 else "missed"
    print(f"within O(n log n): ns / (n log2 n) at {top['elements']} elements is {ratio:.2f} "
          f"times that at {ref['elements']} (at most 1.5): {verdict}\n")

    print("## Where the time goes (s, one mesh)\n")
    print("| elements | " + " | ".join(stages) + " |")
    print("|---|" + "---|" * len(stages))
    for r in growth:
        if r["elements"] < 5e4:
            continue
        print(f"| {r['elements']} | " +
              " | ".join(f"{r['phases'][k]:.3f}" for k in stages) + " |")
    print()

    print("## Direct (LDL^T) against multigrid CG on one mesh: setup + solves (s)\n")
    print("| elements | unknowns | LDL^T | CG | CG iterations |")
    print("|---|---|---|---|---|")
    for target in [1e4, 3e4, 5e4, 1e5, 3e5]:
        d = one_mesh(target, "direct")
        c = one_mesh(target, "iterative")
        solve = lambda r: r["phases"]["setup"] + r["phases"]["solves"]
        print(f"| {d['elements']} | {d['nodes']} | {solve(d):.3f} | {solve(c):.3f} | "
              f"{c['phases']['iterations']} |")
    print()

    # 3. Validation table and convergence data.
    data = args.csv or os.path.join(args.build, "torsion_convergence.csv")
    print("## Validation (automatic mesh size)\n")
    sys.stdout.flush()
    subprocess.run(pin(args.cpu) + [validation, data], check=True)
    rows = list(csv.DictReader(open(data)))
    targets = [100, 300, 1000, 3000, 10000, 30000]
    print("\n## Elements against J error (fixed mesh sizes, the mesh nearest each count)\n")
    print("| shape | " + " | ".join(f"~{t} elements" for t in targets) + " |")
    print("|---|" + "---|" * len(targets))
    for shape in dict.fromkeys(r["shape"] for r in rows):
        mine = [r for r in rows if r["shape"] == shape]
        cells = []
        for t in targets:
            r = min(mine, key=lambda r: abs(math.log(int(r["elements"]) / t)))
            cells.append(f"{float(r['relative_error']):.1e} ({r['elements']})")
        print(f"| {shape} | " + " | ".join(cells) + " |")
    if args.plot:
        plotter = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                               "plot_torsion_convergence.py")
        subprocess.run(["/usr/bin/python3", plotter, data, args.plot], check=True)
        print(f"\nplot: {os.path.relpath(args.plot, root)}")


if __name__ == "__main__":
    main()
