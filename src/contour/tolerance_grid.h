#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/records.h"

namespace zeq {

// Finds endpoint-table entries that match a point under the merge tolerance without
// scanning the whole table: entries are filed by square cells wider than the tolerance
// window, so a match can only lie in the one to four cells that the window touches.
//
// Cells start coarse, so that a window mostly touches one cell; where the drawing packs its
// ends so densely that coarse cells make lookups examine many entries, the grid files every
// entry again in fine cells and keeps them. Which cells are used changes how fast a lookup is,
// never what it finds.
class ToleranceGrid {
 public:
  // `entries` is the endpoint table that the grid files (it reads coordinates from it);
  // `expectedEntries` sizes the grid, which grows if more entries turn up. Entry numbers below
  // `compactEntries` are filed in compact slots (the default is the most they hold; tests
  // lower it to reach the wide slots).
  ToleranceGrid(const std::vector<Vertex>& entries, std::size_t expectedEntries,
                std::size_t compactEntries = kMostCompactEntries);

  // The cells that a lookup of one point reads, worked out once: a lookup planned segments
  // ahead to start loading its slots costs no second computation when it is made.
  struct Lookup {
    std::uint64_t cellHashes[4];  // the cells that the tolerance window touches
    int cellCount;                // 1, 2 or 4
    std::uint64_t ownHash;        // the cell that holds the point itself
  };
  // Written into `lookup` in place: the merge keeps its planned lookups in a ring, and a
  // returned one copied there cost it a stalled reload of the copy.
  void Plan(double x, double y, Lookup& lookup) const;
  Lookup Plan(double x, double y) const {
    Lookup lookup;
    Plan(x, y, lookup);
    return lookup;
  }

  // Starts loading the slots that a lookup reads first; changes nothing else.
  void Prefetch(const Lookup& lookup) const;

  // The smallest entry index whose point matches (x, y) within 0.01 in x and in y, or -1;
  // `lookup` is Plan(x, y), made since the last change of cells. (It counts the lookup's idle
  // work, hence not const.)
  int FirstMatch(double x, double y, const Lookup& lookup);

  // Files entry `index`, the newest entry of the table (entries are filed in index order, so
  // it is the number filed before it); `ownHash` is Plan(x, y).ownHash for the entry's point,
  // made as above.
  void Insert(int index, std::uint64_t ownHash);

  // True when coarse cells have cost too much idle work: the caller then changes to fine
  // cells, between lookups, and plans its planned lookups again.
  bool WantsFineCells() const { return wantsFineCells_; }
  void ChangeToFineCells();
  bool UsesFineCells() const { return fineCells_; }

 private:
  // Open addressing with one slot per entry, placed from the hash of its cell: the entries of
  // a cell lie in the probe run that starts at the cell's hash, each with a tag of that hash,
  // so a lookup reads one short run of slots and only the entries whose tag agrees. A tag
  // shared by two cells only adds candidates, which the match test then rejects. No chain
  // between entries: one slot read instead of a slot and a chain read per probe.
  //
  // A slot holds the tag above the entry number plus one (0 is a free slot). While the entry
  // numbers fit in 24 bits a slot is 32 bits with a tag of 8: half the table of the 64-bit
  // slots (32-bit tags) that larger drawings change to, so more of it stays in the caches.
  // Compact slots are scanned eight at a time; their first seven are kept again behind the
  // last, so that a read of eight from any slot on needs no wrap.
  static constexpr std::size_t kMostCompactEntries = (std::size_t{1} << 24) - 1;

  void Place(std::uint64_t hash, int entry);
  // Files every entry again, in the order they were filed first, so that the entries of a
  // cell still follow one another in that order along its probe run.
  void Refile(std::size_t capacity, bool wide);
  // Refiles for the entry about to be filed: a table twice the size, or wide slots.
  void Grow();
  // Insert for the entry at which the table grows: Grow, then file it.
  [[gnu::noinline]] void GrowAndInsert(int index, std::uint64_t ownHash);
  // FirstMatch for any lookup.
  [[gnu::noinline]] int FirstMatchInCells(double x, double y, const Lookup& lookup);

  const std::vector<Vertex>& entries_;
  std::vector<std::uint32_t> compactSlots_;
  std::vector<std::uint64_t> wideSlots_;
  bool wide_ = false;
  std::size_t compactEntries_;
  std::size_t capacity_ = 0;
  std::size_t mask_ = 0;
  std::size_t filled_ = 0;
  std::size_t refileAt_ = 0;
  bool fineCells_ = false;
  bool wantsFineCells_ = false;
  // The idle work of lookups in coarse cells (slot groups read beyond the first of a cell,
  // entries compared that did not match). Past a start allowance and a few units per entry
  // filed, the grid wants fine cells, so coarse cells cost at most that much more in all,
  // however densely the ends lie.
  std::int64_t idleWork_ = 0;
};

}  // namespace zeq
