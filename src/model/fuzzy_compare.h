#pragma once

namespace zeq {

// 0 when |a - b| <= eps (NaN anywhere also counts as equal), else the sign of a - b.
inline int FuzzyCompare(double a, double b, double eps) {
  const double d = a - b;
  if (d > eps) return 1;
  if (d < -eps) return -1;
  return 0;
}

}  // namespace zeq
