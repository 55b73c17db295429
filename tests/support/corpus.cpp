/*
 * Finds the drawings for corpus tests and words the reason when there are none.
 */
#include "support/corpus.h"

#include <algorithm>
#include <cstdlib>

namespace zeq::testing {

namespace fs = std::filesystem;

fs::path CorpusDir() {
  if (const char* dir = std::getenv("ZEQ_DXF_CORPUS")) return dir;
  return fs::path(ZEQ_SOURCE_DIR) / ".." / "shared" / "dxf-corpus";
}

std::vector<fs::path> CorpusFiles() {
  std::vector<fs::path> files;
  // With an error code, a missing folder gives an empty list instead of an exception.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(CorpusDir(), ec)) {
    if (entry.path().extension() == ".dxf") files.push_back(entry.path());
  }
  // Directory order is unspecified; sorting makes runs repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

std::string CorpusMissingReason() {
  if (!CorpusFiles().empty()) return {};
  return "the DXF corpus is missing: no .dxf files in " + CorpusDir().string() +
         " (set ZEQ_DXF_CORPUS to its folder)";
}

}  // namespace zeq::testing
