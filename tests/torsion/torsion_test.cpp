#include "torsion/torsion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "contour/arc_flattening.h"
#include "contour/region_assembly.h"
#include "dxf/dxf_reader.h"
#include "torsion/torsion_input.h"
#include "torsion/warping_solve.h"
#include "torsion_shapes.h"

namespace zeq {
namespace {

constexpr double kPi = std::numbers::pi;

// Drawing units are mm, results cm: a length in mm to cm^k.
double Cm(double mm, int k) { return std::pow(mm / 10, k); }

TorsionLoop Rectangle(double x0, double y0, double w, double h, bool material = true) {
  return Polygon({{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}}, material);
}

TorsionLoop Circle(TorsionPoint c, double r, bool material = true) {
  TorsionLoop loop;
  loop.material = material;
  loop.edges.push_back(TorsionEdge::ArcAbout(c, r, 0, 2 * kPi));
  return loop;
}

TorsionLoop Ellipse(double a, double b) {
  TorsionLoop loop;
  loop.edges.push_back(TorsionEdge::Curve(
      [a, b](double t) {
        return TorsionPoint{a * std::cos(t), b * std::sin(t)};
      },
      0, 2 * kPi));
  return loop;
}

// Saint-Venant's largest stress of the a x b rectangle, a >= b, at the middle of the long
// side, per unit rate of twist and shear modulus (Timoshenko and Goodier, sec. 109):
// tau = b (1 - 8 / pi^2 sum 1 / (n^2 cosh(n pi a / 2b)) over odd n).
double RectangleTauMax(double a, double b) {
  double sum = 0;
  for (int n = 1; n < 200; n += 2) sum += 1 / (n * n * std::cosh(n * kPi * a / (2 * b)));
  return b * (1 - 8 / (kPi * kPi) * sum);
}

SectionModel ReadExample(const std::string& name) {
  SectionModel model;
  EXPECT_EQ(ReadDxf(std::string(ZEQ_EXAMPLES_DIR) + "/" + name, model).status, DxfReadStatus::kOk);
  FlattenArcs(model);
  BuildRegions(model);
  return model;
}

void AddRegularPolygon(SectionModel& model, double r, int n, bool outer) {
  Region& region = model.regions[model.regionCount++];
  region.Add({0, 0, outer ? 1 : 0});
  for (int k = 0; k <= n; ++k) {
    region.Add({r * std::cos(2 * kPi * k / n), r * std::sin(2 * kPi * k / n), 0});
  }
}

struct ClosedForm {
  const char* shape;
  TorsionInput input;
  double j;  // cm^4
  double tolerance;
};

TEST(TorsionClosedForms, JMatchesTheExactSolution) {
  const double r = 10, ri = 6, a = 20, b = 10, side = 30;
  const double h = side * std::sqrt(3.0) / 2;
  std::vector<ClosedForm> cases = {
      {"circle", {{Circle({3, 4}, r)}}, kPi * Cm(r, 4) / 2, 5e-4},
      {"tube",
       {{Circle({0, 0}, r), Circle({0, 0}, ri, false)}},
       kPi * (Cm(r, 4) - Cm(ri, 4)) / 2,
       5e-4},
      {"ellipse", {{Ellipse(a, b)}}, kPi * Cm(a, 3) * Cm(b, 3) / (Cm(a, 2) + Cm(b, 2)), 1e-3},
      {"equilateral triangle",
       {{Polygon({{0, 0}, {side, 0}, {side / 2, h}})}},
       std::sqrt(3.0) * Cm(side, 4) / 80,
       1e-3},
  };
  for (const double ratio : {1.0, 2.0, 5.0, 10.0}) {
    const double t = 10;
    cases.push_back(
        {"rectangle", {{Rectangle(-5, 2, ratio * t, t)}}, RectangleJ(ratio * t, t) * 1e-4, 1e-3});
  }
  for (const ClosedForm& c : cases) {
    const TorsionResult res = ComputeTorsion(c.input);
    ASSERT_EQ(res.status, TorsionStatus::kOk) << c.shape << ": " << res.message;
    EXPECT_TRUE(res.converged) << c.shape;
    EXPECT_NEAR(res.J / c.j - 1, 0, c.tolerance)
        << c.shape << " J " << res.J << " exact " << c.j << " elements " << res.elements;
  }
}

TEST(TorsionClosedForms, SeveralPartsAddTheirJ) {
  const double r = 10, ri = 6, rc = 3;
  // Two discs apart; a bar inside a tube, the island inside the hole.
  const TorsionInput discs{{Circle({0, 0}, r), Circle({30, 5}, r)}};
  const TorsionInput barInTube{{Circle({0, 0}, r), Circle({0, 0}, ri, false), Circle({0, 0}, rc)}};
  const TorsionResult two = ComputeTorsion(discs);
  const TorsionResult nested = ComputeTorsion(barInTube);
  ASSERT_EQ(two.status, TorsionStatus::kOk) << two.message;
  ASSERT_EQ(nested.status, TorsionStatus::kOk) << nested.message;
  EXPECT_NEAR(two.J / (kPi * Cm(r, 4)) - 1, 0, 5e-4);
  EXPECT_NEAR(nested.J / (kPi * (Cm(r, 4) - Cm(ri, 4) + Cm(rc, 4)) / 2) - 1, 0, 5e-4);
}

TEST(TorsionClosedForms, WtFromTheLargestStress) {
  // Circle: tau = T r / J, Wt = pi r^3 / 2. Rectangles: Wt = J / tau_max of the series.
  const double r = 10;
  const TorsionResult disc = ComputeTorsion({{Circle({0, 0}, r)}});
  ASSERT_EQ(disc.status, TorsionStatus::kOk);
  EXPECT_NEAR(disc.Wt / (kPi * Cm(r, 3) / 2) - 1, 0, 5e-3);
  for (const double ratio : {1.0, 2.0, 5.0}) {
    const double t = 10;
    const TorsionResult bar = ComputeTorsion({{Rectangle(0, 0, ratio * t, t)}});
    ASSERT_EQ(bar.status, TorsionStatus::kOk);
    const double wt = RectangleJ(ratio * t, t) / RectangleTauMax(ratio * t, t) * 1e-3;
    EXPECT_NEAR(bar.Wt / wt - 1, 0, 1e-2) << "rectangle " << ratio << ":1";
  }
}

TEST(TorsionShearCentre, AtTheCentroidOfDoublySymmetricSections) {
  struct Case {
    const char* shape;
    TorsionInput input;
    double size;  // cm
  };
  const std::vector<Case> cases = {
      {"rectangle", {{Rectangle(7, -3, 40, 10)}}, 4},
      {"hollow rectangle", {{Rectangle(0, 0, 60, 40), Rectangle(5, 5, 50, 30, false)}}, 6},
      {"IPE 200", {{Ipe200Outline()}}, 20},
      {"ellipse", {{Ellipse(20, 10)}}, 4},
      {"two discs", {{Circle({0, 0}, 10), Circle({30, 0}, 10)}}, 5},
  };
  for (const Case& c : cases) {
    const TorsionResult res = ComputeTorsion(c.input);
    ASSERT_EQ(res.status, TorsionStatus::kOk) << c.shape;
    EXPECT_LT(std::abs(res.xs), 1e-6 * c.size) << c.shape;
    EXPECT_LT(std::abs(res.ys), 1e-6 * c.size) << c.shape;
  }
}

TEST(TorsionShearCentre, ChannelMatchesTheThinWalledFormula) {
  // Flanges b and web h between wall centre lines, wall t: the shear centre lies
  // e = 3 b^2 / (6 b + h) behind the web's centre line, and Iw = t b^3 h^2 (3b + 2h) /
  // (12 (6b + h)) (Young and Budynas, "Roark's Formulas for Stress and Strain", 7th ed.,
  // table 9.2).
  const double h = 100, b = 50, t = 2;
  const double height = h + t, width = b + t / 2;
  const TorsionInput channel{{Polygon({{0, 0},
                                       {width, 0},
                                       {width, t},
                                       {t, t},
                                       {t, height - t},
                                       {width, height - t},
                                       {width, height},
                                       {0, height}})}};
  // Centroid of the outline: two flanges and the web between them.
  const double flange = width * t, web = t * (height - 2 * t);
  const double cx = (2 * flange * width / 2 + web * t / 2) / (2 * flange + web);
  const double e = 3 * b * b / (6 * b + h);
  const double iw = t * std::pow(b, 3) * h * h * (3 * b + 2 * h) / (12 * (6 * b + h));
  const TorsionResult res = ComputeTorsion(channel);
  ASSERT_EQ(res.status, TorsionStatus::kOk) << res.message;
  EXPECT_NEAR(res.xs / ((t / 2 - e - cx) / 10) - 1, 0, 0.02);
  EXPECT_LT(std::abs(res.ys), 1e-6 * height / 10);
  EXPECT_NEAR(res.Iw / (iw * 1e-6) - 1, 0, 0.02);
}

TEST(TorsionCatalogue, Ipe200FromTheDrawingAndFromExactArcs) {
  // EN 10365: IPE 200, It = 6.98 cm4, Iw = 12.99e3 cm6.
  const SectionModel model = ReadExample("ibeam_fillets.dxf");
  const TorsionResult drawn = ComputeTorsion(TorsionInputFromModel(model));
  const TorsionResult exact = ComputeTorsion({{Ipe200Outline()}});
  for (const TorsionResult* r : {&drawn, &exact}) {
    ASSERT_EQ(r->status, TorsionStatus::kOk) << r->message;
    EXPECT_NEAR(r->J / 6.98 - 1, 0, 0.02) << r->J;
    EXPECT_NEAR(r->Iw / 12.99e3 - 1, 0, 0.02) << r->Iw;
  }
}

TEST(TorsionSolvers, MultigridCgMatchesTheDirectSolverAndRepeatsBitForBit) {
  // One mesh each, solved by sparse LDL^T and by multigrid-preconditioned CG: the CG stops
  // far below the discretisation error, so the two agree to far better than 0.05 %. An
  // angle has its shear centre off the centroid; the bar in a tube has two parts.
  struct Case {
    const char* shape;
    TorsionInput input;
    double meshSize;  // mm
    double size;      // cm
  };
  const std::vector<Case> cases = {
      {"IPE 200", {{Ipe200Outline()}}, 1.2, 20},
      {"angle 60 x 40 x 6",
       {{Polygon({{0, 0}, {60, 0}, {60, 6}, {6, 6}, {6, 40}, {0, 40}})}},
       0.5,
       6},
      {"bar in a tube",
       {{Circle({0, 0}, 10), Circle({0, 0}, 6, false), Circle({0, 0}, 3)}},
       0.25,
       2},
  };
  for (const Case& c : cases) {
    TorsionOptions options{.mesh_size = c.meshSize};
    options.solver = TorsionSolver::kDirect;
    const TorsionResult direct = ComputeTorsion(c.input, options);
    options.solver = TorsionSolver::kIterative;
    const TorsionResult cg = ComputeTorsion(c.input, options);
    const TorsionResult again = ComputeTorsion(c.input, options);
    ASSERT_EQ(direct.status, TorsionStatus::kOk) << c.shape << ": " << direct.message;
    ASSERT_EQ(cg.status, TorsionStatus::kOk) << c.shape << ": " << cg.message;
    EXPECT_EQ(direct.phases.iterations, 0) << c.shape;
    EXPECT_GT(cg.phases.iterations, 0) << c.shape;
    EXPECT_GT(cg.elements, 5000) << c.shape;
    EXPECT_EQ(cg.elements, direct.elements) << c.shape;
    EXPECT_NEAR(cg.J / direct.J - 1, 0, 1e-8) << c.shape;
    EXPECT_NEAR(cg.Wt / direct.Wt - 1, 0, 1e-5) << c.shape;
    EXPECT_NEAR(cg.Iw / direct.Iw - 1, 0, 1e-6) << c.shape;
    EXPECT_NEAR(cg.xs, direct.xs, 1e-7 * c.size) << c.shape;
    EXPECT_NEAR(cg.ys, direct.ys, 1e-7 * c.size) << c.shape;
    // No threads, no unordered sums: the same input gives the same bits.
    EXPECT_EQ(again.J, cg.J) << c.shape;
    EXPECT_EQ(again.Wt, cg.Wt) << c.shape;
    EXPECT_EQ(again.xs, cg.xs) << c.shape;
    EXPECT_EQ(again.ys, cg.ys) << c.shape;
    EXPECT_EQ(again.Iw, cg.Iw) << c.shape;
  }
}

TEST(TorsionSolvers, TheAutomaticChoiceIsIterativeOnlyOnLargeSystems) {
  // The square's unknowns are about twice its elements: a coarse mesh stays direct, a fine
  // one (over the limit) goes to CG, and both give the series' J.
  const TorsionInput square{{Rectangle(0, 0, 10, 10)}};
  const TorsionResult coarse = ComputeTorsion(square, {.mesh_size = 0.5});
  const TorsionResult fine = ComputeTorsion(square, {.mesh_size = 0.15});
  ASSERT_EQ(coarse.status, TorsionStatus::kOk) << coarse.message;
  ASSERT_EQ(fine.status, TorsionStatus::kOk) << fine.message;
  EXPECT_LT(coarse.nodes, kDirectSolverLimit);
  EXPECT_EQ(coarse.phases.iterations, 0);
  EXPECT_GT(fine.nodes, kDirectSolverLimit);
  EXPECT_GT(fine.phases.iterations, 0);
  for (const TorsionResult* r : {&coarse, &fine}) {
    EXPECT_NEAR(r->J / (RectangleJ(10, 10) * 1e-4) - 1, 0, 5e-4) << r->elements;
  }
}

TEST(TorsionInputFromModelTest, OuterRegionsAreMaterialAndTheRestHoles) {
  // A 720-gon with a 360-gon hole: a tube to within the chords' loss of area.
  auto model = std::make_unique<SectionModel>();
  AddRegularPolygon(*model, 10, 720, true);
  AddRegularPolygon(*model, 6, 360, false);
  const TorsionResult res = ComputeTorsion(TorsionInputFromModel(*model));
  ASSERT_EQ(res.status, TorsionStatus::kOk) << res.message;
  EXPECT_NEAR(res.J / (kPi * (Cm(10, 4) - Cm(6, 4)) / 2) - 1, 0, 1e-3);
}

TEST(TorsionOptionsTest, MeshSizeOverridesTheAutomaticChoice) {
  // One mesh at the given size; coarse, yet within 1 % for a square.
  const TorsionResult res = ComputeTorsion({{Rectangle(0, 0, 10, 10)}}, {.mesh_size = 2.5});
  ASSERT_EQ(res.status, TorsionStatus::kOk);
  EXPECT_EQ(res.meshSize, 2.5);
  EXPECT_EQ(res.meshes, 1);
  EXPECT_NEAR(res.J / (RectangleJ(10, 10) * 1e-4) - 1, 0, 1e-2);
}

TEST(TorsionFailure, UnmeshableInputsGiveAMessage) {
  struct Case {
    const char* what;
    TorsionInput input;
    const char* message;
  };
  TorsionLoop open = Rectangle(0, 0, 10, 10);
  open.edges.pop_back();
  const double nan = std::nan("");
  const std::vector<Case> cases = {
      {"overlapping squares", {{Rectangle(0, 0, 10, 10), Rectangle(5, 5, 10, 10)}}, "crossing"},
      {"bow tie", {{Polygon({{0, 0}, {10, 10}, {10, 0}, {0, 10}})}}, "crossing"},
      {"hole across the outline",
       {{Rectangle(0, 0, 10, 10), Circle({10, 5}, 2, false)}},
       "crossing"},
      {"collinear points", {{Polygon({{0, 0}, {10, 0}, {20, 0}})}}, "zero area"},
      {"hole as large as the outline",
       {{Rectangle(0, 0, 10, 10), Rectangle(0, 0, 10, 10, false)}},
       "zero area"},
      {"no loop", {}, "no loop"},
      {"open loop", {{open}}, "not closed"},
      {"not a number", {{Polygon({{0, 0}, {10, 0}, {nan, 10}})}}, "not a number"},
  };
  for (const Case& c : cases) {
    const TorsionResult res = ComputeTorsion(c.input);
    EXPECT_EQ(res.status, TorsionStatus::kUnmeshable) << c.what;
    EXPECT_NE(res.message.find(c.message), std::string::npos) << c.what << ": " << res.message;
  }
}

}  // namespace
}  // namespace zeq
