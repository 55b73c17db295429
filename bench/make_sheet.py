#!/usr/bin/python3
"""Writes a large DXF sheet for the speed benchmarks: a HEADER and a BLOCKS section (a title
block that is not part of the drawing), then an ENTITIES section with a grid of plates.

Every plate is a rounded rectangle drawn as a closed LWPOLYLINE with bulged corners, two round
bores (CIRCLE), a rectangular window of four LINEs and a slot of two LINEs and two ARCs. After
arc flattening one plate is 70 segments, so 20,000 plates are 1.4 million segments; the file is
about 32 MB with LF line ends (CRLF on request).

Usage: make_sheet.py OUT.dxf [--plates N] [--crlf]
Only the standard library is used; the output is the same for the same arguments.
"""

import argparse
import math
import sys

PLATE_W = 60.0
PLATE_H = 40.0
CORNER_R = 3.0
BORE_R = 2.6
SLOT_HALF_LENGTH = 5.0
SLOT_R = 2.0
PITCH_X = 80.0
PITCH_Y = 60.0
# Bulge of a quarter circle: tan(90 deg / 4).
QUARTER_BULGE = math.tan(math.radians(22.5))


def num(v):
    """Shortest text that reads back to the value rounded to 0.1 micrometre."""
    text = repr(round(float(v), 4))
    return text if text != "-0.0" else "0.0"


class Writer:
    def __init__(self, out, newline):
        self.out = out
        self.nl = newline
        self.handle = 0x100
        self.parts = []

    def group(self, code, value):
        self.parts.append("%3d%s%s%s" % (code, self.nl, value, self.nl))
        if len(self.parts) >= 4096:
            self.flush()

    def flush(self):
        self.out.write("".join(self.parts))
        self.parts = []

    def next_handle(self):
        self.handle += 1
        return "%X" % self.handle

    def entity_start(self, kind, subclass, layer, owner=None):
        self.group(0, kind)
        self.group(5, self.next_handle())
        if owner:
            self.group(330, owner)
        self.group(100, "AcDbEntity")
        self.group(8, layer)
        self.group(100, subclass)

    def line(self, x1, y1, x2, y2, layer="PLATE", owner=None):
        self.entity_start("LINE", "AcDbLine", layer, owner)
        self.group(10, num(x1))
        self.group(20, num(y1))
        self.group(30, "0.0")
        self.group(11, num(x2))
        self.group(21, num(y2))
        self.group(31, "0.0")

    def circle(self, cx, cy, r, layer="PLATE"):
        self.entity_start("CIRCLE", "AcDbCircle", layer)
        self.group(10, num(cx))
        self.group(20, num(cy))
        self.group(30, "0.0")
        self.group(40, num(r))

    def arc(self, cx, cy, r, start, end, layer="PLATE"):
        self.entity_start("ARC", "AcDbCircle", layer)
        self.group(10, num(cx))
        self.group(20, num(cy))
        self.group(30, "0.0")
        self.group(40, num(r))
        self.group(100, "AcDbArc")
        self.group(50, num(start))
        self.group(51, num(end))

    def lwpolyline(self, vertices, closed, layer="PLATE"):
        """vertices: (x, y, bulge) triples."""
        self.entity_start("LWPOLYLINE", "AcDbPolyline", layer)
        self.group(90, "%9d" % len(vertices))
        self.group(70, "%6d" % (1 if closed else 0))
        self.group(43, "0.0")
        for x, y, bulge in vertices:
            self.group(10, num(x))
            self.group(20, num(y))
            if bulge != 0:
                self.group(42, repr(bulge))

    def text(self, x, y, height, value, layer="TITLE", owner=None):
        self.entity_start("TEXT", "AcDbText", layer, owner)
        self.group(10, num(x))
        self.group(20, num(y))
        self.group(30, "0.0")
        self.group(40, num(height))
        self.group(1, value)
        self.group(100, "AcDbText")


def write_header(w, extent_x, extent_y):
    w.group(0, "SECTION")
    w.group(2, "HEADER")
    variables = [
        ("$ACADVER", [(1, "AC1015")]),
        ("$ACADMAINTVER", [(70, "     6")]),
        ("$DWGCODEPAGE", [(3, "ANSI_936")]),
        ("$INSBASE", [(10, "0.0"), (20, "0.0"), (30, "0.0")]),
        ("$EXTMIN", [(10, "0.0"), (20, "0.0"), (30, "0.0")]),
        ("$EXTMAX", [(10, num(extent_x)), (20, num(extent_y)), (30, "0.0")]),
        ("$LIMMIN", [(10, "0.0"), (20, "0.0")]),
        ("$LIMMAX", [(10, num(extent_x)), (20, num(extent_y))]),
        ("$ORTHOMODE", [(70, "     0")]),
        ("$LTSCALE", [(40, "1.0")]),
        ("$TEXTSIZE", [(40, "2.5")]),
        ("$DIMSCALE", [(40, "1.0")]),
        ("$DIMASZ", [(40, "2.5")]),
        ("$LUNITS", [(70, "     2")]),
        ("$LUPREC", [(70, "     4")]),
        ("$INSUNITS", [(70, "     4")]),
        ("$MEASUREMENT", [(70, "     1")]),
        ("$LASTSAVEDBY", [(1, "bench")]),
    ]
    for name, groups in variables:
        w.group(9, name)
        for code, value in groups:
            w.group(code, value)
    w.group(0, "ENDSEC")


def block_record_head(w, kind, record, subclass):
    """The groups that open a BLOCK or an ENDBLK: its kind, handle, owner and subclasses."""
    w.group(0, kind)
    w.group(5, w.next_handle())
    w.group(330, record)
    w.group(100, "AcDbEntity")
    w.group(8, "0")
    w.group(100, subclass)


def block_begin(w, name, record):
    block_record_head(w, "BLOCK", record, "AcDbBlockBegin")
    w.group(2, name)
    w.group(70, "     0")
    w.group(10, "0.0")
    w.group(20, "0.0")
    w.group(30, "0.0")
    w.group(3, name)
    w.group(1, "")


def block_end(w, record):
    block_record_head(w, "ENDBLK", record, "AcDbBlockEnd")


def write_blocks(w, extent_x, extent_y):
    """Model and paper space blocks and a title block with a frame, a table and texts."""
    w.group(0, "SECTION")
    w.group(2, "BLOCKS")
    for name, record in (("*Model_Space", "1F"), ("*Paper_Space", "1E")):
        block_begin(w, name, record)
        block_end(w, record)

    block_begin(w, "TITLE_BLOCK", "20")
    # The frame and a parts table of 400 rows: block geometry that a reader must pass over.
    w.line(0, 0, extent_x, 0, "TITLE", "20")
    w.line(extent_x, 0, extent_x, extent_y, "TITLE", "20")
    w.line(extent_x, extent_y, 0, extent_y, "TITLE", "20")
    w.line(0, extent_y, 0, 0, "TITLE", "20")
    for row in range(400):
        y = 10.0 + row * 7.5
        w.line(extent_x + 10, y, extent_x + 190, y, "TITLE", "20")
        w.text(extent_x + 12, y + 2, 3.5, "PLATE P-%05d  S235  t=8" % row, "TITLE", "20")
    block_end(w, "20")
    w.group(0, "ENDSEC")


def write_plate(w, ox, oy):
    r = CORNER_R
    W, H = PLATE_W, PLATE_H
    b = QUARTER_BULGE
    # Counter-clockwise outline; a bulge belongs to the span that starts at its vertex.
    w.lwpolyline(
        [
            (ox + r, oy, 0),
            (ox + W - r, oy, b),
            (ox + W, oy + r, 0),
            (ox + W, oy + H - r, b),
            (ox + W - r, oy + H, 0),
            (ox + r, oy + H, b),
            (ox, oy + H - r, 0),
            (ox, oy + r, b),
        ],
        True,
    )
    w.circle(ox + 12, oy + 20, BORE_R)
    w.circle(ox + 48, oy + 20, BORE_R)
    # Window: four lines, not in walking order and not all in one direction.
    x0, x1, y0, y1 = ox + 24, ox + 36, oy + 8, oy + 16
    w.line(x0, y0, x1, y0)
    w.line(x0, y1, x1, y1)
    w.line(x1, y0, x1, y1)
    w.line(x0, y1, x0, y0)
    # Slot: two straight sides and two half-circle ends, the right one through 0 degrees.
    sx, sy, L, sr = ox + 30, oy + 30, SLOT_HALF_LENGTH, SLOT_R
    w.line(sx - L, sy - sr, sx + L, sy - sr)
    w.arc(sx + L, sy, sr, 270.0, 90.0)
    w.line(sx + L, sy + sr, sx - L, sy + sr)
    w.arc(sx - L, sy, sr, 90.0, 270.0)


def write_sheet(out, plates, newline):
    # About twice as wide as high, like a landscape sheet.
    columns = max(1, int(math.ceil(math.sqrt(plates * 2))))
    rows = max(1, int(math.ceil(plates / columns)))
    extent_x = columns * PITCH_X
    extent_y = rows * PITCH_Y
    w = Writer(out, newline)
    write_header(w, extent_x, extent_y)
    write_blocks(w, extent_x, extent_y)
    w.group(0, "SECTION")
    w.group(2, "ENTITIES")
    for i in range(plates):
        row, col = divmod(i, columns)
        # A small per-plate shift gives the coordinates the decimals drawn parts usually have.
        write_plate(w, col * PITCH_X + row * 0.001, row * PITCH_Y + col * 0.0007)
    w.group(0, "ENDSEC")
    w.group(0, "EOF")
    w.flush()


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out")
    parser.add_argument("--plates", type=int, default=20000)
    parser.add_argument("--crlf", action="store_true", help="CRLF line ends instead of LF")
    args = parser.parse_args(argv)
    with open(args.out, "w", newline="", encoding="ascii") as out:
        write_sheet(out, args.plates, "\r\n" if args.crlf else "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
