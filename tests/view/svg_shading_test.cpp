// A field shaded under the SVG view: the triangles land on the outlines' pixels, coloured by
// band, with the plain picture untouched around them.

#include "view/svg_shading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "properties/section_properties.h"
#include "view/section_svg.h"
#include "view_test_support.h"

namespace zeq {
namespace {

using test::SvgElement;

// The text of the group `id`, up to its closing tag; empty when there is none.
std::string Group(const std::string& svg, const std::string& id) {
  const std::string open = "<g id=\"" + id + "\">\n";
  const std::size_t from = svg.find(open);
  if (from == std::string::npos) return {};
  return svg.substr(from, svg.find("</g>\n", from) + 5 - from);
}

std::string Without(std::string svg, const std::string& part) {
  const std::size_t at = svg.find(part);
  if (!part.empty() && at != std::string::npos) svg.erase(at, part.size());
  return svg;
}

struct Pixel {
  double x, y;
};

// The polygons of a path's d: "M x y x y x yZ M ...", each point a pixel centre.
std::vector<std::vector<Pixel>> Polygons(const std::string& d) {
  std::vector<std::vector<Pixel>> out;
  std::string text = d;
  std::replace(text.begin(), text.end(), 'Z', ' ');
  std::istringstream in(text);
  std::string token;
  while (in >> token) {
    if (token == "M") {
      out.emplace_back();
      continue;
    }
    if (token[0] == 'M') {
      out.emplace_back();
      token = token.substr(1);
    }
    std::string y;
    in >> y;
    out.back().push_back({std::stod(token) - 0.5, std::stod(y) - 0.5});
  }
  return out;
}

// The 200 x 100 rectangle halved along its diagonal: the lower-right triangle at 0, the
// upper-left one at the top of the scale, and a sliver under a pixel that draws nothing.
ShadedTriangles Halves(double dx, double dy, double top) {
  ShadedTriangles s;
  const double pts[][2] = {{0, 0},   {200, 0}, {200, 100},  {0, 0},     {200, 100},
                           {0, 100}, {50, 50}, {50.01, 50}, {50, 50.01}};
  for (const auto& p : pts) s.points.push_back({p[0] + dx, p[1] + dy});
  s.values = {0, 0, 0, top, top, top, top / 2, top / 2, top / 2};
  s.maxValue = top;
  s.caption = "\u03c4 N/mm\u00b2";
  s.note = "T = 1 kN\u00b7m";
  return s;
}

// Read and computed (the vertices then about the centroid (100, 50)): the rectangle fills
// x 16..488, y 78..314 of the frame (the fit rule's 472 / 2000 pixels a logical unit), and
// so does its shading; the top band's triangle has the ramp's top colour.
TEST(SvgShading, TrianglesLandOnTheOutlinesAndTakeTheirBandsColour) {
  for (const bool computed : {false, true}) {
    SCOPED_TRACE(computed ? "computed" : "read");
    auto model = test::Assemble(test::DxfOfBoxes({{0, 0, 200, 100}}));
    if (computed) ComputeProperties(*model);
    const double dx = computed ? -100 : 0, dy = computed ? -50 : 0;
    const std::string plain = SectionSvg(*model);
    const std::string svg = SectionSvg(*model, nullptr, Halves(dx, dy, 5));
    const std::string shading = Group(svg, "shading");
    const std::string legend = Group(svg, "shading-legend");
    ASSERT_FALSE(shading.empty());
    ASSERT_FALSE(legend.empty());

    // Everything else byte for byte as the plain picture, the shading right after the field.
    EXPECT_EQ(Without(Without(svg, shading), legend), plain);
    const std::size_t field = svg.find("<rect");
    EXPECT_LT(field, svg.find(shading));
    EXPECT_EQ(svg.find('\n', field) + 1, svg.find(shading));

    std::vector<std::string> fills;
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    int triangles = 0;
    for (const SvgElement& e : test::ParseSvg(shading)) {
      if (e.name != "path") continue;
      fills.push_back(e.attributes.at("fill"));
      for (const auto& polygon : Polygons(e.attributes.at("d"))) {
        ++triangles;
        EXPECT_EQ(polygon.size(), 3u);
        for (const Pixel& p : polygon) {
          x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
          y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
      }
    }
    EXPECT_EQ(triangles, 2);
    EXPECT_EQ(x0, 16);
    EXPECT_EQ(y0, 78);
    EXPECT_EQ(x1, 16 + 472);
    EXPECT_EQ(y1, 78 + 236);
    // viridis' ends: #440154 and #fde725.
    EXPECT_EQ(fills, (std::vector<std::string>{"#440154", "#fde725"}));
  }
}

// The legend inside the frame (11, 11)-(493, 382) and clear of the drawing: a row under
// the 200 x 100 rectangle (x 16..488, y 78..314), a column beside the 100 x 200 one (fitted
// to the height: 361 / 2000 pixels a logical unit, x 161..342, y 16..377); the caption,
// kShadeLevels bands from the ramp's bottom to its top, the top, middle and bottom values, the
// note.
TEST(SvgShading, LegendShowsTheScaleInsideTheFrameBesideTheDrawing) {
  const struct {
    test::Box box;
    RECT drawing;
  } cases[] = {{{0, 0, 200, 100}, {16, 78, 489, 315}}, {{0, 0, 100, 200}, {161, 16, 343, 378}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box.x1);
    auto model = test::Assemble(test::DxfOfBoxes({c.box}));
    const std::string svg = SectionSvg(*model, nullptr, Halves(0, 0, 204.25));
    // The drawing's outlines where the case says, so that the boxes below mean something.
    int x0 = 1 << 30, x1 = -x0, y0 = x0, y1 = -x0;
    for (const SvgElement& e : test::ParseSvg(svg)) {
      if (e.name != "line" || e.attributes.at("stroke") != "#ffffff") continue;
      x0 = std::min({x0, e.Pixel("x1"), e.Pixel("x2")}),
      x1 = std::max({x1, e.Pixel("x1"), e.Pixel("x2")});
      y0 = std::min({y0, e.Pixel("y1"), e.Pixel("y2")}),
      y1 = std::max({y1, e.Pixel("y1"), e.Pixel("y2")});
    }
    EXPECT_EQ(x0, c.drawing.left);
    EXPECT_EQ(y0, c.drawing.top);
    EXPECT_EQ(x1 + 1, c.drawing.right);
    EXPECT_EQ(y1 + 1, c.drawing.bottom);

    const RECT frame{11, 11, 493, 382};
    const auto inside = [](const RECT& r, const RECT& f) {
      return f.left <= r.left && r.right <= f.right && f.top <= r.top && r.bottom <= f.bottom;
    };
    const auto apart = [](const RECT& a, const RECT& b) {
      return a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
    };
    std::vector<std::string> bands, texts;
    for (const SvgElement& e : test::ParseSvg(Group(svg, "shading-legend"))) {
      RECT r{};
      if (e.name == "rect") {
        bands.push_back(e.attributes.at("fill"));
        r = {static_cast<int>(e.Number("x")), static_cast<int>(e.Number("y")),
             static_cast<int>(e.Number("x") + e.Number("width")),
             static_cast<int>(e.Number("y") + e.Number("height"))};
      } else if (e.name == "text") {
        texts.push_back(e.text);
        // Six pixels a character, as the surface measures them; 12 high, baseline at 10.
        int chars = 0;
        for (const char ch : e.text) chars += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
        const int top = static_cast<int>(e.Number("y")) - 10;
        r = {static_cast<int>(e.Number("x")), top, static_cast<int>(e.Number("x")) + 6 * chars,
             top + 12};
      } else {
        continue;
      }
      EXPECT_TRUE(inside(r, frame)) << e.name << " " << r.left << "," << r.top;
      EXPECT_TRUE(apart(r, c.drawing)) << e.name << " " << r.left << "," << r.top;
    }
    ASSERT_EQ(bands.size(), static_cast<std::size_t>(kShadeLevels));
    EXPECT_EQ(bands.front(), "#440154");
    EXPECT_EQ(bands.back(), "#fde725");
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"0", "102", "204", "T = 1 kN\u00b7m",
                                               "\u03c4 N/mm\u00b2"}));
  }
}

// Bands of width maxValue / kShadeLevels; whatever is not a positive value goes to band 0,
// the maximum and beyond to the top one.
TEST(SvgShading, LevelsSplitTheScaleEvenly) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double value, max;
    int level;
  } cases[] = {
      {0, 1, 0},
      {-3, 1, 0},
      {nan, 1, 0},
      {0.5, 0, 0},
      {1, 1, kShadeLevels - 1},
      {7, 1, kShadeLevels - 1},
      {0.5, 1, kShadeLevels / 2},
      {0.999 / kShadeLevels, 1, 0},
      {1.001 / kShadeLevels, 1, 1},
      {1e300, nan, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShadeLevel(c.value, c.max), c.level) << c.value << " of " << c.max;
  }
}

// viridis runs from dark to light: the luma (ITU-R BT.601 weights) rises band by band.
TEST(SvgShading, RampBrightensMonotonically) {
  EXPECT_EQ(ShadeColour(0), RGB(0x44, 0x01, 0x54));
  EXPECT_EQ(ShadeColour(kShadeLevels - 1), RGB(0xfd, 0xe7, 0x25));
  double previous = -1;
  for (int k = 0; k < kShadeLevels; ++k) {
    const COLORREF c = ShadeColour(k);
    const double luma = 0.299 * GetRValue(c) + 0.587 * GetGValue(c) + 0.114 * GetBValue(c);
    EXPECT_GT(luma, previous) << "band " << k;
    previous = luma;
  }
}

}  // namespace
}  // namespace zeq
