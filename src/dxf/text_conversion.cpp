#include "dxf/text_conversion.h"

#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// Powers of ten that a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Eight ASCII digits at once, read as a little-endian word (first digit in the low byte).
bool AreEightDigits(std::uint64_t chunk) {
  constexpr std::uint64_t kHighNibbles = 0xF0F0F0F0F0F0F0F0;
  constexpr std::uint64_t kThrees = 0x3030303030303030;
  // '0'..'9' is 0x30..0x39: high nibble 3, and still 3 after adding 6 (0x3A and up reach 0x40).
  return (chunk & kHighNibbles) == kThrees &&
         ((chunk + 0x0606060606060606) & kHighNibbles) == kThrees;
}

std::uint64_t EightDigitsValue(std::uint64_t chunk) {
  std::uint64_t v = chunk & 0x0F0F0F0F0F0F0F0F;
  v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FF;         // pairs of digits
  v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFF;       // groups of four
  return (v * 10000 + (v >> 32)) & 0x00000000FFFFFFFF;  // all eight
}

// Appends a run of digits to `digits` (wrapping past 64 bits, which the caller rejects by
// the count); returns the end of the run.
const char* ReadDigitRun(const char* p, const char* end, std::uint64_t& digits) {
  if constexpr (std::endian::native == std::endian::little) {
    while (end - p >= 8) {
      std::uint64_t chunk;
      std::memcpy(&chunk, p, 8);
      if (!AreEightDigits(chunk)) break;
      digits = digits * 100000000 + EightDigitsValue(chunk);
      p += 8;
    }
  }
  for (; p < end && IsDigit(*p); ++p) digits = digits * 10 + static_cast<unsigned>(*p - '0');
  return p;
}

// The common case, most coordinates a CAD program writes: at most 19 digits forming an integer
// up to 2^53, and a power of ten up to 22 either way. Both are exact doubles, so the one
// multiply or divide rounds the decimal value correctly. False for any other number.
bool ConvertExactly(const char* p, const char* end, double& value) {
  constexpr std::uint64_t kExactLimit = std::uint64_t{1} << 53;
  std::uint64_t digits = 0;
  const char* q = ReadDigitRun(p, end, digits);
  std::ptrdiff_t count = q - p;
  std::ptrdiff_t scale = 0;  // power of ten that the digits are multiplied by
  if (q < end && *q == '.') {
    const char* fraction = q + 1;
    q = ReadDigitRun(fraction, end, digits);
    scale = fraction - q;
    count += q - fraction;
  }
  if (count > 19) return false;
  if (q < end && (*q == 'e' || *q == 'E')) {
    const char* e = q + 1;
    bool negative = false;
    if (e < end && (*e == '+' || *e == '-')) negative = *e++ == '-';
    const char* digitsStart = e;
    int exponent = 0;
    for (; e < end && IsDigit(*e) && e - digitsStart < 4; ++e) {
      exponent = exponent * 10 + (*e - '0');
    }
    if (e < end && IsDigit(*e)) return false;  // a long exponent: the general path decides
    scale += negative ? -exponent : exponent;
  }
  if (digits == 0) {
    value = 0;
    return true;
  }
  if (digits > kExactLimit || scale < -22 || scale > 22) return false;
  const double d = static_cast<double>(digits);
  value = scale < 0 ? d / kExactPowersOfTen[-scale] : d * kExactPowersOfTen[scale];
  return true;
}

// Every other decimal number, correctly rounded; out of range gives infinity or zero.
double ConvertInGeneral(const char* p, const char* end) {
  double value = 0;
  const auto [stop, error] = std::from_chars(p, end, value, std::chars_format::general);
  if (error == std::errc::result_out_of_range) {
    return MagnitudeOrder(p, stop) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return error == std::errc() ? value : 0.0;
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

double ParseNumber(std::string_view text) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end && IsWhiteSpace(*p)) ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  // from_chars would also take "inf", "nan" and "infinity"; a decimal number starts with a digit
  // or with a point followed by one.
  const bool decimalStart = p < end && (IsDigit(*p) || (*p == '.' && p + 1 < end && IsDigit(p[1])));
  if (!decimalStart) return 0;
  double value = 0;
  if (!ConvertExactly(p, end, value)) value = ConvertInGeneral(p, end);
  return negative ? -value : value;
}

}  // namespace zeq
