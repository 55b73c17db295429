#include "reference/literal_pipeline.h"

#include <cmath>

#include "reference/literal_dxf_reader.h"
#include "reference/literal_region_assembly.h"

namespace zeq::testing {
namespace {

// Chords of about one drawing unit, with pi taken as 3.1416, exactly as written.
void LiteralFlattenArcs(SectionModel& model) {
  for (int a = 0; a < model.arcs.GetSize(); ++a) {
    const Arc arc = model.arcs[a];
    const double delta = arc.endAngle - arc.startAngle;
    const double count = delta * arc.r * 0.017453333333333335;
    // Only drawings of sane size come here; the bounds of the real code never engage.
    int n = count >= 1 && count < 2147483647.0 ? static_cast<int>(count) : 1;
    if (n < 1) n = 1;
    const double step = delta / n;
    for (int j = 0; j < n; ++j) {
      const double a1 = (j * step + arc.startAngle) * 0.017453333333333335;
      const double a2 = ((j + 1) * step + arc.startAngle) * 0.017453333333333335;
      model.segments.Add({arc.cx + arc.r * std::cos(a1), arc.cy + arc.r * std::sin(a1),
                          arc.cx + arc.r * std::cos(a2), arc.cy + arc.r * std::sin(a2)});
    }
  }
}

}  // namespace

void LiteralReadCommand(const std::string& bytes, SectionModel& model) {
  model.endpoints.SetSize(0);
  model.segments.SetSize(0);
  model.arcs.SetSize(0);
  const LiteralDxfOutput read = LiteralReadDxf(bytes);
  for (const Segment& s : read.segments) model.segments.Add(s);
  for (const Arc& a : read.arcs) model.arcs.Add(a);
  LiteralFlattenArcs(model);
  LiteralBuildRegions(model);
}

}  // namespace zeq::testing
