// The define-shape menu: its items, and a choice toggling a region between outer contour
// and hole once it comes back through the dialog's loop.

#include <gtest/gtest.h>

#include <algorithm>

#include "resource.h"
#include "ui_test_support.h"

namespace zeq::test {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);

using OuterContourMenu = DialogTest;

// The points of a region's walk (elements 1..size-1) as a list.
std::vector<std::pair<double, double>> Walk(const Region& region) {
  std::vector<std::pair<double, double>> points;
  for (int k = 1; k < region.GetSize(); ++k) points.emplace_back(region[k].x, region[k].y);
  return points;
}

// The pixel on the left edge of the plate's first hole (x = 50, y = 50 in the drawing).
POINT FirstHoleEdge(const CWnd& dialog, const SectionModel& model) {
  const RECT frame = ViewFrame(dialog);
  const ExpectedMapping map =
      ExpectFit(static_cast<int>(model.extentX), static_cast<int>(model.extentY),
                {frame.left + 5, frame.top + 5, frame.right - 5, frame.bottom - 5});
  return {map.X(500), map.Y(static_cast<int>(model.extentY) - 500)};
}

TEST_F(OuterContourMenu, ItemsNameEveryRegionAndCheckTheOuterOnes) {
  ObservedDialog dialog;
  Open(dialog);
  Read(dialog, WriteFile("plate.dxf", DxfOfLines(PlateWithTwoHoles())));
  Click(dialog, IDC_DEFINE_SHAPE);
  ASSERT_EQ(menu.shown, 1);
  const std::vector<MenuItem> expected = {
      {MF_STRING | MF_CHECKED, 6000, "第1区域设为外轮廓"},
      {MF_STRING, 6001, "第2区域设为外轮廓"},
      {MF_STRING, 6002, "第3区域设为外轮廓"},
  };
  ASSERT_EQ(menu.items.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(menu.items[i].flags, expected[i].flags) << i;
    EXPECT_EQ(menu.items[i].id, expected[i].id) << i;
    EXPECT_EQ(menu.items[i].text, expected[i].text) << i;
  }
  // At the cursor, top-left aligned, either button choosing, owned by the dialog.
  EXPECT_EQ(menu.shownAt, menu.cursor);
  EXPECT_EQ(menu.trackFlags, TPM_LEFTALIGN | TPM_RIGHTBUTTON);
  EXPECT_EQ(menu.owner, &dialog);
}

TEST_F(OuterContourMenu, NoRegionsGiveAnEmptyMenu) {
  ObservedDialog dialog;
  Open(dialog);
  menu.choice = 6000;
  Click(dialog, IDC_DEFINE_SHAPE);
  EXPECT_EQ(menu.shown, 1);
  EXPECT_TRUE(menu.items.empty());
  EXPECT_EQ(dialog.Model().regionCount, 0);
}

TEST_F(OuterContourMenu, ChoiceArrivesThroughTheLoopAfterTheHandlerAndToggles) {
  ObservedDialog dialog;
  Open(dialog);
  Read(dialog, WriteFile("plate.dxf", DxfOfLines(PlateWithTwoHoles())));
  Click(dialog, IDC_COMPUTE);
  const auto walkBefore = Walk(dialog.Model().regions[1]);
  const POINT edge = FirstHoleEdge(dialog, dialog.Model());
  ASSERT_EQ(dialog.CaptureClientArea().At(edge.x, edge.y), kGrey);

  std::size_t logWhileShown = 0;
  menu.choice = 6001;
  menu.whileShown = [&] { logWhileShown = dialog.log.size(); };
  Click(dialog, IDC_DEFINE_SHAPE);

  // The loop took the click, and later (after the handler) the chosen item's command.
  ASSERT_GE(dialog.log.size(), logWhileShown + 1);
  const auto command = std::find_if(
      dialog.log.begin() + static_cast<long>(logWhileShown), dialog.log.end(),
      [](const MSG& m) { return m.message == WM_COMMAND && LOWORD(m.wParam) == 6001; });
  ASSERT_NE(command, dialog.log.end());
  EXPECT_EQ(HIWORD(command->wParam), 0u);

  const Region& region = dialog.Model().regions[1];
  EXPECT_EQ(region[0].n, 1);
  auto reversed = walkBefore;
  std::reverse(reversed.begin(), reversed.end());
  EXPECT_EQ(Walk(region), reversed);  // wound the other way, same points
  EXPECT_EQ(region[1].x, region[region.GetSize() - 1].x);
  EXPECT_EQ(region[1].y, region[region.GetSize() - 1].y);
  EXPECT_EQ(dialog.Model().regions[0][0].n, 1);
  EXPECT_EQ(dialog.Model().regions[2][0].n, 0);
  EXPECT_EQ(BoxTexts(dialog), std::vector<std::string>(11, ""));
  EXPECT_EQ(dialog.CaptureClientArea().At(edge.x, edge.y), kWhite);

  // The next menu shows the mark on the item; a second choice restores flag and order.
  Click(dialog, IDC_DEFINE_SHAPE);
  EXPECT_EQ(menu.items[1].flags, MF_STRING | MF_CHECKED);
  EXPECT_EQ(dialog.Model().regions[1][0].n, 0);
  EXPECT_EQ(Walk(dialog.Model().regions[1]), walkBefore);
  EXPECT_EQ(dialog.CaptureClientArea().At(edge.x, edge.y), kGrey);
}

TEST_F(OuterContourMenu, ClosingTheMenuChangesNothing) {
  ObservedDialog dialog;
  Open(dialog);
  Read(dialog, WriteFile("plate.dxf", DxfOfLines(PlateWithTwoHoles())));
  Click(dialog, IDC_COMPUTE);
  const std::vector<std::string> boxes = BoxTexts(dialog);
  const auto regions = dialog.Model().regions;
  menu.choice = 0;
  Click(dialog, IDC_DEFINE_SHAPE);
  EXPECT_EQ(dialog.Model().regions, regions);
  EXPECT_EQ(BoxTexts(dialog), boxes);
}

// Commands outside 6000 .. 6000 + regionCount - 1 reach the dialog and toggle nothing.
TEST_F(OuterContourMenu, IdsOutsideTheRegionsToggleNothing) {
  ObservedDialog dialog;
  Open(dialog);
  Read(dialog, WriteFile("plate.dxf", DxfOfLines(PlateWithTwoHoles())));
  Click(dialog, IDC_COMPUTE);
  const std::vector<std::string> boxes = BoxTexts(dialog);
  const auto regions = dialog.Model().regions;
  for (unsigned id : {5999u, 6003u, 6099u, 6100u, 0u}) {
    SCOPED_TRACE(id);
    dialog.PostMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
    ProcessPendingEvents();
    EXPECT_EQ(dialog.Model().regions, regions);
    EXPECT_EQ(BoxTexts(dialog), boxes);
  }
  // The notification code is not looked at: 6002 with BN_CLICKED's neighbour still toggles.
  dialog.PostMessage(WM_COMMAND, MAKEWPARAM(6002u, 1u), 0);
  ProcessPendingEvents();
  EXPECT_EQ(dialog.Model().regions[2][0].n, 1);
}

}  // namespace
}  // namespace zeq::test
