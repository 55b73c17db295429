#!/usr/bin/python3
"""plot_torsion_convergence.py CSV PNG: the relative error of J against the elements, one
line per closed-form shape, from zeq_torsion_validation's CSV. Needs Debian's
python3-matplotlib (a doc generator; no test or build step uses it)."""
import csv
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def main():
    rows = list(csv.DictReader(open(sys.argv[1])))
    fig, ax = plt.subplots(figsize=(7, 4.5), dpi=120)
    for shape in dict.fromkeys(r["shape"] for r in rows):
        pts = [(int(r["elements"]), max(float(r["relative_error"]), 1e-12))
               for r in rows if r["shape"] == shape]
        ax.loglog([p[0] for p in pts], [p[1] for p in pts], marker="o", ms=3, label=shape)
    ax.axhline(5e-4, color="grey", ls="--", lw=0.8)
    ax.annotate("0.05 %", (8, 6e-4), color="grey", fontsize=8)
    ax.set_xlabel("elements (6-node triangles)")
    ax.set_ylabel("relative error of J")
    ax.set_title("St Venant torsion constant against closed forms")
    ax.grid(True, which="both", lw=0.3)
    ax.legend(fontsize=7)
    fig.tight_layout()
    fig.savefig(sys.argv[2])


if __name__ == "__main__":
    main()
