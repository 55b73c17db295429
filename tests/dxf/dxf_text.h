#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "dxf/dxf_reader.h"
#include "model/section_model.h"

namespace zeq::dxftest {

// Lines joined with a line feed after each, as a writer of ASCII DXF puts them.
inline std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += '\n';
  }
  return text;
}

// The same lines after the opening of an entities section.
inline std::string Entities(std::initializer_list<std::string_view> lines) {
  return Lines({"0", "SECTION", "2", "ENTITIES"}) + Lines(lines);
}

inline SectionModel ReadText(std::string_view text) {
  SectionModel model;
  ReadDxfFromMemory(text, model);
  return model;
}

inline std::vector<Segment> SegmentsOf(const SectionModel& model) {
  return model.segments.Storage();
}

inline std::vector<Arc> ArcsOf(const SectionModel& model) { return model.arcs.Storage(); }

}  // namespace zeq::dxftest
