#!/usr/bin/env python3
"""Writes the generated part of the fuzz seed corpus into the folder given as argument.

Small drawings that each reach one rule of the reader and of assembly (every entity kind,
bulges both ways, arcs through 0 degrees, closing and open polylines, merge distances on
both sides of 0.01, more than 100 regions, damaged files), so that the fuzzer starts from
inputs that already get past the entity search and into assembly and computation.
"""
import math
import os
import sys


def g(code, value):
    return f"{code:>3}\n{value}\n"


def num(v):
    # Text is written as it stands, so that damaged numbers reach the file unchanged.
    return v if isinstance(v, str) else repr(float(v))


def line(x1, y1, x2, y2):
    return (g(0, "LINE") + g(8, "0") + g(10, num(x1)) + g(20, num(y1)) + g(30, "0.0")
            + g(11, num(x2)) + g(21, num(y2)) + g(31, "0.0"))


def arc(cx, cy, r, a0, a1):
    return g(0, "ARC") + g(10, num(cx)) + g(20, num(cy)) + g(40, num(r)) + g(50, num(a0)) \
        + g(51, num(a1))


def circle(cx, cy, r):
    return g(0, "CIRCLE") + g(10, num(cx)) + g(20, num(cy)) + g(40, num(r))


def lwpolyline(vertices, flags, declared=None):
    text = g(0, "LWPOLYLINE") + g(100, "AcDbPolyline")
    text += g(90, len(vertices) if declared is None else declared) + g(70, flags)
    for x, y, bulge in vertices:
        text += g(10, num(x)) + g(20, num(y))
        if bulge:
            text += g(42, num(bulge))
    return text


def box(x, y, w, h):
    return (line(x, y, x + w, y) + line(x + w, y, x + w, y + h) + line(x + w, y + h, x, y + h)
            + line(x, y + h, x, y))


def drawing(body, newline="\n"):
    text = g(0, "SECTION") + g(2, "ENTITIES") + body + g(0, "ENDSEC") + g(0, "EOF")
    return text.replace("\n", newline)


QUARTER = math.sqrt(2) - 1


def seeds():
    yield "rectangle", drawing(box(0, 0, 20, 10))
    yield "rectangle_hole", drawing(box(0, 0, 40, 40) + box(10, 10, 20, 20))
    yield "rectangle_crlf", drawing(box(0, 0, 20, 10), "\r\n")
    yield "rectangle_cr_only", drawing(box(0, 0, 20, 10), "\r")
    yield "lines_near_miss", drawing(line(0, 0, 10, 0) + line(10.005, 0.008, 10, 10)
                                     + line(10, 10, 0, 10) + line(0, 10.011, 0, 0))
    yield "open_path", drawing(line(0, 0, 10, 0) + line(10, 0, 10, 10) + line(10, 10, 0, 10))
    yield "star", drawing("".join(line(0, 0, 10 * math.cos(k), 10 * math.sin(k))
                                  for k in range(12)))
    yield "zero_length", drawing(line(5, 5, 5, 5))
    yield "arcs", drawing(arc(0, 0, 10, 30, 120) + arc(0, 0, 10, 300, 45)
                          + arc(0, 0, 10, 270, 0) + arc(0, 0, 10, 90, 90))
    yield "arc_negative_angles", drawing(arc(0, 0, 5, -90, 400))
    yield "circle_in_square", drawing(box(0, 0, 40, 40) + circle(20, 20, 10))
    yield "circles_many", drawing("".join(circle(3 * k, 0, 1) for k in range(120)))
    yield "boxes_over_100", drawing("".join(box(3 * k, 0, 2, 2) for k in range(105)))
    yield "polyline_closed", drawing(lwpolyline([(0, 0, 0), (100, 0, 0), (100, 50, 0),
                                                 (0, 50, 0)], 1))
    yield "polyline_129", drawing(lwpolyline([(0, 0, 0), (100, 0, 0), (100, 50, 0)], 129))
    yield "polyline_bulges", drawing(lwpolyline([(8, 0, 0), (92, 0, QUARTER), (100, 8, 0),
                                                 (100, 52, QUARTER), (92, 60, 0),
                                                 (8, 60, QUARTER), (0, 52, 0),
                                                 (0, 8, QUARTER)], 1))
    yield "polyline_circle", drawing(lwpolyline([(-10, 0, 1), (10, 0, 1)], 1))
    yield "polyline_negative_bulge", drawing(lwpolyline([(0, 10, -QUARTER), (10, 0, 0),
                                                         (0, 0, 0)], 1))
    yield "polyline_short_count", drawing(lwpolyline([(0, 0, 0), (1, 0, 0), (1, 1, 0),
                                                      (0, 1, 0)], 1, declared=2))
    yield "polyline_long_count", drawing(lwpolyline([(0, 0, 0), (1, 0, 0), (1, 1, 0)], 1,
                                                    declared=7))
    yield "polyline_count_max", drawing(lwpolyline([(0, 0, 0), (1, 0, 0)], 1,
                                                   declared=2147483647))
    yield "polyline_count_negative", drawing(lwpolyline([(0, 0, 0), (1, 0, 0)], 1, declared=-1))
    yield "polyline_coincident_bulge", drawing(lwpolyline([(0, 0, 1), (0, 0, 1)], 1))
    yield "polyline_huge_bulge", drawing(lwpolyline([(0, 0, 1e300), (1, 0, 0)], 0))
    yield "huge_circle", drawing(circle(0, 0, 1e9))
    yield "huge_coordinates", drawing(box(1e17, 1e17, 1e15, 1e15))
    yield "bad_numbers", drawing(line("1e999", "nan", "inf", 0) + line(0, 0, 1, 1))
    yield "long_digits", drawing(g(0, "LWPOLYLINE") + g(90, "9" * 40) + g(10, "1" * 80)
                                 + g(20, "0") + g(10, "0") + g(20, "1"))
    yield "ctrl_z", drawing(box(0, 0, 20, 10)).replace("21\n10", "21\n1\x1a0")
    yield "lowercase_names", drawing(box(0, 0, 5, 5).replace("LINE", " line\t"))
    yield "no_entities", g(0, "SECTION") + g(2, "HEADER") + line(0, 0, 1, 1) + g(0, "EOF")
    yield "header_and_blocks", (g(0, "SECTION") + g(2, "HEADER") + g(9, "$ACADVER")
                                + g(1, "AC1015") + g(0, "ENDSEC") + g(0, "SECTION")
                                + g(2, "BLOCKS") + g(0, "BLOCK") + box(0, 0, 1, 1)
                                + g(0, "ENDBLK") + g(0, "ENDSEC")) + drawing(box(0, 0, 3, 3))
    truncated = drawing(line(0, 0, 1, 0) + arc(0, 0, 1, 0, 90) + circle(0, 0, 1)
                        + lwpolyline([(0, 0, 0.5), (1, 1, 0)], 1))
    for cut in (60, 130, 190, 250):
        yield f"truncated_{cut}", truncated[:cut]


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, text in seeds():
        with open(os.path.join(out, name + ".dxf"), "wb") as f:
            f.write(text.encode("latin-1"))


if __name__ == "__main__":
    main()
