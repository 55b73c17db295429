#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "contour/ordered_cell_index.h"
#include "model/records.h"

namespace zeq {

// Finds endpoint-table entries that match a point under the merge tolerance without
// scanning the whole table: entries are filed by square cells wider than the tolerance
// window, so a match can only lie in the one to four cells that the window touches.
//
// Cells start coarse, so that a window mostly touches one cell, in a hash table whose hash is
// keyed per process, so that no file can aim at its slots. Every probe beyond the first and
// every compared entry that does not match counts as idle work; past an allowance of a start
// amount and a few units per entry filed, the grid files every entry again in fine cells, and
// past the allowance again (a drawing aimed at the hash, or packed as densely as ends that do
// not merge can be) in an OrderedCellIndex, whose cost has a bound for every input. Which
// cells are used changes how fast a lookup is, never what it finds.
//
// The bound, for any input and any key, with n entries: the hashed cells cost O(1) an
// operation beyond what is counted; the count stops at the allowance, O(n), plus the one
// operation that passes it (a scan reads at most the table, O(n)), once in coarse and once in
// fine cells. A refile past its own allowance is abandoned for ordered cells, and the
// allowances of the refiles sum to O(n), as the table doubles. Ordered cells cost O(log n) an
// operation. So O(n log n) in all.
class ToleranceGrid {
 public:
  enum class Cells : std::uint8_t { kCoarse, kFine, kOrdered };

  // The most entries that compact slots hold.
  static constexpr std::size_t kMostCompactEntries = (std::size_t{1} << 24) - 1;

  // `entries` is the endpoint table that the grid files (it reads coordinates from it);
  // `expectedEntries` sizes the grid, which grows if more entries turn up. Entry numbers below
  // `compactEntries` are filed in compact slots (tests lower it to reach the wide slots);
  // `key` keys the hash (tests fix it to aim at the slots).
  ToleranceGrid(const std::vector<Vertex>& entries, std::size_t expectedEntries,
                std::size_t compactEntries = kMostCompactEntries, std::uint64_t key = ProcessKey());
  ~ToleranceGrid();

  // The cells that a lookup of one point reads, worked out once: a lookup planned segments
  // ahead to start loading its slots costs no second computation when it is made. A lookup
  // planned before the grid changed cells is planned again when it is made.
  struct Lookup {
    std::uint64_t cellHashes[4];  // the cells that the tolerance window touches
    int cellCount;                // 1, 2 or 4
    Cells cells;                  // the cells it was planned in
    std::uint64_t ownHash;        // the cell that holds the point itself
  };
  // Written into `lookup` in place: the merge keeps its planned lookups in a ring.
  void Plan(double x, double y, Lookup& lookup) const;
  Lookup Plan(double x, double y) const {
    Lookup lookup;
    Plan(x, y, lookup);
    return lookup;
  }

  // Starts loading the slots that a lookup reads first; changes nothing else.
  void Prefetch(const Lookup& lookup) const;

  // The smallest entry index whose point matches (x, y) within 0.01 in x and in y, or -1;
  // `lookup` is Plan(x, y). (It counts the lookup's idle work and may change cells, hence not
  // const.)
  int FirstMatch(double x, double y, const Lookup& lookup);

  // Files entry `index`, the newest entry of the table (entries are filed in index order, so
  // it is the number filed before it); `lookup` is Plan(x, y) for the entry's point.
  void Insert(int index, const Lookup& lookup);

  Cells CurrentCells() const { return cells_; }
  // All idle work counted so far, in every cells and in the refiling (in ordered cells: one for
  // each cell looked up and each entry compared).
  std::int64_t CountedWork() const { return workBefore_ + idleWork_; }

  // A key drawn once per process from std::random_device.
  static std::uint64_t ProcessKey();
  // The hash of fine cell (cx, cy) under `key`, as the grid files by it (for tests that aim at
  // the slots).
  static std::uint64_t FineCellHash(std::int64_t cx, std::int64_t cy, std::uint64_t key);

 private:
  // Open addressing with one slot per entry, placed from the hash of its cell: the entries of
  // a cell lie in the probe run that starts at the cell's hash, each with a tag of that hash,
  // so a lookup reads one short run of slots and only the entries whose tag agrees. A tag
  // shared by two cells only adds candidates, which the match test then rejects.
  //
  // A slot holds the tag above the entry number plus one (0 is a free slot). While the entry
  // numbers fit in 24 bits a slot is 32 bits with a tag of 8: half the table of the 64-bit
  // slots (32-bit tags) that larger drawings change to, so more of it stays in the caches.
  // Compact slots are scanned eight at a time; their first seven are kept again behind the
  // last, so that a read of eight from any slot on needs no wrap.

  void Place(std::uint64_t hash, int entry);
  // Files every entry again, in the order they were filed first, so that the entries of a
  // cell still follow one another in that order along its probe run. False, with nothing
  // filed, when the placing costs more idle work than the allowance.
  bool Refile(std::size_t capacity, bool wide);
  // Refiles for the entry about to be filed: a table twice the size, or wide slots.
  void Grow();
  // Coarse to fine cells, fine to ordered ones.
  [[gnu::noinline]] void ChangeCells();
  void ChangeToOrderedCells();
  std::uint64_t OwnHash(const Vertex& v) const;
  // Insert and FirstMatch for what their common way leaves: growth, a lookup planned in other
  // cells, several cells, wide slots, ordered cells.
  [[gnu::noinline]] void InsertInGeneral(int index, const Lookup& lookup);
  [[gnu::noinline]] int FirstMatchInGeneral(double x, double y, const Lookup& lookup);

  const std::vector<Vertex>& entries_;
  const std::uint64_t key_;
  std::vector<std::uint32_t> compactSlots_;
  std::vector<std::uint64_t> wideSlots_;
  std::unique_ptr<OrderedCellIndex> ordered_;
  bool wide_ = false;
  // Wide slots or ordered cells: the ways that FirstMatch leaves to FirstMatchInGeneral.
  bool general_ = false;
  Cells cells_ = Cells::kCoarse;
  bool wantsChange_ = false;
  std::size_t compactEntries_;
  // Idle work allowed for each entry filed, on top of a start allowance, in the cells in use.
  std::int64_t allowancePerEntry_;
  std::size_t capacity_ = 0;
  std::size_t mask_ = 0;
  std::size_t filled_ = 0;
  std::size_t refileAt_ = 0;
  // The idle work since the last change of cells, and all of it before.
  std::int64_t idleWork_ = 0;
  std::int64_t workBefore_ = 0;
};

}  // namespace zeq
