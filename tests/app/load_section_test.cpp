// The read command of both programs: what each kind of input gives, and what the model holds
// afterwards.
#include "app/load_section.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/compute_section.h"
#include "drawings.h"
#include "dxf/input_limits.h"
#include "support/temp_dir.h"

namespace zeq {
namespace {

namespace fs = std::filesystem;
using apptest::BoxLines;
using apptest::HollowRectangle;
using apptest::InEntities;
using apptest::PlateWithTwoHoles;

// What the model must hold after a load.
enum class After {
  kNewDrawing,       // the plate with two holes
  kEmpty,            // no drawing: no regions, nothing left over
  kUnchanged,        // the previous drawing, every member as it was
  kPreviousRegions,  // the previous drawing's regions beside what the new input gave first
};

struct Row {
  const char* what;
  std::string path;
  bool regularFileOnly;
  LoadStatus status;
  int errorNumber;
  std::string reason;
  After after;
  int segmentsLeft = 0;  // kPreviousRegions: the segments the input gave before it stopped
};

class LoadSectionTest : public testing::TempDirTest {
 protected:
  // A model as a previous reading left it: the hollow rectangle, assembled and computed.
  static std::unique_ptr<SectionModel> Previous() {
    auto model = std::make_unique<SectionModel>();
    EXPECT_EQ(LoadSectionFromMemory(HollowRectangle(), *model).status, LoadStatus::kOk);
    EXPECT_EQ(model->regionCount, 2);
    ComputeSection(*model);
    return model;
  }

  static void ExpectAfter(const Row& row, SectionModel& model, const SectionModel& previous) {
    switch (row.after) {
      case After::kNewDrawing: {
        ASSERT_EQ(model.regionCount, 3);
        const SectionProperties p = ComputeSection(model);
        EXPECT_DOUBLE_EQ(p.A, 250);
        EXPECT_NEAR(p.x, 15, 1e-12);
        EXPECT_NEAR(p.y, 5, 1e-12);
        break;
      }
      case After::kEmpty:
        EXPECT_EQ(model.regionCount, 0);
        EXPECT_EQ(model.segments.GetSize(), 0);
        EXPECT_EQ(model.arcs.GetSize(), 0);
        EXPECT_EQ(model.endpoints.GetSize(), 0);
        break;
      case After::kUnchanged:
        EXPECT_EQ(model.segments, previous.segments);
        EXPECT_EQ(model.arcs, previous.arcs);
        EXPECT_EQ(model.endpoints, previous.endpoints);
        EXPECT_EQ(model.regionCount, previous.regionCount);
        EXPECT_EQ(model.regions, previous.regions);
        EXPECT_EQ(model.extentX, previous.extentX);
        EXPECT_EQ(model.extentY, previous.extentY);
        break;
      case After::kPreviousRegions:
        EXPECT_EQ(model.segments.GetSize(), row.segmentsLeft);
        EXPECT_EQ(model.arcs.GetSize(), 0);
        EXPECT_EQ(model.endpoints.GetSize(), 0);
        EXPECT_EQ(model.regionCount, previous.regionCount);
        EXPECT_EQ(model.regions, previous.regions);
        EXPECT_EQ(model.extentX, previous.extentX);
        EXPECT_EQ(model.extentY, previous.extentY);
        break;
    }
  }
};

TEST_F(LoadSectionTest, EachKindOfInputGivesItsStatusAndModel) {
  const std::string longest(kMaxLineBytes, 'x');
  const std::string atLimit =
      Write("at_limit.dxf", InEntities("999\n" + longest + "\n") + PlateWithTwoHoles());
  const std::string pastLimit =
      Write("past_limit.dxf",
            InEntities(BoxLines(0, 0, 1, 1) + "999\n" + longest + "y\n") + PlateWithTwoHoles());
  // One byte past the size limit, without the disk space: the file is sparse.
  const std::string huge = Write("huge.dxf", PlateWithTwoHoles());
  fs::resize_file(huge, kMaxInputBytes + 1);
  const std::string fifo = Path("pipe.dxf");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string missing = Path("missing.dxf");
  const std::string folder = dir_.string();
  // The process's memory image opens as a regular file, and its first read fails.
  const std::string memory = "/proc/self/mem";

  const std::vector<Row> rows = {
      {"a drawing", Write("plate.dxf", PlateWithTwoHoles()), true, LoadStatus::kOk, 0, "",
       After::kNewDrawing},
      // A file that does not open gives the empty drawing, in both programs' reading.
      {"missing", missing, false, LoadStatus::kCannotOpen, ENOENT, std::strerror(ENOENT),
       After::kEmpty},
      {"missing, regular only", missing, true, LoadStatus::kCannotOpen, ENOENT,
       std::strerror(ENOENT), After::kEmpty},
      // The line at the limit is passed over, so the plate after the section is read.
      {"a line at the limit", atLimit, false, LoadStatus::kOk, 0, "", After::kNewDrawing},
      {"a line past the limit", pastLimit, false, LoadStatus::kLineTooLong, 0, "line too long",
       After::kPreviousRegions, 4},
      {"a file past the size limit", huge, true, LoadStatus::kFileTooLarge, 0, "file too large",
       After::kPreviousRegions, 0},
      {"a folder", folder, false, LoadStatus::kReadError, EISDIR, std::strerror(EISDIR),
       After::kPreviousRegions, 0},
      {"a folder, regular only", folder, true, LoadStatus::kNotRegularFile, 0, "not a regular file",
       After::kUnchanged},
      // Opened, the FIFO would wait for a writer that never comes.
      {"a FIFO, regular only", fifo, true, LoadStatus::kNotRegularFile, 0, "not a regular file",
       After::kUnchanged},
      {"the zero device, regular only", "/dev/zero", true, LoadStatus::kNotRegularFile, 0,
       "not a regular file", After::kUnchanged},
      // Endless, and without a line feed: its first line passes the limit.
      {"the zero device", "/dev/zero", false, LoadStatus::kLineTooLong, 0, "line too long",
       After::kPreviousRegions, 0},
      {"a read error", memory, true, LoadStatus::kReadError, EIO, std::strerror(EIO),
       After::kPreviousRegions, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::unique_ptr<SectionModel> previous = Previous();
    auto model = std::make_unique<SectionModel>(*previous);
    LoadOptions options;
    options.regularFileOnly = row.regularFileOnly;
    const LoadResult result = LoadSection(row.path, *model, options);
    EXPECT_EQ(result.status, row.status);
    EXPECT_EQ(result.errorNumber, row.errorNumber);
    EXPECT_EQ(LoadFailureReason(result), row.reason);
    ExpectAfter(row, *model, *previous);
  }
}

// Bytes in memory follow the same rules; an input past the size limit is refused unread (the
// bytes here are untouched zeros of a mapping that takes no memory until read).
TEST_F(LoadSectionTest, BytesInMemoryFollowTheSameLimits) {
  const std::size_t size = kMaxInputBytes + 1;
  void* mapping =
      ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  ASSERT_NE(mapping, MAP_FAILED);
  const std::string longest(kMaxLineBytes, 'x');
  struct MemoryRow {
    const char* what;
    std::string_view bytes;
    LoadStatus status;
    After after;
    int segmentsLeft;
  };
  const std::string atLimit = InEntities("999\n" + longest + "\n") + PlateWithTwoHoles();
  const std::string pastLimit =
      InEntities(BoxLines(0, 0, 1, 1) + "999\n" + longest + "y\n") + PlateWithTwoHoles();
  const std::vector<MemoryRow> rows = {
      {"a line at the limit", atLimit, LoadStatus::kOk, After::kNewDrawing, 0},
      {"a line past the limit", pastLimit, LoadStatus::kLineTooLong, After::kPreviousRegions, 4},
      {"past the size limit",
       {static_cast<const char*>(mapping), size},
       LoadStatus::kFileTooLarge,
       After::kPreviousRegions,
       0},
  };
  for (const MemoryRow& row : rows) {
    SCOPED_TRACE(row.what);
    const std::unique_ptr<SectionModel> previous = Previous();
    auto model = std::make_unique<SectionModel>(*previous);
    EXPECT_EQ(LoadSectionFromMemory(row.bytes, *model).status, row.status);
    ExpectAfter({row.what, "", false, row.status, 0, "", row.after, row.segmentsLeft}, *model,
                *previous);
  }
  ::munmap(mapping, size);
}

}  // namespace
}  // namespace zeq
