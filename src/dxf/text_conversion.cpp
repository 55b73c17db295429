#include "dxf/text_conversion.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>

namespace zeq {
namespace {

// Decimal exponent of the leading digit of an out-of-range number (plus one), which tells an
// overflow (positive) from an underflow. The exponent saturates, so no length of digit run or
// exponent overflows the arithmetic.
std::int64_t MagnitudeOrder(const char* p, const char* end) {
  constexpr std::int64_t kCap = std::int64_t{1} << 40;
  std::int64_t order = 0;
  bool leadFound = false;
  for (; p < end && IsDecimalDigit(*p); ++p) {
    if (*p != '0') leadFound = true;
    if (leadFound && order < kCap) ++order;
  }
  if (p < end && *p == '.') {
    for (++p; p < end && IsDecimalDigit(*p); ++p) {
      if (*p != '0') leadFound = true;
      if (!leadFound && order > -kCap) --order;
    }
  }
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    std::int64_t exponent = 0;
    for (; p < end && IsDecimalDigit(*p); ++p) {
      if (exponent < kCap) exponent = exponent * 10 + (*p - '0');
    }
    order += negative ? -exponent : exponent;
  }
  return order;
}

}  // namespace

double ParseNumber(std::string_view text) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end && IsWhiteSpace(*p)) ++p;
  // The sign is taken here: std::from_chars takes a '-' but no '+' (C++17 [charconv.from.chars]).
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  // from_chars would also take "inf", "nan" and "infinity"; a decimal number starts with a digit
  // or with a point followed by one.
  const bool decimalStart =
      p < end && (IsDecimalDigit(*p) || (*p == '.' && p + 1 < end && IsDecimalDigit(p[1])));
  if (!decimalStart) return 0;
  double value = 0;
  const auto [stop, error] = std::from_chars(p, end, value, std::chars_format::general);
  if (error == std::errc::result_out_of_range) {
    // from_chars leaves the value alone then; the number's order tells which way it went.
    value = MagnitudeOrder(p, stop) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (error != std::errc()) {
    value = 0;
  }
  return negative ? -value : value;
}

}  // namespace zeq
