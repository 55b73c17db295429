#pragma once

#include <string>
#include <vector>

namespace zeq {

enum class OutputFormat { kText, kJson, kCsv, kRegions };

struct CliOptions {
  OutputFormat format = OutputFormat::kText;
  std::vector<int> toggles;  // region numbers from 1, applied in this order
  std::vector<std::string> files;
  std::string svgPath;  // --svg: where the one file's section view goes, empty for none
  bool showHelp = false;
  bool showVersion = false;
};

struct CliParseResult {
  bool ok = true;
  std::string error;  // set when !ok: what was wrong with the command line
  CliOptions options;
};

CliParseResult ParseCliOptions(const std::vector<std::string>& args);

extern const char kCliUsage[];

}  // namespace zeq
