#include "contour/tolerance_grid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "model/fuzzy_compare.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zeq {

namespace {

constexpr double kTolerance = 0.01;
// Cells are a power of two wide, so a cell number is exact (cell 0 twice as wide). Coarse
// cells, 1/4 wide: the window touches 1.17 cells on average, where fine ones (1/16) touch
// 1.75, and the ends of one part of a drawing share a cell's slots more often; the 33 MB
// sheet merges 9 % faster (1/2 and 1/8 were slower on the generated drawings and the sheet).
// But end points more than 0.01 apart fill a coarse cell with up to 676 entries, a fine one
// with 49 (twice that with the two ends of short segments, and in cell 0), and a lookup of a
// new point scans them all: a 17 KB drawing of many-turn arcs on close radii merged in 5.9 s
// in coarse cells only, 0.89 s in fine ones. So the grid changes to fine cells once coarse
// ones cost much idle work (see ToleranceGrid).
constexpr double kCoarseCellsPerUnit = 4.0;
constexpr double kFineCellsPerUnit = 16.0;
constexpr bool IsPowerOfTwo(double v) {
  return (std::bit_cast<std::uint64_t>(v) & ((std::uint64_t{1} << 52) - 1)) == 0;
}
static_assert(IsPowerOfTwo(kCoarseCellsPerUnit) && IsPowerOfTwo(kFineCellsPerUnit),
              "cells a power of two wide: cell numbers are exact");
static_assert(kCoarseCellsPerUnit < kFineCellsPerUnit);
// The idle work that lookups in coarse cells may do (slot groups read beyond the first of a
// cell, entries compared that do not match): a start allowance and a few for each entry
// filed. On the 33 MB sheet they do 0.04 per entry; the many-turn arcs above did 200 per
// entry and changed to fine cells at their 333rd entry.
constexpr std::int64_t kCoarseStartAllowance = std::int64_t{1} << 16;
constexpr std::int64_t kCoarseAllowancePerEntry = 8;
// The search window: the tolerance plus a margin larger than any rounding of the match test
// (a computed difference of at most 0.01 means a true one below 0.0101), so every matching
// entry lies in a cell that the window touches. Rounding is monotone, so the window's
// computed ends still enclose every such entry.
constexpr double kWindow = 0.0101;
// From 2^53 on, neighbouring doubles lie at least 2 apart, so a point can only match entries
// with exactly its own coordinate: there every value is a cell of its own, keyed by its bit
// pattern above every cell index of the finer range. (Clamping such values into one cell
// instead made a far-out drawing merge in quadratic time.)
constexpr double kExactBeyond = 9007199254740992.0;  // 2^53
constexpr std::int64_t kExactKeys = std::int64_t{1} << 60;
static_assert(kExactBeyond * kFineCellsPerUnit < static_cast<double>(kExactKeys));
// The window touches at most two cells in each direction. Its computed ends lie within
// kWindow + half a spacing of doubles from the point, or on the point itself where that
// spacing exceeds 2 * kWindow: never more than 4 * kWindow apart, less than a cell (and with
// cells a power of two wide, the cell numbers add no rounding of their own).
static_assert(4 * kWindow * kFineCellsPerUnit < 1);

// Below this magnitude a point and its window ends all lie below 2^53, where a cell number is
// the truncated product (the window's ends round to at most 2^53 - 1).
constexpr double kTruncatedBelow = kExactBeyond - 2;

// Below 2^53 a cell number is the product truncated toward zero, one instruction. Cells need
// only be intervals in order, at least a window wide; so cell 0, from -1 to 1 cell width, is
// twice as wide as the others (rounding down gave a lookup's planning 39 % more instructions).
std::int64_t CellIndex(double v, double cellsPerUnit) {
  const double magnitude = std::fabs(v);
  if (magnitude < kExactBeyond) return static_cast<std::int64_t>(v * cellsPerUnit);
  // Finite doubles order like their bit patterns, so the keys stay monotone in v.
  const std::int64_t key = kExactKeys + (std::bit_cast<std::int64_t>(magnitude) -
                                         std::bit_cast<std::int64_t>(kExactBeyond));
  return v < 0 ? -key : key;
}

// A cell's hash in two steps, the column's part first: the cells of one lookup share columns.
// One multiply carries every bit of the key's low half into the product's upper half; rotated
// by half, that gives the slot's bits (low) and the tag (top: a compact slot's is the
// product's bits 24 to 31, a wide slot's its low half). Three instructions where a full mixer
// took nine: the sheet's assembly 3 to 4 % faster.
//
// Coarse cells are hashed by blocks of 32 x 32 cells (8 x 8 units): the hash of its block
// places a cell's stretch of 1024 slots (4 KB of compact slots), and its row and column in the
// block its place in the stretch. A drawing is mostly drawn part by part, so one part's lookups
// read a few stretches, which stay in the caches, where cell by cell every lookup read a slot
// anywhere in the table (the sheet's assembly 15 % faster, its growth from 10^5 to 10^6
// segments smaller). The place is XORed with the block's hash, so that blocks sharing a stretch
// do not pile their ends onto the same places where a drawing repeats a part, and its low byte
// goes into the tag, so that the cells of one block differ in tag along a run. The runs of
// neighbouring cells merge where a block is dense; what a lookup then reads of other cells is
// idle work, which the change to fine cells, hashed cell by cell, bounds.
constexpr int kBlockBits = 5;

// What the cells of one column share: the hash's column part (of the block's column where
// cells are hashed by blocks) and the cell column itself, for a cell's place in its block.
struct Column {
  std::uint64_t key;
  std::uint64_t cx;
};

template <bool kBlocks>
Column ColumnOf(std::int64_t cx) {
  const std::int64_t column = kBlocks ? cx >> kBlockBits : cx;
  return {static_cast<std::uint64_t>(column) * 0x9e3779b97f4a7c15ULL,
          static_cast<std::uint64_t>(cx)};
}

template <bool kBlocks>
std::uint64_t CellHash(const Column& column, std::int64_t cy) {
  constexpr std::uint64_t kMultiplier = 0xbf58476d1ce4e5b9ULL;
  if constexpr (kBlocks) {
    const std::uint64_t block =
        std::rotl((column.key ^ static_cast<std::uint64_t>(cy >> kBlockBits)) * kMultiplier, 32);
    // The cell's column in bits 0 to 4, its row in 5 to 9, each XORed with bits of the other
    // coordinate that are the same throughout the block, as all bits from 10 on are: a place
    // of its own for every cell of the block, from a shift and an XOR.
    const std::uint64_t place = static_cast<std::uint64_t>(cy) << kBlockBits ^ column.cx;
    return block ^ place ^ place << 56;
  } else {
    return std::rotl((column.key ^ static_cast<std::uint64_t>(cy)) * kMultiplier, 32);
  }
}

// Coarse cells are hashed by blocks, fine ones cell by cell.
template <int kCellsPerUnit>
constexpr bool kHashedByBlocks = kCellsPerUnit == static_cast<int>(kCoarseCellsPerUnit);

template <int kCellsPerUnit>
std::uint64_t PointHash(const Vertex& v) {
  constexpr bool blocks = kHashedByBlocks<kCellsPerUnit>;
  return CellHash<blocks>(ColumnOf<blocks>(CellIndex(v.x, kCellsPerUnit)),
                          CellIndex(v.y, kCellsPerUnit));
}

bool Matches(double x, double y, const Vertex& entry) {
  return FuzzyCompare(x, entry.x, kTolerance) == 0 && FuzzyCompare(y, entry.y, kTolerance) == 0;
}

// A slot of either width: the tag, the top bits of the cell's hash, above the entry number
// plus one; 0 is a free slot. The slot's place comes from the hash's low bits.
template <typename Slot>
struct SlotLayout {
  static constexpr int kBits = 8 * sizeof(Slot);
  static constexpr int kEntryBits = kBits == 32 ? 24 : 32;
  static constexpr Slot kEntryMask = (Slot{1} << kEntryBits) - 1;

  static Slot Tag(std::uint64_t hash) {
    return static_cast<Slot>(hash >> (64 - (kBits - kEntryBits)));
  }
  static Slot Make(std::uint64_t hash, int entry) {
    return static_cast<Slot>(Tag(hash) << kEntryBits | (static_cast<Slot>(entry) + 1));
  }
  static int Entry(Slot slot) { return static_cast<int>((slot & kEntryMask) - 1); }
  static bool Tagged(Slot slot, Slot tag) { return slot >> kEntryBits == tag; }
};

// Wide slots are placed and scanned one at a time (only drawings of 2^24 entries and more use
// them).
void PlaceWideSlot(std::vector<std::uint64_t>& slots, std::size_t mask, std::uint64_t hash,
                   int entry) {
  std::size_t i = hash & mask;
  while (slots[i] != 0) i = (i + 1) & mask;
  slots[i] = SlotLayout<std::uint64_t>::Make(hash, entry);
}

// The idle work of lookups, counted where the scans do it, off their common path; past the
// allowance for the entries filed so far, the grid wants fine cells.
struct IdleWork {
  std::int64_t& done;
  const std::size_t& filled;
  bool& wantsFineCells;

  void Add() {
    if (++done > kCoarseStartAllowance +
                     kCoarseAllowancePerEntry * static_cast<std::int64_t>(filled)) {
      wantsFineCells = true;
    }
  }
};

// Entries are filed in index order and no slot is ever freed, so every slot between a cell's
// start and one of the cell's entries was taken before that entry came: along the run, each
// entry of the cell has a higher index than every slot before it. So the scan stops at the
// first match (the cell's lowest; a match of another cell that shares the tag is as good) and
// at the first entry above `best`.
// Counts each slot read after the first and each entry compared that does not match.
void ScanWideSlots(const std::vector<std::uint64_t>& slots, std::size_t mask,
                   const std::vector<Vertex>& entries, std::uint64_t hash, double x, double y,
                   int& best, IdleWork& idle) {
  using Layout = SlotLayout<std::uint64_t>;
  const std::uint64_t tag = Layout::Tag(hash);
  for (std::size_t i = hash & mask; slots[i] != 0; i = (i + 1) & mask, idle.Add()) {
    const int e = Layout::Entry(slots[i]);
    if (best >= 0 && e > best) return;
    if (Layout::Tagged(slots[i], tag)) {
      if (Matches(x, y, entries[static_cast<std::size_t>(e)])) {
        best = e;
        return;
      }
      idle.Add();
    }
  }
}

// Compact slots are read eight at a time: where a cell's run ends and which of its slots carry
// the tag come out as bit masks, so a scan takes no branch per slot (the run's length, random
// from cell to cell, mispredicted the per-slot loop about once a cell). The table keeps a copy
// of its first kGroup - 1 slots behind its last, so a group read never wraps.
constexpr std::size_t kGroup = 8;

// Masks over the kGroup compact slots from `slots` on: bit k for slot k.
class SlotGroup {
 public:
  explicit SlotGroup(const std::uint32_t* slots) : slots_(slots) {}

  unsigned Free() const {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    return Bits(_mm_cmpeq_epi32(Low(), zero)) | Bits(_mm_cmpeq_epi32(High(), zero)) << 4;
#else
    unsigned bits = 0;
    for (std::size_t k = 0; k < kGroup; ++k) bits |= static_cast<unsigned>(slots_[k] == 0) << k;
    return bits;
#endif
  }

  // The free slots (bits 0 to 7) and the slots that carry `tag` (bits 8 to 15) from one look:
  // both compares narrowed and packed into one register, so one mask move gives both. Free
  // slots carry tag 0, so only the tag bits below the first free slot count.
  unsigned FreeAndTagged(std::uint32_t tag) const {
#if defined(__SSE2__)
    const __m128i low = Low();
    const __m128i high = High();
    const __m128i zero = _mm_setzero_si128();
    const __m128i free = _mm_packs_epi32(_mm_cmpeq_epi32(low, zero), _mm_cmpeq_epi32(high, zero));
    const __m128i tags = _mm_packs_epi32(_mm_srli_epi32(low, 24), _mm_srli_epi32(high, 24));
    const __m128i tagged = _mm_cmpeq_epi16(tags, _mm_set1_epi16(static_cast<short>(tag)));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(free, tagged)));
#else
    unsigned bits = 0;
    for (std::size_t k = 0; k < kGroup; ++k) {
      bits |= static_cast<unsigned>(slots_[k] == 0) << k;
      bits |= static_cast<unsigned>(SlotLayout<std::uint32_t>::Tagged(slots_[k], tag)) << (k + 8);
    }
    return bits;
#endif
  }

 private:
#if defined(__SSE2__)
  __m128i Low() const { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(slots_)); }
  __m128i High() const { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(slots_ + 4)); }
  static unsigned Bits(__m128i lanes) {
    return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(lanes)));
  }
#endif
  const std::uint32_t* slots_;
};

// The first free slot of the run from the hash's slot on; the copy of the table's first slots
// behind its last is kept up to date.
inline void PlaceCompactSlot(std::uint32_t* slots, std::size_t mask, std::size_t capacity,
                             std::uint64_t hash, int entry) {
  std::size_t i = hash & mask;
  unsigned free;
  while ((free = SlotGroup(&slots[i]).Free()) == 0) i = (i + kGroup) & mask;
  i = (i + static_cast<std::size_t>(std::countr_zero(free))) & mask;
  slots[i] = SlotLayout<std::uint32_t>::Make(hash, entry);
  if (i < kGroup - 1) slots[capacity + i] = slots[i];
}

// ScanWideSlots for compact slots, a group at a time; the same stops and the same result.
// Counts each group read after the first and each entry compared that does not match.
void ScanCompactSlots(const std::uint32_t* slots, std::size_t mask, const Vertex* entries,
                      std::uint64_t hash, double x, double y, int& best, IdleWork& idle) {
  using Layout = SlotLayout<std::uint32_t>;
  const std::uint32_t tag = Layout::Tag(hash);
  for (std::size_t i = hash & mask;; i = (i + kGroup) & mask, idle.Add()) {
    const unsigned masks = SlotGroup(&slots[i]).FreeAndTagged(tag);
    const unsigned free = masks & 0xFFu;
    // The slots before the first free one (all eight when none is free).
    const unsigned run = (free & (0u - free)) - 1;
    for (unsigned candidates = masks >> 8 & run; candidates != 0;
         candidates &= candidates - 1) {
      const int e =
          Layout::Entry(slots[i + static_cast<std::size_t>(std::countr_zero(candidates))]);
      // Unsigned, -1 (no match yet) is above every entry.
      if (static_cast<unsigned>(e) > static_cast<unsigned>(best)) return;
      if (Matches(x, y, entries[static_cast<std::size_t>(e)])) {
        best = e;
        return;
      }
      idle.Add();
    }
    if (free != 0) return;
    if (static_cast<unsigned>(Layout::Entry(slots[i + kGroup - 1])) > static_cast<unsigned>(best)) {
      return;
    }
  }
}

}  // namespace

ToleranceGrid::ToleranceGrid(const std::vector<Vertex>& entries, std::size_t expectedEntries,
                             std::size_t compactEntries)
    : entries_(entries), compactEntries_(std::min(compactEntries, kMostCompactEntries)) {
  // At most three quarters full for the expected entries; more make the table grow.
  std::size_t capacity = 16;
  while (3 * capacity < 4 * expectedEntries) capacity *= 2;
  Refile(capacity, expectedEntries > compactEntries_);
}

// Inline: the insert, once per new entry, places through it too.
inline void ToleranceGrid::Place(std::uint64_t hash, int entry) {
  if (wide_) {
    PlaceWideSlot(wideSlots_, mask_, hash, entry);
  } else {
    PlaceCompactSlot(compactSlots_.data(), mask_, capacity_, hash, entry);
  }
}

void ToleranceGrid::Refile(std::size_t capacity, bool wide) {
  wide_ = wide;
  capacity_ = capacity;
  mask_ = capacity - 1;
  if (wide) {
    std::vector<std::uint32_t>().swap(compactSlots_);
    wideSlots_.assign(capacity, 0);
  } else {
    compactSlots_.assign(capacity + kGroup - 1, 0);
  }
  // The next entry count that makes the table grow, or changes it to wide slots.
  refileAt_ = 3 * capacity / 4;
  if (!wide) refileAt_ = std::min(refileAt_, compactEntries_);
  for (std::size_t e = 0; e < filled_; ++e) {
    const Vertex& v = entries_[e];
    Place(fineCells_ ? PointHash<static_cast<int>(kFineCellsPerUnit)>(v)
                     : PointHash<static_cast<int>(kCoarseCellsPerUnit)>(v),
          static_cast<int>(e));
  }
}

void ToleranceGrid::Insert(int index, std::uint64_t ownHash) {
  // The growth, once per doubling, takes the whole insert out of line: the common insert then
  // makes no call and saves no registers.
  if (filled_ >= refileAt_) [[unlikely]] {
    GrowAndInsert(index, ownHash);
    return;
  }
  Place(ownHash, index);
  ++filled_;
}

void ToleranceGrid::GrowAndInsert(int index, std::uint64_t ownHash) {
  Grow();
  Place(ownHash, index);
  ++filled_;
}

void ToleranceGrid::ChangeToFineCells() {
  fineCells_ = true;
  wantsFineCells_ = false;
  // Fine cells stay: their idle work no longer counts.
  idleWork_ = std::numeric_limits<std::int64_t>::min();
  Refile(capacity_, wide_);
}

void ToleranceGrid::Grow() {
  const bool wide = wide_ || filled_ >= compactEntries_;
  if (4 * (filled_ + 1) > 3 * capacity_) {
    Refile(2 * capacity_, wide);
  } else {
    Refile(capacity_, wide);
  }
}

namespace {

// The two or four cells of a window that crosses a cell border, in column order; `own` is the
// point's own cell among them. Out of line, so that the common single cell takes no registers
// of its own.
template <bool kBlocks>
[[gnu::noinline]] void PlanSeveralCells(std::int64_t x0, std::int64_t x1, std::int64_t y0,
                                        std::int64_t y1, int own, ToleranceGrid::Lookup& lookup) {
  const bool twoRows = y1 != y0;
  const Column column0 = ColumnOf<kBlocks>(x0);
  lookup.cellHashes[0] = CellHash<kBlocks>(column0, y0);
  int count = 1;
  if (twoRows) lookup.cellHashes[count++] = CellHash<kBlocks>(column0, y1);
  if (x1 != x0) {
    const Column column1 = ColumnOf<kBlocks>(x1);
    lookup.cellHashes[count++] = CellHash<kBlocks>(column1, y0);
    if (twoRows) lookup.cellHashes[count++] = CellHash<kBlocks>(column1, y1);
  }
  lookup.cellCount = count;
  lookup.ownHash = lookup.cellHashes[own];
}

// A lookup in cells kCellsPerUnit wide (a constant, which the compiler folds into the window's
// ends).
template <int kCellsPerUnit>
void PlanInCells(double x, double y, ToleranceGrid::Lookup& lookup) {
  constexpr double cellsPerUnit = kCellsPerUnit;
  std::int64_t x0, x1, y0, y1, ownX, ownY;
  if (std::fabs(x) < kTruncatedBelow && std::fabs(y) < kTruncatedBelow) {
    // The same products from two multiplies instead of six: scaling by a power of two is
    // exact and commutes with the rounding of the sums (none of them is subnormal).
    constexpr double scaledWindow = kWindow * cellsPerUnit;
    const double sx = x * cellsPerUnit;
    const double sy = y * cellsPerUnit;
    x0 = static_cast<std::int64_t>(sx - scaledWindow);
    x1 = static_cast<std::int64_t>(sx + scaledWindow);
    y0 = static_cast<std::int64_t>(sy - scaledWindow);
    y1 = static_cast<std::int64_t>(sy + scaledWindow);
    ownX = static_cast<std::int64_t>(sx);
    ownY = static_cast<std::int64_t>(sy);
  } else {
    x0 = CellIndex(x - kWindow, cellsPerUnit);
    x1 = CellIndex(x + kWindow, cellsPerUnit);
    y0 = CellIndex(y - kWindow, cellsPerUnit);
    y1 = CellIndex(y + kWindow, cellsPerUnit);
    ownX = CellIndex(x, cellsPerUnit);
    ownY = CellIndex(y, cellsPerUnit);
  }
  // The point's own cell is one of the window's cells (cell numbers are monotone in the
  // coordinate). Its place among them is worked out here, so that its cell numbers need no
  // register while the hashes are.
  constexpr bool blocks = kHashedByBlocks<kCellsPerUnit>;
  const bool twoRows = y1 != y0;
  if (!twoRows && x1 == x0) {
    // Most windows lie inside one cell, the point's own (on the sheet, 84 % of the lookups).
    lookup.cellHashes[0] = CellHash<blocks>(ColumnOf<blocks>(x0), y0);
    lookup.cellCount = 1;
    lookup.ownHash = lookup.cellHashes[0];
    return;
  }
  const int own = (ownX != x0 ? (twoRows ? 2 : 1) : 0) + (ownY != y0 ? 1 : 0);
  PlanSeveralCells<blocks>(x0, x1, y0, y1, own, lookup);
}

}  // namespace

void ToleranceGrid::Plan(double x, double y, Lookup& lookup) const {
  if (fineCells_) {
    PlanInCells<static_cast<int>(kFineCellsPerUnit)>(x, y, lookup);
  } else {
    PlanInCells<static_cast<int>(kCoarseCellsPerUnit)>(x, y, lookup);
  }
}

void ToleranceGrid::Prefetch(const Lookup& lookup) const {
  for (int c = 0; c < lookup.cellCount; ++c) {
    const std::size_t i = lookup.cellHashes[c] & mask_;
    // A compact group may reach into the next cache line.
    const void* first = wide_ ? static_cast<const void*>(&wideSlots_[i]) : &compactSlots_[i];
    const void* last = wide_ ? first : &compactSlots_[i + kGroup - 1];
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(first);
    __builtin_prefetch(last);
#else
    (void)first;  // a hint only: without it the lookup just waits for the load
    (void)last;
#endif
  }
}

int ToleranceGrid::FirstMatch(double x, double y, const Lookup& lookup) {
  // A window inside one cell of compact slots, most lookups, is scanned here; the others take
  // the general way, out of line, so that this one saves no registers.
  if (wide_ || lookup.cellCount != 1) [[unlikely]] {
    return FirstMatchInCells(x, y, lookup);
  }
  IdleWork idle{idleWork_, filled_, wantsFineCells_};
  int best = -1;
  ScanCompactSlots(compactSlots_.data(), mask_, entries_.data(), lookup.cellHashes[0], x, y, best,
                   idle);
  return best;
}

int ToleranceGrid::FirstMatchInCells(double x, double y, const Lookup& lookup) {
  IdleWork idle{idleWork_, filled_, wantsFineCells_};
  int best = -1;
  if (wide_) {
    for (int c = 0; c < lookup.cellCount; ++c) {
      ScanWideSlots(wideSlots_, mask_, entries_, lookup.cellHashes[c], x, y, best, idle);
    }
  } else {
    // The table's and the entries' places read once, not again for every cell.
    const std::uint32_t* slots = compactSlots_.data();
    const Vertex* entries = entries_.data();
    for (int c = 0; c < lookup.cellCount; ++c) {
      ScanCompactSlots(slots, mask_, entries, lookup.cellHashes[c], x, y, best, idle);
    }
  }
  return best;
}

}  // namespace zeq
