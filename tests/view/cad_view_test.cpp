// The view of a drawing read as a CAD program shows it: the loops drawn from their exact
// edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "app/load_section.h"
#include "app/section.h"
#include "app/toggle_region.h"
#include "view/section_svg.h"
#include "view/section_view.h"
#include "view_test_support.h"

namespace zeq {
namespace {

std::unique_ptr<Section> ReadCad(const std::string& name) {
  auto section = std::make_unique<Section>();
  LoadOptions options;
  options.cad = true;
  EXPECT_EQ(
      LoadSection(std::string(ZEQ_SOURCE_DIR) + "/tests/fixtures/cad/" + name, *section, options)
          .status,
      LoadStatus::kOk);
  return section;
}

std::string Svg(const Section& s) {
  const CadSection& cad = s.cadSection;
  return SectionSvg(s.model, CadPicture{&cad.drawing, &cad.loops, cad.originX, cad.originY});
}

std::vector<test::SvgElement> Lines(const std::string& svg, const std::string& stroke) {
  std::vector<test::SvgElement> lines;
  for (const test::SvgElement& e : test::ParseSvg(svg)) {
    if (e.name == "line" && e.attributes.at("stroke") == stroke) lines.push_back(e);
  }
  return lines;
}

// A quadratic Bézier piece has the constant B'' = 2 (P2 - 2 P1 + P0), so n uniform chords
// stray by exactly |B''| / (8 n^2): the count is the fewest within the sagitta. A line is one
// chord; an elliptical arc takes the chords of the circle of its major radius.
TEST(CadEdgeChordCount, FewestChordsWithinTheSagitta) {
  cad::CadDrawing drawing;
  drawing.poles = {{0, 0}, {50, 80}, {100, 0}};
  drawing.weights = {1, 1, 1};
  cad::CadEdge bezier;
  bezier.kind = cad::CadEdgeKind::kBezier;
  bezier.poleCount = 3;
  for (const double scale : {0.5, 3.0, 20.0}) {
    SCOPED_TRACE(scale);
    const double second = 2 * 160 * scale;  // |B''| in pixels
    const int n = CadEdgeChordCount(drawing, bezier, scale);
    EXPECT_LE(second / (8.0 * n * n), kArcSagittaPixels * (1 + 1e-12));
    if (n > 1) {
      EXPECT_GT(second / (8.0 * (n - 1) * (n - 1)), kArcSagittaPixels);
    }
  }
  cad::CadEdge line;
  EXPECT_EQ(CadEdgeChordCount(drawing, line, 100), 1);
  cad::CadEdge ellipse;
  ellipse.kind = cad::CadEdgeKind::kEllipticalArc;
  ellipse.majorAxis = {30, 40};
  ellipse.radius = 0.2;
  ellipse.sweep = std::numbers::pi;
  EXPECT_EQ(CadEdgeChordCount(drawing, ellipse, 2), ArcChordCount(100, std::numbers::pi));
}

// A circle of radius 10 mm drawn as a rational quadratic SPLINE: every drawn point lies on
// the circle, to the view's whole pixels and its logical unit of 0.1 mm (the diameter is 200
// of them, truncated on both axes), in many short chords.
TEST(CadView, ASplineCircleIsDrawnOnItsCircle) {
  const auto section = ReadCad("cad_spline_circle.dxf");
  const auto lines = Lines(Svg(*section), "#ffffff");
  ASSERT_GT(lines.size(), 32u);
  const auto [x0, y0, x1, y1] = test::LinesBox(lines);
  const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, r = (x1 - x0) / 2;
  EXPECT_NEAR(y1 - y0, x1 - x0, 2);
  const double tolerance = 1.5 + std::sqrt(2.0) * (x1 - x0) / 200;
  for (const test::SvgElement& e : lines) {
    EXPECT_NEAR(std::hypot(e.Number("x1") - cx, e.Number("y1") - cy), r, tolerance);
    EXPECT_NEAR(std::hypot(e.Number("x2") - cx, e.Number("y2") - cy), r, tolerance);
  }
}

// Material white, holes grey: the hole with an island draws both, and the toggled hole turns
// white.
TEST(CadView, MaterialWhiteHolesGrey) {
  const auto section = ReadCad("cad_hole_island.dxf");
  EXPECT_FALSE(Lines(Svg(*section), "#ffffff").empty());
  EXPECT_FALSE(Lines(Svg(*section), "#808080").empty());
  for (int i = 0; i < section->model.regionCount; ++i) {
    if (section->model.regions[i][0].n == 0) ToggleRegion(section->model, i);
  }
  EXPECT_TRUE(Lines(Svg(*section), "#808080").empty());
}

}  // namespace
}  // namespace zeq
