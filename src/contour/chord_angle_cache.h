#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zeq {

// A chord end's direction from the arc's centre: cos and sin of its angle.
struct ChordDirection {
  double cosine;
  double sine;
};

// The chord angles of an arc depend on its start angle, end angle and chord count alone, so
// arcs that share all three (equal bores, the same fillet on every part of a sheet) share their
// chord directions. The cache works out each set once per flattening, from the same expressions
// as a direct computation, so every value is the same bit for bit.
class ChordAngleCache {
 public:
  // How many chords a cached arc may have, how many points all cached arcs together, and how
  // many sets of angles: about 1.2 MB at most, far below the chords themselves.
  static constexpr int kMostChords = 1 << 10;
  static constexpr std::size_t kMostPoints = std::size_t{1} << 16;
  static constexpr std::size_t kMostSets = std::size_t{1} << 12;

  // Room for the sets of `arcs` arcs, up to kMostSets.
  explicit ChordAngleCache(std::size_t arcs);

  // The n + 1 chord directions of an arc from `start` to `end` degrees in n chords, or null
  // when the cache has no room for them (the caller then works them out itself).
  const ChordDirection* Find(double start, double end, int n);

 private:
  struct Set {
    std::uint64_t start = 0;  // the angles' bit patterns: -0.0 and NaNs are sets of their own
    std::uint64_t end = 0;
    int chords = 0;  // 0: a free slot
    std::uint32_t first = 0;
  };

  std::vector<Set> slots_;
  std::vector<ChordDirection> points_;
  std::size_t sets_ = 0;
};

// Degrees to radians with pi taken as 3.1416, as the chord lengths of existing drawings assume.
inline constexpr double kChordDegToRad = 0.017453333333333335;

// The direction of chord end j of an arc from `start` in steps of `step` degrees.
inline ChordDirection ChordDirectionAt(double start, double step, int j) {
  const double a = (j * step + start) * kChordDegToRad;
  return ChordDirection{std::cos(a), std::sin(a)};
}

}  // namespace zeq
