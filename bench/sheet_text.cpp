/*
 * Builds the DXF text of a sheet of plates in memory, with no file involved. MakeSheetText chooses
 * a grid, then has the header, the blocks and the entities written in that order through one
 * DxfWriter, which appends each code and value pair to the same string, so the order of calls is
 * the order of the text. The writer also carries the handle counter, which is why a sheet uses a
 * single writer from start to end. The output depends on the plate count alone, so equal counts
 * give equal text.
 */
#include "sheet_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace zeq {
namespace {

constexpr double kPlateW = 60.0;
constexpr double kPlateH = 40.0;
constexpr double kCornerR = 3.0;
constexpr double kBoreR = 2.6;
constexpr double kSlotHalfLength = 5.0;
constexpr double kSlotR = 2.0;
// The pitch exceeds the plate size by 20 in both directions, so neighbouring outlines never touch.
constexpr double kPitchX = 80.0;
constexpr double kPitchY = 60.0;

// Groups of a DXF text, written the way CAD programs lay them out.
class DxfWriter {
 public:
  explicit DxfWriter(std::string& out) : out_(out) {}

  // A group is two lines, the code right-aligned in three columns and then the value. The value
  // line is written even when the value is empty, which keeps codes and values in step; a value
  // must not contain a line break itself.
  void Group(int code, std::string_view value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%3d\n", code);
    out_ += buffer;
    out_ += value;
    out_ += '\n';
  }

  // Shortest text that reads back to the value rounded to 0.1 micrometre, with a ".0" on
  // whole numbers.
  void Number(int code, double v) {
    double rounded = std::round(v * 1e4) / 1e4;
    if (rounded == 0) rounded = 0;  // no "-0.0"
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed).ptr;
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    if (text.find('.') == std::string_view::npos) {
      Group(code, std::string(text) + ".0");
    } else {
      Group(code, text);
    }
  }

  // Unlike Number, keeps full precision: the shortest text that reads back to the same double. The
  // bulge needs this, since four decimals would turn 0.41421356 into 0.4142 and bend the corner
  // arcs slightly off a quarter circle.
  void Exact(int code, double v) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    Group(code, std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
  }

  void Padded(int code, int width, int value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%*d", width, value);
    Group(code, buffer);
  }

  // Counts up before formatting, so the first handle is 101 in hexadecimal, above the fixed owner
  // handles 1E, 1F and 20 used in the blocks.
  std::string NextHandle() {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%X", ++handle_);
    return buffer;
  }

  // Writes the groups shared by all entities, up to the subclass marker, so the caller must add
  // the entity's own groups next. Without an owner, group 330 is left out, as for the plates.
  void EntityStart(std::string_view kind, std::string_view subclass, std::string_view layer,
                   std::string_view owner = {}) {
    Group(0, kind);
    Group(5, NextHandle());
    if (!owner.empty()) Group(330, owner);
    Group(100, "AcDbEntity");
    Group(8, layer);
    Group(100, subclass);
  }

  void Line(double x1, double y1, double x2, double y2, std::string_view layer = "PLATE",
            std::string_view owner = {}) {
    EntityStart("LINE", "AcDbLine", layer, owner);
    Number(10, x1);
    Number(20, y1);
    Group(30, "0.0");
    Number(11, x2);
    Number(21, y2);
    Group(31, "0.0");
  }

  void Circle(double cx, double cy, double r) {
    EntityStart("CIRCLE", "AcDbCircle", "PLATE");
    Number(10, cx);
    Number(20, cy);
    Group(30, "0.0");
    Number(40, r);
  }

  // Angles are in degrees and run counter-clockwise from start to end. Centre and radius belong to
  // the AcDbCircle part, the angles to the AcDbArc part after it.
  void ArcEntity(double cx, double cy, double r, double start, double end) {
    EntityStart("ARC", "AcDbCircle", "PLATE");
    Number(10, cx);
    Number(20, cy);
    Group(30, "0.0");
    Number(40, r);
    Group(100, "AcDbArc");
    Number(50, start);
    Number(51, end);
  }

  void Text(double x, double y, double height, std::string_view value, std::string_view owner) {
    EntityStart("TEXT", "AcDbText", "TITLE", owner);
    Number(10, x);
    Number(20, y);
    Group(30, "0.0");
    Number(40, height);
    Group(1, value);
    Group(100, "AcDbText");
  }

 private:
  // Held by reference, so the string must outlive the writer.
  std::string& out_;
  int handle_ = 0x100;
};

void WriteHeader(DxfWriter& w, double extentX, double extentY) {
  w.Group(0, "SECTION");
  w.Group(2, "HEADER");
  w.Group(9, "$ACADVER");
  w.Group(1, "AC1015");
  w.Group(9, "$DWGCODEPAGE");
  w.Group(3, "ANSI_936");
  w.Group(9, "$INSBASE");
  for (int code : {10, 20, 30}) w.Group(code, "0.0");
  w.Group(9, "$EXTMIN");
  for (int code : {10, 20, 30}) w.Group(code, "0.0");
  w.Group(9, "$EXTMAX");
  w.Number(10, extentX);
  w.Number(20, extentY);
  w.Group(30, "0.0");
  w.Group(9, "$LUNITS");
  w.Padded(70, 6, 2);
  w.Group(9, "$LUPREC");
  w.Padded(70, 6, 4);
  w.Group(9, "$INSUNITS");
  w.Padded(70, 6, 4);
  w.Group(9, "$LASTSAVEDBY");
  w.Group(1, "bench");
  w.Group(0, "ENDSEC");
}

// The groups that open a BLOCK or an ENDBLK: its kind, handle, owner and subclasses.
void WriteBlockRecordHead(DxfWriter& w, std::string_view kind, std::string_view record,
                          std::string_view subclass) {
  w.Group(0, kind);
  w.Group(5, w.NextHandle());
  w.Group(330, record);
  w.Group(100, "AcDbEntity");
  w.Group(8, "0");
  w.Group(100, subclass);
}

void WriteBlockBegin(DxfWriter& w, std::string_view name, std::string_view record) {
  WriteBlockRecordHead(w, "BLOCK", record, "AcDbBlockBegin");
  w.Group(2, name);
  w.Padded(70, 6, 0);
  for (int code : {10, 20, 30}) w.Group(code, "0.0");
  w.Group(3, name);
  w.Group(1, "");
}

void WriteBlockEnd(DxfWriter& w, std::string_view record) {
  WriteBlockRecordHead(w, "ENDBLK", record, "AcDbBlockEnd");
}

// A title block with a frame and a parts table: geometry in front of the entities that the
// reader has to pass over.
void WriteBlocks(DxfWriter& w, double extentX, double extentY) {
  w.Group(0, "SECTION");
  w.Group(2, "BLOCKS");
  WriteBlockBegin(w, "*Model_Space", "1F");
  WriteBlockEnd(w, "1F");
  WriteBlockBegin(w, "*Paper_Space", "1E");
  WriteBlockEnd(w, "1E");
  WriteBlockBegin(w, "TITLE_BLOCK", "20");
  w.Line(0, 0, extentX, 0, "TITLE", "20");
  w.Line(extentX, 0, extentX, extentY, "TITLE", "20");
  w.Line(extentX, extentY, 0, extentY, "TITLE", "20");
  w.Line(0, extentY, 0, 0, "TITLE", "20");
  // The 400 rows do not depend on the plate count: with the frame they add 804 entities to every
  // sheet, a fixed share that weighs most on small ones.
  for (int row = 0; row < 400; ++row) {
    const double y = 10.0 + row * 7.5;
    w.Line(extentX + 10, y, extentX + 190, y, "TITLE", "20");
    char label[64];
    std::snprintf(label, sizeof label, "PLATE P-%05d  S235  t=8", row);
    w.Text(extentX + 12, y + 2, 3.5, label, "20");
  }
  WriteBlockEnd(w, "20");
  w.Group(0, "ENDSEC");
}

void WritePlate(DxfWriter& w, double ox, double oy) {
  const double r = kCornerR;
  // A bulge is the tangent of a quarter of the arc's angle, positive for counter-clockwise: 90
  // degrees gives tan 22.5 = 0.41421.
  const double bulge = std::tan(22.5 * 3.141592653589793 / 180.0);  // a quarter circle
  // Counter-clockwise outline; a bulge belongs to the span that starts at its vertex.
  struct Corner {
    double x, y;
    bool bulged;
  };
  // With the plate at the origin, the bulged vertex (57, 0) starts the arc to (60, 3). The last
  // vertex (0, 3) is bulged too, and its arc ends at the first vertex (3, 0).
  const Corner outline[] = {
      {ox + r, oy, false},
      {ox + kPlateW - r, oy, true},
      {ox + kPlateW, oy + r, false},
      {ox + kPlateW, oy + kPlateH - r, true},
      {ox + kPlateW - r, oy + kPlateH, false},
      {ox + r, oy + kPlateH, true},
      {ox, oy + kPlateH - r, false},
      {ox, oy + r, true},
  };
  w.EntityStart("LWPOLYLINE", "AcDbPolyline", "PLATE");
  // The count must match the number of outline vertices. The closed flag after it supplies the
  // span from the last vertex to the first, without which the fourth corner would be missing.
  w.Padded(90, 9, 8);
  w.Padded(70, 6, 1);
  w.Group(43, "0.0");
  for (const Corner& c : outline) {
    w.Number(10, c.x);
    w.Number(20, c.y);
    if (c.bulged) w.Exact(42, bulge);
  }

  w.Circle(ox + 12, oy + 20, kBoreR);
  w.Circle(ox + 48, oy + 20, kBoreR);

  // Window: four lines, not in walking order and not all in one direction.
  const double x0 = ox + 24, x1 = ox + 36, y0 = oy + 8, y1 = oy + 16;
  // The top side runs left to right, against a counter-clockwise walk, so joining the window means
  // matching ends in either direction.
  w.Line(x0, y0, x1, y0);
  w.Line(x0, y1, x1, y1);
  w.Line(x1, y0, x1, y1);
  w.Line(x0, y1, x0, y0);

  // Slot: two straight sides and two half-circle ends, the right one through 0 degrees.
  const double sx = ox + 30, sy = oy + 30, L = kSlotHalfLength, sr = kSlotR;
  w.Line(sx - L, sy - sr, sx + L, sy - sr);
  w.ArcEntity(sx + L, sy, sr, 270.0, 90.0);
  w.Line(sx + L, sy + sr, sx - L, sy + sr);
  w.ArcEntity(sx - L, sy, sr, 90.0, 270.0);
}

}  // namespace

std::string MakeSheetText(int plates) {
  if (plates < 1) plates = 1;
  // About twice as wide as high, like a landscape sheet.
  const int columns = static_cast<int>(std::ceil(std::sqrt(plates * 2.0)));
  // Division rounded up, so a partly filled last row counts: 100 plates give 15 columns and 7
  // rows.
  const int rows = (plates + columns - 1) / columns;
  const double extentX = columns * kPitchX;
  const double extentY = rows * kPitchY;

  std::string text;
  // Only a capacity estimate to avoid regrowth. The cast comes before the product so that large
  // counts do not overflow int.
  text.reserve(static_cast<std::size_t>(plates) * 1700 + 100000);
  DxfWriter w(text);
  WriteHeader(w, extentX, extentY);
  WriteBlocks(w, extentX, extentY);
  w.Group(0, "SECTION");
  w.Group(2, "ENTITIES");
  for (int i = 0; i < plates; ++i) {
    // Fills row by row. With 15 columns, plate 17 is in row 1, column 2, and starts at (160.001,
    // 60.0014); both shifts are whole multiples of 0.0001, so the rounding in Number keeps them.
    const int row = i / columns;
    const int col = i % columns;
    // A small per-plate shift gives the coordinates the decimals drawn parts usually have.
    WritePlate(w, col * kPitchX + row * 0.001, row * kPitchY + col * 0.0007);
  }
  w.Group(0, "ENDSEC");
  w.Group(0, "EOF");
  return text;
}

}  // namespace zeq
