// The device context's own arithmetic and object rules, seen through a surface that
// records what reaches the device.

#include <gtest/gtest.h>

#include <limits>

#include "recording_surface.h"
#include "view/dc.h"
#include "view/gdi.h"

namespace zeq {
namespace {

// The view's mapping for a drawing eX logical units wide in V pixels.
void Scale(CDC& dc, int e, int V) {
  // The mapping mode goes first, because the context ignores new extents while it is still in
  // MM_TEXT. Equal extents on both axes give one scale of V / e pixels per logical unit.
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowExtEx(e, e);
  dc.SetViewportExtEx(V, V);
}

TEST(DeviceContext, PenWidthIsLogicalAndNeverBelowOnePixel) {
  struct Case {
    int e, V, pixels;
  };
  // 1 * 470 / 100 = 4.7 -> 5; 1 * 472 / 2000 -> 1 (not 0); 1 * 300 / 200 = 1.5 -> 2.
  for (const Case c : {Case{100, 470, 5}, Case{2000, 472, 1}, Case{200, 300, 2}}) {
    RecordingSurface surface;
    CDC dc(&surface);
    Scale(dc, c.e, c.V);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    dc.SelectObject(pen);
    dc.MoveToEx(0, 0);
    dc.LineTo(c.e, 0);
    // The stock pen takes the place of the case's own before the delete, so the context is not
    // left holding a deleted pen.
    dc.SelectObject(GetStockObject(NULL_PEN));
    DeleteObject(pen);
    ASSERT_EQ(surface.calls.size(), 1u);
    EXPECT_EQ(surface.calls[0].width, c.pixels) << c.e << " -> " << c.V;
    // The line spans the whole window extent, so its end e maps to e * V / e = V exactly, whatever
    // the pen's rounding.
    EXPECT_EQ(surface.calls[0].box, (RECT{0, 0, c.V, 0}));
  }
}

TEST(DeviceContext, TextIsMeasuredInLogicalUnitsAndOpaqueCellsFilled) {
  RecordingSurface surface;
  CDC dc(&surface);
  Scale(dc, 2000, 472);
  SIZE extent;
  dc.GetTextExtentPoint32A("X", 1, &extent);
  EXPECT_EQ(extent, (SIZE{25, 51}));  // 6 * 2000 / 472 = 25.4, 12 * 2000 / 472 = 50.8

  dc.SetBkColor(RGB(0, 0, 0));
  dc.SetTextColor(RGB(255, 0, 0));
  // No background mode has been set yet, so this also shows that a new context is opaque. The cell
  // is the surface's fixed 6 x 12 text box at (236, 118), and it is filled before the text, which
  // it would otherwise cover.
  dc.TextOutA(1000, 500, "X", 1);  // device (236, 118)
  ASSERT_EQ(surface.calls.size(), 2u);
  EXPECT_EQ(surface.calls[0].what, "fill");
  EXPECT_EQ(surface.calls[0].box, (RECT{236, 118, 242, 130}));
  EXPECT_EQ(surface.calls[0].color, RGB(0, 0, 0));
  EXPECT_EQ(surface.calls[1].what, "text X");
  EXPECT_EQ(surface.calls[1].color, RGB(255, 0, 0));

  surface.calls.clear();
  dc.SetBkMode(TRANSPARENT);
  dc.TextOutA(0, 0, "Y", 1);
  ASSERT_EQ(surface.calls.size(), 1u);
  EXPECT_EQ(surface.calls[0].what, "text Y");
}

TEST(DeviceContext, NullPenAndNullBrushDrawNothingOfTheirOwn) {
  RecordingSurface surface;
  CDC dc(&surface);
  dc.SelectObject(GetStockObject(NULL_PEN));
  dc.MoveToEx(0, 0);
  dc.LineTo(10, 10);
  EXPECT_TRUE(surface.calls.empty());

  HPEN yellow = CreatePen(PS_SOLID, 1, RGB(255, 255, 0));
  dc.SelectObject(yellow);
  dc.Ellipse(0, 0, 10, 10);  // the default white brush fills
  dc.SelectObject(GetStockObject(NULL_BRUSH));
  dc.Ellipse(0, 0, 10, 10);
  // The pen is selected out before it is deleted. The live count at the end is then zero, as stock
  // objects are not part of it.
  dc.SelectObject(GetStockObject(NULL_PEN));
  EXPECT_EQ(DeleteObject(yellow), TRUE);
  EXPECT_EQ(DeleteObject(GetStockObject(NULL_PEN)), FALSE);  // stock objects stay
  ASSERT_EQ(surface.calls.size(), 3u);
  EXPECT_EQ(surface.calls[0].what, "ellipse fill");
  EXPECT_EQ(surface.calls[1].what, "ellipse");
  EXPECT_EQ(surface.calls[2].what, "ellipse");
  EXPECT_EQ(surface.calls[2].color, RGB(255, 255, 0));
  EXPECT_EQ(LiveGdiObjectCount(), 0);
}

TEST(DeviceContext, ZeroExtentIsRefusedAndTextModeIgnoresExtents) {
  CDC dc;
  dc.SetWindowExtEx(7, 7);  // MM_TEXT: no effect
  POINT p{3, 4};
  dc.LPtoDP(&p);
  EXPECT_EQ(p, (POINT{3, 4}));

  Scale(dc, 10, 20);
  EXPECT_EQ(dc.SetWindowExtEx(0, 0), FALSE);
  EXPECT_EQ(dc.GetWindowExt(), (SIZE{10, 10}));
  // One zero is enough to refuse the whole call: the valid 5 is not taken for the other axis
  // either, and the mapping stays at 2 pixels per unit.
  EXPECT_EQ(dc.SetViewportExtEx(0, 5), FALSE);
  EXPECT_EQ(dc.GetViewportExt(), (SIZE{20, 20}));
  p = {3, 4};
  dc.LPtoDP(&p);
  EXPECT_EQ(p, (POINT{6, 8}));
}

// A logical point whose device coordinate lies beyond the range of int keeps the nearest int,
// on both sides, instead of wrapping or failing.
TEST(DeviceContext, DeviceCoordinatesBeyondIntSaturate) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  CDC dc;
  Scale(dc, 1, 3);
  dc.SetViewportOrgEx(16, -16);
  // The second point tests the order of steps: 3 * 715827882 = 2147483646 still fits an int, and
  // only the origin's 16 takes it past the limit, so the clamp has to follow the offset. The third
  // stays in range: -300 + 16 = -284.
  POINT points[] = {{kMax, kMin}, {kMax / 3, kMin / 3}, {-100, 100}};
  dc.LPtoDP(points, 3);
  EXPECT_EQ(points[0], (POINT{kMax, kMin}));
  EXPECT_EQ(points[1], (POINT{kMax, kMin}));  // 3 * (2^31 - 1) / 3 + 16 is past the top
  EXPECT_EQ(points[2], (POINT{-284, 284}));

  dc.SetMapMode(MM_TEXT);
  dc.SetViewportOrgEx(100, -100);
  // Text mode does not scale, so here the origin alone overflows: kMax - 50 + 100 is 50 too high,
  // and kMin + 50 - 100 is 50 too low.
  points[0] = {kMax - 50, kMin + 50};
  dc.LPtoDP(points, 1);
  EXPECT_EQ(points[0], (POINT{kMax, kMin}));
}

}  // namespace
}  // namespace zeq
