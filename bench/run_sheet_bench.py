#!/usr/bin/python3
"""The speed targets in one run: generates the 30 MB sheet, times `zeq-cli --json` on it
against `ezdxf.readfile` on the same file, and prints the ratio, MB/s of the whole pipeline
and of the reader alone, the per-segment growth of every stage (from the Google Benchmark
stage benchmarks), the peak memory, the typical-profile figures on the DXF corpus, the
hostile-resources rows (run_hostile_bench.py) and, with --perf, where the time goes. The
figures against their targets, and the stage table, go to a Markdown results file
(bench/results/latest.md unless --results says otherwise).

Run after building (make bench does both):  bench/run_sheet_bench.py --build build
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

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
SYSTEM_PYTHON = "/usr/bin/python3"
GNU_TIME = "/usr/bin/time"

TARGET_RATIO = 50.0
TARGET_PIPELINE_MBS = 250.0
TARGET_READER_MBS = 500.0
TARGET_GROWTH = 1.3
TARGET_MEMORY_FACTOR = 4.0
TARGET_ONE_FILE_S = 0.005
TARGET_THOUSAND_FILES_S = 2.0


def run_quiet(cmd):
    result = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return result.returncode


def wall_times(cmd, runs, ok_codes=(0,)):
    """Wall-clock seconds of `runs` runs of a whole process."""
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        code = run_quiet(cmd)
        times.append(time.perf_counter() - start)
        if code not in ok_codes:
            sys.exit("failed (exit %d): %s" % (code, " ".join(cmd)))
    return times


def warm(path):
    with open(path, "rb") as f:
        while f.read(1 << 20):
            pass


def peak_rss_kb(cmd):
    """Maximum resident set size of a process, from GNU time."""
    result = subprocess.run([GNU_TIME, "-f", "%M"] + cmd, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True)
    return int(result.stderr.strip().splitlines()[-1])


def verdict(ok):
    if ok is None:
        return ""
    return "met" if ok else "missed"


def growth_table(results):
    """Per-segment time of every stage benchmark at 10^3..10^6 (the best repetition) and the
    ratio per decade."""
    best = {}
    for b in results["benchmarks"]:
        # Only the design's stages (those counting segments); the CAD joining's are the CAD run's.
        if b.get("run_type") == "aggregate" or "segments" not in b:
            continue
        scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b["time_unit"]]
        per_segment = b["real_time"] * scale / b["segments"]
        name = b.get("run_name", b["name"])
        if name not in best or per_segment < best[name][0]:
            best[name] = (per_segment, b)
    families = {}
    for name, (per_segment, b) in best.items():
        family, _, size = name.rpartition("/")
        families.setdefault(family, []).append((int(size), per_segment, b))
    # In the order the benchmarks are registered, whatever order their repetitions ran in.
    def registered(item):
        _, points = item
        first = points[0][2]
        return (first.get("family_index", 0), first.get("per_family_instance_index", 0))
    rows = []
    for family, points in sorted(families.items(), key=registered):
        points.sort()
        ratios = [points[i + 1][1] / points[i][1] for i in range(len(points) - 1)]
        rows.append((family, points, ratios))
    return rows


def print_growth(results, rows_out=None):
    """Prints the growth table of a zeq_bench run; returns its worst ratio. With `rows_out`,
    appends (family, per-segment seconds by size, ratios) for the results file."""
    worst = 0.0
    for family, points, ratios in growth_table(results):
        if rows_out is not None:
            rows_out.append((family, [(n, p) for n, p, _ in points], ratios))
        cells = " ".join("%8.1fns" % (p * 1e9) for _, p, _ in points)
        print("  %-36s %s   %s" % (family, cells, " ".join("%.2f" % r for r in ratios)))
        worst = max([worst] + ratios)
    return worst


def read_text(path):
    try:
        with open(path) as f:
            return f.read().strip()
    except OSError:
        return None


def describe_machine(cpu):
    """One line on the processor, its caches as core `cpu` sees them, memory and huge pages:
    figures of different machines differ, so each run says which machine it ran on."""
    parts = []
    model = None
    for line in (read_text("/proc/cpuinfo") or "").splitlines():
        if line.startswith("model name"):
            model = line.split(":", 1)[1].strip()
            break
    parts.append(model or "unknown processor")
    caches = []
    base = "/sys/devices/system/cpu/cpu%d/cache" % cpu
    indexes = sorted(os.listdir(base)) if os.path.isdir(base) else []
    for index in indexes:
        level = read_text(os.path.join(base, index, "level"))
        kind = read_text(os.path.join(base, index, "type"))
        size = read_text(os.path.join(base, index, "size"))
        if level and size and kind != "Instruction":
            caches.append("L%s %s" % (level, size))
    if caches:
        parts.append(", ".join(caches))
    parts.append("%d cores" % (os.cpu_count() or 0))
    for line in (read_text("/proc/meminfo") or "").splitlines():
        if line.startswith("MemTotal:"):
            parts.append("%.1f GiB" % (int(line.split()[1]) / 2**20))
    huge = read_text("/sys/kernel/mm/transparent_hugepage/enabled")
    if huge:
        parts.append("transparent huge pages " + huge)
    return "machine: " + "; ".join(parts)


def markdown_cell(text):
    return text.replace("|", "\\|")


def write_results(path, when, machine, pinned, note, sheet_line, figures, growth_rows):
    """The run's figures as a Markdown file: the date, the machine, each target with its figure
    and whether it was met, then the per-segment time of every stage benchmark."""
    lines = ["# `make bench` results", "",
             "- date: %s" % when,
             "- %s" % machine,
             "- %s" % (("pinned to core %d" % pinned) if pinned is not None else "not pinned"),
             "- %s" % sheet_line]
    if note:
        lines.append("- note: %s" % note)
    lines += ["", "| figure | measured | target | |", "|---|---|---|---|"]
    for what, measured, target, ok in figures:
        lines.append("| %s | %s | %s | %s |" % (markdown_cell(what), markdown_cell(measured),
                                               markdown_cell(target),
                                               verdict(ok) or "(shown only)"))
    if growth_rows:
        sizes = sorted({n for _, points, _ in growth_rows for n, _ in points})
        lines += ["", "Time per segment of every stage benchmark (best repetition) and its "
                  "growth per decade:", "",
                  "| benchmark | %s | growth per 10x |" % " | ".join(
                      "10^%d" % (len(str(n)) - 1) for n in sizes),
                  "|---|%s---|" % ("---|" * len(sizes))]
        for family, points, ratios in growth_rows:
            by_size = dict(points)
            cells = ["%.1f ns" % (by_size[n] * 1e9) if n in by_size else "" for n in sizes]
            lines.append("| %s | %s | %s |" % (markdown_cell(family), " | ".join(cells),
                                                " ".join("%.2f" % r for r in ratios)))
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    print("results written to %s" % os.path.relpath(path))


def run_stage_benchmarks(bench, args, extra=(), env=None):
    """Runs zeq_bench with the script's minimum time and repetitions; returns its results."""
    command = [bench, "--benchmark_format=json", "--benchmark_min_time=%g" % args.min_time,
               "--benchmark_repetitions=%d" % args.repetitions,
               "--benchmark_enable_random_interleaving=true", *extra]
    return json.loads(subprocess.run(command, env=env, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True, check=True).stdout)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(REPO, "build"))
    parser.add_argument("--workdir", help="where the sheet goes (default: a temporary folder)")
    parser.add_argument("--plates", type=int, default=20000)
    parser.add_argument("--runs", type=int, default=7, help="zeq-cli runs, best is taken")
    parser.add_argument("--ezdxf-runs", type=int, default=1)
    parser.add_argument("--cpu", default="1", help="core to pin to, or 'none'")
    parser.add_argument("--corpus", default=os.path.join(os.path.dirname(REPO), "shared",
                                                         "dxf-corpus"))
    parser.add_argument("--min-time", type=float, default=0.5,
                        help="Google Benchmark minimum time per benchmark, seconds")
    parser.add_argument("--repetitions", type=int, default=5,
                        help="Google Benchmark repetitions, the best is taken")
    parser.add_argument("--bench-json", help="results of a zeq_bench run with "
                        "--benchmark_out_format=json, instead of running it here")
    parser.add_argument("--skip-growth", action="store_true")
    parser.add_argument("--skip-ezdxf", action="store_true")
    parser.add_argument("--perf", action="store_true", help="profile zeq-cli on the sheet")
    parser.add_argument("--skip-hostile", action="store_true",
                        help="leave out the hostile-resources rows (run_hostile_bench.py)")
    parser.add_argument("--results", default=os.path.join(HERE, "results", "latest.md"),
                        help="Markdown file the figures go to ('none' to write none)")
    parser.add_argument("--note", default=os.environ.get("BENCH_NOTE", ""),
                        help="a line on the conditions of the run, for the results file "
                        "(default: $BENCH_NOTE)")
    args = parser.parse_args(argv)

    cli = os.path.join(args.build, "src", "cli", "zeq-cli")
    timer = os.path.join(args.build, "bench", "zeq_stage_timer")
    bench = os.path.join(args.build, "bench", "zeq_bench")
    for tool in (cli, timer, bench):
        if not os.access(tool, os.X_OK):
            sys.exit("missing %s: build first (make bench)" % tool)

    # Children inherit the affinity: every timed process runs on the same core.
    pinned = None
    if args.cpu != "none" and hasattr(os, "sched_setaffinity"):
        cpu = int(args.cpu)
        if cpu in os.sched_getaffinity(0):
            os.sched_setaffinity(0, {cpu})
            pinned = cpu
            print("pinned to core %d" % cpu)
    when = time.strftime("%Y-%m-%d %H:%M %Z")
    print(when)
    # Where pinned, the one core left is the pinned one.
    machine = describe_machine(min(os.sched_getaffinity(0)) if hasattr(os, "sched_getaffinity")
                               else 0)
    print(machine)

    workdir = args.workdir or tempfile.mkdtemp(prefix="zeq-sheet-")
    os.makedirs(workdir, exist_ok=True)
    sheet = os.path.join(workdir, "sheet.dxf")
    subprocess.run([SYSTEM_PYTHON, os.path.join(HERE, "make_sheet.py"), sheet,
                    "--plates", str(args.plates)], check=True)
    size = os.path.getsize(sheet)
    mb = size / 1e6
    warm(sheet)

    stages = json.loads(subprocess.run([timer, sheet, str(args.runs)], stdout=subprocess.PIPE,
                                       text=True, check=True).stdout)
    sheet_line = ("sheet: %d plates, %.1f MB, %d segments after flattening (%d read, %d arcs), "
                  "%d regions" % (args.plates, mb, stages["segments"], stages["segments_read"],
                                  stages["arcs"], stages["regions"]))
    print(sheet_line)

    figures = []  # (what, measured, target, ok)

    # Whole process on the sheet, against ezdxf merely reading it. The two are timed in turns
    # (a few zeq-cli runs before each ezdxf run), so that both see the machine as it is in the
    # same minutes: on a shared host its speed moves within a run.
    warm(sheet)
    zeq_cmd = [cli, "--json", sheet]
    ez_cmd = [SYSTEM_PYTHON, "-c", "import sys, ezdxf; ezdxf.readfile(sys.argv[1])", sheet]
    ez_runs = 0 if args.skip_ezdxf else max(1, args.ezdxf_runs)
    zeq, ez = [], []
    per_turn = -(-args.runs // ez_runs) if ez_runs else args.runs
    while len(zeq) < args.runs or len(ez) < ez_runs:
        zeq += wall_times(zeq_cmd, min(per_turn, args.runs - len(zeq)))
        if len(ez) < ez_runs:
            ez += wall_times(ez_cmd, 1)
    zeq_best = min(zeq)
    print("zeq-cli --json sheet.dxf: best %.3f s, median %.3f s of %d" %
          (zeq_best, statistics.median(zeq), len(zeq)))
    if not args.skip_ezdxf:
        ez_best = min(ez)
        ratio = ez_best / zeq_best
        print("ezdxf.readfile(sheet.dxf): best %.3f s of %d" % (ez_best, len(ez)))
        figures.append(("zeq-cli vs ezdxf.readfile", "%.0fx faster" % ratio,
                        ">= %.0fx" % TARGET_RATIO, ratio >= TARGET_RATIO))

    # The true curves and the full set, timed in turns with the default mode.
    exact_cmd = [cli, "--exact", "--all", "--json", sheet]
    exact, plain = [], []
    for _ in range(args.runs):
        exact += wall_times(exact_cmd, 1)
        plain += wall_times(zeq_cmd, 1)
    exact_ratio = statistics.median(exact) / statistics.median(plain)
    print("zeq-cli --exact --all --json sheet.dxf: median %.3f s, default %.3f s in turns" %
          (statistics.median(exact), statistics.median(plain)))
    figures.append(("zeq-cli --exact --all / default", "%.2f" % exact_ratio, "<= 1.5",
                    exact_ratio <= 1.5))

    pipeline_mbs = mb / zeq_best
    figures.append(("whole pipeline (zeq-cli process)", "%.0f MB/s" % pipeline_mbs,
                    ">= %.0f MB/s" % TARGET_PIPELINE_MBS, pipeline_mbs >= TARGET_PIPELINE_MBS))
    reader_mbs = mb / stages["read_s"]
    file_mbs = mb / stages["file_s"]
    figures.append(("reader alone (bytes in memory)", "%.0f MB/s" % reader_mbs,
                    ">= %.0f MB/s" % TARGET_READER_MBS, reader_mbs >= TARGET_READER_MBS))
    figures.append(("reader with file loading", "%.0f MB/s" % file_mbs,
                    ">= %.0f MB/s" % TARGET_READER_MBS, file_mbs >= TARGET_READER_MBS))
    print("stages on the sheet (best of %d): file+read %.1f ms, read %.1f ms, flatten %.1f ms, "
          "assemble %.1f ms, compute %.3f ms" %
          (args.runs, stages["file_s"] * 1e3, stages["read_s"] * 1e3, stages["flatten_s"] * 1e3,
           stages["assemble_s"] * 1e3, stages["compute_s"] * 1e3))
    print("  first run, on memory new to the process as in zeq-cli: file+read %.1f ms, "
          "flatten %.1f ms, assemble %.1f ms" %
          (stages["first_file_s"] * 1e3, stages["first_flatten_s"] * 1e3,
           stages["first_assemble_s"] * 1e3))

    rss_kb = peak_rss_kb([cli, "--json", sheet])
    factor = rss_kb * 1024 / size
    figures.append(("peak memory on the sheet", "%.1f MiB = %.2f x file" % (rss_kb / 1024, factor),
                    "< %.0f x file" % TARGET_MEMORY_FACTOR, factor < TARGET_MEMORY_FACTOR))

    # Typical profile: the corpus drawings, one process each, then 1000 in one invocation.
    corpus = sorted(os.path.join(args.corpus, f) for f in os.listdir(args.corpus)
                    if f.lower().endswith(".dxf")) if os.path.isdir(args.corpus) else []
    if corpus:
        for f in corpus:
            warm(f)
        # Exit 3 (no closed region) is a normal answer for drawings held in blocks.
        per_file = []
        for f in corpus:
            per_file.append((min(wall_times([cli, "--json", f], 20, (0, 3))), f))
        slowest, slowest_file = max(per_file)
        print("one zeq-cli process per corpus file (best of 20 each): fastest %.2f ms, "
              "median %.2f ms, slowest %.2f ms (%s, %d KB)" %
              (min(per_file)[0] * 1e3, statistics.median(t for t, _ in per_file) * 1e3,
               slowest * 1e3, os.path.basename(slowest_file), os.path.getsize(slowest_file) // 1024))
        figures.append(("one zeq-cli process, slowest corpus file", "%.2f ms" % (slowest * 1e3),
                        "<= %.0f ms" % (TARGET_ONE_FILE_S * 1e3), slowest <= TARGET_ONE_FILE_S))
        thousand = [corpus[i % len(corpus)] for i in range(1000)]
        total_kb = sum(os.path.getsize(f) for f in thousand) // 1024
        batch = min(wall_times([cli, "--json"] + thousand, 3, (0, 3)))
        figures.append(("1000 corpus files in one zeq-cli (%d MB)" % (total_kb // 1024),
                        "%.2f s" % batch, "<= %.0f s" % TARGET_THOUSAND_FILES_S,
                        batch <= TARGET_THOUSAND_FILES_S))
    else:
        print("no corpus at %s: typical-profile figures skipped" % args.corpus)

    growth_rows = []
    if not args.skip_growth:
        if args.bench_json:
            with open(args.bench_json) as f:
                results = json.load(f)
            print("\nper-segment time of each stage benchmark, best repetition (from %s):"
                  % args.bench_json)
        else:
            results = run_stage_benchmarks(bench, args)
            print("\nper-segment time of each stage benchmark (Google Benchmark, min time %gs,"
                  " best of %d):" % (args.min_time, args.repetitions))
        print("  %-36s %10s %10s %10s %10s   growth per 10x" % ("benchmark", "1e3", "1e4", "1e5",
                                                               "1e6"))
        worst = print_growth(results, growth_rows)
        figures.append(("growth per 10x, worst stage and decade", "%.2f" % worst,
                        "<= %.1f" % TARGET_GROWTH, worst <= TARGET_GROWTH))

        # The same last decade with the C library asked for huge pages (as zeq-cli asks for
        # them for its large blocks): tells TLB misses from the rest of the growth.
        large = run_stage_benchmarks(bench, args, ["--benchmark_filter=/(100000|1000000)$"],
                                     dict(os.environ, GLIBC_TUNABLES="glibc.malloc.hugetlb=1"))
        print("\nthe last decade again, malloc on huge pages"
              " (GLIBC_TUNABLES=glibc.malloc.hugetlb=1), best of %d:" % args.repetitions)
        worst_large = print_growth(large)
        figures.append(("growth 1e5 -> 1e6 on huge pages, worst stage", "%.2f" % worst_large,
                        "<= %.1f" % TARGET_GROWTH, worst_large <= TARGET_GROWTH))

        # And with the C library's default mapping, where the 10^6 cases alone get fresh pages
        # in every iteration (zeq_bench recycles memory at every size otherwise): shown for
        # comparison, not against the target, as it sets a stage's work at 10^5 against its
        # work plus the kernel's page faults and clearing at 10^6.
        default_mapping = run_stage_benchmarks(
            bench, args, ["--benchmark_filter=/(100000|1000000)$", "--default_malloc"])
        print("\nthe last decade again, the C library's default mapping (blocks over 32 MB mapped"
              " afresh in every iteration), best of %d:" % args.repetitions)
        worst_default = print_growth(default_mapping)
        figures.append(("growth 1e5 -> 1e6, default mapping", "%.2f" % worst_default,
                        "(no target)", None))

    if not args.skip_hostile:
        sys.path.insert(0, HERE)
        import run_hostile_bench
        print()
        figures += run_hostile_bench.hostile_figures(args.build, args.runs, workdir)

    print("\n%-44s %-24s %-14s %s" % ("figure", "measured", "target", ""))
    for what, measured, target, ok in figures:
        print("%-44s %-24s %-14s %s" % (what, measured, target, verdict(ok)))
    if args.results != "none":
        write_results(args.results, when, machine, pinned, args.note, sheet_line, figures,
                      growth_rows)

    if args.perf and shutil.which("perf"):
        data = os.path.join(workdir, "perf.data")
        # One run first, as the timed runs follow one another: after the minutes of
        # benchmarks, a lone run's fresh memory can cost the host's backing of it too.
        subprocess.run([cli, "--json", sheet], stdout=subprocess.DEVNULL, check=True)
        subprocess.run(["perf", "record", "-q", "-g", "-o", data, cli, "--json", sheet],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        report = subprocess.run(["perf", "report", "-i", data, "--no-children", "--stdio",
                                 "-g", "none", "-F", "overhead,sym"], stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, text=True).stdout
        top = [l for l in report.splitlines() if l.strip() and l.lstrip()[0].isdigit()][:20]
        print("\nwhere zeq-cli spends its time on the sheet (perf, self time):")
        for line in top:
            print("  " + line.strip())

    if not args.workdir:
        shutil.rmtree(workdir, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
