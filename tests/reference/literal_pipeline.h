#pragma once

#include <string>

#include "model/section_model.h"

namespace zeq::testing {

// The read command word for word: the literal reader, the chord rule without bounds, the
// literal region assembly. Leaves the assembled drawing in `model`.
void LiteralReadCommand(const std::string& bytes, SectionModel& model);

}  // namespace zeq::testing
