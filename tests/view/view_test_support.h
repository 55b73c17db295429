#pragma once

// Drawings for the view's tests, written as DXF and assembled by the core, and a reader of
// the SVG documents the view writes.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/section_model.h"

namespace zeq::test {

struct Box {
  double x0, y0, x1, y1;
};

// ASCII DXF with the outline of each box as four LINE entities.
std::string DxfOfBoxes(const std::vector<Box>& boxes);

// Read, arcs flattened, regions assembled: the model as the read command leaves it.
std::unique_ptr<SectionModel> Assemble(std::string_view dxf);
std::unique_ptr<SectionModel> AssembleFile(const std::string& path);

// One element of an SVG document, in document order; attributes as written.
struct SvgElement {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::string text;  // the character data of a <text> element
  double Number(const std::string& attribute) const;
  // A stroke's coordinate names the pixel whose centre it runs through.
  int Pixel(const std::string& attribute) const;
};

// The elements of the document in document order, the root <svg> first: a reader apart
// from the writer, for the plain subset the view writes (attributes in double quotes, text
// only inside <text>, no entities).
std::vector<SvgElement> ParseSvg(const std::string& document);

// The box of the end points of <line> elements.
Box LinesBox(const std::vector<SvgElement>& lines);

}  // namespace zeq::test
