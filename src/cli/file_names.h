#pragma once

#include <string>
#include <string_view>

namespace zeq {

// Well-formed UTF-8 as Unicode defines it (table 3-7): no overlong forms, no surrogates,
// nothing beyond U+10FFFF.
bool IsValidUtf8(std::string_view text);

// The text with each maximal ill-formed part replaced by one U+FFFD (Unicode's recommended
// practice, section 3.9), so that the result is valid UTF-8.
std::string ReplaceInvalidUtf8(std::string_view text);

// Each byte as two lowercase hex digits.
std::string HexBytes(std::string_view bytes);

// A file name fit for a terminal. A name of printable UTF-8 comes back unchanged; any other
// is quoted in the shell's $'...' form, with control characters, C1 controls, bidirectional
// overrides and bytes that are not UTF-8 as \xHH escapes, so that no escape sequence reaches
// the terminal and the quoted text pasted into a shell gives the name back.
std::string QuoteName(std::string_view name);

}  // namespace zeq
