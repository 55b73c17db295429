/*
 * Settles how many millimetres one drawing unit is. DecideUnits takes an override first, then the
 * declared code from the table, and falls back to millimetres when the code gives no unit or makes
 * the drawing's size implausible. The source field records which of these happened, and a factor
 * of 0 from either lookup means the unit is unknown.
 */
#include "dxf/cad_units.h"

#include <array>
#include <cmath>

namespace zeq::cad {
namespace {

struct UnitRow {
  int code;
  const char* name;
  double mm;
};

// The size must match the rows: a spare row would be zero-filled, so code 0 would match it and
// assign a null name.
constexpr std::array<UnitRow, 24> kInsunits{{
    {1, "in", 25.4},
    {2, "ft", 304.8},
    {3, "mi", 1609344},
    {4, "mm", 1},
    {5, "cm", 10},
    {6, "m", 1000},
    {7, "km", 1e6},
    {8, "uin", 25.4e-6},
    {9, "mil", 0.0254},
    {10, "yd", 914.4},
    {11, "angstrom", 1e-7},
    {12, "nm", 1e-6},
    {13, "um", 1e-3},
    {14, "dm", 100},
    {15, "dam", 1e4},
    {16, "hm", 1e5},
    {17, "Gm", 1e12},
    {18, "au", 1.495978707e14},
    {19, "ly", 9.4607304725808e18},
    {20, "pc", 3.0856775814913673e19},
    {21, "us-ft", 1200e3 / 3937},
    {22, "us-in", 100e3 / 3937},
    {23, "us-yd", 3600e3 / 3937},
    {24, "us-mi", 6336000e3 / 3937},
}};

// Both bounds count as plausible, in step with DecadesOff, which gives 0 there.
bool Plausible(double extentMm) {
  return extentMm >= kPlausibleMinMm && extentMm <= kPlausibleMaxMm;
}

// How many decades an extent lies outside the plausible range (0 inside it).
double DecadesOff(double extentMm) {
  // The extent must be above 0, which DecideUnits tests first. 0.001 mm is one decade off, as is
  // 100000 mm.
  if (extentMm < kPlausibleMinMm) return std::log10(kPlausibleMinMm / extentMm);
  if (extentMm > kPlausibleMaxMm) return std::log10(extentMm / kPlausibleMaxMm);
  return 0;
}

}  // namespace

double MillimetresPerInsunit(int code, std::string& name) {
  for (const UnitRow& row : kInsunits) {
    if (row.code == code) {
      name = row.name;
      return row.mm;
    }
  }
  name.clear();
  return 0;
}

double MillimetresPerUnitName(std::string_view name) {
  // The match is exact, case included: "MM" gives 0.
  if (name == "mm") return 1;
  if (name == "cm") return 10;
  if (name == "m") return 1000;
  if (name == "in") return 25.4;
  if (name == "ft") return 304.8;
  return 0;
}

CadUnitsDecision DecideUnits(int declaredInsunits, double extent, std::string_view override) {
  CadUnitsDecision d;
  d.declaredInsunits = declaredInsunits;
  // An override is taken whatever the extent or the declared code.
  if (!override.empty()) {
    d.mmPerUnit = MillimetresPerUnitName(override);
    d.name = std::string(override);
    d.source = CadUnitsSource::kOverride;
    return d;
  }
  std::string name;
  const double declared = MillimetresPerInsunit(declaredInsunits, name);
  if (declared == 0) {
    d.mmPerUnit = 1;
    d.name = "mm";
    d.source = CadUnitsSource::kGuessedUndeclared;
    return d;
  }
  // The declared unit stands for an extent of 0, which says nothing about size, and on a tie in
  // decades.
  d.mmPerUnit = declared;
  d.name = name;
  d.source = CadUnitsSource::kDeclared;
  // A sheet of many parts may pass the range either way: then the nearer one is taken.
  if (extent > 0 && !Plausible(extent * declared) &&
      DecadesOff(extent) < DecadesOff(extent * declared)) {
    // An extent of 50 declared in metres is 50000 mm, 0.7 decades too large; as millimetres it is
    // in range, so millimetres win.
    d.mmPerUnit = 1;
    d.name = "mm";
    d.source = CadUnitsSource::kGuessedImplausible;
  }
  return d;
}

}  // namespace zeq::cad
