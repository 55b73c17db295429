// The view with true curves: every arc drawn with chords short enough for the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "app/load_section.h"
#include "app/section.h"
#include "view/section_svg.h"
#include "view/section_view.h"
#include "view_test_support.h"

namespace zeq {
namespace {

// The sagitta of each of n chords through the span, r (1 - cos(span / 2n)), is within the
// bound, and one chord fewer would break it; tiny and unbounded radii keep one chord and the
// cap.
TEST(ArcChordCount, FewestChordsWithinTheSagitta) {
  constexpr double pi = std::numbers::pi;
  const double sag = kArcSagittaPixels;
  for (const auto& [r, sweep] :
       {std::pair{100.0, pi / 2}, {1000.0, 2 * pi}, {40.0, -pi}, {3.0, 0.3}, {250.0, 7.5 * pi}}) {
    const double span =
        std::fabs(sweep) > 2 * pi ? 2 * pi + std::fmod(std::fabs(sweep), 2 * pi) : std::fabs(sweep);
    const int n = ArcChordCount(r, sweep);
    EXPECT_LE(r * (1 - std::cos(span / (2 * n))), sag * (1 + 1e-12)) << r;
    if (n > 1) {
      EXPECT_GT(r * (1 - std::cos(span / (2 * (n - 1)))), sag) << r;
    }
  }
  EXPECT_EQ(ArcChordCount(0.2, 1), 1);
  EXPECT_EQ(ArcChordCount(0, 1), 1);
  EXPECT_EQ(ArcChordCount(1e300, 1), kMaxArcChords);
  EXPECT_EQ(ArcChordCount(std::nan(""), 1), 1);
}

// A disc of radius 50 mm read with its curves: every drawn point lies on the circle (to the
// view's whole pixels) and no chord is longer than the sagitta bound allows, while the
// drawing without curves is the chorded one.
TEST(SectionSvgCurves, TheDiscIsDrawnOnItsCircle) {
  auto section = std::make_unique<Section>();
  LoadOptions options;
  options.exact = true;
  const std::string disc =
      "0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n50\n0\nENDSEC\n0\nEOF\n";
  ASSERT_EQ(LoadSectionFromMemory(disc, *section, options).status, LoadStatus::kOk);
  const auto white = [](const std::string& svg) {
    std::vector<test::SvgElement> lines;
    for (const test::SvgElement& e : test::ParseSvg(svg)) {
      if (e.name == "line" && e.attributes.at("stroke") == "#ffffff") lines.push_back(e);
    }
    return lines;
  };
  const auto curved = white(SectionSvg(section->model, section->Curves()));
  ASSERT_FALSE(curved.empty());
  const auto [x0, y0, x1, y1] = test::LinesBox(curved);
  const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, r = (x1 - x0) / 2;
  EXPECT_NEAR(y1 - y0, x1 - x0, 2);
  const double longest = 2 * std::sqrt(2 * r * kArcSagittaPixels) + 2;  // half chord^2 ~ 2 r s
  for (const test::SvgElement& e : curved) {
    EXPECT_NEAR(std::hypot(e.Number("x1") - cx, e.Number("y1") - cy), r, 1.5);
    EXPECT_LE(std::hypot(e.Number("x2") - e.Number("x1"), e.Number("y2") - e.Number("y1")),
              longest);
  }
  EXPECT_NE(white(SectionSvg(section->model)).size(), curved.size());
}

}  // namespace
}  // namespace zeq
