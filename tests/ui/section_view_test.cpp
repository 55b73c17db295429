// The dialog's section view: the pixels of a repaint after a read, after a computation, with
// no regions and while minimised.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/seams.h"
#include "resource.h"
#include "ui_test_support.h"
#include "view/gdi.h"

namespace zeq::test {
namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kCyan = RGB(0, 255, 255);

using SectionView = DialogTest;

// Where the view must have drawn, from the model alone (see ExpectFit).
struct Placement {
  ExpectedMapping map;
  int eY = 0;
  double minX = 1e100;
  double minY = 1e100;
  int DeviceX(double x) const { return map.X(static_cast<long long>((x - minX) * 10)); }
  int DeviceY(double y) const { return map.Y(eY - static_cast<long long>((y - minY) * 10)); }
  int OriginX() const { return map.X(static_cast<long long>(-minX * 10)); }
  int OriginY() const { return map.Y(eY - static_cast<long long>(-minY * 10)); }
};

Placement PlacementOf(const CWnd& dialog, const SectionModel& model) {
  const RECT frame = ViewFrame(dialog);
  const RECT drawing{frame.left + 5, frame.top + 5, frame.right - 5, frame.bottom - 5};
  Placement p;
  p.eY = static_cast<int>(model.extentY);
  p.map = ExpectFit(static_cast<int>(model.extentX), p.eY, drawing);
  for (int i = 0; i < model.regionCount; ++i) {
    for (int k = 1; k < model.regions[i].GetSize(); ++k) {
      p.minX = std::min(p.minX, model.regions[i][k].x);
      p.minY = std::min(p.minY, model.regions[i][k].y);
    }
  }
  return p;
}

bool AnyPixel(const ClientImage& image, RECT box, COLORREF color) {
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      if (image.At(x, y) == color) return true;
    }
  }
  return false;
}

TEST_F(SectionView, AfterReadOutlinesFieldAndCrossAtCorner) {
  ObservedDialog dialog;
  Open(dialog);
  Read(dialog, WriteFile("hollow.dxf", DxfOfLines(HollowRectangle())));
  const ClientImage image = dialog.CaptureClientArea();
  const RECT frame = ViewFrame(dialog);
  const Placement p = PlacementOf(dialog, dialog.Model());

  // The drawing is 200 x 100 (logical 2000 x 1000) in a frame of 482 x 371 pixels: the
  // width fills 472 pixels from x = 16 and the 236 high picture is centred from y = 78.
  ASSERT_EQ(frame, (RECT{11, 11, 493, 382}));
  EXPECT_EQ(p.map.originX, 16);
  EXPECT_EQ(p.map.originY, 78);

  // The black field, also in the 5-pixel border around the drawing.
  EXPECT_EQ(image.At(frame.left, frame.top), kBlack);
  EXPECT_EQ(image.At(frame.right - 3, frame.bottom - 1), kBlack);  // the etched line overlaps
  EXPECT_EQ(image.At(200, 40), kBlack);
  EXPECT_EQ(image.At(250, 200), kBlack);  // inside the hole
  // Outer contour: its top edge at y = 78 and right edge at x = 488, in white.
  EXPECT_EQ(image.At(250, 78), kWhite);
  EXPECT_EQ(image.At(p.DeviceX(200), 150), kWhite);
  EXPECT_EQ(p.DeviceX(200), 488);
  // The hole's outline (50..150 x 25..75) in grey.
  EXPECT_EQ(image.At(p.DeviceX(50), p.DeviceY(50)), kGrey);
  EXPECT_EQ(image.At(p.DeviceX(100), p.DeviceY(75)), kGrey);
  EXPECT_EQ(image.At(p.DeviceX(100), p.DeviceY(25)), kGrey);

  // The cross at the bounding box's lower-left corner (16, 314); its arms are
  // L = 1000 / 20 = 50 logical = 12 pixels, and the downward arm lies on the black field.
  EXPECT_EQ(p.OriginX(), 16);
  EXPECT_EQ(p.OriginY(), 314);
  EXPECT_EQ(image.At(16, 314 + 6), kYellow);
  EXPECT_EQ(image.At(16, 314 + 11), kYellow);
  EXPECT_EQ(image.At(16 + 8, 314), kYellow);
  // The red "X" just right of the horizontal arm's end, in an opaque black cell.
  EXPECT_TRUE(AnyPixel(image, {16 + 12, 314 - 6, 16 + 12 + 6, 314 + 6}, kRed));
  EXPECT_EQ(LiveGdiObjectCount(), 0);  // every pen made by the repaint was deleted
}

TEST_F(SectionView, AfterComputeCrossStandsAtCentroidAndSectionKeepsItsPlace) {
  ObservedDialog dialog;
  Open(dialog);
  Read(dialog, WriteFile("hollow.dxf", DxfOfLines(HollowRectangle())));
  const ClientImage beforeCompute = dialog.CaptureClientArea();
  Click(dialog, IDC_COMPUTE);
  const ClientImage image = dialog.CaptureClientArea();
  const Placement p = PlacementOf(dialog, dialog.Model());

  // The centroid (100, 50) of the drawing is the new origin: logical (1000, 500).
  EXPECT_NEAR(p.minX, -100, 1e-9);
  EXPECT_NEAR(p.minY, -50, 1e-9);
  const int ox = p.OriginX();
  const int oy = p.OriginY();
  EXPECT_NEAR(ox, 16 + 236, 1);
  EXPECT_NEAR(oy, 78 + 118, 1);
  EXPECT_EQ(image.At(ox, oy), kYellow);
  EXPECT_EQ(image.At(ox + 9, oy), kYellow);
  EXPECT_EQ(image.At(ox, oy - 9), kYellow);
  // The circle of radius R = 25 logical (6 pixels), unfilled: the arms cross its inside.
  EXPECT_TRUE(AnyPixel(image, {ox - 7, oy - 7, ox - 3, oy - 3}, kYellow));
  EXPECT_EQ(image.At(ox - 2, oy - 2), kBlack);
  // "X" right of the arm's end, "Y" above the vertical arm.
  EXPECT_TRUE(AnyPixel(image, {ox + 12, oy - 6, ox + 18, oy + 6}, kRed));
  EXPECT_TRUE(AnyPixel(image, {ox - 3, oy - 12 - 12, ox + 3, oy - 12}, kRed));
  // The old cross at the corner is gone.
  EXPECT_EQ(beforeCompute.At(16, 320), kYellow);
  EXPECT_EQ(image.At(16, 320), kBlack);
  // The outlines stay where they were.
  EXPECT_EQ(image.At(250, 78), kWhite);
  EXPECT_EQ(image.At(p.DeviceX(-50), p.DeviceY(0)), kGrey);
}

TEST_F(SectionView, WideDrawingGivesTheWorkedArmAndRadius) {
  // 200 x 50: eY = 500, so L = 25 and R = 12 logical; at 472 / 2000 that is 6 and 3 pixels.
  ObservedDialog dialog;
  Open(dialog);
  Read(dialog, WriteFile("strip.dxf", DxfOfLines(Rectangle(0, 0, 200, 50))));
  const ClientImage image = dialog.CaptureClientArea();
  const Placement p = PlacementOf(dialog, dialog.Model());
  const int ox = p.OriginX();
  const int oy = p.OriginY();
  EXPECT_EQ(p.map.X(25) - p.map.X(0), 6);
  EXPECT_EQ(image.At(ox, oy + 5), kYellow);
  EXPECT_NE(image.At(ox, oy + 8), kYellow);
  // The circle's box runs from R before to R after the origin, its far edges outside.
  EXPECT_TRUE(AnyPixel(image, {ox - 3, oy - 3, ox - 1, oy - 1}, kYellow));
}

TEST_F(SectionView, NoRegionsLeavesTheDialogBackground) {
  ObservedDialog dialog;
  Open(dialog);
  const ClientImage empty = dialog.CaptureClientArea();
  const COLORREF background = empty.At(200, 200);
  EXPECT_NE(background, kBlack);
  EXPECT_EQ(empty.At(20, 20), background);

  Read(dialog, WriteFile("open.dxf", DxfOfLines({{0, 0, 10, 0}})));
  ASSERT_EQ(dialog.Model().regionCount, 0);
  EXPECT_EQ(dialog.CaptureClientArea().At(200, 200), background);
}

TEST_F(SectionView, MinimisedDialogPaintsTheIconInstead) {
  ObservedDialog dialog;
  Open(dialog);
  Read(dialog, WriteFile("hollow.dxf", DxfOfLines(HollowRectangle())));
  SetWindowMinimized(&dialog, true);
  ProcessPendingEvents();
  ASSERT_TRUE(dialog.IsIconic());
  const ClientImage image = dialog.CaptureClientArea();
  RECT client;
  dialog.GetClientRect(&client);
  const int x = (client.Width() - 32 + 1) / 2;
  const int y = (client.Height() - 32 + 1) / 2;
  EXPECT_EQ(image.At(x + 15, y + 15), kCyan);  // the web
  EXPECT_EQ(image.At(x + 3, y + 3), kBlack);   // the outline's corner
  EXPECT_NE(image.At(250, 78), kWhite);        // no section
  EXPECT_NE(image.At(20, 20), kBlack);

  SetWindowMinimized(&dialog, false);
  ProcessPendingEvents();
  EXPECT_EQ(dialog.CaptureClientArea().At(250, 78), kWhite);
}

}  // namespace
}  // namespace zeq::test
