#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "model/records.h"

namespace zeq {

// The plain index of the end-point table: the entries filed by fine cell in an ordered map,
// each cell's entries chained in index order. It answers what ToleranceGrid answers, with a
// bound that holds for every input: a lookup reads at most four cells, each found in O(log n),
// each holding a bounded number of entries (see tolerance_cells.h), so O(log n) a lookup and
// an insert, whatever the coordinates.
class OrderedCellIndex {
 public:
  // `entries` is the endpoint table that the index files (it reads coordinates from it).
  explicit OrderedCellIndex(const std::vector<Vertex>& entries) : entries_(entries) {}

  // Files entry `index`, the newest entry of the table.
  void Insert(int index);

  // The smallest entry index whose point matches (x, y) within 0.01 in x and in y, or -1.
  // Adds to `work` one for each cell looked up and each entry compared.
  int FirstMatch(double x, double y, std::int64_t& work) const;

 private:
  struct Chain {
    int first;
    int last;
  };
  const std::vector<Vertex>& entries_;
  std::map<std::pair<std::int64_t, std::int64_t>, Chain> cells_;
  std::vector<int> next_;  // per entry, the next entry of its cell, or -1
};

}  // namespace zeq
