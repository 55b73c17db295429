#include <gtest/gtest.h>

#include <cmath>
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

std::string Fixture(const char* name) {
  return std::string(ZEQ_SOURCE_DIR) + "/tests/fixtures/" + name;
}

// Four lines from corner to corner of a 10 mm square: one region that crosses itself.
std::string BowTieDxf() {
  const double p[][2] = {{0, 0}, {10, 10}, {10, 0}, {0, 10}};
  std::string dxf = "0\nSECTION\n2\nENTITIES\n";
  for (int i = 0; i < 4; ++i) {
    const auto& a = p[i];
    const auto& b = p[(i + 1) % 4];
    dxf += "0\nLINE\n8\n0\n10\n" + std::to_string(a[0]) + "\n20\n" + std::to_string(a[1]) +
           "\n11\n" + std::to_string(b[0]) + "\n21\n" + std::to_string(b[1]) + "\n";
  }
  return dxf + "0\nENDSEC\n0\nEOF\n";
}

class CliTorsion : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kCliHasTorsion) GTEST_SKIP() << "built without the torsion library";
  }
};

// The disc of radius 50 mm and the tube of radii 50 and 40 mm, chorded and with their true
// circles: J = pi (R^4 - r^4) / 2 and Wt = J / R (Timoshenko and Goodier, Theory of
// Elasticity, 3rd ed., section 101), the shear centre at the centroid, no warping; the
// torsion keys follow the eleven, or the full set, in order. --toggle applies.
TEST_F(CliTorsion, CirclesJsonAgainstClosedForms) {
  struct Case {
    const char* fixture;
    double r;  // cm, the bore; 0 for none
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"exact_disc.dxf", 0, {"--json", "--torsion"}},
      {"exact_disc.dxf", 0, {"--json", "--torsion", "--exact"}},
      {"exact_disc.dxf", 0, {"--json", "--all", "--torsion"}},
      {"exact_tube.dxf", 4, {"--json", "--torsion"}},
      {"exact_tube.dxf", 4, {"--json", "--all", "--torsion", "--exact"}},
      // The bore switched to an outer contour fills the tube: a disc of the outer radius.
      {"exact_tube.dxf", 0, {"--json", "--torsion", "--exact", "--toggle", "2"}},
  };
  const double outer = 5;  // cm
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    SCOPED_TRACE(std::string(c.fixture) + " " + args.back());
    args.push_back(Fixture(c.fixture));
    const double j = std::numbers::pi * (std::pow(outer, 4) - std::pow(c.r, 4)) / 2;
    const double wt = j / outer;
    const CliRun run = RunTool(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NEAR(JsonValue(run.out, "J"), j, 5e-4 * j);
    EXPECT_NEAR(JsonValue(run.out, "Wt"), wt, 1e-3 * wt);
    EXPECT_NEAR(JsonValue(run.out, "xs"), 0, 1e-6 * 2 * outer);
    EXPECT_NEAR(JsonValue(run.out, "ys"), 0, 1e-6 * 2 * outer);
    // A circular section does not warp: Iw is zero against the scale r^6 of the section.
    EXPECT_NEAR(JsonValue(run.out, "Iw"), 0, 1e-9 * std::pow(outer, 6));
    EXPECT_GT(JsonValue(run.out, "elements"), 0);
    const std::string last = args[1] == "--all" ? "\"perimeter\": " : "\"Sy\": ";
    std::size_t previous = run.out.find(last);
    ASSERT_NE(previous, std::string::npos);
    for (const char* key : {"J", "Wt", "xs", "ys", "Iw", "elements"}) {
      const std::size_t at = run.out.find(std::string("\"") + key + "\": ");
      ASSERT_NE(at, std::string::npos) << key;
      EXPECT_GT(at, previous) << key;
      previous = at;
    }
  }
  EXPECT_EQ(RunTool({"--json", Fixture("exact_disc.dxf")}).out.find("\"J\""), std::string::npos);
}

// CSV and the text output carry the same columns, the text under its Chinese titles.
TEST_F(CliTorsion, CsvAndTextColumns) {
  const CliRun csv = RunTool({"--csv", "--torsion", Fixture("exact_disc.dxf")});
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(csv.out.substr(0, csv.out.find('\n')),
            "file,A,x,y,Ix,Iy,Wx1,Wx2,Wy1,Wy2,Sx,Sy,J,Wt,xs,ys,Iw,elements");
  const CliRun text = RunTool({"--torsion", Fixture("exact_disc.dxf")});
  ASSERT_EQ(text.status, 0) << text.err;
  const std::string header = text.out.substr(0, text.out.find('\n'));
  EXPECT_NE(header.find("\t扭转常数J(cm4)\t扭转抵抗矩Wt(cm3)\t剪心xs(cm)\t剪心ys(cm)\t"
                        "翘曲常数Iw(cm6)\t单元数elements"),
            std::string::npos)
      << header;
  // The J column, after the eleven: pi 5^4 / 2 cm4 to the tolerance and two decimals.
  std::istringstream values(text.out.substr(text.out.find('\n') + 1));
  std::string cell;
  for (int i = 0; i <= 11; ++i) std::getline(values, cell, '\t');
  const double j = std::numbers::pi * std::pow(5.0, 4) / 2;
  EXPECT_NEAR(std::stod(cell), j, 5e-4 * j + 0.005) << text.out;
}

// The mesh size is honoured: elements of half the edge are about four times as many (the
// count goes with area / h^2), and J stays within the tolerance of the closed form.
TEST_F(CliTorsion, MeshSizeSetsTheElements) {
  const double j = std::numbers::pi * std::pow(5.0, 4) / 2;
  double elements[2] = {0, 0};
  const char* sizes[2] = {"4", "2"};
  for (int i = 0; i < 2; ++i) {
    const CliRun run =
        RunTool({"--json", "--torsion", "--mesh-size", sizes[i], Fixture("exact_disc.dxf")});
    ASSERT_EQ(run.status, 0) << run.err;
    elements[i] = JsonValue(run.out, "elements");
    EXPECT_NEAR(JsonValue(run.out, "J"), j, 5e-4 * j);
  }
  EXPECT_GT(elements[1] / elements[0], 3.0);
  EXPECT_LT(elements[1] / elements[0], 5.0);
}

// A file that cannot be meshed gives its message and exit 1; the batch goes on with the
// files after it, whose lines are written.
TEST_F(CliTorsion, UnmeshableFileInABatch) {
  const CliRun run =
      RunTool({"--json", "--torsion", Fixture("exact_disc.dxf"), "-", Fixture("exact_tube.dxf")},
              BowTieDxf());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("exact_disc.dxf"), std::string::npos);
  EXPECT_NE(run.out.find("exact_tube.dxf"), std::string::npos);
  EXPECT_EQ(run.out.find("standard input"), std::string::npos);
  EXPECT_EQ(run.err.rfind("zeq-cli: (standard input): torsion: ", 0), 0u) << run.err;
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;  // one line
  // The tube of radii 50 and 40 mm: J = pi (R^4 - r^4) / 2.
  const std::string tube = run.out.substr(run.out.find("exact_tube.dxf"));
  const double j = std::numbers::pi * (std::pow(5.0, 4) - std::pow(4.0, 4)) / 2;
  EXPECT_NEAR(JsonValue(tube, "J"), j, 5e-4 * j);
}

// Values that are no mesh size, and the options where they do not apply, are usage errors;
// a build without the torsion library refuses --torsion itself.
TEST(CliTorsionOptions, UsageErrors) {
  const std::string disc = Fixture("exact_disc.dxf");
  if (!kCliHasTorsion) {
    const CliRun run = RunTool({"--torsion", disc});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("not available in this build"), std::string::npos) << run.err;
    return;
  }
  const std::vector<std::vector<std::string>> cases = {
      {"--torsion", "--mesh-size", "0", disc},   {"--torsion", "--mesh-size", "-1", disc},
      {"--torsion", "--mesh-size", "nan", disc}, {"--torsion", "--mesh-size", "inf", disc},
      {"--torsion", "--mesh-size", "2mm", disc}, {"--torsion", "--mesh-size=", disc},
      {"--torsion", disc, "--mesh-size"},        {"--mesh-size", "2", disc},
      {"--torsion", "--regions", disc},
  };
  for (const std::vector<std::string>& args : cases) {
    const CliRun run = RunTool(args);
    EXPECT_EQ(run.status, 2) << args[1] << " " << args[2];
    EXPECT_TRUE(run.out.empty());
  }
  EXPECT_EQ(RunTool({"--torsion", "--mesh-size=2.5", disc}).status, 0);
}

}  // namespace
}  // namespace zeq
