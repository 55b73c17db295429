// Large blocks on large pages, for zeq-cli and the dialog. A big sheet's arrays are tens of
// megabytes that are written once; with 4 KB pages every page costs a fault on first touch
// (about 2.5 us each on a virtual machine, 31,000 of them on the 32.9 MB sheet) and the tables
// the assembly looks into at random miss the TLB on nearly every lookup. Where the system hands
// out transparent huge pages on request, the program asks for them for blocks of 2 MB and
// more: the sheet then takes 0.16 s instead of 0.22 s, with 2,300 faults (from 16 MB on, it
// took 15 % longer than from 2 MB). Only the whole huge pages of a request are asked for (with
// the last one too, partly used, the peak was 5 MB higher). Allocation otherwise is the C
// library's; nothing else changes.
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
      // stays in small pages, so a table a few bytes over 8 MB costs no 2 MB page more.
      // A request: refused, the block stays as it is.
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
