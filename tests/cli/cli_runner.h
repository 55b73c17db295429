#pragma once

// zeq-cli run in-process, as the CLI tests drive it.

#include <string>
#include <vector>

namespace zeq::testing {

struct CliRun {
  int status;
  std::string out;
  std::string err;
};

// RunCli on `args` with `stdinText` as its standard input.
CliRun RunTool(const std::vector<std::string>& args, const std::string& stdinText = {});

// The number after "key": in a JSON line; a failure and NaN when the key is missing.
double JsonValue(const std::string& line, const std::string& key);

}  // namespace zeq::testing
