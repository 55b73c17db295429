#pragma once

#include <string>

namespace zeq {

// Code page 936 text (the bytes of the clipboard's CF_TEXT) to UTF-8, for terminals and
// Unicode clipboards. An invalid byte becomes U+FFFD and the conversion goes on.
std::string Cp936ToUtf8(const std::string& text);

}  // namespace zeq
