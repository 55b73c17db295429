#pragma once

#include <string>

#include "properties/full_properties.h"

namespace zeq {

// The full set's additions to each output, after the eleven results: JSON keys (", \"Ixy\":
// ..." up to "perimeter", then "mass" when there is one), the CSV header's and a row's extra
// columns (each starting with a comma), and the clipboard text with the extra columns added to
// its header and value lines, headers in the clipboard's style (UTF-8).
std::string FullJsonKeys(const FullProperties& f);
std::string FullCsvHeader(bool withMass);
std::string FullCsvFields(const FullProperties& f);
std::string AppendFullColumns(const std::string& clipboardText, const FullProperties& f);

}  // namespace zeq
