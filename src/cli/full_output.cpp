/*
 * Adds the columns of the full property set to the JSON, CSV and clipboard outputs. One function
 * builds the ordered list of keys, clipboard headers and values, and the public functions walk
 * that list, so a header and its row keep the same order. The caller has to ask FullCsvHeader for
 * mass exactly when the rows carry one, since the two are decided apart.
 */
#include "cli/full_output.h"

#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include "cli/output_format.h"

namespace zeq {
namespace {

struct FullField {
  const char* key;
  const char* header;  // the clipboard's style: name, symbol, unit
  double value;
};

std::vector<FullField> Fields(const FullProperties& f) {
  std::vector<FullField> fields = {
      {"Ixy", "惯性积Ixy(cm4)", f.Ixy},
      {"I1", "主惯性矩I1(cm4)", f.I1},
      {"I2", "主惯性矩I2(cm4)", f.I2},
      {"alpha", "主轴角alpha(deg)", f.alpha},
      {"ix", "回转半径ix(cm)", f.ix},
      {"iy", "回转半径iy(cm)", f.iy},
      {"i1", "回转半径i1(cm)", f.i1},
      {"i2", "回转半径i2(cm)", f.i2},
      {"Ip", "极惯性矩Ip(cm4)", f.Ip},
      {"W1", "抵抗矩W1(cm3)", f.W1},
      {"W2", "抵抗矩W2(cm3)", f.W2},
      {"Wplx", "塑性抵抗矩Wplx(cm3)", f.Wplx},
      {"Wply", "塑性抵抗矩Wply(cm3)", f.Wply},
      {"yp", "塑性轴yp(cm)", f.yp},
      {"xp", "塑性轴xp(cm)", f.xp},
      {"perimeter", "周长perimeter(cm)", f.perimeter},
  };
  if (f.mass) fields.push_back({"mass", "质量mass(kg/m)", *f.mass});
  return fields;
}

// The value line's "%-8.2f" form, locale-free; an exact zero shows without a sign.
std::string TwoDecimals(double value) {
  // Negative zero compares equal to 0, so the assignment drops its sign; -0.001 is not zero and
  // still gives "-0.00".
  if (value == 0) value = 0;
  std::string text;
  if (std::isnan(value)) {
    text = "nan";
  } else if (std::isinf(value)) {
    text = value > 0 ? "inf" : "-inf";
  } else {
    std::array<char, 400> buffer;
    const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                 std::chars_format::fixed, 2);
    text.assign(buffer.data(), r.ptr);
  }
  // Pads on the right: "12.50" gets three spaces, while a text of eight or more characters stays
  // whole.
  if (text.size() < 8) text.append(8 - text.size(), ' ');
  return text;
}

}  // namespace

std::string FullJsonKeys(const FullProperties& f) {
  std::string keys;
  for (const FullField& field : Fields(f)) {
    keys += ", \"";
    keys += field.key;
    keys += "\": " + JsonNumber(field.value);
  }
  return keys;
}

std::string FullCsvHeader(bool withMass) {
  FullProperties shape;
  // Only the presence of mass matters here, as the header never reads the value.
  if (withMass) shape.mass = 0;
  std::string header;
  for (const FullField& field : Fields(shape)) header += std::string(",") + field.key;
  return header;
}

std::string FullCsvFields(const FullProperties& f) {
  std::string row;
  for (const FullField& field : Fields(f)) {
    row += ',';
    // The comma is already written, so a non-finite value leaves an empty column and the later
    // ones keep their places.
    if (std::isfinite(field.value)) row += JsonNumber(field.value);
  }
  return row;
}

std::string AppendFullColumns(const std::string& clipboardText, const FullProperties& f) {
  const std::size_t headerEnd = clipboardText.find('\n');
  if (headerEnd == std::string::npos || clipboardText.empty() || clipboardText.back() != '\n') {
    return clipboardText;
  }
  std::string header = clipboardText.substr(0, headerEnd);
  // Leaves out the final newline: with 8 characters and headerEnd 3, 8 - 3 - 2 = 3 characters are
  // taken from position 4.
  std::string values = clipboardText.substr(headerEnd + 1, clipboardText.size() - headerEnd - 2);
  for (const FullField& field : Fields(f)) {
    header += '\t';
    header += field.header;
    values += '\t';
    values += TwoDecimals(field.value);
  }
  return header + "\n" + values + "\n";
}

}  // namespace zeq
