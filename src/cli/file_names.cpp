#include "cli/file_names.h"

#include <cstdint>

namespace zeq {
namespace {

// Length of the well-formed UTF-8 sequence at text[at], or, when it is ill-formed, minus the
// length of its maximal ill-formed part (at least 1). Table 3-7 of the Unicode standard
// gives each lead byte the range of its second byte; later bytes are 80..BF.
int SequenceAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  int length = 0;
  unsigned char low = 0x80, high = 0xbf;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead == 0xe0) low = 0xa0;
    if (lead == 0xed) high = 0x9f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;
  } else {
    return -1;
  }
  for (int k = 1; k < length; ++k) {
    if (at + k >= text.size()) return -k;
    const unsigned char next = byte(at + k);
    if (next < low || next > high) return -k;
    low = 0x80;
    high = 0xbf;
  }
  return length;
}

// The code point of a well-formed sequence of the given length.
std::uint32_t CodePoint(std::string_view text, std::size_t at, int length) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  if (length == 1) return byte(at);
  std::uint32_t cp = byte(at) & (0x7f >> length);
  for (int k = 1; k < length; ++k) cp = (cp << 6) | (byte(at + k) & 0x3f);
  return cp;
}

// Characters a terminal may act on rather than show: C0 and C1 controls, DEL, and the
// bidirectional embeddings, overrides and isolates that reorder the text around them.
bool IsUnsafeForTerminal(std::uint32_t cp) {
  return cp < 0x20 || (cp >= 0x7f && cp <= 0x9f) || (cp >= 0x202a && cp <= 0x202e) ||
         (cp >= 0x2066 && cp <= 0x2069);
}

constexpr char kHexDigits[] = "0123456789abcdef";

void AppendHexEscape(std::string& out, unsigned char c) {
  out += "\\x";
  out += kHexDigits[c >> 4];
  out += kHexDigits[c & 0xf];
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const int n = SequenceAt(text, at);
    if (n < 0) return false;
    at += n;
  }
  return true;
}

std::string ReplaceInvalidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const int n = SequenceAt(text, at);
    if (n > 0) {
      out.append(text.substr(at, n));
      at += n;
    } else {
      out += "\xef\xbf\xbd";
      at += -n;
    }
  }
  return out;
}

std::string HexBytes(std::string_view bytes) {
  std::string out;
  out.reserve(2 * bytes.size());
  for (const char c : bytes) {
    out += kHexDigits[static_cast<unsigned char>(c) >> 4];
    out += kHexDigits[static_cast<unsigned char>(c) & 0xf];
  }
  return out;
}

std::string QuoteName(std::string_view name) {
  bool plain = true;
  for (std::size_t at = 0; plain && at < name.size();) {
    const int n = SequenceAt(name, at);
    plain = n > 0 && !IsUnsafeForTerminal(CodePoint(name, at, n));
    if (n > 0) at += n;
  }
  if (plain) return std::string(name);

  std::string out = "$'";
  for (std::size_t at = 0; at < name.size();) {
    const int n = SequenceAt(name, at);
    if (n < 0) {
      for (int k = 0; k < -n; ++k) AppendHexEscape(out, static_cast<unsigned char>(name[at + k]));
      at += -n;
      continue;
    }
    const std::uint32_t cp = CodePoint(name, at, n);
    if (cp == '\n') {
      out += "\\n";
    } else if (cp == '\t') {
      out += "\\t";
    } else if (cp == '\r') {
      out += "\\r";
    } else if (cp == '\'' || cp == '\\') {
      out += '\\';
      out += static_cast<char>(cp);
    } else if (IsUnsafeForTerminal(cp)) {
      for (int k = 0; k < n; ++k) AppendHexEscape(out, static_cast<unsigned char>(name[at + k]));
    } else {
      out.append(name.substr(at, n));
    }
    at += n;
  }
  return out + "'";
}

}  // namespace zeq
