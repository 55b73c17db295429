// The CAD joining on drawings built to make each of its steps work hard: crowded joints, many
// coincident or near-coincident ends, many duplicate and covered lines, long chains, deep
// nesting, many loops and many crossings. Every case is checked against counts and areas known
// in closed form. How long they take is the stage benchmarks' concern (bench/).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "contour/cad_loops.h"
#include "dxf/cad_geometry.h"
#include "properties/cad_curve_integrals.h"

namespace zeq::cad {
namespace {

CadPoint Polar(double r, double t) { return {r * std::cos(t), r * std::sin(t)}; }

void Line(CadDrawing& d, CadPoint a, CadPoint b) {
  d.edges.push_back(LineEdge(a, b, CadSource::kLine));
}

void Square(CadDrawing& d, double x, double y, double s) {
  const CadPoint p[4] = {{x, y}, {x + s, y}, {x + s, y + s}, {x, y + s}};
  for (int k = 0; k < 4; ++k) Line(d, p[k], p[(k + 1) % 4]);
}

// n spokes of length 100 from the origin at equal angles.
CadDrawing Star(int n) {
  CadDrawing d;
  for (int k = 0; k < n; ++k) Line(d, {0, 0}, Polar(100, 2 * kPi * k / n));
  return d;
}

// n wedges (triangles) of radius r and opening a, at a pitch of 2 pi / n, all with a corner at
// the origin; that corner's ends lie within `jitter` of it. A wedge's two sides at the corner
// are written one after the other, as a writer draws a triangle.
CadDrawing Wedges(int n, double r, double a, double jitter) {
  CadDrawing d;
  for (int k = 0; k < n; ++k) {
    const double t = 2 * kPi * k / n;
    // A fixed pattern of offsets within the jitter, different for the two ends.
    const CadPoint o1 = {jitter * std::cos(7.0 * k), jitter * std::sin(7.0 * k)};
    const CadPoint o2 = {jitter * std::cos(7.0 * k + 3), jitter * std::sin(7.0 * k + 3)};
    Line(d, Polar(r, t), Polar(r, t + a));
    Line(d, Polar(r, t + a), o2);
    Line(d, o1, Polar(r, t));
  }
  return d;
}

struct Expected {
  std::size_t loops;
  long long openPieces;
  long long duplicates;
  std::size_t crossings;
  double area;  // CadSectionOf's net area
  double areaTolerance;
};

struct HostileCase {
  std::string name;
  std::function<CadDrawing()> make;
  Expected expected;
  // Further checks of the loops, against the drawing's own closed forms.
  std::function<void(const CadLoopSet&)> check = nullptr;
};

std::vector<HostileCase> Cases() {
  std::vector<HostileCase> cases;
  // Even: paired by direction at the centre into chains of two spokes, none closed.
  cases.push_back({"star of 20000 spokes", [] { return Star(20000); }, {0, 10000, 0, 0, 0, 0}});
  // Odd: the centre stays open, every spoke a piece of its own.
  cases.push_back({"star of 20001 spokes", [] { return Star(20001); }, {0, 20001, 0, 0, 0, 0}});
  // A star of 20000 spokes and a half-length line along spoke 7777, 20001 ends at the centre:
  // the short line is covered and dropped, which leaves an even joint.
  cases.push_back({"odd star with a covered line",
                   [] {
                     CadDrawing d = Star(20000);
                     Line(d, {0, 0}, Polar(50, 2 * kPi * 7777 / 20000));
                     return d;
                   },
                   {0, 10000, 1, 0, 0, 0}});
  // One square drawn 1000 times, every copy reversed or not: 3996 sides are taken once.
  cases.push_back({"a square drawn 1000 times",
                   [] {
                     CadDrawing d;
                     for (int k = 0; k < 1000; ++k) {
                       Square(d, 0, 0, 10);
                       if (k % 2) {
                         for (std::size_t e = d.edges.size() - 4; e < d.edges.size(); ++e) {
                           std::swap(d.edges[e].start, d.edges[e].end);
                         }
                       }
                     }
                     return d;
                   },
                   {1, 0, 3996, 0, 100, 1e-9}});
  // A half disc whose arc is drawn 1000 times: 999 copies go.
  cases.push_back({"an arc drawn 1000 times",
                   [] {
                     CadDrawing d;
                     for (int k = 0; k < 1000; ++k) {
                       d.edges.push_back(BulgeEdge({1, 0}, {-1, 0}, 1.0, CadSource::kArc));
                     }
                     Line(d, {-1, 0}, {1, 0});
                     return d;
                   },
                   {1, 0, 999, 0, kPi / 2, 1e-12}});
  // 200 wedges meeting at one corner: each is a loop of its own, paired by direction at the
  // corner, and every two of them touch there.
  const double wedge = 0.5 * 100 * 100 * std::sin(0.01);
  for (double jitter : {0.0, 4e-4}) {
    cases.push_back(
        {"200 wedges at one corner, ends within " + std::to_string(jitter),
         [jitter] { return Wedges(200, 100, 0.01, jitter); },
         {200, 0, 0, 200 * 199 / 2, 200 * wedge, jitter == 0 ? 1e-9 : 200 * 100 * 2 * jitter},
         [wedge, jitter](const CadLoopSet& set) {
           for (const CadLoop& loop : set.loops) {
             EXPECT_NEAR(loop.area, wedge, jitter == 0 ? 1e-9 : 100 * 2 * jitter);
             EXPECT_EQ(loop.edges.size(), 3u);
             EXPECT_TRUE(loop.atCrowdedJoint);
           }
         }});
  }
  // A regular polygon of 100000 sides (of 6.3e-3, more than the tolerance of 2e-3): one
  // chain, area n r^2 sin(2 pi / n) / 2.
  cases.push_back({"a chain of 100000 lines",
                   [] {
                     CadDrawing d;
                     const int n = 100000;
                     for (int k = 0; k < n; ++k) {
                       Line(d, Polar(100, 2 * kPi * k / n), Polar(100, 2 * kPi * (k + 1) / n));
                     }
                     return d;
                   },
                   {1, 0, 0, 0, 0.5 * 100000 * 10000 * std::sin(2 * kPi / 100000), 1e-7}});
  // 2000 concentric squares of sides 1, 3, 5, ...: the square of side 2k + 1 lies at depth
  // 1999 - k; the net area sums (-1)^depth (2k + 1)^2.
  {
    double net = 0;
    for (int k = 0; k < 2000; ++k)
      net += ((1999 - k) % 2 ? -1.0 : 1.0) * (2.0 * k + 1) * (2 * k + 1);
    cases.push_back(
        {"2000 nested squares",
         [] {
           CadDrawing d;
           for (int k = 0; k < 2000; ++k) Square(d, -k, -k, 2.0 * k + 1);
           return d;
         },
         {2000, 0, 0, 0, net, 1e-6},
         [](const CadLoopSet& set) {
           for (const CadLoop& loop : set.loops) {
             const int k = static_cast<int>(std::lround((std::sqrt(loop.area) - 1) / 2));
             EXPECT_EQ(loop.depth, 1999 - k) << loop.area;
             EXPECT_EQ(loop.role, loop.depth % 2 ? CadLoopRole::kHole : CadLoopRole::kMaterial);
           }
         }});
  }
  // 40000 unit squares in a grid at a pitch of 2, and in each a square of side 0.5: 40000
  // parts and 40000 holes.
  cases.push_back({"a grid of 40000 squares with holes",
                   [] {
                     CadDrawing d;
                     for (int k = 0; k < 40000; ++k) {
                       Square(d, 2.0 * (k % 200), 2.0 * (k / 200), 1);
                       Square(d, 2.0 * (k % 200) + 0.25, 2.0 * (k / 200) + 0.25, 0.5);
                     }
                     return d;
                   },
                   {80000, 0, 0, 0, 40000 * (1 - 0.25), 1e-6},
                   [](const CadLoopSet& set) {
                     for (const CadLoop& loop : set.loops) {
                       EXPECT_EQ(loop.depth, loop.area > 0.5 ? 0 : 1) << loop.area;
                     }
                   }});
  // 5000 squares of side 2 at a pitch of 1, raised by 0, 0.25 or 0.5 in turn: each crosses the
  // next and touches the one after along a side. Loops that meet count every holder: none.
  cases.push_back({"a row of 5000 crossing squares",
                   [] {
                     CadDrawing d;
                     for (int k = 0; k < 5000; ++k) Square(d, k, 0.25 * (k % 3), 2);
                     return d;
                   },
                   {5000, 0, 0, 4999 + 4998, 5000 * 4, 1e-6},
                   [](const CadLoopSet& set) {
                     for (const auto& [a, b] : set.crossings) {
                       EXPECT_TRUE(b - a == 1 || b - a == 2) << a << " " << b;
                     }
                     for (const CadLoop& loop : set.loops) EXPECT_EQ(loop.depth, 0);
                   }});
  return cases;
}

TEST(CadLoopsHostile, EveryCaseGivesItsKnownLoops) {
  for (const HostileCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const CadDrawing d = c.make();
    const CadLoopSet set = FindCadLoops(d);
    EXPECT_EQ(set.loops.size(), c.expected.loops);
    EXPECT_EQ(set.openPieces, c.expected.openPieces);
    EXPECT_EQ(set.duplicates, c.expected.duplicates);
    EXPECT_EQ(set.crossings.size(), c.expected.crossings);
    EXPECT_NEAR(CadSectionOf(d, set).area, c.expected.area, c.expected.areaTolerance);
    if (c.check) c.check(set);
  }
}

}  // namespace
}  // namespace zeq::cad
