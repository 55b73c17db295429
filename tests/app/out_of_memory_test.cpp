// Its own executable: it replaces the global operator new so that a chosen allocation fails.
// Whichever allocation of the read command fails, the command returns kOutOfMemory with the
// model empty, and the next command runs as if nothing had happened.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>

#include "app/compute_section.h"
#include "app/load_section.h"
#include "drawings.h"
#include "support/temp_dir.h"

namespace {
// Allocations left before one fails; negative: none fails.
thread_local long allocationsBeforeFailure = -1;
}  // namespace

void* operator new(std::size_t size) {
  if (allocationsBeforeFailure >= 0 && allocationsBeforeFailure-- == 0) throw std::bad_alloc();
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// The replacement new takes its memory from malloc, so free is the matching release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace zeq {
namespace {

void ExpectEmpty(const SectionModel& m) {
  EXPECT_EQ(m.endpoints.GetSize(), 0);
  EXPECT_EQ(m.segments.GetSize(), 0);
  EXPECT_EQ(m.arcs.GetSize(), 0);
  EXPECT_EQ(m.regionCount, 0);
  for (const Region& region : m.regions) EXPECT_EQ(region.GetSize(), 0);
  EXPECT_EQ(m.extentX, 0);
  EXPECT_EQ(m.extentY, 0);
}

// The plate, with a circle of radius 10 (two arcs, flattened) in its first hole's place
// outside it, so that every stage allocates.
std::string Drawing() {
  return apptest::InEntities(
      apptest::BoxLines(0, 0, 300, 100) + apptest::BoxLines(50, 25, 100, 75) +
      apptest::BoxLines(200, 25, 250, 75) + "0\nCIRCLE\n10\n400\n20\n50\n40\n10\n");
}

// The process's open files, as the system lists them (Linux); 0 where it does not.
int OpenFileCount() {
#ifdef _WIN32
  // A Windows build run under Wine would list the host process's own descriptors here. On
  // Windows the removal at the end of the test fails on a file left open.
  return 0;
#else
  std::error_code ec;
  int count = 0;
  for (std::filesystem::directory_iterator it("/proc/self/fd", ec), end; !ec && it != end;
       it.increment(ec)) {
    ++count;
  }
  return count;
#endif
}

template <typename Load>
void FailEachAllocationInTurn(Load load) {
  auto model = std::make_unique<SectionModel>();
  int failures = 0;
  for (long n = 0;; ++n) {
    SCOPED_TRACE(n);
    ASSERT_LT(n, 100000) << "the command never completed";
    ASSERT_EQ(load(*model).status, LoadStatus::kOk);  // a drawing to lose
    allocationsBeforeFailure = n;
    const LoadStatus status = load(*model).status;
    const bool failed = allocationsBeforeFailure < 0;
    allocationsBeforeFailure = -1;
    if (!failed) {
      EXPECT_EQ(status, LoadStatus::kOk);
      break;
    }
    ++failures;
    EXPECT_EQ(status, LoadStatus::kOutOfMemory);
    ExpectEmpty(*model);
  }
  EXPECT_GT(failures, 0);
  // After the last failure, the drawing reads whole: the plate, plus the circle's area.
  ASSERT_EQ(load(*model).status, LoadStatus::kOk);
  EXPECT_EQ(model->regionCount, 4);
}

TEST(OutOfMemory, FromMemoryAnyFailedAllocationEmptiesTheModel) {
  const std::string bytes = Drawing();
  FailEachAllocationInTurn(
      [&](SectionModel& model) { return LoadSectionFromMemory(bytes, model); });
}

TEST(OutOfMemory, FromAFileAnyFailedAllocationEmptiesTheModel) {
  const std::filesystem::path dir = testing::MakeUniqueTempDir("zeq_app_out_of_memory");
  const std::filesystem::path path = dir / "drawing.dxf";
  std::ofstream(path, std::ios::binary) << Drawing();
  LoadOptions options;
  options.regularFileOnly = true;
  const std::string name = path.string();
  const int openBefore = OpenFileCount();
  FailEachAllocationInTurn([&](SectionModel& model) { return LoadSection(name, model, options); });
  // A reading that ran out of memory part way has closed its file all the same.
  EXPECT_EQ(OpenFileCount(), openBefore);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zeq
