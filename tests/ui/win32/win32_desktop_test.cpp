// The Win32 backend's side of the desktop program: a drop through the desktop's own drop
// handle, the tooltip control of the result boxes, the wait cursor's answer to WM_SETCURSOR,
// the program's items on the desktop's system menu, the command line as the desktop gives
// it, and the centred frame.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/menu.h"
#include "platform/wait_cursor.h"
#include "resource.h"
#include "section_dlg.h"
#include "ui_test_support.h"
// clang-format off
#include "platform/win32/win32_bridge.h"
// clang-format on

namespace zeq::test {
namespace {

using Win32Desktop = DialogTest;

std::wstring NativeTitle(const CWnd& dialog) {
  wchar_t title[256] = {};
  ::GetWindowTextW(HwndOf(&dialog), title, 256);
  return title;
}

// A drop on a result box goes to the dialog, which accepts files (the box takes none of its
// own), through the desktop's drop handle, and the file is read; a name in Chinese comes
// through whole. Text alone is not taken.
TEST_F(Win32Desktop, DroppedFileReachesTheDialogThroughTheDropHandle) {
  const std::string hollow = WriteFile("空心.dxf", DxfOfLines(HollowRectangle()));
  ObservedDialog dialog;
  Open(dialog);
  EXPECT_NE(::GetWindowLongPtrW(HwndOf(&dialog), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
  EXPECT_FALSE(DeliverDrop(dialog.GetDlgItem(IDC_AREA), {}, "123"));

  EXPECT_TRUE(DeliverDrop(dialog.GetDlgItem(IDC_AREA), {hollow}, ""));
  ProcessPendingEvents();
  EXPECT_EQ(dialog.Model().regionCount, 2);
  EXPECT_EQ(NativeTitle(dialog), L"ZEQ - 截面质量特性计算 - 空心.dxf (2个区域)");
  EXPECT_EQ(files.asked, 0);
}

// Before a reading, what a closed window uncovered is painted (the old drawing still in
// place, under the wait cursor), not left stale until the reading ends.
TEST_F(Win32Desktop, UncoveredAreaIsPaintedBeforeTheReading) {
  ObservedDialog dialog;
  Open(dialog);
  Read(dialog, WriteFile("hollow.dxf", DxfOfLines(HollowRectangle())));
  const ::RECT uncovered{40, 40, 240, 200};
  ::InvalidateRect(HwndOf(&dialog), &uncovered, TRUE);
  dialog.paintStates.clear();
  Read(dialog, WriteFile("plate.dxf", DxfOfLines(PlateWithTwoHoles())));
  ASSERT_FALSE(dialog.paintStates.empty());
  const ObservedDialog::PaintState& first = dialog.paintStates.front();
  EXPECT_TRUE(first.waitCursor);
  EXPECT_EQ(first.regions, 2);
  EXPECT_LE(first.area.left, uncovered.left);
  EXPECT_GE(first.area.right, uncovered.right);
  EXPECT_EQ(dialog.Model().regionCount, 3);
}

// The box's tooltip is a tool of the dialog's tooltip control with the value whole (the
// hollow rectangle's hand-worked area and Ix); emptied boxes leave the control.
TEST_F(Win32Desktop, TooltipControlHoldsEachBoxsFullValue) {
  ObservedDialog dialog;
  Open(dialog);
  Read(dialog, WriteFile("hollow.dxf", DxfOfLines(HollowRectangle())));
  Click(dialog, IDC_COMPUTE);
  const ::HWND tips = dialog.Impl()->native->toolTips;
  ASSERT_NE(tips, nullptr);
  EXPECT_EQ(::SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), 11);
  const auto tipOf = [&](int id) {
    wchar_t text[80] = {};
    ::TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = HwndOf(&dialog);
    tool.uId = reinterpret_cast<::UINT_PTR>(HwndOf(dialog.GetDlgItem(id)));
    tool.lpszText = text;
    ::SendMessageW(tips, TTM_GETTEXTW, 80, reinterpret_cast<::LPARAM>(&tool));
    return std::wstring(text);
  };
  EXPECT_EQ(tipOf(IDC_AREA), L"150");
  EXPECT_EQ(tipOf(IDC_IX), L"1562.5");

  menu.choice = ID_REGION_FIRST;  // toggling empties the boxes
  Click(dialog, IDC_DEFINE_SHAPE);
  EXPECT_EQ(::SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), 0);
}

// While a command runs, the pointer over any control shows the wait cursor; afterwards the
// controls' own cursors come back.
TEST_F(Win32Desktop, WaitCursorAnswersSetCursorWhileACommandRuns) {
  ObservedDialog dialog;
  Open(dialog);
  const ::HWND box = HwndOf(dialog.GetDlgItem(IDC_AREA));
  const ::HCURSOR wait = ::LoadCursorW(nullptr, IDC_WAIT);
  const ::LPARAM overClient = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
  {
    CWaitCursor command;
    EXPECT_EQ(::GetCursor(), wait);
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));  // as a pointer's move would
    EXPECT_TRUE(::SendMessageW(box, WM_SETCURSOR, reinterpret_cast<::WPARAM>(box), overClient));
    EXPECT_EQ(::GetCursor(), wait);
  }
  EXPECT_NE(::GetCursor(), wait);
  ::SendMessageW(box, WM_SETCURSOR, reinterpret_cast<::WPARAM>(box), overClient);
  EXPECT_NE(::GetCursor(), wait);
}

// The program's items stand on the desktop's system menu after a separator, in the order
// the program appended them; the desktop's command (whose low four bits are its own)
// toggles the check item in the dialog's loop, and the menu shows the check mark the next
// time it opens, with no item added twice.
TEST_F(Win32Desktop, ProgramsItemsStandOnTheDesktopsSystemMenu) {
  ObservedDialog dialog;
  Open(dialog);
  const ::HWND hwnd = HwndOf(&dialog);
  const ::HMENU system = ::GetSystemMenu(hwnd, FALSE);
  ASSERT_NE(system, nullptr);
  const auto textOf = [&](::UINT id) {
    wchar_t text[64] = {};
    ::GetMenuStringW(system, id, text, 64, MF_BYCOMMAND);
    return std::wstring(text);
  };
  EXPECT_EQ(textOf(CSectionDlg::kIdExactCurves), L"精确曲线");
  EXPECT_EQ(textOf(CSectionDlg::kIdFullProperties), L"全部特性...");
  const std::vector<MenuItem>& items = dialog.GetSystemMenu(FALSE)->Items();
  const int count = ::GetMenuItemCount(system);
  const int first = count - static_cast<int>(items.size());
  ASSERT_GE(first, 1);
  EXPECT_EQ(::GetMenuState(system, first - 1, MF_BYPOSITION) & MF_SEPARATOR, MF_SEPARATOR);
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(::GetMenuItemID(system, first + static_cast<int>(i)), items[i].id) << i;
  }
  EXPECT_EQ(::GetMenuState(system, CSectionDlg::kIdExactCurves, MF_BYCOMMAND) & MF_CHECKED, 0u);

  ::SendMessageW(hwnd, WM_SYSCOMMAND, CSectionDlg::kIdExactCurves | 0x3, 0);
  ProcessPendingEvents();
  EXPECT_EQ(dialog.Count(WM_SYSCOMMAND), 1);
  ::SendMessageW(hwnd, WM_INITMENUPOPUP, reinterpret_cast<::WPARAM>(system), MAKELPARAM(0, TRUE));
  EXPECT_EQ(::GetMenuState(system, CSectionDlg::kIdExactCurves, MF_BYCOMMAND) & MF_CHECKED,
            static_cast<::UINT>(MF_CHECKED));
  EXPECT_EQ(::GetMenuItemCount(system), count);
}

// The file of "zeq FILE", from the command line as Windows gives it: the program's name
// first, quoted where it has spaces, then the argument, as the installer's "Open with"
// command writes it ("%1" quoted).
TEST(Win32CommandLine, ArgumentsAfterTheProgramAsUtf8) {
  EXPECT_EQ(CommandLineArguments(LR"("C:\Program Files\ZEQ\zeq.exe" "D:\图纸\工字 钢.dxf")"),
            std::vector<std::string>{"D:\\图纸\\工字 钢.dxf"});
  EXPECT_EQ(CommandLineArguments(LR"(zeq.exe -- -a.dxf b.dxf)"),
            (std::vector<std::string>{"--", "-a.dxf", "b.dxf"}));
  EXPECT_EQ(CommandLineArguments(LR"("C:\Program Files\ZEQ\zeq.exe")"), std::vector<std::string>{});
}

// The whole window, frame included, stands centred in the work area.
TEST_F(Win32Desktop, FrameIsCentredInTheWorkArea) {
  ObservedDialog dialog;
  Open(dialog);
  ::RECT frame{}, area{};
  ::GetWindowRect(HwndOf(&dialog), &frame);
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  EXPECT_LE(std::abs((frame.left - area.left) - (area.right - frame.right)), 1);
  EXPECT_LE(std::abs((frame.top - area.top) - (area.bottom - frame.bottom)), 1);
}

}  // namespace
}  // namespace zeq::test
