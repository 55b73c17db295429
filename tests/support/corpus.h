#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zeq::testing {

// The real drawings beside the project (../shared/dxf-corpus), or $ZEQ_DXF_CORPUS.
std::filesystem::path CorpusDir();

// The .dxf files of the corpus, sorted by name; empty when the folder is missing.
std::vector<std::filesystem::path> CorpusFiles();

// Why a corpus test cannot run, or an empty text when it can: the drawings are not part of
// the project, so a developer's checkout may lack them, but a CI run (CI set) must not pass
// silently without them.
std::string CorpusMissingReason();

}  // namespace zeq::testing

// Skips the test with the reason outside CI and fails it inside CI when the corpus is missing.
#define ZEQ_REQUIRE_CORPUS()                                                         \
  do {                                                                               \
    const std::string zeqCorpusReason = ::zeq::testing::CorpusMissingReason();       \
    if (!zeqCorpusReason.empty()) {                                                  \
      if (std::getenv("CI") != nullptr) FAIL() << zeqCorpusReason << " (CI is set)"; \
      GTEST_SKIP() << zeqCorpusReason;                                               \
    }                                                                                \
  } while (false)
