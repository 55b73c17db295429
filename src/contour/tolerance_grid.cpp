#include "contour/tolerance_grid.h"

#include <cmath>

#include "model/fuzzy_compare.h"

namespace zeq {

namespace {

constexpr double kTolerance = 0.01;
constexpr double kCellsPerUnit = 20.0;  // cells 0.05 wide
// The search window: the tolerance plus a margin larger than any rounding of the match test,
// so every point that passes the test lies inside it.
constexpr double kWindow = 0.0101;
// Cell indices beyond this are clamped; clamping keeps the mapping monotone, so neighbours
// stay neighbours and far-out drawings still merge correctly (only more slowly).
constexpr double kCellLimit = 70368744177664.0;  // 2^46

std::int64_t CellIndex(double v) {
  const double t = v * kCellsPerUnit;
  if (!(t < kCellLimit)) return static_cast<std::int64_t>(kCellLimit);
  if (!(t > -kCellLimit)) return -static_cast<std::int64_t>(kCellLimit);
  return static_cast<std::int64_t>(std::floor(t));
}

std::uint64_t Mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

bool Matches(double x, double y, const Vertex& entry) {
  return FuzzyCompare(x, entry.x, kTolerance) == 0 && FuzzyCompare(y, entry.y, kTolerance) == 0;
}

}  // namespace

ToleranceGrid::ToleranceGrid(std::size_t maxEntries) {
  std::size_t capacity = 16;
  while (capacity < 2 * maxEntries) capacity *= 2;
  slots_.assign(capacity, Slot{0, 0, -1});
  mask_ = capacity - 1;
  next_.reserve(maxEntries);
}

std::size_t ToleranceGrid::SlotOf(std::int64_t cx, std::int64_t cy) const {
  std::size_t i = Mix(static_cast<std::uint64_t>(cx) * 0x9e3779b97f4a7c15ULL ^
                      static_cast<std::uint64_t>(cy)) &
                  mask_;
  while (slots_[i].head >= 0 && (slots_[i].cx != cx || slots_[i].cy != cy)) i = (i + 1) & mask_;
  return i;
}

void ToleranceGrid::Insert(int index, double x, double y) {
  const std::int64_t cx = CellIndex(x);
  const std::int64_t cy = CellIndex(y);
  Slot& slot = slots_[SlotOf(cx, cy)];
  slot.cx = cx;
  slot.cy = cy;
  next_.push_back(slot.head);
  slot.head = index;
}

int ToleranceGrid::FirstMatchAfter(int after, double x, double y,
                                   const std::vector<Vertex>& entries) const {
  const std::int64_t x0 = CellIndex(x - kWindow);
  const std::int64_t x1 = CellIndex(x + kWindow);
  const std::int64_t y0 = CellIndex(y - kWindow);
  const std::int64_t y1 = CellIndex(y + kWindow);
  int best = -1;
  for (std::int64_t cx = x0; cx <= x1; ++cx) {
    for (std::int64_t cy = y0; cy <= y1; ++cy) {
      // Chains run newest first, so the walk stops at the first entry not after `after`.
      for (int e = slots_[SlotOf(cx, cy)].head; e > after;
           e = next_[static_cast<std::size_t>(e)]) {
        if ((best < 0 || e < best) && Matches(x, y, entries[static_cast<std::size_t>(e)])) {
          best = e;
        }
      }
    }
  }
  return best;
}

}  // namespace zeq
