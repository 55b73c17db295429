#include "properties/result_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace zeq {
namespace {

// The column titles in code page 936, the bytes the clipboard text carries:
// 面积A(cm2) 质心x(cm) 质心y(cm) 惯性矩Ix(cm4) 惯性矩Iy(cm4) 抵抗矩Wx1(cm3) 抵抗矩Wx2(cm3)
// 抵抗矩Wy1(cm3) 抵抗矩Wy2(cm3) 面积矩Sx(cm3) 面积矩Sy(cm3), TAB separated, LF ended.
constexpr char kHeaderCp936[] =
    "\xc3\xe6\xbb\xfd" "A(cm2)\t"
    "\xd6\xca\xd0\xc4" "x(cm)\t"
    "\xd6\xca\xd0\xc4" "y(cm)\t"
    "\xb9\xdf\xd0\xd4\xbe\xd8" "Ix(cm4)\t"
    "\xb9\xdf\xd0\xd4\xbe\xd8" "Iy(cm4)\t"
    "\xb5\xd6\xbf\xb9\xbe\xd8" "Wx1(cm3)\t"
    "\xb5\xd6\xbf\xb9\xbe\xd8" "Wx2(cm3)\t"
    "\xb5\xd6\xbf\xb9\xbe\xd8" "Wy1(cm3)\t"
    "\xb5\xd6\xbf\xb9\xbe\xd8" "Wy2(cm3)\t"
    "\xc3\xe6\xbb\xfd\xbe\xd8" "Sx(cm3)\t"
    "\xc3\xe6\xbb\xfd\xbe\xd8" "Sy(cm3)\n";

// printf's "%.2f" without its dependence on the process locale (the dialog's toolkit
// switches LC_NUMERIC to the user's, which may use a decimal comma). Exact zero, the
// negated one included, shows without a sign.
std::string FixedTwoDecimals(double value) {
  if (value == 0) value = 0;
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  std::array<char, 400> buffer;  // 309 integer digits of DBL_MAX, sign, point, decimals
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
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

std::string FormatClipboardText(const SectionProperties& p) {
  const double values[] = {p.A, p.x, p.y, p.Ix, p.Iy, p.Wx1, p.Wx2, p.Wy1, p.Wy2, p.Sx, p.Sy};
  std::string text(kHeaderCp936, sizeof kHeaderCp936 - 1);
  bool first = true;
  for (const double value : values) {
    if (!first) text += '\t';
    first = false;
    text += PadRight(FixedTwoDecimals(value));
  }
  text += '\n';
  return text;
}

}  // namespace zeq
