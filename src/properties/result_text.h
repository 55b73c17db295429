#pragma once

#include <string>

#include "properties/section_properties.h"

namespace zeq {

// "%8.2f" text of one result box; an exact zero (negated too) shows as 0.00.
std::string FormatBoxText(double value);

// The two-line clipboard text: header and values, TAB separated, LF ended, in
// code page 936 bytes.
std::string FormatClipboardText(const SectionProperties& properties);

// Code page 936 text to UTF-8 (for terminals and Unicode clipboards).
std::string Cp936ToUtf8(const std::string& text);

}  // namespace zeq
