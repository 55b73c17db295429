#include "dxf/text_conversion.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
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

#if defined(__SIZEOF_INT128__)
namespace {

using Wide = unsigned __int128;

constexpr int kMostWideScale = 27;  // 5^27 is the largest power of five below 2^63

constexpr auto kPowersOfFive = [] {
  std::array<std::uint64_t, kMostWideScale + 1> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& p : powers) {
    p = power;
    power *= 5;
  }
  return powers;
}();

constexpr int BitLength(std::uint64_t v) { return static_cast<int>(std::bit_width(v)); }

// Per power k of five (from 1 on), floor(2^(63 + b) / 5^k) with b the bit length of 5^k: a
// reciprocal in [2^63, 2^64), so that a quotient by 5^k comes from one multiply instead of a
// 128-bit division (which took longer than the rest of a conversion).
constexpr auto kReciprocalsOfFive = [] {
  std::array<std::uint64_t, kMostWideScale + 1> reciprocals{};
  for (std::size_t k = 1; k < reciprocals.size(); ++k) {
    const std::uint64_t divisor = kPowersOfFive[k];
    reciprocals[k] = static_cast<std::uint64_t>((Wide{1} << (63 + BitLength(divisor))) / divisor);
  }
  return reciprocals;
}();

// The double nearest to (quotient + f) * 2^exponent, ties to even, where the quotient has more
// than 53 bits and f, in [0, 1), only counts by whether it is 0. The callers' ranges keep the
// result a normal double.
double RoundToDouble(std::uint64_t quotient, bool fractionNonZero, int exponent) {
  const int dropped = BitLength(quotient) - 53;
  std::uint64_t mantissa = quotient >> dropped;
  const std::uint64_t rest = quotient & ((std::uint64_t{1} << dropped) - 1);
  const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
  exponent += dropped;
  if (rest > half || (rest == half && (fractionNonZero || (mantissa & 1) != 0))) {
    if (++mantissa == std::uint64_t{1} << 53) {
      mantissa >>= 1;
      ++exponent;
    }
  }
  // mantissa * 2^exponent with the mantissa's top bit at 52: the biased exponent is that of
  // its top bit.
  const std::uint64_t biased = static_cast<std::uint64_t>(exponent + 52 + 1023);
  return std::bit_cast<double>(biased << 52 | (mantissa & ((std::uint64_t{1} << 52) - 1)));
}

}  // namespace
#endif

bool ConvertWideDigits(std::uint64_t digits, int scale, double& value) {
#if defined(__SIZEOF_INT128__)
  if (scale < -kMostWideScale || scale > kMostWideScale) return false;
  if (scale >= 0) {
    // digits * 5^scale is exact in 128 bits; the power of two only moves the exponent.
    const Wide product = Wide{digits} * kPowersOfFive[static_cast<std::size_t>(scale)];
    const std::uint64_t high = static_cast<std::uint64_t>(product >> 64);
    const std::uint64_t low = static_cast<std::uint64_t>(product);
    if (high == 0 && BitLength(low) <= 53) {
      // A short product (small digits, a power past 22) is an exact double already.
      value = std::ldexp(static_cast<double>(low), scale);
      return true;
    }
    // The product's top 64 bits are rounded; the bits below only tell whether they are 0.
    const int shift = BitLength(high);
    const std::uint64_t top = static_cast<std::uint64_t>(product >> shift);
    const bool below = (low & ((std::uint64_t{1} << shift) - 1)) != 0;
    value = RoundToDouble(top, below, scale + shift);
    return true;
  }
  // digits / 5^k / 2^k: the digits shifted up so that the quotient by 5^k has 63 or 64 bits;
  // the remainder tells whether anything lies below them.
  const int k = -scale;
  const std::uint64_t divisor = kPowersOfFive[static_cast<std::size_t>(k)];
  const int digitBits = BitLength(digits);
  const int shift = 63 - digitBits + BitLength(divisor);
  const Wide shifted = Wide{digits} << shift;
  // digits * reciprocal / 2^digitBits falls short of the quotient by less than 1 (the
  // reciprocal is short of 2^(63 + b) / 5^k by less than 1, times digits below 2^digitBits,
  // over 2^digitBits), so its floor is the quotient or one less, which the remainder tells.
  const Wide upper = Wide{digits} * kReciprocalsOfFive[static_cast<std::size_t>(k)];
  std::uint64_t quotient = static_cast<std::uint64_t>(upper >> digitBits);
  Wide remainder = shifted - Wide{quotient} * divisor;
  if (remainder >= divisor) {
    ++quotient;
    remainder -= divisor;
  }
  value = RoundToDouble(quotient, remainder != 0, -shift - k);
  return true;
#else
  (void)digits;
  (void)scale;
  (void)value;
  return false;
#endif
}

namespace {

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

double ConvertWideNumber(const char* p, const char* end, std::uint64_t digits, int scale,
                         bool negative) {
  double value = 0;
  if (!ConvertWideDigits(digits, scale, value)) value = ConvertInGeneral(p, end);
  return negative ? -value : value;
}

double ConvertNumberInGeneral(const char* p, const char* end, bool negative) {
  const double value = ConvertInGeneral(p, end);
  return negative ? -value : value;
}

}  // namespace number_detail

}  // namespace zeq
