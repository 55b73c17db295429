// The structured reader on small drawings written here: the recoveries a CAD program makes
// (line ends, letter case, no HEADER, no subclass markers), units, and the entity kinds.
#include "dxf/cad_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contour/cad_loops.h"
#include "dxf/cad_truth.h"
#include "dxf/cad_units.h"
#include "properties/cad_curve_integrals.h"

namespace zeq::cad {
namespace {

using namespace truth;

// Group pairs joined by eol; pairs is code, value, code, value, ...
std::string Groups(const std::vector<std::string>& pairs, const std::string& eol = "\n") {
  std::string out;
  for (const std::string& s : pairs) out += s + eol;
  return out;
}

std::vector<std::string> Line(double x0, double y0, double x1, double y1,
                              const std::string& kind = "LINE") {
  return {"0",  kind,
          "8",  "0",
          "10", std::to_string(x0),
          "20", std::to_string(y0),
          "11", std::to_string(x1),
          "21", std::to_string(y1)};
}

std::vector<std::string> Square(double x, double y, double s, const std::string& kind = "LINE") {
  std::vector<std::string> out;
  for (const auto& part : {Line(x, y, x + s, y, kind), Line(x + s, y, x + s, y + s, kind),
                           Line(x + s, y + s, x, y + s, kind), Line(x, y + s, x, y, kind)}) {
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

std::vector<std::string> Entities(std::vector<std::string> body) {
  std::vector<std::string> out = {"0", "SECTION", "2", "ENTITIES"};
  out.insert(out.end(), body.begin(), body.end());
  out.insert(out.end(), {"0", "ENDSEC", "0", "EOF"});
  return out;
}

CadSection SectionOfText(const std::string& text, CadDrawing* keep = nullptr,
                         const CadReadOptions& options = {}) {
  CadDrawing d;
  const CadReadResult r = ReadCadDxfFromMemory(text, options, d);
  EXPECT_EQ(r.status, CadReadStatus::kOk) << r.message;
  const CadSection s = CadSectionOf(d, FindCadLoops(d));
  if (keep) *keep = std::move(d);
  return s;
}

TEST(CadReader, RecoversWhatWritersLeaveOut) {
  const std::string lf = Groups(Entities(Square(0, 0, 10)));
  struct Variant {
    const char* what;
    std::string text;
  };
  std::string upperless = lf;
  for (char& c : upperless) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::vector<Variant> variants = {
      {"LF", lf},
      {"CRLF", Groups(Entities(Square(0, 0, 10)), "\r\n")},
      {"CR", Groups(Entities(Square(0, 0, 10)), "\r")},
      {"Ctrl-Z after EOF and rubbish after it", lf + "\x1a" + "garbage\n"},
      {"lower case names", upperless},
      {"no sections at all", Groups(Square(0, 0, 10))},
      {"blanks around codes and values",
       Groups({"  0", "SECTION ", " 2", "ENTITIES", "0",  "LINE", "10",   " 0.0", "20",
               "0",   "11",       "10", "21",       "0",  "0",    "LINE", "10",   "10",
               "20",  "0",        "11", "0",        "21", "10",   "0",    "LINE", "10",
               "0",   "20",       "10", "11",       "0",  "21",   "0"})},
      {"ENDSEC missing, EOF missing",
       Groups({"0", "SECTION", "2", "ENTITIES"}) + Groups(Square(0, 0, 10))},
  };
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.what);
    const CadSection s = SectionOfText(v.text);
    const bool triangle = std::string(v.what) == "blanks around codes and values";
    EXPECT_NEAR(s.area, triangle ? 50 : 100, 1e-12);
  }
}

TEST(CadReader, HeaderGivesVersionAndUnits) {
  const std::string text = Groups({"0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1027",
                                   "9", "$INSUNITS", "70", "5", "0", "ENDSEC"}) +
                           Groups(Entities(Square(0, 0, 10)));
  CadDrawing d;
  const CadSection s = SectionOfText(text, &d);
  EXPECT_EQ(d.acadVersion, "AC1027");
  EXPECT_EQ(d.units.name, "cm");
  EXPECT_EQ(d.units.source, CadUnitsSource::kDeclared);
  EXPECT_NEAR(s.area, 100 * 100, 1e-9);  // 10 cm square in mm²
}

TEST(CadReader, UnitsRule) {
  struct Row {
    int insunits;
    double extent;
    const char* override;
    const char* name;
    CadUnitsSource source;
  };
  const std::vector<Row> rows = {
      {6, 20, "", "mm",
       CadUnitsSource::kGuessedImplausible},       // a 20 m profile: metres not believed
      {6, 2, "", "m", CadUnitsSource::kDeclared},  // a 2 m plate
      {0, 20, "", "mm", CadUnitsSource::kGuessedUndeclared},
      {-1, 20, "", "mm", CadUnitsSource::kGuessedUndeclared},
      {1, 5, "", "in", CadUnitsSource::kDeclared},
      {4, 50000, "", "mm", CadUnitsSource::kDeclared},  // no better choice than mm
      {13, 20000, "", "um", CadUnitsSource::kDeclared},
      {6, 20, "cm", "cm", CadUnitsSource::kOverride},
  };
  for (const Row& row : rows) {
    const CadUnitsDecision d = DecideUnits(row.insunits, row.extent, row.override);
    EXPECT_EQ(d.name, row.name) << row.insunits << " " << row.extent;
    EXPECT_EQ(d.source, row.source) << row.insunits << " " << row.extent;
  }
  CadDrawing d;
  CadReadOptions bad;
  bad.units = "furlong";
  EXPECT_EQ(ReadCadDxfFromMemory("", bad, d).status, CadReadStatus::kBadOption);
}

TEST(CadReader, PaperSpaceAndSpaceFlag) {
  std::vector<std::string> body = Square(0, 0, 10);
  // A large frame in paper space (group 67 = 1).
  std::vector<std::string> paper;
  for (auto line : {Line(-100, -100, 900, -100), Line(900, -100, 900, 900),
                    Line(900, 900, -100, 900), Line(-100, 900, -100, -100)}) {
    line.insert(line.begin() + 2, {"67", "1"});
    paper.insert(paper.end(), line.begin(), line.end());
  }
  body.insert(body.end(), paper.begin(), paper.end());
  CadDrawing d;
  EXPECT_NEAR(SectionOfText(Groups(Entities(body)), &d).area, 100, 1e-12);
  EXPECT_EQ(d.leftOut.paperSpace, 4);
}

TEST(CadReader, RepeatedGroupsGiveTheFirstNumberAndAnyPaperSpaceFlag) {
  // A square whose first line spells its start x badly once and its end x twice (the first
  // counts), and a disc whose extrusion says +z first and -z after: the disc stays at +x.
  std::vector<std::string> body = Square(0, 0, 10);
  body.insert(body.begin() + 4, {"10", "1.5x"});  // read as 1.5, but not a number
  body.insert(body.begin() + 12, {"11", "99"});
  body.insert(body.end(), {"0", "CIRCLE", "10", "20", "20", "5", "40", "1", "210", "0", "220", "0",
                           "230", "1", "230", "-1"});
  // A frame whose lines carry 67 = 0 first and 67 = 1 after: paper space.
  for (auto line : {Line(-100, -100, 900, -100), Line(900, -100, 900, 900),
                    Line(900, 900, -100, 900), Line(-100, 900, -100, -100)}) {
    line.insert(line.begin() + 2, {"67", "0", "67", "1"});
    body.insert(body.end(), line.begin(), line.end());
  }
  CadDrawing d;
  const CadSection s = SectionOfText(Groups(Entities(body)), &d);
  EXPECT_NEAR(s.area, 100 + kPi, 1e-12);
  EXPECT_NEAR(s.xc, (100 * 5 + kPi * 20) / (100 + kPi), 1e-12);
  EXPECT_EQ(d.leftOut.paperSpace, 4);
}

TEST(CadReader, ArcAndCircleInMirroredOcs) {
  // A disc of radius 5 at OCS (-20, 0) under extrusion (0,0,-1) is at world (20, 0); an arc
  // from 90 to 270 degrees in that OCS opens towards world -x.
  const std::string text = Groups(Entities(
      {"0", "CIRCLE", "10", "-20", "20", "0", "40", "5", "210", "0", "220", "0", "230", "-1"}));
  const CadSection s = SectionOfText(text);
  EXPECT_NEAR(s.area, kPi * 25, 1e-12);
  EXPECT_NEAR(s.xc, 20, 1e-12);
  const std::string arc = Groups(Entities(
      {"0", "ARC", "10", "0", "20",   "0",  "40", "10", "50",  "90", "51", "270", "210", "0", "220",
       "0", "230", "-1", "0", "LINE", "10", "0",  "20", "-10", "11", "0",  "21",  "10"}));
  const CadSection half = SectionOfText(arc);
  EXPECT_NEAR(half.area, kPi * 50, 1e-9);
  EXPECT_NEAR(half.xc, 40 / (3 * kPi), 1e-12);  // towards world +x
  // An ELLIPSE's minor axis is ratio (N x major): under (0,0,-1) the half from parameter 0 to
  // pi lies below its major axis.
  const std::string ellipse = Groups(Entities({"0",   "ELLIPSE",
                                               "10",  "0",
                                               "20",  "0",
                                               "30",  "0",
                                               "11",  "10",
                                               "21",  "0",
                                               "31",  "0",
                                               "210", "0",
                                               "220", "0",
                                               "230", "-1",
                                               "40",  "0.4",
                                               "41",  "0",
                                               "42",  "3.141592653589793",
                                               "0",   "LINE",
                                               "10",  "-10",
                                               "20",  "0",
                                               "11",  "10",
                                               "21",  "0"}));
  const CadSection below = SectionOfText(ellipse);
  EXPECT_NEAR(below.area, kPi * 10 * 4 / 2, 1e-9);
  EXPECT_NEAR(below.yc, -4 * 4 / (3 * kPi), 1e-12);
  // A plane tilted out of XY is left out.
  CadDrawing d;
  SectionOfText(Groups(Entities({"0", "CIRCLE", "10", "0", "20", "0", "40", "5", "210", "1", "220",
                                 "0", "230", "1"})),
                &d);
  EXPECT_TRUE(d.edges.empty());
  EXPECT_EQ(d.leftOut.notInPlane, 1);
  EXPECT_FALSE(d.warnings.empty());
}

TEST(CadReader, SplineFitPolylineUsesFittedVertices) {
  // Flag 4: spline-fit; vertices flagged 16 are the frame, those flagged 8 the fitted curve.
  const std::string text = Groups(Entities(
      {"0",  "POLYLINE", "66", "1",      "70", "5",  "0",  "VERTEX", "10", "-50", "20", "-50",
       "70", "16",       "0",  "VERTEX", "10", "0",  "20", "0",      "70", "8",   "0",  "VERTEX",
       "10", "10",       "20", "0",      "70", "8",  "0",  "VERTEX", "10", "50",  "20", "80",
       "70", "16",       "0",  "VERTEX", "10", "10", "20", "10",     "70", "8",   "0",  "VERTEX",
       "10", "0",        "20", "10",     "70", "8",  "0",  "SEQEND"}));
  EXPECT_NEAR(SectionOfText(text).area, 100, 1e-12);
}

TEST(CadReader, SplineOfDegreeFourWithUnevenKnots) {
  // The arch of cad_truth.h raised to degree 4 (Farin 6.1: Q_i = i/4 P_(i-1) + (1 - i/4) P_i)
  // on the knot interval [2, 7]: the same curve and region.
  std::vector<std::string> spline = {"0", "SPLINE", "70", "8", "71", "4", "72", "10", "73", "5"};
  for (const char* k : {"2", "2", "2", "2", "2", "7", "7", "7", "7", "7"}) {
    spline.insert(spline.end(), {"40", k});
  }
  for (const auto& [x, y] : std::vector<std::pair<const char*, const char*>>{
           {"0", "0"}, {"7.5", "15"}, {"15", "20"}, {"22.5", "15"}, {"30", "0"}}) {
    spline.insert(spline.end(), {"10", x, "20", y, "30", "0"});
  }
  const std::vector<std::string> line = Line(30, 0, 0, 0);
  spline.insert(spline.end(), line.begin(), line.end());
  const CadSection s = SectionOfText(Groups(Entities(spline)));
  const Raw arch = BezierArch();
  ExpectSection(s.area, s.xc, s.yc, s.ix, s.iy, s.ixy, arch, "degree 4");
}

TEST(CadReader, PeriodicSplineWithUnclampedKnots) {
  // A closed periodic cubic as AutoCAD writes it: the square's corners with the first three
  // repeated, uniform knots 0..10. Each span's Bézier poles are the textbook ones of a
  // uniform cubic B-spline (Farin, Curves and Surfaces for CAGD, 7.5):
  // (P0 + 4P1 + P2)/6, (2P1 + P2)/3, (P1 + 2P2)/3, (P1 + 4P2 + P3)/6.
  const std::vector<CadPoint> corners = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  std::vector<std::string> spline = {"0", "SPLINE", "70", "11", "71", "3", "72", "11", "73", "7"};
  for (int k = 0; k <= 10; ++k) spline.insert(spline.end(), {"40", std::to_string(k)});
  for (int k = 0; k < 7; ++k) {
    const CadPoint& p = corners[k % 4];
    spline.insert(spline.end(), {"10", std::to_string(p.x), "20", std::to_string(p.y)});
  }
  CadDrawing d;
  SectionOfText(Groups(Entities(spline)), &d);
  ASSERT_EQ(d.edges.size(), 4u);
  for (int span = 0; span < 4; ++span) {
    const CadPoint& a = corners[span % 4];
    const CadPoint& b = corners[(span + 1) % 4];
    const CadPoint& c = corners[(span + 2) % 4];
    const CadPoint& e = corners[(span + 3) % 4];
    const std::vector<CadPoint> want = {{(a.x + 4 * b.x + c.x) / 6, (a.y + 4 * b.y + c.y) / 6},
                                        {(2 * b.x + c.x) / 3, (2 * b.y + c.y) / 3},
                                        {(b.x + 2 * c.x) / 3, (b.y + 2 * c.y) / 3},
                                        {(b.x + 4 * c.x + e.x) / 6, (b.y + 4 * c.y + e.y) / 6}};
    const CadEdge& edge = d.edges[span];
    ASSERT_EQ(edge.poleCount, 4u);
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(d.poles[edge.firstPole + k].x, want[k].x, 1e-15) << span << " " << k;
      EXPECT_NEAR(d.poles[edge.firstPole + k].y, want[k].y, 1e-15) << span << " " << k;
    }
  }
  const CadLoopSet loops = FindCadLoops(d);
  ASSERT_EQ(loops.loops.size(), 1u);  // it closes
}

TEST(CadReader, ArcOfEqualAnglesIsAFullTurn) {
  const std::string text =
      Groups(Entities({"0", "ARC", "10", "3", "20", "4", "40", "2", "50", "30", "51", "30"}));
  EXPECT_NEAR(SectionOfText(text).area, 4 * kPi, 1e-12);
}

}  // namespace
}  // namespace zeq::cad
