#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace zeq::damaged {

// A drawing aimed at the end-point merge's hash table: a dense cluster that makes the grid
// file its entries in fine cells, then a polyline whose vertices lie in distinct fine cells
// chosen so that their hashes fill one window of slots (one long probe run), then two tiny
// many-turn arcs centred in a fine cell whose own slot starts that run, so that every chord
// end is looked up along the whole run. The control has the same entities, byte counts
// alike, with the polyline's cells taken without regard to their hashes.
struct MergeAttack {
  // The fine cell's hash under the key the attacker assumes: cell column, cell row.
  std::function<std::uint64_t(std::int64_t, std::int64_t)> fineCellHash;
  int polylineVertices = 36000;
  int chordsPerArc = 1 << 20;
  bool control = false;
};

// The fine-cell hash that the merge used before it was keyed, and the one it uses with `key`.
std::uint64_t UnkeyedFineCellHash(std::int64_t cx, std::int64_t cy);
std::function<std::uint64_t(std::int64_t, std::int64_t)> KeyedFineCellHash(std::uint64_t key);

// The drawing's DXF text.
std::string MergeAttackDrawing(const MergeAttack& attack);

// The slot count of the grid that the merge makes for `segments` segments.
std::uint64_t GridCapacityFor(std::uint64_t segments);

}  // namespace zeq::damaged
