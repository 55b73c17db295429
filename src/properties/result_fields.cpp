/*
 * Holds the constant tables that tell the outputs how to name, scale and read each result. Each
 * row pairs its texts with a captureless function that picks one value out of a SectionResults
 * record, so a caller can loop over rows without knowing the record's layout. The standard and
 * full sets are prefixes of one table, which makes row order part of the contract, while the
 * torsion rows form a table of their own. The functions at the end hand out views of these tables
 * and copy no rows.
 */
#include "properties/result_fields.h"

#include <array>
#include <limits>

namespace zeq {
namespace {

// The titles are code page 936 bytes, written as octal escapes: an octal escape ends after
// three digits, so the Latin letters can follow in the same literal. The eleven come first,
// in the dialog's order, so that the full table starts with the standard one.
constexpr std::array<ResultField, 28> kFullFields = {{
    // 面积A(cm2)
    {"A", "\303\346\273\375A(cm2)", "cm2", 0.01,
     [](const SectionResults& r) { return r.standard.A; }},
    // 质心x(cm)
    {"x", "\326\312\320\304x(cm)", "cm", 0.1, [](const SectionResults& r) { return r.standard.x; }},
    // 质心y(cm)
    {"y", "\326\312\320\304y(cm)", "cm", 0.1, [](const SectionResults& r) { return r.standard.y; }},
    // 惯性矩Ix(cm4)
    {"Ix", "\271\337\320\324\276\330Ix(cm4)", "cm4", 0.0001,
     [](const SectionResults& r) { return r.standard.Ix; }},
    // 惯性矩Iy(cm4)
    {"Iy", "\271\337\320\324\276\330Iy(cm4)", "cm4", 0.0001,
     [](const SectionResults& r) { return r.standard.Iy; }},
    // 抵抗矩Wx1(cm3)
    {"Wx1", "\265\326\277\271\276\330Wx1(cm3)", "cm3", 0.001,
     [](const SectionResults& r) { return r.standard.Wx1; }},
    // 抵抗矩Wx2(cm3)
    {"Wx2", "\265\326\277\271\276\330Wx2(cm3)", "cm3", 0.001,
     [](const SectionResults& r) { return r.standard.Wx2; }},
    // 抵抗矩Wy1(cm3)
    {"Wy1", "\265\326\277\271\276\330Wy1(cm3)", "cm3", 0.001,
     [](const SectionResults& r) { return r.standard.Wy1; }},
    // 抵抗矩Wy2(cm3)
    {"Wy2", "\265\326\277\271\276\330Wy2(cm3)", "cm3", 0.001,
     [](const SectionResults& r) { return r.standard.Wy2; }},
    // 面积矩Sx(cm3)
    {"Sx", "\303\346\273\375\276\330Sx(cm3)", "cm3", 0.001,
     [](const SectionResults& r) { return r.standard.Sx; }},
    // 面积矩Sy(cm3)
    {"Sy", "\303\346\273\375\276\330Sy(cm3)", "cm3", 0.001,
     [](const SectionResults& r) { return r.standard.Sy; }},
    // 惯性积Ixy(cm4)
    {"Ixy", "\271\337\320\324\273\375Ixy(cm4)", "cm4", 0.0001,
     [](const SectionResults& r) { return r.full.Ixy; }},
    // 主惯性矩I1(cm4)
    {"I1", "\326\367\271\337\320\324\276\330I1(cm4)", "cm4", 0.0001,
     [](const SectionResults& r) { return r.full.I1; }},
    // 主惯性矩I2(cm4)
    {"I2", "\326\367\271\337\320\324\276\330I2(cm4)", "cm4", 0.0001,
     [](const SectionResults& r) { return r.full.I2; }},
    // 主轴角alpha(deg)
    {"alpha", "\326\367\326\341\275\307alpha(deg)", "deg", 1,
     [](const SectionResults& r) { return r.full.alpha; }},
    // 回转半径ix(cm)
    {"ix", "\273\330\327\252\260\353\276\266ix(cm)", "cm", 0.1,
     [](const SectionResults& r) { return r.full.ix; }},
    // 回转半径iy(cm)
    {"iy", "\273\330\327\252\260\353\276\266iy(cm)", "cm", 0.1,
     [](const SectionResults& r) { return r.full.iy; }},
    // 回转半径i1(cm)
    {"i1", "\273\330\327\252\260\353\276\266i1(cm)", "cm", 0.1,
     [](const SectionResults& r) { return r.full.i1; }},
    // 回转半径i2(cm)
    {"i2", "\273\330\327\252\260\353\276\266i2(cm)", "cm", 0.1,
     [](const SectionResults& r) { return r.full.i2; }},
    // 极惯性矩Ip(cm4)
    {"Ip", "\274\253\271\337\320\324\276\330Ip(cm4)", "cm4", 0.0001,
     [](const SectionResults& r) { return r.full.Ip; }},
    // 抵抗矩W1(cm3)
    {"W1", "\265\326\277\271\276\330W1(cm3)", "cm3", 0.001,
     [](const SectionResults& r) { return r.full.W1; }},
    // 抵抗矩W2(cm3)
    {"W2", "\265\326\277\271\276\330W2(cm3)", "cm3", 0.001,
     [](const SectionResults& r) { return r.full.W2; }},
    // 塑性抵抗矩Wplx(cm3)
    {"Wplx", "\313\334\320\324\265\326\277\271\276\330Wplx(cm3)", "cm3", 0.001,
     [](const SectionResults& r) { return r.full.Wplx; }},
    // 塑性抵抗矩Wply(cm3)
    {"Wply", "\313\334\320\324\265\326\277\271\276\330Wply(cm3)", "cm3", 0.001,
     [](const SectionResults& r) { return r.full.Wply; }},
    // 塑性轴yp(cm)
    {"yp", "\313\334\320\324\326\341yp(cm)", "cm", 0.1,
     [](const SectionResults& r) { return r.full.yp; }},
    // 塑性轴xp(cm)
    {"xp", "\313\334\320\324\326\341xp(cm)", "cm", 0.1,
     [](const SectionResults& r) { return r.full.xp; }},
    // 周长perimeter(cm)
    {"perimeter", "\326\334\263\244perimeter(cm)", "cm", 0.1,
     [](const SectionResults& r) { return r.full.perimeter; }},
    // 质量mass(kg/m)
    {"mass", "\326\312\301\277mass(kg/m)", "kg/m", 1,
     [](const SectionResults& r) { return r.full.mass.value_or(0); }},
}};

// A torsion value, NaN when there is none.
template <double TorsionProperties::*member>
double TorsionValue(const SectionResults& r) {
  // The member is a template argument rather than a captured variable, so each instance is an
  // ordinary function whose address fits the row's value pointer. The computed flag is tested on
  // every read, because the member alone does not tell a real 0 from a missing result.
  return r.torsion.computed ? r.torsion.*member : std::numeric_limits<double>::quiet_NaN();
}

// Each title must end in the key and, if there is a unit, the unit in brackets, since NameCp936
// finds the name by cutting that many bytes off the end. For J the suffix is 1 + 3 + 2 = 6 bytes,
// which leaves the 8 bytes of the four-character name. The array size must match the number of
// rows: a larger one would compile and leave trailing rows with a null value function.
constexpr std::array<ResultField, 6> kTorsionFields = {{
    // 扭转常数J(cm4)
    {"J", "\305\244\327\252\263\243\312\375J(cm4)", "cm4", 0.0001,
     &TorsionValue<&TorsionProperties::J>},
    // 扭转抵抗矩Wt(cm3)
    {"Wt", "\305\244\327\252\265\326\277\271\276\330Wt(cm3)", "cm3", 0.001,
     &TorsionValue<&TorsionProperties::Wt>},
    // 剪心xs(cm)
    {"xs", "\274\364\320\304xs(cm)", "cm", 0.1, &TorsionValue<&TorsionProperties::xs>},
    // 剪心ys(cm)
    {"ys", "\274\364\320\304ys(cm)", "cm", 0.1, &TorsionValue<&TorsionProperties::ys>},
    // 翘曲常数Iw(cm6)
    {"Iw", "\307\314\307\372\263\243\312\375Iw(cm6)", "cm6", 0.000001,
     &TorsionValue<&TorsionProperties::Iw>},
    // 单元数elements
    {"elements", "\265\245\324\252\312\375elements", "", 1,
     [](const SectionResults& r) {
       // TorsionValue accepts only members of type double, so the count has its own function,
       // which converts it and keeps the same NaN rule.
       return r.torsion.computed ? static_cast<double>(r.torsion.elements)
                                 : std::numeric_limits<double>::quiet_NaN();
     }},
}};

// Counts the rows from A to Sy at the head of kFullFields. A row inserted among them would push Sy
// out of the standard set, so further results belong after Sy.
constexpr std::size_t kStandardCount = 11;
// Leaves off just the last row, 27 of the 28, so mass has to stay at the end of the table; a row
// added after it would be dropped in its place.
constexpr std::size_t kWithoutMass = kFullFields.size() - 1;

}  // namespace

// The span points into a constant array with static storage, so it stays valid for the whole run
// and callers may keep it.
ResultFields StandardResultFields() { return ResultFields(kFullFields).first(kStandardCount); }

// Without a density the mass row is left out altogether, because its function reads an unset mass
// as 0, which would look like a real result. Passing true therefore relies on the caller having
// supplied a density.
ResultFields FullResultFields(bool withMass) {
  return ResultFields(kFullFields).first(withMass ? kFullFields.size() : kWithoutMass);
}

// The array converts to a span over all six rows, whether or not the torsion was computed; the row
// functions deal with that case when they are read.
ResultFields TorsionResultFields() { return kTorsionFields; }

}  // namespace zeq
