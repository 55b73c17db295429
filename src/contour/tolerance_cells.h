#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "model/fuzzy_compare.h"
#include "model/records.h"

namespace zeq::tolerance_cells {

// The merge test: within 0.01 in x and in y, bounds included.
inline constexpr double kTolerance = 0.01;

inline bool Matches(double x, double y, const Vertex& entry) {
  return FuzzyCompare(x, entry.x, kTolerance) == 0 && FuzzyCompare(y, entry.y, kTolerance) == 0;
}

// The search window: the tolerance plus a margin larger than any rounding of the match test
// (a computed difference of at most 0.01 means a true one below 0.0101), so every matching
// entry lies in a cell that the window touches. Rounding is monotone, so the window's
// computed ends still enclose every such entry.
inline constexpr double kWindow = 0.0101;

// From 2^53 on, neighbouring doubles lie at least 2 apart, so a point can only match entries
// with exactly its own coordinate: there every value is a cell of its own, keyed by its bit
// pattern above every cell index of the finer range. (Clamping such values into one cell
// instead would put a far-out drawing's ends into one cell.)
inline constexpr double kExactBeyond = 9007199254740992.0;  // 2^53
inline constexpr std::int64_t kExactKeys = std::int64_t{1} << 60;

// Fine cells, 1/16 unit wide. A cell holds at most 49 entries that do not match each other
// (split it into 7 x 7 squares narrower than the tolerance: two entries in one square match),
// twice that with the pairs that one segment's two ends can make, and four times that in cell
// 0, which is twice as wide.
inline constexpr double kFineCellsPerUnit = 16.0;

// Below 2^53 a cell number is the product truncated toward zero, one instruction. Cells need
// only be intervals in order, at least a window wide; so cell 0, from -1 to 1 cell width, is
// twice as wide as the others. Cells are a power of two wide, so a cell number is exact.
inline std::int64_t CellIndex(double v, double cellsPerUnit) {
  const double magnitude = std::fabs(v);
  if (magnitude < kExactBeyond) return static_cast<std::int64_t>(v * cellsPerUnit);
  // Finite doubles order like their bit patterns, so the keys stay monotone in v.
  const std::int64_t key = kExactKeys + (std::bit_cast<std::int64_t>(magnitude) -
                                         std::bit_cast<std::int64_t>(kExactBeyond));
  return v < 0 ? -key : key;
}

// The cells that the window around (x, y) touches: at most two in each direction. The
// window's computed ends lie within kWindow + half a spacing of doubles from the point, or on
// the point itself where that spacing exceeds 2 * kWindow: never more than 4 * kWindow apart,
// less than a cell.
struct WindowCells {
  std::int64_t x0, x1, y0, y1;
};
static_assert(4 * kWindow * kFineCellsPerUnit < 1);

inline WindowCells WindowCellsOf(double x, double y, double cellsPerUnit) {
  return {CellIndex(x - kWindow, cellsPerUnit), CellIndex(x + kWindow, cellsPerUnit),
          CellIndex(y - kWindow, cellsPerUnit), CellIndex(y + kWindow, cellsPerUnit)};
}

}  // namespace zeq::tolerance_cells
