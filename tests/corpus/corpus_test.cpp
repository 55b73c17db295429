// Real drawings from other CAD programs (AutoCAD, QCAD, ezdxf and a sketch exporter): the
// fast pipeline and zeq-cli against a word-for-word reading of the same rules, bit for bit.
// The drawings are not part of the project: the test skips where they are absent, and fails
// there in CI.
#include "support/corpus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/code_page.h"
#include "app/load_section.h"
#include "cli/cli_run.h"
#include "cli/output_format.h"
#include "properties/result_text.h"
#include "properties/section_properties.h"
#include "reference/literal_pipeline.h"

namespace zeq {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// Coordinates bit for bit, and the header's outer flag (a vertex's n means nothing).
bool SameBits(const Region& a, const Region& b) {
  if (a.GetSize() != b.GetSize() || a.GetSize() == 0 || a[0].n != b[0].n) return false;
  for (int k = 1; k < a.GetSize(); ++k) {
    if (std::memcmp(&a[k].x, &b[k].x, sizeof(double)) != 0 ||
        std::memcmp(&a[k].y, &b[k].y, sizeof(double)) != 0) {
      return false;
    }
  }
  return true;
}

std::string CliOutput(const std::vector<std::string>& args) {
  std::istringstream in;
  std::ostringstream out, err;
  RunCli(args, in, out, err);
  return out.str();
}

TEST(Corpus, FastPipelineAndCliEqualTheLiteralReading) {
  ZEQ_REQUIRE_CORPUS();
  const std::vector<fs::path> files = testing::CorpusFiles();
  int withRegions = 0;
  for (const fs::path& path : files) {
    SCOPED_TRACE(path.filename().string());
    auto literal = std::make_unique<SectionModel>();
    testing::LiteralReadCommand(Bytes(path), *literal);

    auto fast = std::make_unique<SectionModel>();
    ASSERT_EQ(LoadSection(path.string(), *fast).status, LoadStatus::kOk);

    ASSERT_EQ(fast->regionCount, literal->regionCount);
    for (int i = 0; i < fast->regionCount; ++i) {
      EXPECT_TRUE(SameBits(fast->regions[i], literal->regions[i])) << "region " << i;
    }
    EXPECT_EQ(fast->extentX, literal->extentX);
    EXPECT_EQ(fast->extentY, literal->extentY);
    withRegions += literal->regionCount > 0;

    const int regions = literal->regionCount;
    const SectionProperties p = ComputeProperties(*literal);
    EXPECT_EQ(CliOutput({"--json", path.string()}), FormatJsonLine(path.string(), regions, p));
    EXPECT_EQ(CliOutput({path.string()}), Cp936ToUtf8(FormatClipboardText(p)));
  }
  // The V-slot drawings keep their geometry in a block, which is not expanded; the rest close.
  EXPECT_GE(withRegions, static_cast<int>(files.size()) - 4);
}

}  // namespace
}  // namespace zeq
