#include "properties/result_fields.h"

#include <array>

namespace zeq {
namespace {

// The titles are code page 936 bytes, written as octal escapes: an octal escape ends after
// three digits, so the Latin letters can follow in the same literal.
constexpr std::array<ResultField, 11> kStandardFields = {{
    // 面积A(cm2)
    {"A", "\303\346\273\375A(cm2)", "cm2", 0.01, &SectionProperties::A},
    // 质心x(cm)
    {"x", "\326\312\320\304x(cm)", "cm", 0.1, &SectionProperties::x},
    // 质心y(cm)
    {"y", "\326\312\320\304y(cm)", "cm", 0.1, &SectionProperties::y},
    // 惯性矩Ix(cm4)
    {"Ix", "\271\337\320\324\276\330Ix(cm4)", "cm4", 0.0001, &SectionProperties::Ix},
    // 惯性矩Iy(cm4)
    {"Iy", "\271\337\320\324\276\330Iy(cm4)", "cm4", 0.0001, &SectionProperties::Iy},
    // 抵抗矩Wx1(cm3)
    {"Wx1", "\265\326\277\271\276\330Wx1(cm3)", "cm3", 0.001, &SectionProperties::Wx1},
    // 抵抗矩Wx2(cm3)
    {"Wx2", "\265\326\277\271\276\330Wx2(cm3)", "cm3", 0.001, &SectionProperties::Wx2},
    // 抵抗矩Wy1(cm3)
    {"Wy1", "\265\326\277\271\276\330Wy1(cm3)", "cm3", 0.001, &SectionProperties::Wy1},
    // 抵抗矩Wy2(cm3)
    {"Wy2", "\265\326\277\271\276\330Wy2(cm3)", "cm3", 0.001, &SectionProperties::Wy2},
    // 面积矩Sx(cm3)
    {"Sx", "\303\346\273\375\276\330Sx(cm3)", "cm3", 0.001, &SectionProperties::Sx},
    // 面积矩Sy(cm3)
    {"Sy", "\303\346\273\375\276\330Sy(cm3)", "cm3", 0.001, &SectionProperties::Sy},
}};

}  // namespace

ResultFields StandardResultFields() { return kStandardFields; }

}  // namespace zeq
