// The compute command and the outer-contour menu's toggle on an assembled drawing.
#include <gtest/gtest.h>

#include <memory>

#include "app/compute_section.h"
#include "app/load_section.h"
#include "app/toggle_region.h"
#include "drawings.h"

namespace zeq {
namespace {

// The plate's first hole (50 x 50 mm) made an outer contour adds its area instead of taking
// it away: A = 300 - 25 + 25 = 300 cm2; toggling it back restores 250 cm2 and the region.
TEST(ToggleRegion, TurnsAHoleIntoAnOuterContourAndBack) {
  auto model = std::make_unique<SectionModel>();
  ASSERT_EQ(LoadSectionFromMemory(apptest::PlateWithTwoHoles(), *model).status, LoadStatus::kOk);
  ASSERT_EQ(model->regionCount, 3);
  const Region hole = model->regions[1];
  ASSERT_EQ(hole[0].n, 0);

  ASSERT_TRUE(ToggleRegion(*model, 1));
  EXPECT_EQ(model->regions[1][0].n, 1);
  EXPECT_NEAR(ComputeSection(*model).A, 300, 1e-9);

  ASSERT_TRUE(ToggleRegion(*model, 1));
  EXPECT_EQ(model->regions[1][0].n, 0);
  EXPECT_NEAR(ComputeSection(*model).A, 250, 1e-9);
  ASSERT_EQ(model->regions[1].GetSize(), hole.GetSize());
  // The same walk as before, moved with the rest of the drawing to the centroid.
  const double dx = model->regions[1][1].x - hole[1].x, dy = model->regions[1][1].y - hole[1].y;
  for (int k = 1; k < hole.GetSize(); ++k) {
    EXPECT_DOUBLE_EQ(model->regions[1][k].x - dx, hole[k].x) << k;
    EXPECT_DOUBLE_EQ(model->regions[1][k].y - dy, hole[k].y) << k;
  }
}

TEST(ToggleRegion, AnIndexWithoutARegionChangesNothing) {
  auto model = std::make_unique<SectionModel>();
  ASSERT_EQ(LoadSectionFromMemory(apptest::PlateWithTwoHoles(), *model).status, LoadStatus::kOk);
  const auto regions = model->regions;
  for (const int index : {-1, 3, 99, 100}) {
    SCOPED_TRACE(index);
    EXPECT_FALSE(ToggleRegion(*model, index));
    EXPECT_EQ(model->regions, regions);
  }
}

// The hollow rectangle's values worked by hand: Ix = (200 * 100^3 - 100 * 50^3) / 12 mm4,
// Sx = 200 * 50 * 25 - 100 * 25 * 12.5 mm3; computing twice gives the same, since the
// regions stay at the centroid.
TEST(ComputeSection, HollowRectangleAndAgain) {
  auto model = std::make_unique<SectionModel>();
  ASSERT_EQ(LoadSectionFromMemory(apptest::HollowRectangle(), *model).status, LoadStatus::kOk);
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    const SectionProperties p = ComputeSection(*model);
    EXPECT_NEAR(p.A, 150, 1e-9);
    EXPECT_NEAR(p.x, 10, 1e-12);
    EXPECT_NEAR(p.y, 5, 1e-12);
    EXPECT_NEAR(p.Ix, 1562.5, 1e-9);
    EXPECT_NEAR(p.Iy, 6250, 1e-9);
    EXPECT_NEAR(p.Sx, 218.75, 1e-9);
  }
}

}  // namespace
}  // namespace zeq
