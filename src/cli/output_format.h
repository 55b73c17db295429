#pragma once

#include <string>

#include "model/section_model.h"
#include "properties/section_properties.h"

namespace zeq {

// Shortest text that reads back to the same double; non-finite values as JSON null.
std::string JsonNumber(double value);
std::string JsonString(const std::string& text);
std::string CsvField(const std::string& text);

std::string FormatJsonLine(const std::string& file, int regionCount,
                           const SectionProperties& p);
extern const char kCsvHeader[];
std::string FormatCsvRow(const std::string& file, const SectionProperties& p);

// One line per assembled region: number, outer/hole, vertices, signed area, bounding box.
std::string FormatRegionTable(const SectionModel& model);

}  // namespace zeq
