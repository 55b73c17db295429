// zeq-cli --svg with --torsion: the view gets the shear stress of a unit torque shaded under
// its outlines; without --torsion the picture is the plain one.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/cli_run.h"
#include "cli_runner.h"
#include "support/temp_dir.h"

namespace zeq {
namespace {

using testing::CliRun;
using testing::RunTool;

std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The group `id` of the document, from its opening to its closing tag.
std::string Group(const std::string& svg, const std::string& id) {
  const std::size_t from = svg.find("<g id=\"" + id + "\">\n");
  if (from == std::string::npos) return {};
  return svg.substr(from, svg.find("</g>\n", from) + 5 - from);
}

std::string Erased(std::string svg, const std::string& part) {
  const std::size_t at = svg.find(part);
  if (!part.empty() && at != std::string::npos) svg.erase(at, part.size());
  return svg;
}

// The disc of radius 50 mm: its largest stress under 1 kN m, on the rim, is T / Wt with
// Wt = pi r^3 / 2 (Timoshenko and Goodier, "Theory of Elasticity", 3rd ed., sec. 101),
// 5.09 N/mm^2 on the legend. The JSON line is the one without --svg, and the picture without
// --torsion is the shaded one less its two groups.
TEST(CliSvgTorsion, ShadesTheDiscAndLeavesThePlainViewAlone) {
  if (!kCliHasTorsion) GTEST_SKIP() << "built without the torsion library";
  const std::string dir = zeq::testing::MakeUniqueTempDir("zeq-svg-torsion").string();
  const std::string disc = std::string(ZEQ_SOURCE_DIR) + "/tests/fixtures/exact_disc.dxf";
  for (const bool exact : {false, true}) {
    SCOPED_TRACE(exact ? "--exact" : "chords");
    const std::string shaded = dir + "/shaded.svg", plain = dir + "/plain.svg";
    std::vector<std::string> common = {"--json", disc};
    if (exact) common.push_back("--exact");
    auto with = [&](std::vector<std::string> extra) {
      extra.insert(extra.end(), common.begin(), common.end());
      return RunTool(extra);
    };
    const CliRun torsion = with({"--torsion"});
    const CliRun withSvg = with({"--torsion", "--svg", shaded});
    const CliRun withoutTorsion = with({"--svg", plain});
    ASSERT_EQ(withSvg.status, 0) << withSvg.err;
    ASSERT_EQ(withoutTorsion.status, 0) << withoutTorsion.err;
    EXPECT_EQ(withSvg.out, torsion.out);
    EXPECT_EQ(withSvg.err, "");

    const std::string svg = ReadAll(shaded);
    const std::string shading = Group(svg, "shading");
    const std::string legend = Group(svg, "shading-legend");
    EXPECT_NE(shading.find("<path d=\"M"), std::string::npos);
    // The rim's triangles reach the top band, viridis' yellow.
    EXPECT_NE(shading.find("fill=\"#fde725\""), std::string::npos);
    EXPECT_NE(legend.find(">5.09</text>"), std::string::npos) << legend;
    const std::string view = ReadAll(plain);
    EXPECT_EQ(view.find("shading"), std::string::npos);
    EXPECT_EQ(Erased(Erased(svg, shading), legend), view);

    const double wt = std::numbers::pi * 50 * 50 * 50 / 2;  // mm^3
    EXPECT_NEAR(1e6 / wt, 5.09, 5e-3);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zeq
