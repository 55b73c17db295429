#include "app/compute_section.h"

namespace zeq {

SectionProperties ComputeSection(SectionModel& model) { return ComputeProperties(model); }

}  // namespace zeq
