#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zeq::test_support {

struct ChildResult {
  int status = -1;  // the exit status; -1 when the child did not exit normally
  std::string out;  // what it wrote to its standard output, unless prepare took that over
  std::string err;
};

// Runs the program argv[0] with the arguments argv, standard input from /dev/null and
// standard output and error into files read back afterwards. In the child, prepare runs just
// before exec, to set up descriptors or signals.
ChildResult RunChild(const std::vector<std::string>& argv,
                     const std::function<void()>& prepare = {});

}  // namespace zeq::test_support
