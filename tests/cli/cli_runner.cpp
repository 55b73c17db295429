/*
 * Runs the command line in-process over string streams and reads single numbers out of its JSON
 * lines, so a test needs no child process.
 */
#include "cli_runner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "cli/cli_run.h"

namespace zeq::testing {

CliRun RunTool(const std::vector<std::string>& args, const std::string& stdinText) {
  std::istringstream in(stdinText);
  std::ostringstream out, err;
  const int status = RunCli(args, in, out, err);
  return {status, out.str(), err.str()};
}

double JsonValue(const std::string& line, const std::string& key) {
  const std::size_t at = line.find("\"" + key + "\": ");
  EXPECT_NE(at, std::string::npos) << key << " in " << line;
  if (at == std::string::npos) return std::nan("");
  // For key J this skips five characters: quote, J, quote, colon, blank.
  return std::stod(line.substr(at + key.size() + 4));
}

}  // namespace zeq::testing
