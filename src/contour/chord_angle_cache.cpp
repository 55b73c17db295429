#include "contour/chord_angle_cache.h"

#include <algorithm>
#include <bit>

namespace zeq {

ChordAngleCache::ChordAngleCache(std::size_t arcs) {
  // At most half full, so that a search for a set not kept ends soon.
  std::size_t capacity = 16;
  while (capacity < 2 * std::min(arcs, kMostSets)) capacity *= 2;
  slots_.resize(capacity);
}

const ChordDirection* ChordAngleCache::Find(double start, double end, int n) {
  if (n > kMostChords) return nullptr;
  const std::uint64_t startBits = std::bit_cast<std::uint64_t>(start);
  const std::uint64_t endBits = std::bit_cast<std::uint64_t>(end);
  // Round angles end in zero bits: every bit of the key is mixed into the low ones.
  std::uint64_t h = startBits ^ std::rotl(endBits, 21) ^ (static_cast<std::uint64_t>(n) << 7);
  h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ULL;
  h = (h ^ (h >> 27)) * 0x94d049bb133111ebULL;
  h ^= h >> 31;
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = h & mask;
  for (; slots_[i].chords != 0; i = (i + 1) & mask) {
    const Set& set = slots_[i];
    if (set.start == startBits && set.end == endBits && set.chords == n) {
      return &points_[set.first];
    }
  }
  const std::size_t count = static_cast<std::size_t>(n) + 1;
  if (2 * (sets_ + 1) > slots_.size() || points_.size() + count > kMostPoints) return nullptr;
  ++sets_;
  slots_[i] = Set{startBits, endBits, n, static_cast<std::uint32_t>(points_.size())};
  const double step = (end - start) / n;
  for (int j = 0; j <= n; ++j) points_.push_back(ChordDirectionAt(start, step, j));
  return &points_[slots_[i].first];
}

}  // namespace zeq
