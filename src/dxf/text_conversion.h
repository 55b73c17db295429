#pragma once

#include <cstddef>
#include <cstdint>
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

// Coordinates, radii, angles and bulges: leading white space, then the longest prefix that
// forms a decimal number (sign, digits, optional '.', digits, optional exponent with digits),
// correctly rounded; no such prefix (".", "inf", "nan", "x1") gives 0. A value too large for a
// double gives +-infinity, one too small +-0 or the subnormal it rounds to.
double ParseNumber(std::string_view text);

}  // namespace zeq
