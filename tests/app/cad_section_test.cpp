// The read, toggle and compute commands with the CAD reading, on drawings of
// tests/fixtures/cad.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "app/compute_section.h"
#include "app/load_section.h"
#include "app/section.h"
#include "app/toggle_region.h"
#include "contour/cad_loops.h"
#include "dxf/cad_reader.h"
#include "properties/cad_properties.h"

namespace zeq {
namespace {

std::string Fixture(const std::string& name) {
  return std::string(ZEQ_SOURCE_DIR) + "/tests/fixtures/cad/" + name;
}

LoadOptions CadOptions(const std::string& units = "") {
  LoadOptions options;
  options.cad = true;
  options.units = units;
  return options;
}

// The reading's own modules, called directly: the reference the application layer must
// reproduce bit for bit.
SectionProperties Direct(const std::string& name, bool toggleFirst = false) {
  cad::CadDrawing drawing;
  EXPECT_EQ(cad::ReadCadDxf(Fixture(name), {}, drawing).status, cad::CadReadStatus::kOk);
  cad::CadLoopSet loops = cad::FindCadLoops(drawing);
  if (toggleFirst) {
    EXPECT_TRUE(cad::ToggleCadLoop(loops, 0));
  }
  return cad::ComputeCadSection(drawing, loops);
}

void ExpectSame(const SectionProperties& a, const SectionProperties& b) {
  EXPECT_EQ(a.A, b.A);
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.y, b.y);
  EXPECT_EQ(a.Ix, b.Ix);
  EXPECT_EQ(a.Iy, b.Iy);
  EXPECT_EQ(a.Wx1, b.Wx1);
  EXPECT_EQ(a.Wx2, b.Wx2);
  EXPECT_EQ(a.Wy1, b.Wy1);
  EXPECT_EQ(a.Wy2, b.Wy2);
  EXPECT_EQ(a.Sx, b.Sx);
  EXPECT_EQ(a.Sy, b.Sy);
}

// The paper-space frame is left out: one material region of 10 x 20 mm, A = 2 cm2,
// Ix = 10 * 20^3 / 12 mm4; the eleven are those of the reading's own modules.
TEST(CadSection, PaperSpaceFrameLeftOutAndValuesOfTheReading) {
  auto section = std::make_unique<Section>();
  ASSERT_EQ(LoadSection(Fixture("cad_paper_space.dxf"), *section, CadOptions()).status,
            LoadStatus::kOk);
  EXPECT_TRUE(section->cad);
  EXPECT_TRUE(section->exact);
  EXPECT_GT(section->cadSection.drawing.leftOut.paperSpace, 0);
  ASSERT_EQ(section->model.regionCount, 1);
  EXPECT_EQ(section->model.regions[0][0].n, 1);
  EXPECT_NEAR(section->model.extentX, 100, 1e-9);
  EXPECT_NEAR(section->model.extentY, 200, 1e-9);
  const SectionProperties p = ComputeSection(*section);
  EXPECT_NEAR(p.A, 2, 1e-12);
  EXPECT_NEAR(p.Ix, 10.0 * 8000 / 12 / 1e4, 1e-12);
  ExpectSame(p, Direct("cad_paper_space.dxf"));
  // The regions, the picture, now stand with the centroid (5, 10) mm at the origin.
  for (int k = 1; k < section->model.regions[0].GetSize(); ++k) {
    EXPECT_NEAR(std::fabs(section->model.regions[0][k].x), 5, 1e-9);
    EXPECT_NEAR(std::fabs(section->model.regions[0][k].y), 10, 1e-9);
  }
  const SectionResults full = ComputeSectionResults(*section, std::nullopt);
  ExpectSame(full.standard, p);
}

// Two separate parts, 30 x 10 and 10 x 40 mm, are both material: A = 7 cm2. Toggling a loop
// subtracts it instead (the reading's own toggle gives the same), and toggling it back
// restores the sum; the region shown for it turns too.
TEST(CadSection, ToggleTurnsALoopAndItsRegion) {
  auto section = std::make_unique<Section>();
  ASSERT_EQ(LoadSection(Fixture("cad_two_parts.dxf"), *section, CadOptions()).status,
            LoadStatus::kOk);
  ASSERT_EQ(section->model.regionCount, 2);
  EXPECT_EQ(section->model.regions[0][0].n, 1);
  EXPECT_EQ(section->model.regions[1][0].n, 1);
  EXPECT_NEAR(ComputeSection(*section).A, 7, 1e-12);

  const double loop0 = section->cadSection.loops.loops[0].area / 100;
  ASSERT_TRUE(ToggleRegion(*section, 0));
  EXPECT_EQ(section->model.regions[0][0].n, 0);
  EXPECT_EQ(section->cadSection.loops.loops[0].role, cad::CadLoopRole::kHole);
  const SectionProperties toggled = ComputeSection(*section);
  EXPECT_NEAR(toggled.A, 7 - 2 * loop0, 1e-9);
  ExpectSame(toggled, Direct("cad_two_parts.dxf", true));

  ASSERT_TRUE(ToggleRegion(*section, 0));
  EXPECT_EQ(section->model.regions[0][0].n, 1);
  EXPECT_NEAR(ComputeSection(*section).A, 7, 1e-12);
  for (const int index : {-1, 2, 100}) EXPECT_FALSE(ToggleRegion(*section, index)) << index;
}

// An inch drawing: 1 x 2 in less a disc of 0.25 in radius, in cm2 as declared; read as
// millimetres when the caller says so. The decision is reported either way.
TEST(CadSection, UnitsAsDeclaredOrOverridden) {
  const double inches = 2 - std::numbers::pi / 16;
  struct Case {
    const char* units;
    double area;  // cm2
    const char* name;
  } cases[] = {{"", inches * 2.54 * 2.54, "in"}, {"mm", inches / 100, "mm"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.units);
    auto section = std::make_unique<Section>();
    ASSERT_EQ(LoadSection(Fixture("cad_inch.dxf"), *section, CadOptions(c.units)).status,
              LoadStatus::kOk);
    EXPECT_NEAR(ComputeSection(*section).A, c.area, 1e-9 * c.area);
    EXPECT_EQ(section->cadSection.drawing.units.name, c.name);
    EXPECT_FALSE(CadUnitsGuessed(section->cadSection.drawing.units));
  }
}

// A read that fails keeps the previous drawing, its loops, regions and results; a file that
// does not open leaves no region; the default reading afterwards drops the CAD drawing.
TEST(CadSection, FailedReadKeepsThePreviousDrawing) {
  auto section = std::make_unique<Section>();
  ASSERT_EQ(LoadSection(Fixture("cad_two_parts.dxf"), *section, CadOptions()).status,
            LoadStatus::kOk);
  const SectionProperties before = ComputeSection(*section);
  const auto regions = section->model.regions;

  const LoadResult bad =
      LoadSection(Fixture("cad_paper_space.dxf"), *section, CadOptions("furlong"));
  EXPECT_EQ(bad.status, LoadStatus::kReadError);
  EXPECT_FALSE(section->cadMessage.empty());
  EXPECT_TRUE(section->cad);
  EXPECT_EQ(section->model.regions, regions);
  ExpectSame(ComputeSection(*section), before);

  const LoadResult missing = LoadSection(Fixture("no_such_drawing.dxf"), *section, CadOptions());
  EXPECT_EQ(missing.status, LoadStatus::kCannotOpen);
  EXPECT_NE(missing.errorNumber, 0);
  EXPECT_EQ(section->model.regionCount, 0);
  EXPECT_EQ(ComputeSection(*section).A, 0);

  ASSERT_EQ(LoadSection(Fixture("cad_two_parts.dxf"), *section, CadOptions()).status,
            LoadStatus::kOk);
  LoadOptions plain;
  plain.exact = true;
  ASSERT_EQ(LoadSection(Fixture("cad_two_parts.dxf"), *section, plain).status, LoadStatus::kOk);
  EXPECT_FALSE(section->cad);
  EXPECT_TRUE(section->cadSection.loops.loops.empty());
}

TEST(CadSection, SourceNamesFollowTheBits) {
  EXPECT_EQ(CadSourceNames(0), "");
  EXPECT_EQ(CadSourceNames(static_cast<unsigned>(cad::CadSource::kSpline)), "spline");
  EXPECT_EQ(CadSourceNames(static_cast<unsigned>(cad::CadSource::kLine) |
                           static_cast<unsigned>(cad::CadSource::kArc)),
            "line+arc");
}

}  // namespace
}  // namespace zeq
