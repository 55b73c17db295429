#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "dxf/cad_drawing.h"

namespace zeq::cad {

// An edge of the drawing as a loop runs it: reversed means from its end to its start.
struct CadLoopEdge {
  std::uint32_t edge = 0;
  bool reversed = false;
};

enum class CadLoopRole { kMaterial, kHole };

// A closed boundary. Its edges run head to tail; material loops run counter-clockwise and
// holes clockwise, so the sum of every loop's Green's integrals is the section's. Consecutive
// ends may differ by up to the joining tolerance; the gap counts as a straight piece.
struct CadLoop {
  std::vector<CadLoopEdge> edges;
  int depth = 0;                              // how many other loops contain it
  CadLoopRole role = CadLoopRole::kMaterial;  // even depth material, odd depth hole
  std::uint8_t sources = 0;                   // CadSource bits of its edges
  double area = 0;              // of its fine polygon, > 0 (the exact value: cad_curve_integrals)
  bool atCrowdedJoint = false;  // it passes a joint of more than two ends, paired by guess
};

struct CadLoopSet {
  std::vector<CadLoop> loops;
  long long openPieces = 0;  // chains of edges that do not close
  long long degenerate = 0;  // closed but no region: < 3 distinct points or zero area
  long long duplicates = 0;  // edges drawn twice, taken once
  double tolerance = 0;      // ends closer than this were joined (mm)
  CadPoint low, high;        // the lowest and highest x and y of the loops' fine polygons
  std::vector<std::pair<int, int>> crossings;  // loops that cross or touch each other
};

// Ends are joined within min(2e-3 mm, 1e-3 of the drawing's extent) (at least 1e-9 of it):
// writers leave gaps of 5e-5 to 1e-3 mm, and the smallest features of profiles (fillets of
// tenths of a millimetre) stay far apart; a tiny drawing's gaps scale with it.
double CadJoinTolerance(double extent);

// Joins the drawing's edges into closed loops, gives each its nesting depth and role, and
// reports crossings. Nesting and crossing use a fine polygon of every loop (chords within
// 2.2e-3 of a radius, Bézier pieces at 8 points a pole); the loops keep the exact edges.
CadLoopSet FindCadLoops(const CadDrawing& drawing);

// Reverses the role of loop `index` (material to hole and back), as the outer-contour menu
// and --toggle do: its edges then run the other way, so that the sum of the loops' integrals
// stays the section's. False when there is no such loop.
bool ToggleCadLoop(CadLoopSet& loops, int index);

// The fine polygon of a loop, as used for nesting (exposed for tests and views).
std::vector<CadPoint> LoopPolygon(const CadDrawing& drawing, const CadLoop& loop);

}  // namespace zeq::cad
