// The section view as SVG: read back, it puts the frame, the outlines, the cross and the
// labels where the dialog's view tests find them in the dialog's pixels.

#include "view/section_svg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "contour/region_orientation.h"
#include "properties/section_properties.h"
#include "view/svg_surface.h"
#include "view_test_support.h"

namespace zeq {
namespace {

using test::SvgElement;

// 200 x 100 with a centred 100 x 50 hole.
std::string HollowRectangle() { return test::DxfOfBoxes({{0, 0, 200, 100}, {50, 25, 150, 75}}); }

std::vector<SvgElement> Elements(const std::string& svg, const std::string& name,
                                 const std::string& colour, const char* paint = "stroke") {
  std::vector<SvgElement> out;
  for (const SvgElement& e : test::ParseSvg(svg)) {
    const auto it = e.attributes.find(paint);
    if (e.name == name && it != e.attributes.end() && it->second == colour) out.push_back(e);
  }
  return out;
}

// A horizontal or vertical stroke through the pixel (x, y), end points included.
bool Covers(const SvgElement& line, int x, int y) {
  const int x1 = line.Pixel("x1"), x2 = line.Pixel("x2");
  const int y1 = line.Pixel("y1"), y2 = line.Pixel("y2");
  return std::min(x1, x2) <= x && x <= std::max(x1, x2) && std::min(y1, y2) <= y &&
         y <= std::max(y1, y2) && (x1 == x2 || y1 == y2);
}

bool AnyCovers(const std::vector<SvgElement>& lines, int x, int y) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const SvgElement& l) { return Covers(l, x, y); });
}

// Where the cross stands: the middle of its horizontal arm, and its vertical arm's x.
struct Cross {
  int x, y, halfArm;
};
Cross CrossOf(const std::string& svg) {
  const std::vector<SvgElement> yellow = Elements(svg, "line", "#ffff00");
  EXPECT_EQ(yellow.size(), 2u);
  if (yellow.size() != 2) return {};
  const SvgElement& arm = yellow[0];
  const int x1 = arm.Pixel("x1"), x2 = arm.Pixel("x2");
  EXPECT_EQ(yellow[1].Pixel("x1"), (x1 + x2) / 2);
  return {(x1 + x2) / 2, arm.Pixel("y1"), (x2 - x1) / 2};
}

TEST(SectionSvg, AfterReadFrameOutlinesAndCrossAtTheCorner) {
  const std::string svg = SectionSvg(*test::Assemble(HollowRectangle()));
  const std::vector<SvgElement> all = test::ParseSvg(svg);
  ASSERT_GE(all.size(), 2u);
  // The document is the view's frame: 482 x 371 pixels from (11, 11) of the client area.
  EXPECT_EQ(all[0].name, "svg");
  EXPECT_EQ(all[0].attributes.at("viewBox"), "11 11 482 371");
  EXPECT_EQ(all[0].attributes.at("width"), "482");
  EXPECT_EQ(all[0].attributes.at("height"), "371");
  // The black field first, over the whole frame.
  EXPECT_EQ(all[1].name, "rect");
  EXPECT_EQ(all[1].attributes.at("fill"), "#000000");
  EXPECT_EQ(all[1].attributes.at("x"), "11");
  EXPECT_EQ(all[1].attributes.at("y"), "11");
  EXPECT_EQ(all[1].attributes.at("width"), "482");
  EXPECT_EQ(all[1].attributes.at("height"), "371");

  // The width fills 472 pixels from x = 16; the 236 high picture is centred from y = 78.
  const std::vector<SvgElement> white = Elements(svg, "line", "#ffffff");
  EXPECT_TRUE(AnyCovers(white, 250, 78));   // the top edge
  EXPECT_TRUE(AnyCovers(white, 488, 150));  // the right edge
  EXPECT_TRUE(AnyCovers(white, 16, 314));   // the lower-left corner
  EXPECT_FALSE(AnyCovers(white, 250, 200));
  // The hole (50..150 x 25..75): 472 / 2000 of 500 tenths is 118 pixels from either side.
  const std::vector<SvgElement> grey = Elements(svg, "line", "#808080");
  EXPECT_TRUE(AnyCovers(grey, 16 + 118, 78 + 59));
  EXPECT_TRUE(AnyCovers(grey, 16 + 354, 314 - 59));
  EXPECT_TRUE(AnyCovers(grey, 252, 78 + 59));

  // The cross at (16, 314), arms of 50 tenths = 12 pixels, the circle of radius 6 around it.
  const Cross cross = CrossOf(svg);
  EXPECT_EQ(cross.x, 16);
  EXPECT_EQ(cross.y, 314);
  EXPECT_EQ(cross.halfArm, 12);
  const std::vector<SvgElement> circle = Elements(svg, "ellipse", "#ffff00");
  ASSERT_EQ(circle.size(), 1u);
  EXPECT_EQ(circle[0].attributes.at("fill"), "none");
  EXPECT_EQ(circle[0].Pixel("cx"), 16);
  EXPECT_EQ(circle[0].Pixel("cy"), 314);
  EXPECT_DOUBLE_EQ(circle[0].Number("rx"), 5.5);  // a 12-pixel box, far edges outside

  // "X" in its black cell just right of the arm's end, "Y" above the vertical arm.
  const std::vector<SvgElement> red = Elements(svg, "text", "#ff0000", "fill");
  ASSERT_EQ(red.size(), 2u);
  EXPECT_EQ(red[0].text, "X");
  EXPECT_EQ(red[0].Pixel("x"), 28);
  EXPECT_EQ(red[1].text, "Y");
  EXPECT_EQ(red[1].Pixel("x"), 13);
  const std::vector<SvgElement> cells = Elements(svg, "rect", "#000000", "fill");
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[1].Pixel("x"), 28);
  EXPECT_EQ(cells[1].Pixel("y"), 308);  // centred on the arm: 314 - 12 / 2
  EXPECT_EQ(cells[2].Pixel("y"), 314 - 12 - 12);
}

TEST(SectionSvg, AfterComputeTheCrossStandsAtTheCentroid) {
  auto model = test::Assemble(HollowRectangle());
  const std::string afterRead = SectionSvg(*model);
  ComputeProperties(*model);
  const std::string svg = SectionSvg(*model);
  // The centroid (100, 50) is logical (1000, 500): 236 and 118 pixels from the corner.
  const Cross cross = CrossOf(svg);
  EXPECT_EQ(cross.x, 16 + 236);
  EXPECT_EQ(cross.y, 78 + 118);
  // The section keeps its place.
  const auto strokes = [](const std::string& s) {
    std::vector<std::string> out;
    for (const char* colour : {"#ffffff", "#808080"}) {
      for (const SvgElement& e : Elements(s, "line", colour)) {
        out.push_back(e.attributes.at("x1") + "," + e.attributes.at("y1") + "," +
                      e.attributes.at("x2") + "," + e.attributes.at("y2") + colour);
      }
    }
    return out;
  };
  EXPECT_EQ(strokes(svg), strokes(afterRead));
}

TEST(SectionSvg, AToggledHoleIsDrawnAsOuterContour) {
  auto model = test::Assemble(HollowRectangle());
  ASSERT_EQ(model->regionCount, 2);
  Region& hole = model->regions[1];
  OrientRegion(hole, hole[0].n == 0);
  const std::string svg = SectionSvg(*model);
  EXPECT_TRUE(Elements(svg, "line", "#808080").empty());
  EXPECT_TRUE(AnyCovers(Elements(svg, "line", "#ffffff"), 16 + 118, 78 + 59));
}

TEST(SectionSvg, NoRegionLeavesTheFrameEmpty) {
  const std::string svg = SectionSvg(*test::Assemble(test::DxfOfBoxes({})));
  const std::vector<SvgElement> all = test::ParseSvg(svg);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].attributes.at("viewBox"), "11 11 482 371");
}

// Pixel (x, y) is the square from (x, y) to (x + 1, y + 1): a stroke runs through its centre,
// also left of and above the view box's origin, where -1 has its centre at -0.5.
TEST(SvgSurface, StrokesRunThroughPixelCentresOnBothSidesOfZero) {
  SvgSurface surface({-10, -10, 10, 10}, {6, 12});
  surface.Line({-1, -3}, {2, 0}, RGB(255, 255, 255), 1);
  surface.EllipseOutline({-6, -6, 6, 7}, RGB(255, 255, 0), 1);
  const std::vector<SvgElement> all = test::ParseSvg(surface.Document());
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].attributes.at("viewBox"), "-10 -10 20 20");
  EXPECT_EQ(all[1].attributes.at("x1"), "-0.5");
  EXPECT_EQ(all[1].attributes.at("y1"), "-2.5");
  EXPECT_EQ(all[1].attributes.at("x2"), "2.5");
  EXPECT_EQ(all[1].attributes.at("y2"), "0.5");
  // A 12 x 13 box with its far edges outside: centre (0, 0.5), radii 5.5 and 6.
  EXPECT_EQ(all[2].attributes.at("cx"), "0");
  EXPECT_EQ(all[2].attributes.at("cy"), "0.5");
  EXPECT_EQ(all[2].attributes.at("rx"), "5.5");
  EXPECT_EQ(all[2].attributes.at("ry"), "6");
}

}  // namespace
}  // namespace zeq
