// The fuzzer's saved corpus and every finding it made, replayed through the same checks
// with the ordinary compiler (and under the sanitizer build of the suite).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pipeline_check.h"

namespace zeq::damaged {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> FilesIn(const fs::path& dir) {
  std::vector<fs::path> files;
  if (!fs::is_directory(dir)) return files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.is_regular_file() && entry.path().extension() != ".md") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

void ReplayFolder(const char* name) {
  const std::vector<fs::path> files = FilesIn(fs::path(ZEQ_SOURCE_DIR) / "fuzz" / name);
  if (files.empty()) GTEST_SKIP() << "fuzz/" << name << " holds no inputs";
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(fuzzing::CheckWholePipeline(bytes), "") << file.filename().string();
  }
}

TEST(FuzzReplay, EveryKeptFindingPasses) { ReplayFolder("regressions"); }

TEST(FuzzReplay, TheSavedCorpusPasses) { ReplayFolder("corpus"); }

}  // namespace
}  // namespace zeq::damaged
