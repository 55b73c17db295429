#include "app/compute_section.h"

#include "properties/cad_properties.h"
#include "properties/exact_properties.h"
#include "properties/full_properties.h"

namespace zeq {
namespace {

// The regions of a CAD section moved so that the centroid is their origin, as the compute
// command leaves the default reading's; the picture only, the loops stay where they are. The
// polygons' lowest point stands for the curves' leftmost and lowest, from which x and y run.
void CentreCadRegions(Section& section, const SectionProperties& p) {
  CadSection& cad = section.cadSection;
  const double x = cad.minX + p.x * 10;
  const double y = cad.minY + p.y * 10;
  const double dx = cad.originX - x;
  const double dy = cad.originY - y;
  for (int i = 0; i < section.model.regionCount; ++i) {
    Region& region = section.model.regions[static_cast<std::size_t>(i)];
    for (int k = 1; k < region.GetSize(); ++k) region[k].x += dx, region[k].y += dy;
  }
  cad.originX = x;
  cad.originY = y;
}

}  // namespace

SectionProperties ComputeSection(SectionModel& model) { return ComputeProperties(model); }

SectionProperties ComputeSection(Section& section) {
  if (section.cad) {
    const SectionProperties p =
        cad::ComputeCadSection(section.cadSection.drawing, section.cadSection.loops);
    CentreCadRegions(section, p);
    return p;
  }
  return section.exact ? ComputeExactProperties(section.model, section.curves)
                       : ComputeProperties(section.model);
}

SectionResults ComputeSectionResults(Section& section, std::optional<double> density) {
  SectionResults results;
  if (section.cad) {
    cad::CadProperties cadResults =
        cad::ComputeCadProperties(section.cadSection.drawing, section.cadSection.loops, density);
    results.standard = cadResults.eleven;
    CentreCadRegions(section, results.standard);
    results.full = cadResults.full;
    return results;
  }
  results.standard = ComputeSection(section);
  results.full = ComputeFullProperties(section.model, section.Curves(), density);
  return results;
}

}  // namespace zeq
