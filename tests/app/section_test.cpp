// A Section read with its true curves: load, toggle and compute through the application layer.
#include "app/section.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <string>

#include "app/compute_section.h"
#include "app/load_section.h"
#include "app/toggle_region.h"
#include "drawings.h"
#include "dxf/input_limits.h"

namespace zeq {
namespace {

// Two concentric circles of radii 50 and 40 mm: with the true curves A = pi (5^2 - 4^2) cm2.
std::string Tube() {
  return apptest::InEntities(
      "0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n50\n0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n40\n");
}

LoadOptions Exact(bool exact) {
  LoadOptions options;
  options.exact = exact;
  return options;
}

// The bore made an outer contour adds pi 4^2 instead of taking it away; toggling it back
// restores the tube. Each value is the closed form, which the chords miss by far more.
TEST(SectionExact, ToggleAndComputeFollowTheCurves) {
  auto section = std::make_unique<Section>();
  ASSERT_EQ(LoadSectionFromMemory(Tube(), *section, Exact(true)).status, LoadStatus::kOk);
  ASSERT_NE(section->Curves(), nullptr);
  ASSERT_EQ(section->model.regionCount, 2);
  const double tube = std::numbers::pi * 9, both = std::numbers::pi * 41;
  EXPECT_NEAR(ComputeSection(*section).A, tube, 1e-12 * tube);
  ASSERT_TRUE(ToggleRegion(*section, 1));
  EXPECT_NEAR(ComputeSection(*section).A, both, 1e-12 * both);
  ASSERT_TRUE(ToggleRegion(*section, 1));
  const SectionResults r = ComputeSectionResults(*section, 7.85);
  EXPECT_NEAR(r.standard.A, tube, 1e-12 * tube);
  EXPECT_NEAR(r.full.perimeter, 2 * std::numbers::pi * 9, 1e-12);
  ASSERT_TRUE(r.full.mass.has_value());
  EXPECT_NEAR(*r.full.mass, tube * 7.85 / 10, 1e-12);  // cm2 x g/cm3 = 100 g/m
  EXPECT_FALSE(ToggleRegion(*section, 2));
}

// A read with chords after one with curves drops the curves and gives, bit for bit, what the
// model's own read gives; a read that stops part way keeps the previous drawing's regions
// and their curves together.
TEST(SectionExact, ChordsAfterCurvesAndAStoppedRead) {
  auto section = std::make_unique<Section>();
  ASSERT_EQ(LoadSectionFromMemory(Tube(), *section, Exact(true)).status, LoadStatus::kOk);
  const std::string tooLong = apptest::InEntities("999\n" + std::string(kMaxLineBytes + 1, 'x'));
  EXPECT_EQ(LoadSectionFromMemory(tooLong, *section, Exact(false)).status,
            LoadStatus::kLineTooLong);
  ASSERT_NE(section->Curves(), nullptr);
  EXPECT_NEAR(ComputeSection(*section).A, std::numbers::pi * 9, 1e-12 * std::numbers::pi * 9);

  ASSERT_EQ(LoadSectionFromMemory(Tube(), *section, Exact(false)).status, LoadStatus::kOk);
  EXPECT_EQ(section->Curves(), nullptr);
  auto model = std::make_unique<SectionModel>();
  ASSERT_EQ(LoadSectionFromMemory(Tube(), *model).status, LoadStatus::kOk);
  const SectionProperties chords = ComputeSection(*model);
  const SectionProperties p = ComputeSection(*section);
  EXPECT_EQ(p.A, chords.A);
  EXPECT_EQ(p.Ix, chords.Ix);
  EXPECT_EQ(p.Sy, chords.Sy);
}

}  // namespace
}  // namespace zeq
