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
  // `expectedEntries` sizes the grid, which grows if more entries turn up.
  ToleranceGrid(const std::vector<Vertex>& entries, std::size_t expectedEntries);

  // Files entry `index`, the newest entry of the table.
  void Insert(int index);

  // The smallest entry index whose point matches (x, y) within 0.01 in x and in y, or -1.
  int FirstMatch(double x, double y) const;

  // Starts loading the slots that FirstMatch(x, y) reads first; changes nothing else.
  void Prefetch(double x, double y) const;

 private:
  // Open addressing with one slot per entry, placed from the hash of its cell: the entries of
  // a cell lie in the probe run that starts at the cell's hash, each with a tag of that hash,
  // so a lookup reads one short run of slots and only the entries whose tag agrees. A tag
  // shared by two cells only adds candidates, which the match test then rejects. No chain
  // between entries: one slot read instead of a slot and a chain read per probe.
  struct Slot {
    std::uint32_t tag;
    int entry;  // -1 for a free slot
  };

  void Place(std::uint64_t hash, int entry);
  void Grow();

  const std::vector<Vertex>& entries_;
  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::size_t filled_ = 0;
};

}  // namespace zeq
