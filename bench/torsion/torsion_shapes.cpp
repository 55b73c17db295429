/*
 * Builds the reference sections that a torsion solver is checked against, each outline paired with
 * a J from a formula, a series or a catalogue. Lengths are in mm, while the stored J is in cm^4.
 * ValidationShapes assembles the table from the loop builders here, and RectangleJ supplies the
 * values for the rectangles.
 */
#include "torsion_shapes.h"

#include <cmath>
#include <numbers>

namespace zeq {

namespace {

constexpr double kPi = std::numbers::pi;

TorsionLoop Circle(double r, bool material = true) {
  TorsionLoop loop;
  loop.material = material;
  loop.edges.push_back(TorsionEdge::ArcAbout({0, 0}, r, 0, 2 * kPi));
  return loop;
}

}  // namespace

// J = a b^3 / 3 (1 - 192 b / (pi^5 a) sum tanh(n pi a / 2b) / n^5 over odd n).
double RectangleJ(double a, double b) {
  double sum = 0;
  // Odd n from 1 to 199 gives 100 terms; tanh stays below 1, so they shrink at least as fast as
  // 1/n^5.
  for (int n = 1; n < 200; n += 2) sum += std::tanh(n * kPi * a / (2 * b)) / std::pow(n, 5);
  return a * b * b * b / 3 * (1 - 192 * b / (std::pow(kPi, 5) * a) * sum);
}

TorsionLoop Ipe200Outline() {
  const double h = 200, b = 100, tw = 5.6, tf = 8.5, r = 12;
  // The inner flange faces lie at y = -91.5 and 91.5, and the web face at x = 2.8. The outline
  // runs counter-clockwise, so its concave fillets turn clockwise, by q.
  const double yb = -h / 2 + tf, yt = h / 2 - tf, xw = tw / 2, xf = b / 2, q = -kPi / 2;
  auto line = [](TorsionPoint a, TorsionPoint c) { return TorsionEdge::Line(a, c); };
  TorsionLoop loop;
  loop.edges = {
      line({-xf, -h / 2}, {xf, -h / 2}),  line({xf, -h / 2}, {xf, yb}),
      line({xf, yb}, {xw + r, yb}),       TorsionEdge::ArcAbout({xw + r, yb + r}, r, -kPi / 2, q),
      line({xw, yb + r}, {xw, yt - r}),   TorsionEdge::ArcAbout({xw + r, yt - r}, r, kPi, q),
      line({xw + r, yt}, {xf, yt}),       line({xf, yt}, {xf, h / 2}),
      line({xf, h / 2}, {-xf, h / 2}),    line({-xf, h / 2}, {-xf, yt}),
      line({-xf, yt}, {-xw - r, yt}),     TorsionEdge::ArcAbout({-xw - r, yt - r}, r, kPi / 2, q),
      line({-xw, yt - r}, {-xw, yb + r}), TorsionEdge::ArcAbout({-xw - r, yb + r}, r, 0, q),
      line({-xw - r, yb}, {-xf, yb}),     line({-xf, yb}, {-xf, -h / 2}),
  };
  // The arcs' computed ends stand in for the lines' literal ones.
  for (std::size_t i = 0; i < loop.edges.size(); ++i) {
    // Sine and cosine round, so an arc's end can miss the literal coordinate by a few last bits;
    // copying it makes neighbours meet exactly. The modulo includes the joint between last and
    // first edge.
    TorsionEdge& next = loop.edges[(i + 1) % loop.edges.size()];
    if (loop.edges[i].kind == TorsionEdgeKind::kArc) next.start = loop.edges[i].end;
    if (next.kind == TorsionEdgeKind::kArc) loop.edges[i].end = next.start;
  }
  return loop;
}

std::vector<TorsionShape> ValidationShapes() {
  const double r = 50, ri = 30, a = 60, b = 30, side = 100;
  const double h = side * std::sqrt(3.0) / 2;
  // 1 cm^4 is 10^4 mm^4: the circle's 9817477 mm^4 becomes about 981.75.
  auto cm4 = [](double mm4) { return mm4 * 1e-4; };
  TorsionLoop ellipse;
  // The semi-axes are captured by value, so the curve holds no reference to this function's
  // locals.
  ellipse.edges.push_back(TorsionEdge::Curve(
      [a, b](double t) {
        return TorsionPoint{a * std::cos(t), b * std::sin(t)};
      },
      0, 2 * kPi));
  // Both circles of the tube run the same way round; the false material flag, not the winding,
  // marks the inner one as the hole.
  std::vector<TorsionShape> shapes = {
      {"circle r = 50", "pi r^4 / 2", {{Circle(r)}}, cm4(kPi * std::pow(r, 4) / 2)},
      {"tube 100 / 60",
       "pi (R^4 - r^4) / 2",
       {{Circle(r), Circle(ri, false)}},
       cm4(kPi * (std::pow(r, 4) - std::pow(ri, 4)) / 2)},
      {"ellipse 120 x 60",
       "pi a^3 b^3 / (a^2 + b^2)",
       {{ellipse}},
       cm4(kPi * std::pow(a * b, 3) / (a * a + b * b))},
      {"equilateral triangle a = 100",
       "sqrt(3) a^4 / 80",
       {{Polygon({{0, 0}, {side, 0}, {side / 2, h}})}},
       cm4(std::sqrt(3.0) * std::pow(side, 4) / 80)},
  };
  for (const double ratio : {1.0, 2.0, 5.0, 10.0}) {
    // Ratios of at least 1 keep w >= t, as RectangleJ requires. At 1:1 the 20 mm square gives
    // about 2.249 cm^4.
    const double t = 20, w = ratio * t;
    const std::string name = "rectangle " + std::to_string(static_cast<int>(ratio)) + ":1";
    shapes.push_back({name,
                      "Saint-Venant series",
                      {{Polygon({{0, 0}, {w, 0}, {w, t}, {0, t}})}},
                      cm4(RectangleJ(w, t))});
  }
  // 6.98 is already in cm^4, so it skips the conversion. The validation program looks for "IPE" in
  // the name to leave this shape out of its convergence data.
  shapes.push_back({"IPE 200 (exact arcs)", "EN 10365 It = 6.98", {{Ipe200Outline()}}, 6.98});
  return shapes;
}

TorsionLoop Polygon(const std::vector<TorsionPoint>& pts, bool material) {
  TorsionLoop loop;
  loop.material = material;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    // The modulo closes the loop, so pts must not repeat its first point at the end, which would
    // add a zero-length edge. Empty pts gives a loop without edges.
    loop.edges.push_back(TorsionEdge::Line(pts[i], pts[(i + 1) % pts.size()]));
  }
  return loop;
}

}  // namespace zeq
