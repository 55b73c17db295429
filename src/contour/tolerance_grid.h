#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/records.h"

namespace zeq {

// Finds endpoint-table entries that match a point under the merge tolerance without
// scanning the whole table: entries are filed by square cells wider than the tolerance
// window, so a match can only lie in the one to four cells that the window touches.
class ToleranceGrid {
 public:
  // `entries` is the endpoint table that the grid files (it reads coordinates from it);
  // `expectedEntries` sizes the grid, which grows if more cells turn up.
  ToleranceGrid(const std::vector<Vertex>& entries, std::size_t expectedEntries);

  // Files entry `index`, the newest entry of the table.
  void Insert(int index);

  // The smallest entry index whose point matches (x, y) within 0.01 in x and in y, or -1.
  int FirstMatch(double x, double y) const;

 private:
  struct Cell {
    std::int64_t cx;
    std::int64_t cy;
  };
  // Open addressing by cell hash; the slot keeps a short tag of the hash, and the cell is
  // confirmed from the coordinates of its newest entry, so the slots stay small.
  struct Slot {
    std::uint32_t tag;
    int head;  // newest entry of the cell, -1 for a free slot
  };

  Cell CellOf(double x, double y) const;
  Cell CellOfEntry(int e) const;
  std::size_t Find(const Cell& c, std::uint64_t hash) const;
  void Grow();

  const std::vector<Vertex>& entries_;
  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::size_t cells_ = 0;
  std::vector<int> next_;  // next older entry of the same cell, -1 at the end
  // The cell filed last: a drawing's next segment usually starts where the last one ended.
  std::uint64_t lastHash_ = 0;
  Cell lastCell_{0, 0};
  int lastHead_ = -1;
};

}  // namespace zeq
