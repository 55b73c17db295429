#include "cli/output_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "contour/region_orientation.h"

namespace zeq {

std::string JsonNumber(double value) {
  if (!std::isfinite(value)) return "null";
  std::array<char, 32> buffer;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (const unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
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
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

namespace {

struct NamedValue {
  const char* name;
  double value;
};

std::array<NamedValue, 11> Fields(const SectionProperties& p) {
  return {{{"A", p.A},
           {"x", p.x},
           {"y", p.y},
           {"Ix", p.Ix},
           {"Iy", p.Iy},
           {"Wx1", p.Wx1},
           {"Wx2", p.Wx2},
           {"Wy1", p.Wy1},
           {"Wy2", p.Wy2},
           {"Sx", p.Sx},
           {"Sy", p.Sy}}};
}

}  // namespace

std::string FormatJsonLine(const std::string& file, int regionCount,
                           const SectionProperties& p) {
  std::string line = "{\"file\": " + JsonString(file) +
                     ", \"regions\": " + std::to_string(regionCount);
  for (const NamedValue& f : Fields(p)) {
    line += ", \"";
    line += f.name;
    line += "\": " + JsonNumber(f.value);
  }
  return line + "}\n";
}

const char kCsvHeader[] = "file,A,x,y,Ix,Iy,Wx1,Wx2,Wy1,Wy2,Sx,Sy\n";

std::string FormatCsvRow(const std::string& file, const SectionProperties& p) {
  std::string row = CsvField(file);
  for (const NamedValue& f : Fields(p)) {
    row += ',';
    if (std::isfinite(f.value)) row += JsonNumber(f.value);
  }
  return row + "\n";
}

std::string FormatRegionTable(const SectionModel& model) {
  std::string table = "region\tkind\tvertices\tarea(cm2)\txmin\tymin\txmax\tymax\n";
  for (int i = 0; i < model.regionCount; ++i) {
    const Region& r = model.regions[i];
    double xmin = 1e100, ymin = 1e100, xmax = -1e100, ymax = -1e100;
    for (int k = 1; k < r.GetSize(); ++k) {
      xmin = std::min(xmin, r[k].x);
      ymin = std::min(ymin, r[k].y);
      xmax = std::max(xmax, r[k].x);
      ymax = std::max(ymax, r[k].y);
    }
    // The tool never changes the C locale, so printf writes a decimal point.
    char line[512];
    std::snprintf(line, sizeof line, "%d\t%s\t%d\t%.4f\t%.3f\t%.3f\t%.3f\t%.3f\n", i + 1,
                  r[0].n != 0 ? "outer" : "hole", r.GetSize() - 2, OrientationSum(r) * 0.01,
                  xmin, ymin, xmax, ymax);
    table += line;
  }
  return table;
}

}  // namespace zeq
