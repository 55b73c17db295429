#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

namespace zeq {

// Space, tab, line feed, vertical tab, form feed and carriage return.
inline bool IsWhiteSpace(char c) {
  // Most characters tested are above ' ': one compare tells them apart.
  const unsigned char u = static_cast<unsigned char>(c);
  return u <= ' ' && (u == ' ' || (u >= '\t' && u <= '\r'));
}

inline bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// Inline, as the kinds' names go through it.
inline std::string_view TrimWhiteSpace(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsWhiteSpace(text[begin])) ++begin;
  while (end > begin && IsWhiteSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// Whole-text comparison with a name written in upper-case ASCII letters, ignoring case.
// Inline: the entity scan compares every kind's name with up to four names, and with the
// name's length known the compare is a few instructions.
inline bool EqualsIgnoringCase(std::string_view text, std::string_view upperName) {
  if (text.size() != upperName.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char lowered = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    if (lowered != upperName[i]) return false;
  }
  return true;
}

// Group codes, vertex counts and flags: leading white space, an optional sign, then the
// decimal digits up to the first other character; no digits give 0. Values beyond 32 bits
// saturate to INT32_MIN / INT32_MAX. Inline: every group's code goes through it.
inline int ParseInteger(std::string_view text) {
  // Group codes as CAD programs write them, a number right-aligned in three characters ("  0",
  // " 10", "100"), without a branch on which of the three forms it is: the forms alternate
  // from group to group, which the branch predictor cannot follow.
  if (text.size() == 3) {
    const unsigned a = static_cast<unsigned char>(text[0]) - unsigned{'0'};
    const unsigned b = static_cast<unsigned char>(text[1]) - unsigned{'0'};
    const unsigned c = static_cast<unsigned char>(text[2]) - unsigned{'0'};
    constexpr unsigned kSpace = unsigned{' '} - unsigned{'0'};
    // A leading space counts as a 0 digit; a space may only follow spaces.
    const unsigned da = a == kSpace ? 0 : a;
    const unsigned db = b == kSpace ? 0 : b;
    const bool spacesLead = (b != kSpace) | (a == kSpace);
    // Most codes' digits OR to below 10; the exact test is for the others (such as 39).
    const bool digits = (da | db | c) < 10 || (da < 10 && db < 10 && c < 10);
    if (digits && spacesLead) return static_cast<int>(da * 100 + db * 10 + c);
  }
  constexpr std::int64_t kBeyond = std::int64_t{1} << 32;
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end && IsWhiteSpace(*p)) ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  // Accumulate only until the value is past the 32-bit range; later digits cannot bring it back.
  std::int64_t value = 0;
  for (; p < end && IsDecimalDigit(*p) && value < kBeyond; ++p) value = value * 10 + (*p - '0');
  if (negative) value = -value;
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// The number conversion's parts, inline with it: a drawing's every coordinate goes through it.
namespace number_detail {

// Powers of ten that a double holds exactly.
inline constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The same as integers, up to the largest that 64 bits hold.
inline constexpr auto kIntegerPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& p : powers) {
    p = power;
    power *= 10;  // wraps past the last, which is not kept
  }
  return powers;
}();

// Eight ASCII digits at once, read as a little-endian word (first digit in the low byte).
inline bool AreEightDigits(std::uint64_t chunk) {
  constexpr std::uint64_t kHighNibbles = 0xF0F0F0F0F0F0F0F0;
  constexpr std::uint64_t kThrees = 0x3030303030303030;
  // '0'..'9' is 0x30..0x39: high nibble 3, and still 3 after adding 6 (0x3A and up reach 0x40).
  return (chunk & kHighNibbles) == kThrees &&
         ((chunk + 0x0606060606060606) & kHighNibbles) == kThrees;
}

inline std::uint64_t EightDigitsValue(std::uint64_t chunk) {
  std::uint64_t v = chunk & 0x0F0F0F0F0F0F0F0F;
  v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FF;         // pairs of digits
  v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFF;       // groups of four
  return (v * 10000 + (v >> 32)) & 0x00000000FFFFFFFF;  // all eight
}

// Appends a run of digits to `digits` (wrapping past 64 bits, which the caller rejects by
// the count); returns the end of the run.
inline const char* ReadDigitRun(const char* p, const char* end, std::uint64_t& digits) {
  if constexpr (std::endian::native == std::endian::little) {
    while (end - p >= 8) {
      std::uint64_t chunk;
      std::memcpy(&chunk, p, 8);
      if (!AreEightDigits(chunk)) break;
      digits = digits * 100000000 + EightDigitsValue(chunk);
      p += 8;
    }
  }
  // The byte taken unsigned: one subtraction and one compare tell a digit, where the sign
  // extension of a char cost the loop two more instructions a digit.
  for (; p < end; ++p) {
    const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(*p)) - unsigned{'0'};
    if (digit > 9) break;
    digits = digits * 10 + digit;
  }
  return p;
}

// Digits (at most 19, not 0) times ten to the power `scale`, correctly rounded by integer
// arithmetic where the digits pass 2^53 or the power passes 22 either way, for powers up to 27
// either way: 17 to 19 significant digits, as a round trip of a double writes them (a bulge of
// 0.41421356237309503). False outside that range or without 128-bit integers.
bool ConvertWideDigits(std::uint64_t digits, int scale, double& value);

// The text from `p` on as the digits and the power of ten of a decimal number: at most 19
// digits, a fraction and an exponent of up to four digits. False for any other number.
inline bool ReadDecimal(const char* p, const char* end, std::uint64_t& digits,
                        std::ptrdiff_t& scale) {
  digits = 0;
  const char* q = ReadDigitRun(p, end, digits);
  std::ptrdiff_t count = q - p;
  scale = 0;  // power of ten that the digits are multiplied by
  // The fraction's digits form a number of their own, which is then appended to the whole
  // part's: the two runs of multiply-adds no longer wait for each other.
  std::uint64_t fractionDigits = 0;
  if (q < end && *q == '.') {
    const char* fraction = q + 1;
    q = ReadDigitRun(fraction, end, fractionDigits);
    scale = fraction - q;
    count += q - fraction;
  }
  if (count > 19) return false;
  digits = digits * kIntegerPowersOfTen[static_cast<std::size_t>(-scale)] + fractionDigits;
  if (q < end && (*q == 'e' || *q == 'E')) {
    const char* e = q + 1;
    bool negative = false;
    if (e < end && (*e == '+' || *e == '-')) negative = *e++ == '-';
    const char* digitsStart = e;
    int exponent = 0;
    for (; e < end && IsDecimalDigit(*e) && e - digitsStart < 4; ++e) {
      exponent = exponent * 10 + (*e - '0');
    }
    if (e < end && IsDecimalDigit(*e)) return false;  // a long exponent: the general path decides
    scale += negative ? -exponent : exponent;
  }
  return true;
}

// The decimal number from `p` on (read as ReadDecimal read it, where it could) with the sign
// applied: the ways of ParseNumber that its common one leaves, out of line.
double ConvertWideNumber(const char* p, const char* end, std::uint64_t digits, int scale,
                         bool negative);
double ConvertNumberInGeneral(const char* p, const char* end, bool negative);

}  // namespace number_detail

// Coordinates, radii, angles and bulges: leading white space, then the longest prefix that
// forms a decimal number (sign, digits, optional '.', digits, optional exponent with digits),
// correctly rounded; no such prefix (".", "inf", "nan", "x1") gives 0. A value too large for a
// double gives +-infinity, one too small +-0 or the subnormal it rounds to.
inline double ParseNumber(std::string_view text) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end && IsWhiteSpace(*p)) ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  // from_chars would also take "inf", "nan" and "infinity"; a decimal number starts with a digit
  // or with a point followed by one.
  const bool decimalStart =
      p < end && (IsDecimalDigit(*p) || (*p == '.' && p + 1 < end && IsDecimalDigit(p[1])));
  if (!decimalStart) return 0;
  // The common case, most coordinates a CAD program writes: at most 19 digits forming an
  // integer up to 2^53, and a power of ten up to 22 either way. Both are exact doubles, so the
  // one multiply or divide rounds the decimal value correctly. The other ways are calls at the
  // end, so that this one saves no registers.
  constexpr std::uint64_t kExactLimit = std::uint64_t{1} << 53;
  std::uint64_t digits;
  std::ptrdiff_t scale;
  if (!number_detail::ReadDecimal(p, end, digits, scale)) {
    return number_detail::ConvertNumberInGeneral(p, end, negative);
  }
  if (digits == 0) return negative ? -0.0 : 0.0;
  if (digits > kExactLimit || scale < -22 || scale > 22) {
    return number_detail::ConvertWideNumber(p, end, digits, static_cast<int>(scale), negative);
  }
  using number_detail::kExactPowersOfTen;
  const double d = static_cast<double>(digits);
  const double value = scale < 0 ? d / kExactPowersOfTen[-scale] : d * kExactPowersOfTen[scale];
  return negative ? -value : value;
}

}  // namespace zeq
