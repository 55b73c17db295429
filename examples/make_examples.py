#!/usr/bin/env python3
"""Writes the example drawings of this folder (ASCII DXF, millimetres)."""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def g(code, value):
    return f"{code:>3}\n{value}\n"


def num(v):
    return repr(float(v))


class Drawing:
    def __init__(self):
        self.body = []

    def line(self, x1, y1, x2, y2):
        self.body.append(g(0, "LINE") + g(8, "0") + g(10, num(x1)) + g(20, num(y1)) + g(30, "0.0")
                         + g(11, num(x2)) + g(21, num(y2)) + g(31, "0.0"))

    def arc(self, cx, cy, r, a0, a1):
        self.body.append(g(0, "ARC") + g(8, "0") + g(10, num(cx)) + g(20, num(cy)) + g(30, "0.0")
                         + g(40, num(r)) + g(50, num(a0)) + g(51, num(a1)))

    def circle(self, cx, cy, r):
        self.body.append(g(0, "CIRCLE") + g(8, "0") + g(10, num(cx)) + g(20, num(cy))
                         + g(30, "0.0") + g(40, num(r)))

    def lwpolyline(self, vertices, closed):
        text = (g(0, "LWPOLYLINE") + g(100, "AcDbEntity") + g(8, "0") + g(100, "AcDbPolyline")
                + g(90, len(vertices)) + g(70, 1 if closed else 0))
        for x, y, bulge in vertices:
            text += g(10, num(x)) + g(20, num(y))
            if bulge:
                text += g(42, num(bulge))
        self.body.append(text)

    def write(self, name):
        text = (g(0, "SECTION") + g(2, "HEADER") + g(9, "$ACADVER") + g(1, "AC1015")
                + g(9, "$INSUNITS") + g(70, 4) + g(0, "ENDSEC")
                + g(0, "SECTION") + g(2, "ENTITIES") + "".join(self.body)
                + g(0, "ENDSEC") + g(0, "EOF"))
        with open(os.path.join(HERE, name), "w", newline="\n") as f:
            f.write(text)


def ibeam(h=200.0, b=100.0, tw=5.6, tf=8.5, r=12.0):
    """Hot-rolled I-beam (IPE 200 proportions) with root fillets, as LINE and ARC."""
    d = Drawing()
    xl, xr = (b - tw) / 2, (b + tw) / 2  # web faces
    lo, hi = tf + r, h - tf - r  # where the fillets meet the web
    d.line(0, 0, b, 0)
    d.line(b, 0, b, tf)
    d.line(b, tf, xr + r, tf)
    d.arc(xr + r, lo, r, 180, 270)
    d.line(xr, lo, xr, hi)
    d.arc(xr + r, hi, r, 90, 180)
    d.line(xr + r, h - tf, b, h - tf)
    d.line(b, h - tf, b, h)
    d.line(b, h, 0, h)
    d.line(0, h, 0, h - tf)
    d.line(0, h - tf, xl - r, h - tf)
    d.arc(xl - r, hi, r, 0, 90)
    d.line(xl, hi, xl, lo)
    d.arc(xl - r, lo, r, 270, 360)
    d.line(xl - r, tf, 0, tf)
    d.line(0, tf, 0, 0)
    d.write("ibeam_fillets.dxf")


def rounded_rectangle(x0, y0, x1, y1, r):
    """Closed LWPOLYLINE vertices, counter-clockwise, quarter-circle corners as bulges."""
    q = math.tan(math.radians(90) / 4)
    return [(x0 + r, y0, 0), (x1 - r, y0, q), (x1, y0 + r, 0), (x1, y1 - r, q),
            (x1 - r, y1, 0), (x0 + r, y1, q), (x0, y1 - r, 0), (x0, y0 + r, q)]


def hollow_rectangle():
    """Rectangular tube 100 x 60, wall 5, rounded corners drawn as bulged polylines."""
    d = Drawing()
    d.lwpolyline(rounded_rectangle(0, 0, 100, 60, 8), closed=True)
    d.lwpolyline(rounded_rectangle(5, 5, 95, 55, 3), closed=True)
    d.write("hollow_rectangle_bulges.dxf")


def plate():
    """Plate 200 x 100 with two bores and a slot between them."""
    d = Drawing()
    d.line(0, 0, 200, 0)
    d.line(200, 0, 200, 100)
    d.line(200, 100, 0, 100)
    d.line(0, 100, 0, 0)
    d.circle(40, 50, 10)
    d.circle(160, 50, 10)
    d.line(80, 44, 120, 44)
    d.arc(120, 50, 6, 270, 90)
    d.line(120, 56, 80, 56)
    d.arc(80, 50, 6, 90, 270)
    d.write("plate_bores_slot.dxf")


if __name__ == "__main__":
    ibeam()
    hollow_rectangle()
    plate()
