// Large blocks on large pages, for zeq-cli, the dialog and the stage timer. A big sheet's
// arrays are tens of megabytes written once: with small pages every page costs a fault on
// first touch, and the tables that the assembly looks into at random miss the TLB on nearly
// every lookup. Where the system hands out transparent huge pages on request, blocks of 2 MB
// and more ask for them, and only for the whole huge pages of a request, so that a block's
// last, partly used page adds nothing to the peak. Allocation otherwise is the C library's;
// nothing else changes. (The gain is measured by the benchmarks, see bench/README.md.)
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kLargeBlock = std::size_t{2} << 20;

void* Allocate(std::size_t size) {
  if (size >= kLargeBlock) {
    const std::size_t rounded = (size + kHugePage - 1) / kHugePage * kHugePage;
    if (void* p = std::aligned_alloc(kHugePage, rounded)) {
      // Only the huge pages that the request fills: a block's last, partly asked-for page
      // stays in small pages. The advice is a request; refused, the block stays as it is.
      madvise(p, size / kHugePage * kHugePage, MADV_HUGEPAGE);
      return p;
    }
    return nullptr;
  }
  return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
// Both kinds of block come from the C library, so free releases either.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

#endif
