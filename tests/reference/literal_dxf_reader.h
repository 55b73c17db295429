#pragma once

#include <string>
#include <vector>

#include "model/records.h"

namespace zeq::testing {

struct LiteralDxfOutput {
  std::vector<Segment> segments;
  std::vector<Arc> arcs;
};

// The reader's rules read word for word, slow and plain; the reference for ReadDxf.
LiteralDxfOutput LiteralReadDxf(const std::string& bytes);

}  // namespace zeq::testing
