#include "contour/tolerance_grid.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <limits>
#include <random>

#include "contour/slot_group.h"
#include "contour/tolerance_cells.h"

namespace zeq {

namespace {

using tolerance_cells::CellIndex;
using tolerance_cells::kExactBeyond;
using tolerance_cells::kFineCellsPerUnit;
using tolerance_cells::kWindow;
using tolerance_cells::Matches;

// Coarse cells, 1/4 unit wide: the window touches fewer cells than in fine ones (1/16), and
// the ends of one part of a drawing share a cell's slots more often. But end points more than
// 0.01 apart fill a coarse cell with up to 676 entries, a fine one with 49 (twice that with
// the two ends of short segments, and in cell 0), and a lookup of a new point scans them all;
// so the grid changes to fine cells once coarse ones cost much idle work.
constexpr double kCoarseCellsPerUnit = 4.0;
constexpr bool IsPowerOfTwo(double v) {
  return (std::bit_cast<std::uint64_t>(v) & ((std::uint64_t{1} << 52) - 1)) == 0;
}
static_assert(IsPowerOfTwo(kCoarseCellsPerUnit) && IsPowerOfTwo(kFineCellsPerUnit),
              "cells a power of two wide: cell numbers are exact");
static_assert(kCoarseCellsPerUnit < kFineCellsPerUnit);
static_assert(kExactBeyond * kFineCellsPerUnit < static_cast<double>(tolerance_cells::kExactKeys));

// The idle work that lookups and inserts may do in coarse and in fine cells: a start
// allowance and a few units for each entry filed. An ordinary drawing stays far below it in
// coarse cells; fine ones get more, since a drawing packed as densely as ends that do not
// merge can be makes every lookup compare a few dozen entries there.
constexpr std::int64_t kStartAllowance = std::int64_t{1} << 16;
constexpr std::int64_t kCoarseAllowancePerEntry = 8;
constexpr std::int64_t kFineAllowancePerEntry = 64;

// Below this magnitude a point and its window ends all lie below 2^53, where a cell number is
// the truncated product (the window's ends round to at most 2^53 - 1).
constexpr double kTruncatedBelow = kExactBeyond - 2;

// The murmur3 finalizer (Appleby, MurmurHash3's fmix64): a bijection of 64 bits in which every
// input bit changes every output bit with probability about one half.
constexpr std::uint64_t Mix(std::uint64_t z) {
  z ^= z >> 33;
  z *= 0xff51afd7ed558ccdULL;
  z ^= z >> 33;
  z *= 0xc4ceb9fe1a85ec53ULL;
  return z ^ z >> 33;
}

// A cell's hash in two steps, the column's part first: the cells of one lookup share columns.
// The key enters with the column, so that which cells share slots differs from process to
// process.
//
// Coarse cells are hashed by blocks of 32 x 32 cells (8 x 8 units): the hash of its block
// places a cell's stretch of 1024 slots (4 KB of compact slots), and its row and column in the
// block its place in the stretch. A drawing is mostly drawn part by part, so one part's lookups
// read a few stretches, which stay in the caches. The place is XORed with the block's hash, so
// that blocks sharing a stretch do not pile their ends onto the same places where a drawing
// repeats a part, and its low byte goes into the tag, so that the cells of one block differ in
// tag along a run. The runs of neighbouring cells merge where a block is dense; what a lookup
// then reads of other cells is idle work, which the change to fine cells, hashed cell by cell,
// bounds.
constexpr int kBlockBits = 5;

// What the cells of one column share: the hash's column part (of the block's column where
// cells are hashed by blocks) and the cell column itself, for a cell's place in its block.
struct Column {
  std::uint64_t key;
  std::uint64_t cx;
};

// Coarse cells, the common case, take one multiply for the column and one for the row, keyed
// by the column; fine cells, which only drawings packed densely (or aimed at the hash) reach,
// mix both fully.
template <bool kBlocks>
Column ColumnOf(std::int64_t cx, std::uint64_t key) {
  if constexpr (kBlocks) {
    const std::uint64_t column = static_cast<std::uint64_t>(cx >> kBlockBits);
    return {(column ^ key) * 0x9e3779b97f4a7c15ULL, static_cast<std::uint64_t>(cx)};
  } else {
    return {Mix(static_cast<std::uint64_t>(cx) ^ key), static_cast<std::uint64_t>(cx)};
  }
}

template <bool kBlocks>
std::uint64_t CellHash(const Column& column, std::int64_t cy) {
  if constexpr (kBlocks) {
    const std::uint64_t block = std::rotl(
        (column.key ^ static_cast<std::uint64_t>(cy >> kBlockBits)) * 0xbf58476d1ce4e5b9ULL, 32);
    // The cell's column in bits 0 to 4, its row in 5 to 9, each XORed with bits of the other
    // coordinate that are the same throughout the block, as all bits from 10 on are: a place
    // of its own for every cell of the block, from a shift and an XOR.
    const std::uint64_t place = static_cast<std::uint64_t>(cy) << kBlockBits ^ column.cx;
    return block ^ place ^ place << 56;
  } else {
    // The row folded in by two multiplies with a shift between, so that every bit of it
    // reaches the slot's bits (the low half) and the tag (the top byte, or the low half for
    // wide slots).
    std::uint64_t p = (column.key ^ static_cast<std::uint64_t>(cy)) * 0xbf58476d1ce4e5b9ULL;
    p ^= p >> 29;
    return std::rotl(p * 0x94d049bb133111ebULL, 32);
  }
}

// Coarse cells are hashed by blocks, fine ones cell by cell.
template <int kCellsPerUnit>
constexpr bool kHashedByBlocks = kCellsPerUnit == static_cast<int>(kCoarseCellsPerUnit);

template <int kCellsPerUnit>
std::uint64_t PointHash(const Vertex& v, std::uint64_t key) {
  constexpr bool blocks = kHashedByBlocks<kCellsPerUnit>;
  return CellHash<blocks>(ColumnOf<blocks>(CellIndex(v.x, kCellsPerUnit), key),
                          CellIndex(v.y, kCellsPerUnit));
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

// The idle work of lookups and inserts, counted where the scans do it, off their common path;
// past the allowance, the grid wants to change cells.
struct IdleWork {
  std::int64_t& done;
  const std::size_t& filled;
  std::int64_t allowancePerEntry;
  bool& exceeded;

  void Add() {
    if (++done > kStartAllowance + allowancePerEntry * static_cast<std::int64_t>(filled)) {
      exceeded = true;
    }
  }
};

// Wide slots are placed and scanned one at a time (only drawings of 2^24 entries and more use
// them). Counts each slot read after the first.
void PlaceWideSlot(std::vector<std::uint64_t>& slots, std::size_t mask, std::uint64_t hash,
                   int entry, IdleWork& idle) {
  std::size_t i = hash & mask;
  while (slots[i] != 0) {
    i = (i + 1) & mask;
    idle.Add();
  }
  slots[i] = SlotLayout<std::uint64_t>::Make(hash, entry);
}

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

// Compact slots are read a group of eight at a time (SlotGroup). The table keeps a copy of its
// first kGroup - 1 slots behind its last, so a group read never wraps.
constexpr std::size_t kGroup = SlotGroup::kSlots;
static_assert(SlotGroup::kTagShift == SlotLayout<std::uint32_t>::kEntryBits);

// The first free slot of the run from the hash's slot on; the copy of the table's first slots
// behind its last is kept up to date. Counts each group read after the first.
inline void PlaceCompactSlot(std::uint32_t* slots, std::size_t mask, std::size_t capacity,
                             std::uint64_t hash, int entry, IdleWork& idle) {
  std::size_t i = hash & mask;
  unsigned free;
  while ((free = SlotGroup(&slots[i]).Free()) == 0) {
    i = (i + kGroup) & mask;
    idle.Add();
  }
  i = (i + static_cast<std::size_t>(std::countr_zero(free))) & mask;
  slots[i] = SlotLayout<std::uint32_t>::Make(hash, entry);
  if (i < kGroup - 1) slots[capacity + i] = slots[i];
}

// ScanWideSlots for compact slots, a group at a time; the same stops and the same result.
// Counts each group read after the first and each entry compared that does not match.
[[gnu::always_inline]] inline void ScanCompactSlots(const std::uint32_t* slots, std::size_t mask,
                                                    const Vertex* entries, std::uint64_t hash,
                                                    double x, double y, int& best, IdleWork& idle) {
  using Layout = SlotLayout<std::uint32_t>;
  const std::uint32_t tag = Layout::Tag(hash);
  for (std::size_t i = hash & mask;; i = (i + kGroup) & mask, idle.Add()) {
    const unsigned masks = SlotGroup(&slots[i]).FreeAndTagged(tag);
    const unsigned free = masks & 0xFFu;
    // The slots before the first free one (all eight when none is free).
    const unsigned run = (free & (0u - free)) - 1;
    for (unsigned candidates = masks >> 8 & run; candidates != 0; candidates &= candidates - 1) {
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

std::uint64_t ToleranceGrid::ProcessKey() {
  static const std::uint64_t key = [] {
    std::uint64_t drawn = 0;
    try {
      std::random_device device;
      drawn = static_cast<std::uint64_t>(device()) << 32 ^ device();
    } catch (...) {
      // No source of randomness: the clock still differs from run to run, and the bound on
      // idle work holds without any secret.
      drawn =
          static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    return Mix(drawn);
  }();
  return key;
}

std::uint64_t ToleranceGrid::FineCellHash(std::int64_t cx, std::int64_t cy, std::uint64_t key) {
  return CellHash<false>(ColumnOf<false>(cx, key), cy);
}

ToleranceGrid::ToleranceGrid(const std::vector<Vertex>& entries, std::size_t expectedEntries,
                             std::size_t compactEntries, std::uint64_t key)
    : entries_(entries),
      key_(key),
      compactEntries_(std::min(compactEntries, kMostCompactEntries)),
      allowancePerEntry_(kCoarseAllowancePerEntry) {
  // At most three quarters full for the expected entries; more make the table grow.
  std::size_t capacity = 16;
  while (3 * capacity < 4 * expectedEntries) capacity *= 2;
  Refile(capacity, expectedEntries > compactEntries_);
}

ToleranceGrid::~ToleranceGrid() = default;

std::uint64_t ToleranceGrid::OwnHash(const Vertex& v) const {
  return cells_ == Cells::kFine ? PointHash<static_cast<int>(kFineCellsPerUnit)>(v, key_)
                                : PointHash<static_cast<int>(kCoarseCellsPerUnit)>(v, key_);
}

// Inline: the insert, once per new entry, places through it too.
inline void ToleranceGrid::Place(std::uint64_t hash, int entry) {
  IdleWork idle{idleWork_, filled_, allowancePerEntry_, wantsChange_};
  if (wide_) {
    PlaceWideSlot(wideSlots_, mask_, hash, entry, idle);
  } else {
    PlaceCompactSlot(compactSlots_.data(), mask_, capacity_, hash, entry, idle);
  }
}

bool ToleranceGrid::Refile(std::size_t capacity, bool wide) {
  wide_ = wide;
  general_ = wide;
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
  // The refiling's own idle work has the same allowance as the lookups'.
  std::int64_t refileWork = 0;
  bool exceeded = false;
  IdleWork idle{refileWork, filled_, allowancePerEntry_, exceeded};
  for (std::size_t e = 0; e < filled_ && !exceeded; ++e) {
    const std::uint64_t hash = OwnHash(entries_[e]);
    if (wide) {
      PlaceWideSlot(wideSlots_, mask_, hash, static_cast<int>(e), idle);
    } else {
      PlaceCompactSlot(compactSlots_.data(), mask_, capacity_, hash, static_cast<int>(e), idle);
    }
  }
  workBefore_ += refileWork;
  return !exceeded;
}

void ToleranceGrid::Grow() {
  const bool wide = wide_ || filled_ >= compactEntries_;
  const std::size_t capacity = 4 * (filled_ + 1) > 3 * capacity_ ? 2 * capacity_ : capacity_;
  if (!Refile(capacity, wide)) ChangeToOrderedCells();
}

void ToleranceGrid::ChangeCells() {
  wantsChange_ = false;
  workBefore_ += idleWork_;
  idleWork_ = 0;
  if (cells_ == Cells::kCoarse) {
    cells_ = Cells::kFine;
    allowancePerEntry_ = kFineAllowancePerEntry;
    if (Refile(capacity_, wide_)) return;
  }
  ChangeToOrderedCells();
}

void ToleranceGrid::ChangeToOrderedCells() {
  cells_ = Cells::kOrdered;
  general_ = true;
  wantsChange_ = false;
  std::vector<std::uint32_t>().swap(compactSlots_);
  std::vector<std::uint64_t>().swap(wideSlots_);
  ordered_ = std::make_unique<OrderedCellIndex>(entries_);
  for (std::size_t e = 0; e < filled_; ++e) ordered_->Insert(static_cast<int>(e));
  // Ordered cells never refile: every insert goes the general way.
  refileAt_ = 0;
}

void ToleranceGrid::Insert(int index, const Lookup& lookup) {
  // Growth, once per doubling, a lookup planned in other cells and ordered cells take the
  // insert out of line: the common insert then makes no call and saves no registers.
  if (filled_ >= refileAt_ || lookup.cells != cells_) [[unlikely]] {
    InsertInGeneral(index, lookup);
    return;
  }
  Place(lookup.ownHash, index);
  ++filled_;
  if (wantsChange_) [[unlikely]]
    ChangeCells();
}

void ToleranceGrid::InsertInGeneral(int index, const Lookup& lookup) {
  if (cells_ != Cells::kOrdered && filled_ >= refileAt_) Grow();
  if (cells_ == Cells::kOrdered) {
    ordered_->Insert(index);
    ++filled_;
    return;
  }
  const std::uint64_t hash =
      lookup.cells == cells_ ? lookup.ownHash : OwnHash(entries_[static_cast<std::size_t>(index)]);
  Place(hash, index);
  ++filled_;
  if (wantsChange_) ChangeCells();
}

namespace {

// The two or four cells of a window that crosses a cell border, in column order; `own` is the
// point's own cell among them. Out of line, so that the common single cell takes no registers
// of its own.
template <bool kBlocks>
[[gnu::noinline]] void PlanSeveralCells(std::int64_t x0, std::int64_t x1, std::int64_t y0,
                                        std::int64_t y1, int own, std::uint64_t key,
                                        ToleranceGrid::Lookup& lookup) {
  const bool twoRows = y1 != y0;
  const Column column0 = ColumnOf<kBlocks>(x0, key);
  lookup.cellHashes[0] = CellHash<kBlocks>(column0, y0);
  int count = 1;
  if (twoRows) lookup.cellHashes[count++] = CellHash<kBlocks>(column0, y1);
  if (x1 != x0) {
    const Column column1 = ColumnOf<kBlocks>(x1, key);
    lookup.cellHashes[count++] = CellHash<kBlocks>(column1, y0);
    if (twoRows) lookup.cellHashes[count++] = CellHash<kBlocks>(column1, y1);
  }
  lookup.cellCount = count;
  lookup.ownHash = lookup.cellHashes[own];
}

// A lookup in cells kCellsPerUnit wide (a constant, which the compiler folds into the window's
// ends).
template <int kCellsPerUnit>
void PlanInCells(double x, double y, std::uint64_t key, ToleranceGrid::Lookup& lookup) {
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
    const tolerance_cells::WindowCells w = tolerance_cells::WindowCellsOf(x, y, cellsPerUnit);
    x0 = w.x0;
    x1 = w.x1;
    y0 = w.y0;
    y1 = w.y1;
    ownX = CellIndex(x, cellsPerUnit);
    ownY = CellIndex(y, cellsPerUnit);
  }
  // The point's own cell is one of the window's cells (cell numbers are monotone in the
  // coordinate). Its place among them is worked out here, so that its cell numbers need no
  // register while the hashes are.
  constexpr bool blocks = kHashedByBlocks<kCellsPerUnit>;
  const bool twoRows = y1 != y0;
  if (!twoRows && x1 == x0) {
    // Most windows lie inside one cell, the point's own.
    lookup.cellHashes[0] = CellHash<blocks>(ColumnOf<blocks>(x0, key), y0);
    lookup.cellCount = 1;
    lookup.ownHash = lookup.cellHashes[0];
    return;
  }
  const int own = (ownX != x0 ? (twoRows ? 2 : 1) : 0) + (ownY != y0 ? 1 : 0);
  PlanSeveralCells<blocks>(x0, x1, y0, y1, own, key, lookup);
}

}  // namespace

void ToleranceGrid::Plan(double x, double y, Lookup& lookup) const {
  lookup.cells = cells_;
  // Ordered cells need no plan: the lookup's hashes are fine cells', never read.
  if (cells_ == Cells::kCoarse) {
    PlanInCells<static_cast<int>(kCoarseCellsPerUnit)>(x, y, key_, lookup);
  } else {
    PlanInCells<static_cast<int>(kFineCellsPerUnit)>(x, y, key_, lookup);
  }
}

void ToleranceGrid::Prefetch(const Lookup& lookup) const {
  if (cells_ == Cells::kOrdered) return;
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
  // A window inside one cell of compact slots, planned in the cells in use, most lookups, is
  // scanned here; the others take the general way, out of line, so that this one saves no
  // registers.
  if (general_ || lookup.cellCount != 1 || lookup.cells != cells_) [[unlikely]] {
    return FirstMatchInGeneral(x, y, lookup);
  }
  IdleWork idle{idleWork_, filled_, allowancePerEntry_, wantsChange_};
  int best = -1;
  ScanCompactSlots(compactSlots_.data(), mask_, entries_.data(), lookup.cellHashes[0], x, y, best,
                   idle);
  if (wantsChange_) [[unlikely]]
    ChangeCells();
  return best;
}

int ToleranceGrid::FirstMatchInGeneral(double x, double y, const Lookup& planned) {
  if (cells_ == Cells::kOrdered) return ordered_->FirstMatch(x, y, idleWork_);
  Lookup replanned;
  if (planned.cells != cells_) Plan(x, y, replanned);
  const Lookup& lookup = planned.cells != cells_ ? replanned : planned;
  IdleWork idle{idleWork_, filled_, allowancePerEntry_, wantsChange_};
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
  if (wantsChange_) ChangeCells();
  return best;
}

}  // namespace zeq
