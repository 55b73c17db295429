// Its own executable: it replaces the global operator new to see the largest single request.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "dxf/dxf_reader.h"

namespace {
std::atomic<std::size_t> largestRequest{0};
}  // namespace

void* operator new(std::size_t size) {
  std::size_t seen = largestRequest.load();
  while (size > seen && !largestRequest.compare_exchange_weak(seen, size)) {
  }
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

// A declared count is only a claim: storage grows with the vertices actually present.
TEST(DeclaredCountTest, HugeCountInATinyFileAllocatesLittle) {
  const std::string text =
      "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n90\n2147483647\n70\n1\n"
      "10\n0\n20\n0\n10\n1\n20\n0\n10\n1\n20\n1\n";
  ASSERT_LT(text.size(), 100u);
  SectionModel model;
  largestRequest = 0;
  ReadDxfFromMemory(text, model);
  EXPECT_LT(largestRequest.load(), std::size_t{4096});
  EXPECT_EQ(model.segments.GetSize(), 2);
}

}  // namespace
}  // namespace zeq
