// zeq-cli --svg: the file it writes is the view the dialog shows after the same commands.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cli/cli_run.h"
#include "support/temp_dir.h"
#include "view_test_support.h"

namespace zeq {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

using CliSvg = testing::TempDirTest;

// The hollow rectangle with its hole toggled to outer contour and computed: the cross at the
// centroid (100, 50), which the toggle leaves in place, and no grey outline left.
TEST_F(CliSvg, ToggledAndComputedViewHasTheCrossAtTheCentroid) {
  const std::string dxf =
      Write("svg_hollow.dxf", test::DxfOfBoxes({{0, 0, 200, 100}, {50, 25, 150, 75}}));
  const std::string svg = Path("svg_hollow.svg");
  std::istringstream in;
  std::ostringstream out, err;
  ASSERT_EQ(RunCli({"--svg", svg, "--toggle", "2", dxf}, in, out, err), 0) << err.str();

  int grey = 0;
  std::vector<test::SvgElement> yellow;
  for (const test::SvgElement& e : test::ParseSvg(ReadAll(svg))) {
    if (e.name != "line") continue;
    if (e.attributes.at("stroke") == "#808080") ++grey;
    if (e.attributes.at("stroke") == "#ffff00") yellow.push_back(e);
  }
  EXPECT_EQ(grey, 0);
  ASSERT_EQ(yellow.size(), 2u);
  // The horizontal arm's middle: 472 / 2000 of (1000, 500) tenths from the corner (16, 78).
  EXPECT_EQ((yellow[0].Pixel("x1") + yellow[0].Pixel("x2")) / 2, 16 + 236);
  EXPECT_EQ(yellow[0].Pixel("y1"), 78 + 118);
}

TEST_F(CliSvg, OneFileOnlyAndAnUnwritableFileIsAFileError) {
  const std::string dxf = Write("svg_square.dxf", test::DxfOfBoxes({{0, 0, 10, 10}}));
  std::istringstream in;
  std::ostringstream out, err;
  EXPECT_EQ(RunCli({"--svg", "x.svg", dxf, dxf}, in, out, err), 2);
  EXPECT_NE(err.str().find("--svg takes exactly one FILE"), std::string::npos);

  err.str("");
  const std::string folder = Path("no_such_folder/view.svg");
  EXPECT_EQ(RunCli({"--svg", folder, dxf}, in, out, err), 1);
  EXPECT_NE(err.str().find(folder + ": cannot write"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace zeq
