// DrawSection on a recording surface: a drawing whose centroid lies far beyond the range of
// the view's coordinates.

#include "view/section_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "properties/section_properties.h"
#include "recording_surface.h"
#include "view/dc.h"
#include "view_test_support.h"

namespace zeq {
namespace {

// Two squares of nearly equal area, the hole 1e-6 mm taller: the centroid lies at about
// 2e10 mm, so after computing the cross's origin is 2e11 tenths away and saturates. The arms
// and the circle beside it must neither overflow nor wrap around into the frame.
TEST(DrawSection, FarCentroidKeepsTheCrossBeyondTheFrame) {
  auto model = test::AssembleFile(ZEQ_SOURCE_DIR "/tests/view/fixtures/far_centroid.dxf");
  ASSERT_EQ(model->regionCount, 2);
  const SectionProperties p = ComputeProperties(*model);
  // x = (A1 x1 - A2 x2) / (A1 - A2) with A1 = 1e4, x1 = 50, A2 = 10000.0001, x2 = 250 mm,
  // in cm; the rounding of 100.000001 and of the sums leaves a few parts in 1e8.
  EXPECT_NEAR(p.x, (1e4 * 50 - 10000.0001 * 250) / (1e4 - 10000.0001) / 10, 100);

  RecordingSurface surface;
  CDC dc(&surface);
  const RECT frame{0, 0, 310, 210};
  DrawSection(dc, *model, frame);

  // The drawing is 300 x 100 (logical 3000 x 1000) in 300 x 200: the width fills at 300 /
  // 3000 and the 100 pixel high picture is centred from y = 5 + 50.
  const auto device = [](long long logical, long long origin) {
    return std::llround(static_cast<long double>(logical) * 300 / 3000) + origin;
  };
  constexpr long long kMax = std::numeric_limits<int>::max();
  int crossLines = 0;
  for (const RecordingSurface::Call& c : surface.calls) {
    if (c.what != "line") continue;
    if (c.color == RGB(255, 255, 0)) {
      ++crossLines;
      // The origin saturates at the largest int; the arm before it is 50 logical units long.
      EXPECT_GE(c.box.left, device(kMax - 50, 5));
      EXPECT_EQ(c.box.right, device(kMax, 5));
    } else {
      // The outlines stay inside the drawing rectangle.
      EXPECT_GE(c.box.left, 5);
      EXPECT_LE(c.box.right, 305);
      EXPECT_GE(std::min(c.box.top, c.box.bottom), 55);
      EXPECT_LE(std::max(c.box.top, c.box.bottom), 155);
    }
  }
  EXPECT_EQ(crossLines, 2);
}

}  // namespace
}  // namespace zeq
