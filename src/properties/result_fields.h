#pragma once

#include <span>
#include <string_view>

#include "properties/full_properties.h"
#include "properties/section_properties.h"
#include "properties/torsion_properties.h"

namespace zeq {

// What one compute gives: the eleven results and, when asked for, the full set and the
// torsion results beside them.
struct SectionResults {
  SectionProperties standard;
  FullProperties full;
  TorsionProperties torsion;
};

// One result as every output names and reads it. The clipboard text, the dialog's boxes, the
// JSON line and the CSV columns are all written from a table of these rows, in table order;
// a new result is a new row, and a larger set of results a longer table.
struct ResultField {
  std::string_view key;  // JSON key and CSV column: "A"
  // Clipboard column title, code page 936 bytes: the name, the key, the unit in brackets
  // (面积A(cm2)).
  std::string_view titleCp936;
  std::string_view unit;  // "cm2"
  // Factor from the drawing's millimetres to the unit (0.01 for cm2; 1 for an angle or a
  // mass); the value in the record has it applied already.
  double scale;
  double (*value)(const SectionResults&);  // where the value is

  double Of(const SectionResults& r) const { return value(r); }
  // For a row of the eleven only: the full set reads as its defaults here.
  double Of(const SectionProperties& p) const { return value(SectionResults{p, {}, {}}); }
  // The name part of the title, before the key (面积). A row without a unit has no brackets.
  std::string_view NameCp936() const {
    const std::size_t suffix = key.size() + (unit.empty() ? 0 : unit.size() + 2);
    return titleCp936.substr(0, titleCp936.size() - suffix);
  }
};

using ResultFields = std::span<const ResultField>;

// The eleven results in the dialog's order: A, x, y, Ix, Iy, Wx1, Wx2, Wy1, Wy2, Sx, Sy. The
// dialog's boxes IDC_AREA to IDC_SY follow this order.
ResultFields StandardResultFields();

// The eleven, then Ixy, I1, I2, alpha, ix, iy, i1, i2, Ip, W1, W2, Wplx, Wply, yp, xp,
// perimeter and, `withMass`, mass (which then must be set in the full set).
ResultFields FullResultFields(bool withMass);

// The torsion results, for after the eleven or the full set: J, Wt, xs, ys, Iw and the number
// of elements of the mesh they come from. Each value is NaN when the torsion was not
// computed, so that no output shows a zero for a value it does not have.
ResultFields TorsionResultFields();

}  // namespace zeq
