#pragma once

#include <string>
#include <string_view>

namespace zeq::fuzzing {

// Runs the read command and the compute command on a drawing held in memory, the way the
// dialog does (read, flatten, assemble and orient, toggle one region as the outer-contour
// menu would, compute, build the result texts), and checks after each stage what must hold
// for any input. The reader's records must equal those of the reading rules read word for
// word (for drawings without huge declared counts), a small drawing is also assembled word
// for word on a copy, and the application layer's read command must give the drawing of the
// stages; all must agree exactly. Returns an empty text, or the first broken rule.
std::string CheckWholePipeline(std::string_view bytes);

}  // namespace zeq::fuzzing
