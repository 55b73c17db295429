#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/cli_run.h"
#include "cli_runner.h"

namespace zeq {
namespace {

using testing::CliRun;
using testing::JsonValue;
using testing::RunTool;

constexpr double kPi = std::numbers::pi;

std::string Fixture(const std::string& name) {
  return std::string(ZEQ_SOURCE_DIR) + "/tests/fixtures/cad/" + name;
}

std::string Num(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.17g", v);
  return buffer;
}

// Drawings written here, group by group, for what no fixture shows.
std::string Line(double x0, double y0, double x1, double y1, const std::string& extra = {}) {
  return "0\nLINE\n8\n0\n" + extra + "10\n" + Num(x0) + "\n20\n" + Num(y0) + "\n30\n0\n11\n" +
         Num(x1) + "\n21\n" + Num(y1) + "\n31\n0\n";
}

std::string Rect(double x0, double y0, double w, double h) {
  std::string e = "0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n";
  const double p[4][2] = {{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}};
  for (const auto& q : p) e += "10\n" + Num(q[0]) + "\n20\n" + Num(q[1]) + "\n";
  return e;
}

// A whole ellipse with semi-axes a along x and b along y.
std::string Ellipse(double cx, double cy, double a, double b) {
  return "0\nELLIPSE\n8\n0\n10\n" + Num(cx) + "\n20\n" + Num(cy) + "\n30\n0\n11\n" + Num(a) +
         "\n21\n0\n31\n0\n40\n" + Num(b / a) + "\n41\n0\n42\n" + Num(2 * kPi) + "\n";
}

// The entities in a drawing; with insunits >= 0 a HEADER declares it.
std::string Drawing(const std::string& entities, int insunits = -1) {
  std::string dxf;
  if (insunits >= 0) {
    dxf += "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n" + std::to_string(insunits) + "\n0\nENDSEC\n";
  }
  return dxf + "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
}

// Every feature of the CAD reading through the tool, each against the closed form of the
// geometry the fixture generator wrote (mm and cm; A in cm2, Ix in cm4).
TEST(CliCad, JsonValuesAgainstTheGeometry) {
  struct Case {
    const char* fixture;
    std::vector<std::string> args;
    double area;  // cm2
    double ix;    // cm4, NaN when not checked
    int regions;  // loops
    const char* units;
  };
  const double none = std::nan("");
  const double inch2 = 25.4 * 25.4;
  const Case cases[] = {
      // A 10 x 20 rectangle two blocks deep.
      {"cad_nested_insert.dxf", {}, 2, 10 * 8000 / 12.0 / 1e4, 1, "mm"},
      // A circle of radius 5 scaled 2 x 3: an ellipse of semi-axes 10 and 15, pi a b^3 / 4.
      {"cad_scaled_insert.dxf", {}, 150 * kPi / 100, kPi * 10 * 3375 / 4 / 1e4, 1, "mm"},
      {"cad_inch.dxf", {}, inch2 * (2 - kPi / 16) / 100, none, 2, "in"},
      {"cad_inch.dxf", {"--units", "mm"}, (2 - kPi / 16) / 100, none, 2, "mm"},
      {"cad_two_parts.dxf", {}, 7, none, 2, "mm"},
      // 100^2 - 60^2 + 20^2 by depth; in cm the same numbers are cm.
      {"cad_hole_island.dxf", {}, 68, none, 3, "mm"},
      {"cad_hole_island.dxf", {"--units=cm"}, 6800, none, 3, "cm"},
      {"cad_binary.dxf", {}, 68, none, 3, "mm"},
      // The hole switched to material counts with the others: 100^2 + 60^2 + 20^2.
      {"cad_hole_island.dxf", {"--toggle", "2"}, 140, none, 3, "mm"},
      {"cad_paper_space.dxf", {}, 2, 10 * 8000 / 12.0 / 1e4, 1, "mm"},
      {"cad_ellipse.dxf", {}, 40 * kPi / 100, none, 1, "mm"},
      {"cad_spline_circle.dxf", {}, kPi, kPi * 1e4 / 4 / 1e4, 1, "mm"},
      // A 40 x 20 stadium less a bore of radius 3, written with extrusion (0, 0, -1).
      {"cad_extrusion.dxf", {}, (800 + 91 * kPi) / 100, none, 2, "mm"},
      {"cad_layers.dxf", {}, 1.16, none, 2, "mm"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--cad", "--json"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back(Fixture(c.fixture));
    SCOPED_TRACE(c.fixture + (c.args.empty() ? std::string() : " " + c.args[0]));
    const CliRun run = RunTool(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NEAR(JsonValue(run.out, "A"), c.area, 1e-9 * c.area);
    if (!std::isnan(c.ix)) {
      EXPECT_NEAR(JsonValue(run.out, "Ix"), c.ix, 1e-9 * c.ix);
    }
    EXPECT_EQ(JsonValue(run.out, "regions"), c.regions);
    EXPECT_NE(run.out.find("\"units\": \"" + std::string(c.units) + "\""), std::string::npos)
        << run.out;
  }
}

// --all and --density go with --cad: the perimeter of the three squares (400 + 240 + 80 mm)
// and the mass per metre, A rho / 10 kg/m for A in cm2 and rho in g/cm3.
TEST(CliCad, FullSetAndDensity) {
  const CliRun run =
      RunTool({"--cad", "--json", "--all", "--density", "7.85", Fixture("cad_hole_island.dxf")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NEAR(JsonValue(run.out, "perimeter"), 72, 1e-12 * 72);
  EXPECT_NEAR(JsonValue(run.out, "mass"), 68 * 7.85 / 10, 1e-12 * 68 * 7.85 / 10);
}

// "units" follows the file name in JSON, a units column follows it in CSV, and the default
// output's two lines are those of the clipboard with nothing added, on stdout and stderr.
TEST(CliCad, UnitsKeyAndColumn) {
  const std::string file = Fixture("cad_inch.dxf");
  const CliRun json = RunTool({"--cad", "--json", file});
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.out.rfind("{\"file\": \"" + file +
                               "\", \"units\": \"in\", \"regions\": 2, "
                               "\"A\": ",
                           0),
            0u)
      << json.out;
  const CliRun csv = RunTool({"--cad", "--csv", file, Fixture("cad_two_parts.dxf")});
  ASSERT_EQ(csv.status, 0) << csv.err;
  std::istringstream lines(csv.out);
  std::string header, first, second;
  std::getline(lines, header);
  std::getline(lines, first);
  std::getline(lines, second);
  EXPECT_EQ(header, "file,units,A,x,y,Ix,Iy,Wx1,Wx2,Wy1,Wy2,Sx,Sy");
  EXPECT_EQ(first.rfind(file + ",in,", 0), 0u) << first;
  EXPECT_EQ(second.rfind(Fixture("cad_two_parts.dxf") + ",mm,7,", 0), 0u) << second;

  const CliRun text = RunTool({"--cad", Fixture("cad_two_parts.dxf")});
  ASSERT_EQ(text.status, 0);
  EXPECT_EQ(text.err, "");
  EXPECT_EQ(text.out.find("mm"), std::string::npos);
  EXPECT_EQ(std::count(text.out.begin(), text.out.end(), '\n'), 2) << text.out;
  EXPECT_EQ(text.out.substr(text.out.find('\n') + 1, 4), "7.00");
}

// Standard error tells a guessed unit and what was left out, one line each, without changing
// the exit status; a declared or given unit is not mentioned.
TEST(CliCad, WarningsOnStandardError) {
  const std::string square = Rect(0, 0, 20, 20);
  std::string clutter;
  for (int i = 0; i < 2; ++i) clutter += "0\nTEXT\n8\n0\n10\n1\n20\n1\n30\n0\n40\n2\n1\nA\n";
  clutter += "0\nMTEXT\n8\n0\n10\n1\n20\n1\n30\n0\n1\nB\n";
  for (int i = 0; i < 3; ++i) clutter += "0\nDIMENSION\n8\n0\n10\n0\n20\n0\n30\n0\n";
  clutter += "0\nHATCH\n8\n0\n10\n0\n20\n0\n30\n0\n";
  clutter += "0\nPOINT\n8\n0\n10\n5\n20\n5\n30\n0\n";
  clutter += Line(0, 0, 100, 100, "67\n1\n");           // paper space
  clutter += Line(50, 0, 60, 0) + Line(60, 0, 60, 10);  // one open chain
  const std::string w = "zeq-cli: warning: (standard input): ";
  struct Case {
    std::string dxf;
    std::vector<std::string> args;
    std::string err;
    const char* units;
  };
  const Case cases[] = {
      {Drawing(square + clutter),
       {},
       w + "no $INSUNITS; read as mm\n" + w +
           "left out: 3 dimensions, 3 texts, 1 hatch, 1 entity of another kind, 1 paper-space "
           "entity, 1 open piece\n",
       "mm"},
      {Drawing(square, 6),
       {},
       w + "$INSUNITS says m, which makes the section 20 m wide; read as mm\n",
       "mm"},
      {Drawing(Rect(0, 0, 20, 40), 6),
       {},
       w + "$INSUNITS says m, which makes the section 40 m tall; read as mm\n",
       "mm"},
      {Drawing(square, 0), {}, w + "$INSUNITS 0 (unitless); read as mm\n", "mm"},
      {Drawing(square, 4), {}, "", "mm"},
      {Drawing(square, 1), {}, "", "in"},
      {Drawing(square, 6), {"--units", "m"}, "", "m"},
      {Drawing(square), {"--units", "ft"}, "", "ft"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    for (const char* format : {"--json", "--csv", "--regions"}) {
      std::vector<std::string> args = {"--cad", format};
      args.insert(args.end(), c.args.begin(), c.args.end());
      args.push_back("-");
      const CliRun run = RunTool(args, c.dxf);
      EXPECT_EQ(run.status, 0) << format;
      EXPECT_EQ(run.err, c.err) << format;
      if (std::string(format) == "--json") {
        EXPECT_NE(run.out.find("\"units\": \"" + std::string(c.units) + "\""), std::string::npos)
            << run.out;
      }
    }
  }
}

// --units is a usage error without --cad or with a unit it does not know; nothing is read.
TEST(CliCad, UnitsUsageErrors) {
  const std::string file = Fixture("cad_two_parts.dxf");
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--units", "cm", file}, "zeq-cli: --units needs --cad\n"},
      {{"--json", "--units=in", file}, "zeq-cli: --units needs --cad\n"},
      {{"--cad", "--units", "km", file}, "zeq-cli: --units takes mm, cm, m, in or ft: 'km'\n"},
      {{"--cad", "--units=MM", file}, "zeq-cli: --units takes mm, cm, m, in or ft: 'MM'\n"},
      {{"--cad", "--units=", file}, "zeq-cli: --units takes mm, cm, m, in or ft: ''\n"},
      {{"--cad", file, "--units"}, "zeq-cli: --units needs a unit: mm, cm, m, in or ft\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const CliRun run = RunTool(c.args);
    EXPECT_EQ(run.status, kExitUsage);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string(c.message) + "Try 'zeq-cli --help' for more information.\n");
  }
  EXPECT_NE(std::string(kCliUsage).find("--units U"), std::string::npos);
  EXPECT_NE(std::string(kCliUsage).find("--cad "), std::string::npos);
}

// 60 plates of 10 x 10 mm, each with a 4 x 4 bore: 120 loops, all listed (past the 100
// regions of the default reading), numbered as --toggle numbers them.
TEST(CliCad, RegionsListEveryLoop) {
  std::string entities;
  for (int i = 0; i < 60; ++i) {
    entities += Rect(20.0 * i, 0, 10, 10);
    entities += Rect(20.0 * i + 3, 3, 4, 4);
  }
  const std::string dxf = Drawing(entities, 4);
  const CliRun run = RunTool({"--cad", "--regions", "-"}, dxf);
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream lines(run.out);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "units: mm (declared: $INSUNITS 4)");
  std::getline(lines, line);
  EXPECT_EQ(line, "loop\trole\tdepth\tedges\tkinds\tarea(cm2)\txmin\tymin\txmax\tymax");
  // Each plate's loop and its bore's, in whichever order the loops come: the numbers run
  // from 1 to 120 and every plate appears once with its bore.
  int number = 0, plates = 0, bores = 0;
  while (std::getline(lines, line)) {
    ++number;
    std::istringstream cells(line);
    int n = 0, depth = -1, edges = 0;
    std::string role, kinds, area;
    double x0, y0, x1, y1;
    cells >> n >> role >> depth >> edges >> kinds >> area >> x0 >> y0 >> x1 >> y1;
    ASSERT_TRUE(cells) << line;
    EXPECT_EQ(n, number);
    EXPECT_EQ(edges, 4);
    EXPECT_EQ(kinds, "lwpolyline");
    const double plate = std::floor(x0 / 20) * 20;
    if (role == "material") {
      ++plates;
      EXPECT_EQ(depth, 0);
      EXPECT_EQ(area, "1.0000");
      EXPECT_EQ(x0, plate);
      EXPECT_EQ(x1, plate + 10);
      EXPECT_EQ(y0, 0);
      EXPECT_EQ(y1, 10);
    } else {
      ++bores;
      EXPECT_EQ(role, "hole");
      EXPECT_EQ(depth, 1);
      EXPECT_EQ(area, "-0.1600");
      EXPECT_EQ(x0, plate + 3);
      EXPECT_EQ(x1, plate + 7);
      EXPECT_EQ(y0, 3);
      EXPECT_EQ(y1, 7);
    }
  }
  EXPECT_EQ(number, 120);
  EXPECT_EQ(plates, 60);
  EXPECT_EQ(bores, 60);

  // Every loop counts; a bore switched to material adds twice its area, whichever it is.
  const double area = 60 * (100 - 16) / 100.0;
  const CliRun json = RunTool({"--cad", "--json", "-"}, dxf);
  EXPECT_EQ(JsonValue(json.out, "regions"), 120);
  EXPECT_NEAR(JsonValue(json.out, "A"), area, 1e-12 * area);
  std::istringstream again(run.out);
  for (int skip = 0; skip < 2; ++skip) std::getline(again, line);
  int lastBore = 0;
  for (int n = 1; std::getline(again, line); ++n) {
    if (line.find("\thole\t") != std::string::npos) lastBore = n;
  }
  ASSERT_GT(lastBore, 100);
  const CliRun toggled =
      RunTool({"--cad", "--json", "--toggle", std::to_string(lastBore), "-"}, dxf);
  ASSERT_EQ(toggled.status, 0) << toggled.err;
  EXPECT_NEAR(JsonValue(toggled.out, "A"), area + 0.32, 1e-12 * area);
  const CliRun past = RunTool({"--cad", "--json", "--toggle", "121", "-"}, dxf);
  EXPECT_EQ(past.status, kExitUsage);
  EXPECT_EQ(past.out, "");
  EXPECT_EQ(past.err, "zeq-cli: (standard input): --toggle 121: the drawing has 120 loops\n");
}

// Loops that cross are reported, in the listing and on standard error, and an open piece is
// counted; a lone closed loop of several kinds names them all.
TEST(CliCad, RegionsReportCrossingsAndOpenPieces) {
  const std::string dxf = Drawing(Rect(0, 0, 10, 10) + Rect(5, 5, 10, 10) + Line(30, 0, 40, 0), 4);
  const CliRun run = RunTool({"--cad", "--regions", "-"}, dxf);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\nopen pieces: 1\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\ncrossing or touching loops: 1 and 2\n"), std::string::npos) << run.out;
  const std::string w = "zeq-cli: warning: (standard input): ";
  EXPECT_EQ(run.err, w + "left out: 1 open piece\n" + w +
                         "loops that cross or touch (their areas may count twice): 1 and 2\n");

  // Two squares of lines that meet at a corner: four ends at one joint, paired by guess, and
  // the loops touch.
  std::string corner;
  const double q[2][4][2] = {{{0, 0}, {10, 0}, {10, 10}, {0, 10}},
                             {{10, 10}, {20, 10}, {20, 20}, {10, 20}}};
  for (const auto& square : q) {
    for (int i = 0; i < 4; ++i) {
      corner += Line(square[i][0], square[i][1], square[(i + 1) % 4][0], square[(i + 1) % 4][1]);
    }
  }
  const CliRun touch = RunTool({"--cad", "--regions", "-"}, Drawing(corner, 4));
  ASSERT_EQ(touch.status, 0) << touch.err;
  EXPECT_NE(touch.out.find("\ncrossing or touching loops: 1 and 2\n"
                           "joined by guess where more than two ends meet: loops 1, 2\n"),
            std::string::npos)
      << touch.out;

  // A slot of two lines and two arcs: one loop whose kinds are both.
  std::string slot = Line(0, 0, 20, 0) + Line(20, 10, 0, 10);
  slot += "0\nARC\n8\n0\n10\n20\n20\n5\n30\n0\n40\n5\n50\n-90\n51\n90\n";
  slot += "0\nARC\n8\n0\n10\n0\n20\n5\n30\n0\n40\n5\n50\n90\n51\n270\n";
  const CliRun slotRun = RunTool({"--cad", "--regions", "-"}, Drawing(slot, 4));
  ASSERT_EQ(slotRun.status, 0) << slotRun.err;
  // 200 + 25 pi mm2; the box reaches the arcs' extremes, x from -5 to 25.
  EXPECT_NE(slotRun.out.find("\n1\tmaterial\t0\t4\tline+arc\t2.7854\t-5.000\t0.000\t25.000\t"
                             "10.000\n"),
            std::string::npos)
      << slotRun.out;
}

// The CAD reader's own words reach standard error: why a file failed (exit status 1, the
// other files still read) and its warnings about what it left out.
TEST(CliCad, ReaderMessages) {
  const std::string self =
      "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nSELF\n10\n0\n20\n0\n0\nINSERT\n2\nSELF\n10\n1\n20\n"
      "0\n0\nENDBLK\n0\nENDSEC\n" +
      Drawing("0\nINSERT\n2\nSELF\n10\n0\n20\n0\n");
  const CliRun run = RunTool({"--cad", "--csv", "-", Fixture("cad_two_parts.dxf")}, self);
  EXPECT_EQ(run.status, kExitFileError);
  EXPECT_EQ(run.err, "zeq-cli: (standard input): block \"SELF\" inserts itself\n");
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2) << run.out;

  const CliRun spline =
      RunTool({"--cad", "--json", "-"}, Drawing(Rect(0, 0, 1, 1) + "0\nSPLINE\n8\n0\n71\n3\n", 4));
  EXPECT_EQ(spline.status, 0);
  const std::string w = "zeq-cli: warning: (standard input): ";
  EXPECT_EQ(spline.err, w + "SPLINE left out: fewer than two distinct fit points\n" + w +
                            "left out: 1 broken entity\n");
}

// A drawing with no loop gives the warning and exit status of the default reading.
TEST(CliCad, NoLoopIsNoRegion) {
  const CliRun run = RunTool({"--cad", "--json", "-"}, Drawing(Line(0, 0, 1, 0), 4));
  EXPECT_EQ(run.status, kExitNoRegion);
  EXPECT_NE(run.err.find("no closed region"), std::string::npos) << run.err;
  EXPECT_NE(run.out.find("\"regions\": 0"), std::string::npos) << run.out;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++n;
  }
  return n;
}

// --svg draws the CAD loops: material white, holes grey, each square at its size; a drawing
// inside a block, which the default reading does not see, is drawn too.
TEST(CliCad, SvgDrawsTheLoops) {
  const std::filesystem::path svg =
      std::filesystem::temp_directory_path() /
      ("zeq_cli_cad_" +
       std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + ".svg");
  const char* white = "stroke=\"#ffffff\"";
  const char* grey = "stroke=\"#808080\"";
  ASSERT_EQ(RunTool({"--cad", "--svg", svg.string(), Fixture("cad_hole_island.dxf")}).status, 0);
  std::string picture = ReadFile(svg);
  // The outer square and the island white, the hole grey: as many white strokes as grey
  // ones twice over, each square drawn alike.
  EXPECT_GT(Count(picture, grey), 0);
  EXPECT_EQ(Count(picture, white), 2 * Count(picture, grey));
  // The hole's width against the outer square's: 60 / 100, to a pixel in 361.
  double xmin[2] = {1e9, 1e9}, xmax[2] = {-1e9, -1e9};
  std::istringstream lines(picture);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("<line", 0) != 0) continue;
    const int k = line.find(grey) != std::string::npos ? 1 : 0;
    if (k == 0 && line.find(white) == std::string::npos) continue;
    for (const char* key : {" x1=\"", " x2=\""}) {
      const double x = std::stod(line.substr(line.find(key) + 5));
      xmin[k] = std::min(xmin[k], x);
      xmax[k] = std::max(xmax[k], x);
    }
  }
  EXPECT_NEAR((xmax[1] - xmin[1]) / (xmax[0] - xmin[0]), 0.6, 1.0 / 361);

  ASSERT_EQ(
      RunTool({"--cad", "--toggle", "2", "--svg", svg.string(), Fixture("cad_hole_island.dxf")})
          .status,
      0);
  picture = ReadFile(svg);
  EXPECT_EQ(Count(picture, grey), 0);
  EXPECT_GT(Count(picture, white), 0);

  EXPECT_EQ(RunTool({"--svg", svg.string(), Fixture("cad_nested_insert.dxf")}).status,
            kExitNoRegion);
  EXPECT_EQ(Count(ReadFile(svg), white), 0);
  ASSERT_EQ(RunTool({"--cad", "--regions", "--svg", svg.string(), Fixture("cad_nested_insert.dxf")})
                .status,
            0);
  EXPECT_GT(Count(ReadFile(svg), white), 0);
  std::filesystem::remove(svg);
}

class CliCadTorsion : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kCliHasTorsion) GTEST_SKIP() << "built without the torsion library";
  }
};

// Saint-Venant's series for a w x h rectangle (Timoshenko and Goodier, Theory of
// Elasticity, 3rd ed., section 109): J = a b^3 / 3 (1 - 192 b / (pi^5 a) sum over odd n of
// tanh(n pi a / 2b) / n^5), a the long side.
double RectangleJ(double w, double h) {
  const double a = std::max(w, h), b = std::min(w, h);
  double sum = 0;
  for (int n = 1; n < 200; n += 2) sum += std::tanh(n * kPi * a / (2 * b)) / std::pow(n, 5);
  return a * b * b * b / 3 * (1 - 192 / std::pow(kPi, 5) * b / a * sum);
}

// The ellipse's J = pi a^3 b^3 / (a^2 + b^2) (Timoshenko and Goodier, section 105), from the
// true curve; a rational spline circle gives pi r^4 / 2; a doubly symmetric section has its
// shear centre at the centroid.
TEST_F(CliCadTorsion, ClosedForms) {
  const struct {
    std::string file;
    std::string stdinText;
    double j;  // cm4
  } cases[] = {
      {Fixture("cad_ellipse.dxf"), "", kPi * 1000 * 64 / 116 / 1e4},
      {Fixture("cad_spline_circle.dxf"), "", kPi * 1e4 / 2 / 1e4},
      // An ELLIPSE of semi-axes 12 and 5 mm far from the drawing's origin.
      {"-", Drawing(Ellipse(500, 300, 12, 5), 4), kPi * 1728 * 125 / 169 / 1e4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const CliRun run = RunTool({"--cad", "--json", "--torsion", c.file}, c.stdinText);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NEAR(JsonValue(run.out, "J"), c.j, 1e-3 * c.j);
    EXPECT_NEAR(JsonValue(run.out, "xs"), 0, 1e-6 * 2.4);
    EXPECT_NEAR(JsonValue(run.out, "ys"), 0, 1e-6 * 2.4);
  }
}

// Separate parts twist on their own: J of a drawing of two parts is the sum of each part's
// J computed alone, and that of two rectangles the sum of their series.
TEST_F(CliCadTorsion, TwoPartsSumTheirJ) {
  const CliRun both = RunTool({"--cad", "--json", "--torsion", Fixture("cad_two_parts.dxf")});
  ASSERT_EQ(both.status, 0) << both.err;
  const double series = (RectangleJ(30, 10) + RectangleJ(10, 40)) / 1e4;
  EXPECT_NEAR(JsonValue(both.out, "J"), series, 1e-3 * series);

  // An ellipse and a disc apart: the closed forms' sum, and the sum of the parts alone.
  const std::string ellipse = Ellipse(0, 0, 10, 4), disc = Ellipse(60, 0, 6, 6);
  const double closed = (kPi * 1000 * 64 / 116 + kPi * std::pow(6, 4) / 2) / 1e4;
  double alone = 0;
  for (const std::string& part : {ellipse, disc}) {
    const CliRun run = RunTool({"--cad", "--json", "--torsion", "-"}, Drawing(part, 4));
    ASSERT_EQ(run.status, 0) << run.err;
    alone += JsonValue(run.out, "J");
  }
  const CliRun pair = RunTool({"--cad", "--json", "--torsion", "-"}, Drawing(ellipse + disc, 4));
  ASSERT_EQ(pair.status, 0) << pair.err;
  EXPECT_NEAR(JsonValue(pair.out, "J"), closed, 1e-3 * closed);
  EXPECT_NEAR(JsonValue(pair.out, "J"), alone, 1e-3 * alone);
}

// cad_small_pieces leaves a 5e-4 mm gap in a side of its 40 x 20 plate, which the joining
// closes: the torsion closes it too, and the corners' fillets of 0.05 mm leave J at the
// rectangle's series.
TEST_F(CliCadTorsion, GapsWithinTheJoiningToleranceClose) {
  const CliRun run = RunTool({"--cad", "--json", "--torsion", Fixture("cad_small_pieces.dxf")});
  ASSERT_EQ(run.status, 0) << run.err;
  const double series = RectangleJ(40, 20) / 1e4;
  EXPECT_NEAR(JsonValue(run.out, "J"), series, 1e-3 * series);
}

}  // namespace
}  // namespace zeq
