#pragma once

namespace zeq {

// One straight segment; the two ends are equivalent (assembly walks either way).
struct Segment {
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  friend bool operator==(const Segment&, const Segment&) = default;
};

// Circular arc running counter-clockwise from startAngle to endAngle (degrees).
struct Arc {
  double cx = 0;
  double cy = 0;
  double r = 0;
  double startAngle = 0;
  double endAngle = 0;
  friend bool operator==(const Arc&, const Arc&) = default;
};

// A point. `n` means something only in element 0 of a Region: the outer flag.
struct Vertex {
  double x = 0;
  double y = 0;
  int n = 0;
  friend bool operator==(const Vertex&, const Vertex&) = default;
};

}  // namespace zeq
