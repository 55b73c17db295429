#include "dxf/text_conversion.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>

namespace zeq {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Decimal exponent of the leading digit of an out-of-range number (plus one), which tells an
// overflow (positive) from an underflow. The exponent saturates, so no length of digit run or
// exponent overflows the arithmetic.
std::int64_t MagnitudeOrder(const char* p, const char* end) {
  constexpr std::int64_t kCap = std::int64_t{1} << 40;
  std::int64_t order = 0;
  bool leadFound = false;
  for (; p < end && IsDigit(*p); ++p) {
    if (*p != '0') leadFound = true;
    if (leadFound && order < kCap) ++order;
  }
  if (p < end && *p == '.') {
    for (++p; p < end && IsDigit(*p); ++p) {
      if (*p != '0') leadFound = true;
      if (!leadFound && order > -kCap) --order;
    }
  }
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    std::int64_t exponent = 0;
    for (; p < end && IsDigit(*p); ++p) {
      if (exponent < kCap) exponent = exponent * 10 + (*p - '0');
    }
    order += negative ? -exponent : exponent;
  }
  return order;
}

}  // namespace

std::string_view TrimWhiteSpace(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsWhiteSpace(text[begin])) ++begin;
  while (end > begin && IsWhiteSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

bool EqualsIgnoringCase(std::string_view text, std::string_view upperName) {
  if (text.size() != upperName.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char lowered = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    if (lowered != upperName[i]) return false;
  }
  return true;
}

int ParseInteger(std::string_view text) {
  constexpr std::int64_t kBeyond = std::int64_t{1} << 32;
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end && IsWhiteSpace(*p)) ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  // Accumulate only until the value is past the 32-bit range; later digits cannot bring it back.
  std::int64_t value = 0;
  for (; p < end && IsDigit(*p) && value < kBeyond; ++p) value = value * 10 + (*p - '0');
  if (negative) value = -value;
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

double ParseNumber(std::string_view text) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end && IsWhiteSpace(*p)) ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  // from_chars would also take "inf", "nan" and "infinity"; a decimal number starts with a digit
  // or with a point followed by one.
  const bool decimalStart =
      p < end && (IsDigit(*p) || (*p == '.' && p + 1 < end && IsDigit(p[1])));
  if (!decimalStart) return 0;
  double value = 0;
  const auto [stop, error] = std::from_chars(p, end, value, std::chars_format::general);
  if (error == std::errc::result_out_of_range) {
    value = MagnitudeOrder(p, stop) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (error != std::errc()) {
    return 0;
  }
  return negative ? -value : value;
}

}  // namespace zeq
