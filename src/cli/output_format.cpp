/*
 * Builds JSON lines, CSV rows and the region table as strings and leaves the writing to the
 * caller. The JSON and CSV row functions walk a list of fields, take each value from the results
 * through its field and turn it into text with JsonNumber. The overloads that take only section
 * properties wrap them and hand over to the fuller ones. A CSV header matches its rows only if
 * both get the same fields and the header asks for units exactly when the rows' units are
 * nonempty.
 */
#include "cli/output_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "cli/file_names.h"
#include "contour/exact_regions.h"
#include "contour/region_orientation.h"

namespace zeq {

std::string JsonNumber(double value) {
  if (!std::isfinite(value)) return "null";
  // The shortest form of a double needs at most 24 characters, as in -2.2250738585072014e-308, so
  // it fits.
  std::array<char, 32> buffer;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  // Unsigned, because where char is signed the UTF-8 bytes from 0x80 up would be negative and fall
  // into the control-character branch below.
  for (const unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (const char c : text) {
    // A quote inside a quoted field is doubled: a"b becomes "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string FormatJsonLine(const std::string& file, int regionCount, const SectionProperties& p,
                           ResultFields fields) {
  return FormatJsonLine(file, regionCount, SectionResults{p, {}, {}}, fields);
}

std::string FormatJsonLine(const std::string& file, int regionCount, const SectionResults& r,
                           ResultFields fields, std::string_view units) {
  std::string line = "{\"file\": ";
  // JsonString copies bytes from 0x80 up unchecked, so the name has to be valid UTF-8 before it
  // goes in.
  if (IsValidUtf8(file)) {
    line += JsonString(file);
  } else {
    line += JsonString(ReplaceInvalidUtf8(file)) + ", \"file_bytes\": \"" + HexBytes(file) + "\"";
  }
  if (!units.empty()) line += ", \"units\": " + JsonString(std::string(units));
  line += ", \"regions\": " + std::to_string(regionCount);
  for (const ResultField& field : fields) {
    line += ", \"";
    line += field.key;
    line += "\": " + JsonNumber(field.Of(r));
  }
  return line + "}\n";
}

std::string FormatCsvHeader(ResultFields fields, bool units) {
  std::string header = units ? "file,units" : "file";
  for (const ResultField& field : fields) {
    header += ',';
    header += field.key;
  }
  return header + "\n";
}

std::string FormatCsvRow(const std::string& file, const SectionProperties& p, ResultFields fields) {
  return FormatCsvRow(file, SectionResults{p, {}, {}}, fields);
}

std::string FormatCsvRow(const std::string& file, const SectionResults& r, ResultFields fields,
                         std::string_view units) {
  std::string row = CsvField(file);
  if (!units.empty()) row += ',' + CsvField(std::string(units));
  for (const ResultField& field : fields) {
    row += ',';
    const double value = field.Of(r);
    if (std::isfinite(value)) row += JsonNumber(value);
  }
  return row + "\n";
}

std::string FormatRegionTable(const SectionModel& model, const RegionCurves* curves) {
  std::string table = "region\tkind\tvertices\tarea(cm2)\txmin\tymin\txmax\tymax\n";
  for (int i = 0; i < model.regionCount; ++i) {
    const Region& r = model.regions[i];
    // Infinite starts, so that a region lying wholly beyond any finite start still shows its
    // own box.
    constexpr double kInf = std::numeric_limits<double>::infinity();
    double xmin = kInf, ymin = kInf, xmax = -kInf, ymax = -kInf;
    // Entry 0 carries the outer/hole mark in its n, so the box starts at entry 1. A NaN coordinate
    // leaves the box as it was, because its comparisons are false.
    for (int k = 1; k < r.GetSize(); ++k) {
      xmin = std::min(xmin, r[k].x);
      ymin = std::min(ymin, r[k].y);
      xmax = std::max(xmax, r[k].x);
      ymax = std::max(ymax, r[k].y);
    }
    table += std::to_string(i + 1);
    table += r[0].n != 0 ? "\touter\t" : "\thole\t";
    // A region of size 6 is listed with 4 vertices, though the box above runs over entries 1 to 5.
    table += std::to_string(r.GetSize() - 2);
    table += '\t';
    // When given, curves must hold an edge list for each region, in the model's order. The factor
    // 0.01 below brings the sum to the header's cm2: 250 prints as 2.5000.
    const double sum = curves ? ExactOrientationSum(r, curves->edges[static_cast<std::size_t>(i)])
                              : OrientationSum(r);
    AppendFixed(table, sum * 0.01, 4);
    for (const double v : {xmin, ymin, xmax, ymax}) {
      table += '\t';
      AppendFixed(table, v, 3);
    }
    table += '\n';
  }
  return table;
}

void AppendFixed(std::string& out, double value, int decimals) {
  std::array<char, 400> buffer;  // 309 integer digits of DBL_MAX, sign, point, decimals
  // The result's error code is not looked at, so decimals must stay at 89 or below for the widest
  // value to fit: 1 + 309 + 1 + 89 = 400.
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::fixed, decimals);
  out.append(buffer.data(), result.ptr);
}

}  // namespace zeq
