#pragma once

#include <span>
#include <string_view>

#include "properties/section_properties.h"

namespace zeq {

// One result as every output names and reads it. The clipboard text, the dialog's boxes, the
// JSON line and the CSV columns are all written from a table of these rows, in table order;
// a new result is a new row, and a larger set of results a longer table.
struct ResultField {
  std::string_view key;         // JSON key and CSV column: "A"
  std::string_view titleCp936;  // clipboard column title, code page 936 bytes: 面积A(cm2)
  std::string_view unit;        // "cm2"
  // Factor from the drawing's millimetres to the unit (0.01 for cm2); the value in the record
  // has it applied already.
  double scale;
  double SectionProperties::*member;  // where the value is

  double Of(const SectionProperties& p) const { return p.*member; }
};

using ResultFields = std::span<const ResultField>;

// The eleven results in the dialog's order: A, x, y, Ix, Iy, Wx1, Wx2, Wy1, Wy2, Sx, Sy. The
// dialog's boxes IDC_AREA to IDC_SY follow this order.
ResultFields StandardResultFields();

}  // namespace zeq
