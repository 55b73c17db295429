#pragma once

// The wall time of the torsion's stages, for TorsionPhases.

#include <chrono>

namespace zeq {

using StageClock = std::chrono::steady_clock;

// The seconds since `t`, and `t` moved to now: one call per stage boundary.
inline double SecondsSince(StageClock::time_point& t) {
  const auto now = StageClock::now();
  const double s = std::chrono::duration<double>(now - t).count();
  t = now;
  return s;
}

}  // namespace zeq
