/*
 * Builds section models from generated or stored DXF and turns SVG text back into elements that
 * tests can measure. Both assembly routes fill a fresh model through the reader, then share one
 * helper that flattens arcs before building regions. On the SVG side, parsing yields elements
 * whose attributes stay strings until a numeric accessor converts them, and the bounding box is
 * gathered through that accessor.
 */
#include "view_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <regex>

#include "contour/arc_flattening.h"
#include "contour/region_assembly.h"
#include "dxf/dxf_reader.h"

namespace zeq::test {

std::string DxfOfBoxes(const std::vector<Box>& boxes) {
  std::string text = "0\nSECTION\n2\nENTITIES\n";
  for (const Box& b : boxes) {
    // The first corner is repeated as the fifth, so edge i runs from corner i to i + 1 and the
    // fourth closes the outline.
    const double corners[5][2] = {
        {b.x0, b.y0}, {b.x1, b.y0}, {b.x1, b.y1}, {b.x0, b.y1}, {b.x0, b.y0}};
    for (int i = 0; i < 4; ++i) {
      // std::to_string writes six decimals, so coordinate differences below about 1e-6 are lost.
      text += "0\nLINE\n8\n0\n10\n" + std::to_string(corners[i][0]) + "\n20\n" +
              std::to_string(corners[i][1]) + "\n11\n" + std::to_string(corners[i + 1][0]) +
              "\n21\n" + std::to_string(corners[i + 1][1]) + "\n";
    }
  }
  return text + "0\nENDSEC\n0\nEOF\n";
}

namespace {

std::unique_ptr<SectionModel> Assembled(std::unique_ptr<SectionModel> model) {
  FlattenArcs(*model);
  BuildRegions(*model);
  return model;
}

}  // namespace

std::unique_ptr<SectionModel> Assemble(std::string_view dxf) {
  auto model = std::make_unique<SectionModel>();
  ReadDxfFromMemory(dxf, *model);
  return Assembled(std::move(model));
}

std::unique_ptr<SectionModel> AssembleFile(const std::string& path) {
  auto model = std::make_unique<SectionModel>();
  const DxfReadResult read = ReadDxf(path, *model);
  // A failed read is recorded without stopping, so the caller still receives a model.
  EXPECT_EQ(read.status, DxfReadStatus::kOk) << path;
  return Assembled(std::move(model));
}

double SvgElement::Number(const std::string& attribute) const {
  const auto it = attributes.find(attribute);
  EXPECT_NE(it, attributes.end()) << name << " has no " << attribute;
  return it == attributes.end() ? NAN : std::strtod(it->second.c_str(), nullptr);
}

int SvgElement::Pixel(const std::string& attribute) const {
  // A stroke at 16.5 gives pixel 16; floor also takes -0.5 to -1, where a bare cast would give 0.
  return static_cast<int>(std::floor(Number(attribute)));
}

std::vector<SvgElement> ParseSvg(const std::string& document) {
  // Closing tags do not match, since a letter must follow the opening bracket.
  static const std::regex element(R"(<([a-z]+)((?:\s+[A-Za-z0-9-]+="[^"]*")*)\s*(/?)>)");
  static const std::regex attribute(R"(([A-Za-z0-9-]+)="([^"]*)\")");
  std::vector<SvgElement> out;
  for (auto it = std::sregex_iterator(document.begin(), document.end(), element);
       it != std::sregex_iterator(); ++it) {
    SvgElement e;
    e.name = (*it)[1];
    // A named copy is needed because the attribute iterators point into this string.
    const std::string attributes = (*it)[2];
    for (auto a = std::sregex_iterator(attributes.begin(), attributes.end(), attribute);
         a != std::sregex_iterator(); ++a) {
      e.attributes[(*a)[1]] = (*a)[2];
    }
    if (e.name == "text" && (*it)[3] != "/") {
      const std::size_t from = static_cast<std::size_t>(it->position() + it->length());
      const std::size_t to = document.find("</text>", from);
      e.text = document.substr(from, to - from);
    }
    out.push_back(std::move(e));
  }
  return out;
}

Box LinesBox(const std::vector<SvgElement>& lines) {
  // Starts inverted so the first line sets every side; an empty list returns it unchanged.
  Box box{1e9, 1e9, -1e9, -1e9};
  for (const SvgElement& e : lines) {
    box.x0 = std::min({box.x0, e.Number("x1"), e.Number("x2")});
    box.x1 = std::max({box.x1, e.Number("x1"), e.Number("x2")});
    box.y0 = std::min({box.y0, e.Number("y1"), e.Number("y2")});
    box.y1 = std::max({box.y1, e.Number("y1"), e.Number("y2")});
  }
  return box;
}

}  // namespace zeq::test
