#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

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

// The keys of --all follow the eleven in the table's order; mass only with a density.
TEST(CliFullSet, JsonKeysInOrder) {
  const CliRun run = RunTool({"--json", "--all", "--density", "7.85", Fixture("exact_tube.dxf")});
  EXPECT_EQ(run.status, 0);
  const char* keys[] = {"Sy", "Ixy", "I1", "I2",   "alpha", "ix", "iy", "i1",        "i2",
                        "Ip", "W1",  "W2", "Wplx", "Wply",  "yp", "xp", "perimeter", "mass"};
  std::size_t previous = 0;
  for (const char* key : keys) {
    const std::size_t at = run.out.find(std::string("\"") + key + "\": ");
    ASSERT_NE(at, std::string::npos) << key;
    EXPECT_GT(at, previous) << key;
    previous = at;
  }
  EXPECT_EQ(RunTool({"--json", "--all", Fixture("exact_tube.dxf")}).out.find("mass"),
            std::string::npos);
  EXPECT_EQ(RunTool({"--json", Fixture("exact_tube.dxf")}).out.find("Ixy"), std::string::npos);
}

// --exact integrates the true circles: the tube of radii 50 and 40 mm gives pi (R^2 - r^2);
// the chords give another value (the bore's chords cut off less than the outline's).
TEST(CliFullSet, ExactTube) {
  const double area = std::numbers::pi * (25 - 16);
  const CliRun exact = RunTool({"--json", "--exact", "--all", Fixture("exact_tube.dxf")});
  EXPECT_NEAR(JsonValue(exact.out, "A"), area, 1e-12 * area);
  EXPECT_NEAR(JsonValue(exact.out, "perimeter"), 2 * std::numbers::pi * 9, 1e-12);
  const CliRun chords = RunTool({"--json", Fixture("exact_tube.dxf")});
  EXPECT_GT(std::fabs(JsonValue(chords.out, "A") - area), 1e-5);
  // Toggling the bore to outer adds it back.
  const CliRun toggled = RunTool({"--json", "--exact", "--toggle", "2", Fixture("exact_tube.dxf")});
  EXPECT_NEAR(JsonValue(toggled.out, "A"), std::numbers::pi * 41, 1e-11);
}

TEST(CliFullSet, CsvAndTextColumns) {
  const CliRun csv = RunTool({"--csv", "--all", "--density=2.7", Fixture("exact_disc.dxf")});
  EXPECT_EQ(csv.out.substr(0, csv.out.find('\n')),
            "file,A,x,y,Ix,Iy,Wx1,Wx2,Wy1,Wy2,Sx,Sy,Ixy,I1,I2,alpha,ix,iy,i1,i2,Ip,W1,W2,Wplx,"
            "Wply,yp,xp,perimeter,mass");
  const CliRun text = RunTool({"--exact", "--all", Fixture("exact_disc.dxf")});
  const std::string header = text.out.substr(0, text.out.find('\n'));
  EXPECT_NE(header.find("\t惯性积Ixy(cm4)\t主惯性矩I1(cm4)"), std::string::npos);
  EXPECT_NE(header.find("\t周长perimeter(cm)"), std::string::npos);
  // 27 columns on both lines, the eleven and 16 more (no mass without a density).
  const std::string values = text.out.substr(header.size() + 1);
  EXPECT_EQ(std::count(header.begin(), header.end(), '\t'), 26);
  EXPECT_EQ(std::count(values.begin(), values.end(), '\t'), 26);
  EXPECT_NE(values.find("78.54   \t"), std::string::npos);  // pi 5^2 cm2
}

// --regions with --exact gives each region's true area: the disc of radius 50 mm, pi 5^2 cm2
// to the column's four decimals, where its chords give less.
TEST(CliFullSet, RegionAreaFromTheCurves) {
  const CliRun exact = RunTool({"--regions", "--exact", Fixture("exact_disc.dxf")});
  EXPECT_EQ(exact.status, 0);
  EXPECT_NE(exact.out.find("\n1\touter\t2\t78.5398\t"), std::string::npos) << exact.out;
  const CliRun chords = RunTool({"--regions", Fixture("exact_disc.dxf")});
  EXPECT_EQ(chords.out.find("\t78.5398\t"), std::string::npos) << chords.out;
}

TEST(CliFullSet, DensityMustBePositive) {
  for (const char* bad : {"0", "-1", "x", "1e999", ""}) {
    const CliRun run = RunTool({"--all", "--density", bad, Fixture("exact_disc.dxf")});
    EXPECT_EQ(run.status, 2) << bad;
  }
}

}  // namespace
}  // namespace zeq
