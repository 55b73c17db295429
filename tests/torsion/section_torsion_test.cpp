#include "torsion/section_torsion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <optional>
#include <string>

#include "app/compute_section.h"
#include "app/load_section.h"
#include "app/toggle_region.h"
#include "support/corpus.h"

namespace zeq {
namespace {

Section ReadCad(const char* name, bool compute) {
  Section section;
  LoadOptions options;
  options.cad = true;
  const LoadResult load =
      LoadSection(std::string(ZEQ_SOURCE_DIR) + "/tests/fixtures/cad/" + name, section, options);
  EXPECT_EQ(load.status, LoadStatus::kOk) << name;
  if (compute) ComputeSection(section);
  return section;
}

double Distance(TorsionPoint a, TorsionPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The signed area of a loop sampled finely along its exact edges (shoelace).
double SampledArea(const TorsionLoop& loop) {
  double twice = 0;
  for (const TorsionEdge& edge : loop.edges) {
    constexpr int kSteps = 2000;
    for (int i = 0; i < kSteps; ++i) {
      const TorsionPoint a = edge.PointAt(static_cast<double>(i) / kSteps);
      const TorsionPoint b = edge.PointAt(static_cast<double>(i + 1) / kSteps);
      twice += a.x * b.y - b.x * a.y;
    }
  }
  return twice / 2;
}

// Each edge starts where the one before ends and its point function runs from its start to
// its end.
void ExpectChained(const TorsionLoop& loop) {
  for (std::size_t i = 0; i < loop.edges.size(); ++i) {
    const TorsionEdge& e = loop.edges[i];
    const TorsionEdge& next = loop.edges[(i + 1) % loop.edges.size()];
    EXPECT_LT(Distance(e.end, next.start), 1e-9) << i;
    EXPECT_LT(Distance(e.PointAt(0), e.start), 1e-9) << i;
    EXPECT_LT(Distance(e.PointAt(1), e.end), 1e-9) << i;
  }
}

// The stadium of cad_extrusion (40 x 20 with half discs of radius 10, mirrored by its
// extrusion) and its bore of radius 3: lines and circular arcs as arcs, about the centroid,
// with the roles and orientations of the loops, so that the areas are 800 + 100 pi and
// -9 pi. The bore switched to material turns round.
TEST(SectionTorsionCad, LinesAndArcsWithTheirRoles) {
  Section section = ReadCad("cad_extrusion.dxf", true);
  TorsionInput input = TorsionInputFromSection(section);
  ASSERT_EQ(input.loops.size(), 2u);
  const double pi = std::numbers::pi;
  int materials = 0;
  for (const TorsionLoop& loop : input.loops) {
    ExpectChained(loop);
    int arcs = 0;
    for (const TorsionEdge& e : loop.edges) {
      if (e.kind != TorsionEdgeKind::kArc) {
        EXPECT_EQ(e.kind, TorsionEdgeKind::kLine);
        continue;
      }
      ++arcs;
      for (const double s : {0.0, 0.3, 0.5, 1.0}) {
        EXPECT_NEAR(Distance(e.PointAt(s), e.centre), e.radius, 1e-12 * e.radius);
      }
    }
    EXPECT_GT(arcs, 0);
    const double area = SampledArea(loop);
    if (loop.material) {
      ++materials;
      EXPECT_NEAR(area, 800 + 100 * pi, 1e-5 * area);
    } else {
      EXPECT_NEAR(area, -9 * pi, 1e-5 * 9 * pi);
    }
  }
  EXPECT_EQ(materials, 1);
  // The centroid, on the stadium's axis, is the origin: the stadium spans x by 60 mm.
  double xmin = 1e9, xmax = -1e9, ymin = 1e9, ymax = -1e9;
  for (const TorsionLoop& loop : input.loops) {
    for (const TorsionEdge& e : loop.edges) {
      for (int i = 0; i <= 100; ++i) {
        const TorsionPoint p = e.PointAt(i / 100.0);
        xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x);
        ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
      }
    }
  }
  EXPECT_NEAR(xmax - xmin, 60, 1e-9);
  EXPECT_NEAR(ymax + ymin, 0, 1e-9);

  const int bore = input.loops[0].material ? 1 : 0;
  ASSERT_TRUE(ToggleRegion(section, bore));
  input = TorsionInputFromSection(section);
  EXPECT_TRUE(input.loops[bore].material);
  EXPECT_NEAR(SampledArea(input.loops[bore]), 9 * pi, 1e-5 * 9 * pi);
}

// The rotated ellipse of cad_ellipse (centre (5, 7), semi-axes 10 and 4, major axis at 30
// degrees) and the rational spline circle of cad_spline_circle (centre (200, 0), radius 10)
// as point functions on the true curves: every point has a focal distance sum of 2a, or lies
// at the radius, in the drawing's coordinates before a computation.
TEST(SectionTorsionCad, EllipsesAndSplinesAsPointFunctions) {
  {
    const Section section = ReadCad("cad_ellipse.dxf", false);
    const TorsionInput input = TorsionInputFromSection(section);
    ASSERT_EQ(input.loops.size(), 1u);
    ASSERT_TRUE(input.loops[0].material);
    ExpectChained(input.loops[0]);
    const double t = std::numbers::pi / 6, c = std::sqrt(100.0 - 16.0);
    const double ox = section.cadSection.originX, oy = section.cadSection.originY;
    const TorsionPoint f1{5 + c * std::cos(t) - ox, 7 + c * std::sin(t) - oy};
    const TorsionPoint f2{5 - c * std::cos(t) - ox, 7 - c * std::sin(t) - oy};
    for (const TorsionEdge& e : input.loops[0].edges) {
      EXPECT_EQ(e.kind, TorsionEdgeKind::kCurve);
      for (int i = 0; i <= 16; ++i) {
        const TorsionPoint p = e.PointAt(i / 16.0);
        EXPECT_NEAR(Distance(p, f1) + Distance(p, f2), 20, 1e-12 * 20);
      }
    }
    EXPECT_NEAR(SampledArea(input.loops[0]), 40 * std::numbers::pi, 1e-5 * 40 * std::numbers::pi);
  }
  {
    const Section section = ReadCad("cad_spline_circle.dxf", false);
    const TorsionInput input = TorsionInputFromSection(section);
    ASSERT_EQ(input.loops.size(), 1u);
    ExpectChained(input.loops[0]);
    const TorsionPoint centre{200 - section.cadSection.originX, -section.cadSection.originY};
    for (const TorsionEdge& e : input.loops[0].edges) {
      EXPECT_EQ(e.kind, TorsionEdgeKind::kCurve);
      for (int i = 0; i <= 16; ++i) {
        EXPECT_NEAR(Distance(e.PointAt(i / 16.0), centre), 10, 1e-12 * 10);
      }
    }
    EXPECT_GT(SampledArea(input.loops[0]), 0);
  }
}

// Real drawings read as a CAD program shows them give their torsion, and J keeps Saint-
// Venant's bound 0 < J <= Ip = Ix + Iy (equality for circles and rings): an extrusion with
// slots, one of bulges and splines from QCAD, two parts, and the octanorm W908, whose narrow
// walls between curves folded elements when points were moved onto the curves; its J must
// agree with a finer mesh's.
TEST(SectionTorsion, CorpusDrawingsKeepSaintVenantsBound) {
  ZEQ_REQUIRE_CORPUS();
  for (const char* name : {"cq_e2020_ezdxf.dxf", "vslot_2020_QCAD.dxf",
                           "octanorm_S6105_AutoCAD.dxf", "octanorm_W908_AutoCAD.dxf"}) {
    const std::filesystem::path file = testing::CorpusDir() / name;
    SCOPED_TRACE(name);
    Section section;
    LoadOptions options;
    options.cad = true;
    ASSERT_EQ(LoadSection(file.string(), section, options).status, LoadStatus::kOk);
    const SectionResults results = ComputeSectionResults(section, std::nullopt);
    const SectionTorsion torsion = ComputeSectionTorsion(section);
    ASSERT_TRUE(torsion.failure.empty()) << torsion.failure;
    const double ip = results.standard.Ix + results.standard.Iy;
    EXPECT_GT(torsion.properties.J, 0);
    EXPECT_LE(torsion.properties.J, ip * (1 + 1e-9));
    if (std::string(name).find("W908") != std::string::npos) {
      TorsionOptions fine;
      fine.mesh_size = 0.5;
      const SectionTorsion reference = ComputeSectionTorsion(section, fine);
      ASSERT_TRUE(reference.failure.empty()) << reference.failure;
      EXPECT_NEAR(torsion.properties.J, reference.properties.J, 5e-4 * reference.properties.J);
    }
  }
}

}  // namespace
}  // namespace zeq
