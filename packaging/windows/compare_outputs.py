#!/usr/bin/env python3
"""Compares zeq-cli.exe, run under Wine, with the Linux build of zeq-cli.

Every drawing is run by both programs in each output form. The text forms (the clipboard
text, --csv, --regions) and the messages on stderr must match byte for byte, and so must the
exit status. A --json line must have the same keys and texts; its numbers must agree within
a relative 1e-12, since the C libraries' sine, cosine and arc tangent may differ in the last
bit. One more drawing is run under a Chinese file name, copied to a scratch folder, and all
drawings are run once more together, so that the block headers are compared too.

Prints one summary line; exits 1 when anything differs.
"""
import argparse
import concurrent.futures
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile

FORMS = [[], ["--json"], ["--csv"], ["--regions"], ["--cad", "--json"], ["--cad", "--regions"]]
RELATIVE = 1e-12


def run(command, cwd):
    done = subprocess.run(command, cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True)
    return done.returncode, done.stdout, done.stderr


def numbers_agree(a, b):
    if a == b:
        return True
    if isinstance(a, bool) or isinstance(b, bool):
        return False
    if isinstance(a, (int, float)) and isinstance(b, (int, float)):
        if math.isfinite(a) and math.isfinite(b):
            return abs(a - b) <= RELATIVE * max(abs(a), abs(b))
    return False


def json_difference(linux, windows):
    """None when the two outputs agree, otherwise what differs; also counts unequal doubles."""
    a = linux.decode("utf-8").splitlines()
    b = windows.decode("utf-8").splitlines()
    if len(a) != len(b):
        return "line count %d vs %d" % (len(a), len(b)), 0
    last_bits = 0
    for line_a, line_b in zip(a, b):
        obj_a, obj_b = json.loads(line_a), json.loads(line_b)
        if list(obj_a) != list(obj_b):
            return "keys differ", 0
        for key in obj_a:
            if not numbers_agree(obj_a[key], obj_b[key]):
                return "%s: %r vs %r" % (key, obj_a[key], obj_b[key]), 0
            if obj_a[key] != obj_b[key]:
                last_bits += 1
    return None, last_bits


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--linux", required=True, help="the Linux zeq-cli")
    parser.add_argument("--windows", required=True, help="zeq-cli.exe")
    parser.add_argument("--wine", default="wine", help="the Wine loader")
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("dirs", nargs="+", help="folders whose .dxf files are compared")
    args = parser.parse_args()

    linux = os.path.abspath(args.linux)
    windows = os.path.abspath(args.windows)
    # (folder to run in, file name as given): relative names, so that both print the same.
    drawings = []
    for folder in args.dirs:
        if not os.path.isdir(folder):
            print("compare: no folder %s, left out" % folder)
            continue
        for name in sorted(os.listdir(folder)):
            if name.lower().endswith(".dxf"):
                drawings.append((os.path.abspath(folder), name))
    if not drawings:
        print("compare: no drawings")
        return 1

    scratch = tempfile.mkdtemp(prefix="zeq-compare-")
    chinese = "工字钢截面.dxf"
    shutil.copyfile(os.path.join(*drawings[0]), os.path.join(scratch, chinese))
    drawings.append((scratch, chinese))

    cases = [(folder, [*form, name]) for folder, name in drawings for form in FORMS]
    by_folder = {}
    for folder, name in drawings:
        by_folder.setdefault(folder, []).append(name)
    cases += [(folder, [*form, *names]) for folder, names in by_folder.items() for form in FORMS]

    def compare(case):
        folder, options = case
        a = run([linux, *options], folder)
        b = run([args.wine, windows, *options], folder)
        what = " ".join(options[:3]) + (" ..." if len(options) > 3 else "")
        if a[0] != b[0]:
            return "%s: exit status %d vs %d" % (what, a[0], b[0]), False, 0
        if a[2] != b[2]:
            return "%s: stderr differs:\n%r\n%r" % (what, a[2], b[2]), False, 0
        if "--json" in options:
            difference, last_bits = json_difference(a[1], b[1])
            if difference:
                return "%s: %s" % (what, difference), False, 0
            return None, a[1] == b[1], last_bits
        if a[1] != b[1]:
            return "%s: output differs:\n%r\n%r" % (what, a[1], b[1]), False, 0
        return None, True, 0

    failures, identical, last_bits = [], 0, 0
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for failure, same, bits in pool.map(compare, cases):
            if failure:
                failures.append(failure)
            identical += same
            last_bits += bits
    shutil.rmtree(scratch)

    for failure in failures:
        print("compare: " + failure)
    print("compare: %d files, %d outputs, %d identical byte for byte, %d JSON numbers within "
          "1e-12 but not equal, %d differing" %
          (len(drawings), len(cases), identical, last_bits, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
