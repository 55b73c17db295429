#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/records.h"

namespace zeq {

// Finds endpoint-table entries that match a point under the merge tolerance, without
// scanning the whole table: entries are filed by square cells a little wider than the
// tolerance, so a match can only lie in the cells that the point's tolerance window touches.
class ToleranceGrid {
 public:
  // The grid never grows beyond room for `maxEntries` entries.
  explicit ToleranceGrid(std::size_t maxEntries);

  // Files entry `index` (indices are added in ascending order) at its point.
  void Insert(int index, double x, double y);

  // The smallest entry index greater than `after` whose point matches (x, y) within 0.01
  // in x and in y, or -1.
  int FirstMatchAfter(int after, double x, double y, const std::vector<Vertex>& entries) const;

 private:
  struct Slot {
    std::int64_t cx;
    std::int64_t cy;
    int head;  // newest entry of the cell, -1 for a free slot
  };

  std::size_t SlotOf(std::int64_t cx, std::int64_t cy) const;

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::vector<int> next_;  // next older entry of the same cell, -1 at the end
};

}  // namespace zeq
