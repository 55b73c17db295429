#include "cli/cli_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "properties/result_text.h"
#include "properties/section_properties.h"

namespace zeq {
namespace {

namespace fs = std::filesystem;

struct CliRun {
  int status;
  std::string out;
  std::string err;
};

CliRun RunTool(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = RunCli(args, in, out, err);
  return {status, out.str(), err.str()};
}

std::string Line(double x1, double y1, double x2, double y2) {
  std::ostringstream s;
  s << "0\nLINE\n10\n" << x1 << "\n20\n" << y1 << "\n11\n" << x2 << "\n21\n" << y2 << "\n";
  return s.str();
}

std::string Box(double x0, double y0, double x1, double y1) {
  return Line(x0, y0, x1, y0) + Line(x1, y0, x1, y1) + Line(x1, y1, x0, y1) + Line(x0, y1, x0, y0);
}

// Small drawings written next to the test binary.
class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("zeq_cli_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& entities) {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << "0\nSECTION\n2\nENTITIES\n" << entities << "0\nENDSEC\n0\nEOF\n";
    return path.string();
  }

  fs::path dir_;
};

const char kRectangleValues[] =
    "2.00    \t1.00    \t0.50    \t0.17    \t0.67    \t0.33    \t0.33    \t0.67    \t0.67    \t"
    "0.25    \t0.50    \n";
const char kUtf8Header[] =
    "面积A(cm2)\t质心x(cm)\t质心y(cm)\t惯性矩Ix(cm4)\t惯性矩Iy(cm4)\t抵抗矩Wx1(cm3)\t"
    "抵抗矩Wx2(cm3)\t抵抗矩Wy1(cm3)\t抵抗矩Wy2(cm3)\t面积矩Sx(cm3)\t面积矩Sy(cm3)\n";

TEST_F(CliTest, DefaultOutputIsTheClipboardTextInUtf8) {
  const std::string file = Write("rect.dxf", Box(0, 0, 20, 10));
  const CliRun run = RunTool({file});
  EXPECT_EQ(run.status, kExitOk);
  EXPECT_EQ(run.out, std::string(kUtf8Header) + kRectangleValues);
  EXPECT_EQ(run.err, "");
  // Standard input reads the same.
  std::ifstream f(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(f), {}};
  EXPECT_EQ(RunTool({"-"}, bytes).out, run.out);
}

TEST_F(CliTest, JsonAndCsvCarryShortestRoundTripNumbers) {
  const std::string file = Write("rect.dxf", Box(0, 0, 20, 10));
  const CliRun json = RunTool({"--json", file});
  EXPECT_EQ(json.status, kExitOk);
  // The name as a JSON string: a Windows path's backslashes are escaped.
  std::string jsonFile;
  for (char c : file) {
    if (c == '\\') jsonFile += '\\';
    jsonFile += c;
  }
  EXPECT_EQ(json.out, "{\"file\": \"" + jsonFile +
                          "\", \"regions\": 1, \"A\": 2, \"x\": 1, \"y\": 0.5, "
                          "\"Ix\": 0.16666666666666666, \"Iy\": 0.6666666666666666, "
                          "\"Wx1\": 0.3333333333333333, \"Wx2\": 0.3333333333333333, "
                          "\"Wy1\": 0.6666666666666666, \"Wy2\": 0.6666666666666666, "
                          "\"Sx\": 0.25, \"Sy\": 0.5}\n");
  const CliRun csv = RunTool({"--csv", file, file});
  EXPECT_EQ(csv.out, "file,A,x,y,Ix,Iy,Wx1,Wx2,Wy1,Wy2,Sx,Sy\n" + file +
                         ",2,1,0.5,0.16666666666666666,0.6666666666666666,0.3333333333333333,"
                         "0.3333333333333333,0.6666666666666666,0.6666666666666666,0.25,0.5\n" +
                         file +
                         ",2,1,0.5,0.16666666666666666,0.6666666666666666,0.3333333333333333,"
                         "0.3333333333333333,0.6666666666666666,0.6666666666666666,0.25,0.5\n");
}

TEST_F(CliTest, ToggleMarksRegionsLikeTheMenu) {
  const std::string file = Write("square.dxf", Box(0, 0, 40, 40) + Box(10, 10, 30, 30));
  const CliRun asRead = RunTool({"--json", file});
  EXPECT_NE(asRead.out.find("\"A\": 12,"), std::string::npos) << asRead.out;
  const CliRun holeOuter = RunTool({"--json", "--toggle", "2", file});
  EXPECT_NE(holeOuter.out.find("\"A\": 20,"), std::string::npos) << holeOuter.out;
  const CliRun bothHoles = RunTool({"--json", "--toggle=1", file});
  EXPECT_NE(bothHoles.out.find("\"A\": -20,"), std::string::npos) << bothHoles.out;
  const CliRun twice = RunTool({"--json", "--toggle", "2,2", file});
  EXPECT_EQ(twice.out, asRead.out);

  const CliRun regions = RunTool({"--regions", "--toggle", "2", file});
  EXPECT_EQ(regions.out,
            "region\tkind\tvertices\tarea(cm2)\txmin\tymin\txmax\tymax\n"
            "1\touter\t4\t16.0000\t0.000\t0.000\t40.000\t40.000\n"
            "2\touter\t4\t4.0000\t10.000\t10.000\t30.000\t30.000\n");

  const CliRun missing = RunTool({"--toggle", "3", file});
  EXPECT_EQ(missing.status, kExitUsage);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find("--toggle 3"), std::string::npos);
}

TEST_F(CliTest, FileErrorsNameTheFileAndTheOthersStillRun) {
  const std::string good = Write("rect.dxf", Box(0, 0, 20, 10));
  const std::string absent = (dir_ / "absent.dxf").string();
  const CliRun run = RunTool({"--csv", absent, dir_.string(), good});
  EXPECT_EQ(run.status, kExitFileError);
  EXPECT_NE(run.err.find(absent + ": cannot open: No such file or directory"), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find(dir_.string() + ": cannot read: Is a directory"), std::string::npos)
      << run.err;
  EXPECT_NE(run.out.find(good + ",2,1,0.5,"), std::string::npos);
}

TEST_F(CliTest, NoClosedRegionWarnsButStillPrints) {
  const std::string open = Write("open.dxf", Line(0, 0, 10, 0) + Line(10, 0, 10, 10));
  const CliRun run = RunTool({open});
  EXPECT_EQ(run.status, kExitNoRegion);
  EXPECT_NE(run.err.find("warning: " + open + ": no closed region"), std::string::npos);
  EXPECT_EQ(run.out, std::string(kUtf8Header) +
                         "0.00    \t0.00    \t0.00    \t0.00    \t0.00    \t0.00    \t0.00    \t"
                         "0.00    \t0.00    \t0.00    \t0.00    \n");
}

TEST(CliUsage, HelpVersionAndErrors) {
  struct Row {
    std::vector<std::string> args;
    int status;
    const char* inOut;  // text expected in stdout (status 0) or stderr
  } rows[] = {
      {{"--version"}, kExitOk, "1.0.0.2\n"},
      {{"--help"}, kExitOk, "Usage: zeq-cli"},
      {{}, kExitUsage, "no input file"},
      {{"--frobnicate", "a.dxf"}, kExitUsage, "unknown option '--frobnicate'"},
      {{"--json", "--csv", "a.dxf"}, kExitUsage, "exclude each other"},
      {{"--toggle", "0", "a.dxf"}, kExitUsage, "--toggle takes"},
      {{"--toggle", "1,,2", "a.dxf"}, kExitUsage, "--toggle takes"},
      {{"--toggle"}, kExitUsage, "--toggle needs"},
  };
  for (const Row& row : rows) {
    const CliRun run = RunTool(row.args);
    EXPECT_EQ(run.status, row.status);
    const std::string& text = row.status == kExitOk ? run.out : run.err;
    EXPECT_NE(text.find(row.inOut), std::string::npos) << text;
  }
}

// The example drawings against their closed-form section values.
TEST(CliExamples, SectionsAgreeWithTheirFormulas) {
  struct Row {
    const char* file;
    double A, x, y, tolerance;  // cm2, cm, cm; relative tolerance from the 1 mm chords
  } rows[] = {
      // I-beam 200 x 100, web 5.6, flanges 8.5, root radius 12: 2 b tf + (h - 2 tf) tw + (4 - pi) r^2.
      {"ibeam_fillets.dxf", (1700 + 183 * 5.6 + (4 - M_PI) * 144) * 0.01, 5, 10, 2e-3},
      // Tube 100 x 60, wall 5, corner radii 8 outside and 3 inside.
      {"hollow_rectangle_bulges.dxf", (6000 - (4 - M_PI) * 64 - 4500 + (4 - M_PI) * 9) * 0.01, 5,
       3, 2e-3},
      // Plate 200 x 100 less two bores of radius 10 and a 40 x 12 slot with round ends.
      {"plate_bores_slot.dxf", (20000 - 2 * M_PI * 100 - 40 * 12 - M_PI * 36) * 0.01, 10, 5,
       2e-3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    const CliRun run = RunTool({"--csv", std::string(ZEQ_EXAMPLES_DIR) + "/" + row.file});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    std::istringstream csv(run.out.substr(run.out.find('\n') + 1));
    std::string name;
    std::getline(csv, name, ',');
    double values[11];
    char comma;
    for (double& v : values) csv >> v >> comma;
    EXPECT_NEAR(values[0], row.A, row.A * row.tolerance);
    EXPECT_NEAR(values[1], row.x, 1e-3);
    EXPECT_NEAR(values[2], row.y, 1e-3);
  }
}

}  // namespace
}  // namespace zeq
