#include "app/compute_section.h"

#include "properties/cad_properties.h"
#include "properties/exact_properties.h"
#include "properties/full_properties.h"

namespace zeq {

SectionProperties ComputeSection(SectionModel& model) { return ComputeProperties(model); }

SectionProperties ComputeSection(Section& section) {
  if (section.cad)
    return cad::ComputeCadSection(section.cadSection.drawing, section.cadSection.loops);
  return section.exact ? ComputeExactProperties(section.model, section.curves)
                       : ComputeProperties(section.model);
}

SectionResults ComputeSectionResults(Section& section, std::optional<double> density) {
  SectionResults results;
  if (section.cad) {
    cad::CadProperties cadResults =
        cad::ComputeCadProperties(section.cadSection.drawing, section.cadSection.loops, density);
    results.standard = cadResults.eleven;
    results.full = cadResults.full;
    return results;
  }
  results.standard = ComputeSection(section);
  results.full = ComputeFullProperties(section.model, section.Curves(), density);
  return results;
}

}  // namespace zeq
