#pragma once

#include <string>

#include "properties/result_fields.h"
#include "properties/section_properties.h"

namespace zeq {

// "%8.2f" text of one result box; an exact zero (negated too) shows as 0.00.
std::string FormatBoxText(double value);

// The two-line clipboard text: the fields' titles, then their values as "%-8.2f", TAB
// separated, LF ended, in code page 936 bytes.
std::string FormatClipboardText(const SectionProperties& properties,
                                ResultFields fields = StandardResultFields());
std::string FormatClipboardText(const SectionResults& results, ResultFields fields);

}  // namespace zeq
