#pragma once

#include <string>
#include <string_view>

namespace zeq::fuzzing {

// Runs the read command and the compute command on a drawing held in memory, the way the
// dialog does (read, flatten, assemble and orient, toggle one region as the outer-contour
// menu would, compute, build the result texts), and checks after each stage what must hold
// for any input. A small drawing is also assembled word for word on a copy, and the two
// assemblies must agree exactly. Returns an empty text, or the first broken rule.
std::string CheckWholePipeline(std::string_view bytes);

}  // namespace zeq::fuzzing
