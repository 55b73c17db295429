#include "contour/ordered_cell_index.h"

#include "contour/tolerance_cells.h"

namespace zeq {

using tolerance_cells::CellIndex;
using tolerance_cells::kFineCellsPerUnit;

void OrderedCellIndex::Insert(int index) {
  const Vertex& v = entries_[static_cast<std::size_t>(index)];
  next_.resize(static_cast<std::size_t>(index) + 1, -1);
  const auto [cell, inserted] = cells_.try_emplace(
      {CellIndex(v.x, kFineCellsPerUnit), CellIndex(v.y, kFineCellsPerUnit)}, Chain{index, index});
  if (!inserted) {
    next_[static_cast<std::size_t>(cell->second.last)] = index;
    cell->second.last = index;
  }
}

int OrderedCellIndex::FirstMatch(double x, double y, std::int64_t& work) const {
  const tolerance_cells::WindowCells w = tolerance_cells::WindowCellsOf(x, y, kFineCellsPerUnit);
  // The window's ends, not the range between them: the window touches no cell between two
  // (where it crosses 2^53, the numbers of the cells it touches are far apart).
  const std::int64_t columns[2] = {w.x0, w.x1};
  const std::int64_t rows[2] = {w.y0, w.y1};
  int best = -1;
  for (int i = 0; i < (w.x1 != w.x0 ? 2 : 1); ++i) {
    for (int j = 0; j < (w.y1 != w.y0 ? 2 : 1); ++j) {
      ++work;
      const auto cell = cells_.find({columns[i], rows[j]});
      if (cell == cells_.end()) continue;
      // In index order: the cell's first match is its lowest, and entries past the best so
      // far cannot improve on it.
      for (int e = cell->second.first; e >= 0 && (best < 0 || e < best);
           e = next_[static_cast<std::size_t>(e)]) {
        ++work;
        if (tolerance_cells::Matches(x, y, entries_[static_cast<std::size_t>(e)])) {
          best = e;
          break;
        }
      }
    }
  }
  return best;
}

}  // namespace zeq
