#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

namespace zeq {

// Space, tab, line feed, vertical tab, form feed and carriage return.
inline bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view TrimWhiteSpace(std::string_view text);

// Whole-text comparison with a name written in upper-case ASCII letters, ignoring case.
bool EqualsIgnoringCase(std::string_view text, std::string_view upperName);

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
  for (; p < end && *p >= '0' && *p <= '9' && value < kBeyond; ++p) value = value * 10 + (*p - '0');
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
