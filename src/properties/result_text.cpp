#include "properties/result_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace zeq {
namespace {

// printf's "%.2f" without its dependence on the process locale (the dialog's toolkit
// switches LC_NUMERIC to the user's, which may use a decimal comma). Exact zero, the
// negated one included, shows without a sign.
std::string FixedTwoDecimals(double value) {
  if (value == 0) value = 0;
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  std::array<char, 400> buffer;  // 309 integer digits of DBL_MAX, sign, point, decimals
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::fixed, 2);
  return std::string(buffer.data(), result.ptr);
}

constexpr std::size_t kFieldWidth = 8;

std::string PadLeft(std::string text) {
  if (text.size() < kFieldWidth) text.insert(0, kFieldWidth - text.size(), ' ');
  return text;
}

std::string PadRight(std::string text) {
  if (text.size() < kFieldWidth) text.append(kFieldWidth - text.size(), ' ');
  return text;
}

}  // namespace

std::string FormatBoxText(double value) { return PadLeft(FixedTwoDecimals(value)); }

std::string FormatClipboardText(const SectionProperties& p, ResultFields fields) {
  return FormatClipboardText(SectionResults{p, {}, {}}, fields);
}

std::string FormatClipboardText(const SectionResults& r, ResultFields fields) {
  std::string header, values;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) {
      header += '\t';
      values += '\t';
    }
    header += fields[i].titleCp936;
    values += PadRight(FixedTwoDecimals(fields[i].Of(r)));
  }
  return header + '\n' + values + '\n';
}

}  // namespace zeq
