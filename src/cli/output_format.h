#pragma once

#include <string>
#include <string_view>

#include "model/curve_edge.h"
#include "model/section_model.h"
#include "properties/result_fields.h"
#include "properties/section_properties.h"

namespace zeq {

// Shortest text that reads back to the same double; non-finite values as JSON null.
std::string JsonNumber(double value);
std::string JsonString(const std::string& text);
std::string CsvField(const std::string& text);

// Appends printf's "%.*f" of `value` in the C locale, whole however wide the number.
void AppendFixed(std::string& out, double value, int decimals);

// {"file": ..., "regions": N, then one key per field}. A file name that is not valid UTF-8
// goes into "file" with U+FFFD for each ill-formed part, and its bytes follow in
// "file_bytes" as lowercase hex, so that the line stays valid JSON and the name is kept.
// A nonempty `units` (the CAD reading's unit) follows the name as "units".
std::string FormatJsonLine(const std::string& file, int regionCount, const SectionProperties& p,
                           ResultFields fields = StandardResultFields());
std::string FormatJsonLine(const std::string& file, int regionCount, const SectionResults& r,
                           ResultFields fields, std::string_view units = {});
// "file" and one column per field; empty for a value that is not finite. With `units` (the
// CAD reading) a units column follows "file".
std::string FormatCsvHeader(ResultFields fields = StandardResultFields(), bool units = false);
std::string FormatCsvRow(const std::string& file, const SectionProperties& p,
                         ResultFields fields = StandardResultFields());
std::string FormatCsvRow(const std::string& file, const SectionResults& r, ResultFields fields,
                         std::string_view units = {});

// One line per assembled region: number, outer/hole, vertices, signed area, bounding box. With
// `curves` the area is the true curves' (and the vertices those of the chords between them).
std::string FormatRegionTable(const SectionModel& model, const RegionCurves* curves = nullptr);

}  // namespace zeq
