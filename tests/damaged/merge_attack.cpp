#include "damaged/merge_attack.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "contour/tolerance_grid.h"

namespace zeq::damaged {

namespace {

constexpr double kFineCellsPerUnit = 16;
// Chord ends lie within the arc's radius of its centre: all in the centre's cell, and all
// within the merge tolerance of each other.
constexpr double kArcRadius = 0.004;

std::string Number(double v) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
}

std::string Group(int code, const std::string& value) {
  return std::to_string(code) + "\n" + value + "\n";
}

struct Cell {
  std::int64_t cx, cy;
};

double CellCentre(std::int64_t c) { return (static_cast<double>(c) + 0.5) / kFineCellsPerUnit; }

std::string Polyline(const std::vector<Cell>& cells) {
  std::string body =
      Group(0, "LWPOLYLINE") + Group(90, std::to_string(cells.size())) + Group(70, "0");
  for (const Cell& c : cells) {
    body += Group(10, Number(CellCentre(c.cx))) + Group(20, Number(CellCentre(c.cy)));
  }
  return body;
}

// 24 x 24 points 0.0101 apart, inside one coarse cell (a quarter unit): no two merge, and every
// new point is compared with the cell's earlier ones.
std::string Cluster() {
  std::string body = Group(0, "LWPOLYLINE") + Group(90, "576") + Group(70, "0");
  for (int row = 0; row < 24; ++row) {
    for (int col = 0; col < 24; ++col) {
      const int c = row % 2 ? 23 - col : col;
      body += Group(10, Number(-1000.0 + 0.001 + 0.0101 * c)) +
              Group(20, Number(-1000.0 + 0.001 + 0.0101 * row));
    }
  }
  return body;
}

// An arc about (cx, cy) whose length gives `chords` chords.
std::string ManyTurnArc(double cx, double cy, int chords) {
  const double sweep = (static_cast<double>(chords) + 0.5) / (kArcRadius * 0.017453333333333335);
  return Group(0, "ARC") + Group(10, Number(cx)) + Group(20, Number(cy)) +
         Group(40, Number(kArcRadius)) + Group(50, "0") + Group(51, Number(sweep));
}

}  // namespace

std::uint64_t UnkeyedFineCellHash(std::int64_t cx, std::int64_t cy) {
  const std::uint64_t column = static_cast<std::uint64_t>(cx) * 0x9e3779b97f4a7c15ULL;
  const std::uint64_t p = (column ^ static_cast<std::uint64_t>(cy)) * 0xbf58476d1ce4e5b9ULL;
  return p << 32 | p >> 32;
}

std::function<std::uint64_t(std::int64_t, std::int64_t)> KeyedFineCellHash(std::uint64_t key) {
  return
      [key](std::int64_t cx, std::int64_t cy) { return ToleranceGrid::FineCellHash(cx, cy, key); };
}

std::uint64_t GridCapacityFor(std::uint64_t segments) {
  std::uint64_t capacity = 16;
  while (3 * capacity < 4 * segments) capacity *= 2;
  return capacity;
}

std::string MergeAttackDrawing(const MergeAttack& attack) {
  const int m = attack.polylineVertices;
  const std::uint64_t segments = 576 - 1 + static_cast<std::uint64_t>(m) - 1 +
                                 2 * static_cast<std::uint64_t>(attack.chordsPerArc);
  const std::uint64_t mask = GridCapacityFor(segments) - 1;
  // The target cell, far from the cluster; the run starts at its slot and is about twice
  // as long as the window its vertices' slots fall into.
  const Cell target{1000 * 16 + 7, 1000 * 16 + 9};
  const std::uint64_t start = attack.fineCellHash(target.cx, target.cy) & mask;
  const std::uint64_t window = static_cast<std::uint64_t>(m) / 2;
  std::vector<Cell> cells;
  cells.reserve(static_cast<std::size_t>(m));
  // Cells of a square around the target, row by row, skipping the target and its neighbours.
  for (std::int64_t row = 0; static_cast<int>(cells.size()) < m; ++row) {
    for (std::int64_t col = 0; col < 4096 && static_cast<int>(cells.size()) < m; ++col) {
      const Cell c{target.cx - 2048 + col, target.cy + 2 + row};
      const bool aimed = ((attack.fineCellHash(c.cx, c.cy) - start) & mask) < window;
      if (attack.control ? (col * 7 + row) % 113 == 0 : aimed) cells.push_back(c);
    }
  }
  const double cx = CellCentre(target.cx), cy = CellCentre(target.cy);
  const std::string body = Cluster() + Polyline(cells) + ManyTurnArc(cx, cy, attack.chordsPerArc) +
                           ManyTurnArc(cx, cy, attack.chordsPerArc);
  return Group(0, "SECTION") + Group(2, "ENTITIES") + body + Group(0, "ENDSEC") + Group(0, "EOF");
}

}  // namespace zeq::damaged
