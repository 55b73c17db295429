#pragma once

#include <string_view>

namespace zeq {

// Space, tab, line feed, vertical tab, form feed and carriage return.
inline bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view TrimWhiteSpace(std::string_view text);

// Whole-text comparison with a name written in upper-case ASCII letters, ignoring case.
bool EqualsIgnoringCase(std::string_view text, std::string_view upperName);

// Group codes, vertex counts and flags: leading white space, an optional sign, then the
// decimal digits up to the first other character; no digits give 0. Values beyond 32 bits
// saturate to INT32_MIN / INT32_MAX.
int ParseInteger(std::string_view text);

// Coordinates, radii, angles and bulges: leading white space, then the longest prefix that
// forms a decimal number (sign, digits, optional '.', digits, optional exponent with digits),
// correctly rounded; no such prefix (".", "inf", "nan", "x1") gives 0. A value too large for a
// double gives +-infinity, one too small +-0 or the subnormal it rounds to.
double ParseNumber(std::string_view text);

}  // namespace zeq
