// The fit rule's worked sizes and the mapping's rounding, on a device context that only does
// arithmetic.

#include <gtest/gtest.h>

#include "view/dc.h"
#include "view/section_view.h"

namespace zeq {
namespace {

// The fit rule with the worked sizes, on a device context that only does arithmetic.
TEST(FitRule, WorkedSizes) {
  struct Case {
    const char* what;
    int eX, eY;
    RECT drawing;
    SIZE extent;    // window extent (e, e)
    SIZE viewport;  // viewport extent (V, V)
    POINT origin;
    POINT corner;  // the device point of (eX, eY)
  };
  const Case cases[] = {
      // 100 x 100 in 300 x 200: h = 300 > 200, so the height fills and x is centred.
      {"square in wide",
       1000,
       1000,
       {0, 0, 300, 200},
       {1000, 1000},
       {200, 200},
       {50, 0},
       {250, 200}},
      // 200 x 50: h = 75 fits; y is centred, (200 - 75) / 2 = 62 truncated.
      {"wide in wide", 2000, 500, {0, 0, 300, 200}, {2000, 2000}, {300, 300}, {0, 62}, {300, 137}},
      // The same, moved: the origins follow the rectangle's corner.
      {"wide, offset",
       2000,
       500,
       {16, 16, 316, 216},
       {2000, 2000},
       {300, 300},
       {16, 78},
       {316, 153}},
      // Tall 50 x 200 in 300 x 200: w = 50 fits; x centred at (300 - 50) / 2 = 125.
      {"tall in wide", 500, 2000, {0, 0, 300, 200}, {2000, 2000}, {200, 200}, {125, 0}, {175, 200}},
      // Tall 100 x 110 in 200 x 300: w = 272.7 -> 273 > 200, so the width fills;
      // h = 220, y centred at (300 - 220) / 2 = 40.
      {"tall, width fills",
       1000,
       1100,
       {0, 0, 200, 300},
       {1000, 1000},
       {200, 200},
       {0, 40},
       {200, 260}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CDC dc;
    ApplyFitRule(dc, c.eX, c.eY, c.drawing);
    EXPECT_EQ(dc.GetMapMode(), MM_ANISOTROPIC);
    EXPECT_EQ(dc.GetWindowExt(), c.extent);
    EXPECT_EQ(dc.GetWindowOrg(), (POINT{0, 0}));
    EXPECT_EQ(dc.GetViewportExt(), c.viewport);
    EXPECT_EQ(dc.GetViewportOrg(), c.origin);
    POINT corner{c.eX, c.eY};
    dc.LPtoDP(&corner);
    EXPECT_EQ(corner, c.corner);
  }
}

// LPtoDP rounds to the nearest pixel, halves away from zero (as MulDiv).
TEST(FitRule, LogicalToDeviceRounding) {
  CDC dc;
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowExtEx(4, 4);
  dc.SetViewportExtEx(2, 2);
  dc.SetViewportOrgEx(10, 20);
  POINT points[] = {{1, -1}, {3, -3}, {5, 4}};  // 0.5, -0.5 / 1.5, -1.5 / 2.5, 2
  dc.LPtoDP(points, 3);
  EXPECT_EQ(points[0], (POINT{11, 19}));
  EXPECT_EQ(points[1], (POINT{12, 18}));
  EXPECT_EQ(points[2], (POINT{13, 22}));
}

}  // namespace
}  // namespace zeq
