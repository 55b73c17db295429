#include "dxf/text_conversion.h"

#include <charconv>
#include <cstddef>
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

namespace number_detail {

// Every other decimal number, correctly rounded; out of range gives infinity or zero.
double ConvertInGeneral(const char* p, const char* end) {
  double value = 0;
  const auto [stop, error] = std::from_chars(p, end, value, std::chars_format::general);
  if (error == std::errc::result_out_of_range) {
    return MagnitudeOrder(p, stop) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return error == std::errc() ? value : 0.0;
}

}  // namespace number_detail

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

}  // namespace zeq
