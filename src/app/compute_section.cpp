#include "app/compute_section.h"

#include "properties/exact_properties.h"
#include "properties/full_properties.h"

namespace zeq {

SectionProperties ComputeSection(SectionModel& model) { return ComputeProperties(model); }

SectionProperties ComputeSection(Section& section) {
  return section.exact ? ComputeExactProperties(section.model, section.curves)
                       : ComputeProperties(section.model);
}

SectionResults ComputeSectionResults(Section& section, std::optional<double> density) {
  SectionResults results;
  results.standard = ComputeSection(section);
  results.full = ComputeFullProperties(section.model, section.Curves(), density);
  return results;
}

}  // namespace zeq
