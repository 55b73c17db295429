// The main dialog as a window: its template in pixels, start-up, keyboard, close box and
// the application object that runs it.

#include <gtest/gtest.h>

#include "dialog_template.h"
#include "platform/icon.h"
#include "resource.h"
#include "section_app.h"
#include "ui_test_support.h"

namespace zeq::test {
namespace {

using DialogWindow = DialogTest;

// Hand-worked with the dialog font's base units 6 x 12 (宋体 9 pt, or the Song face that
// stands in for it, at 96 dots per inch): x * 6 / 4 and y * 12 / 8, each rounded.
TEST_F(DialogWindow, TemplateBecomesThirtyEightControlsInDialogUnits) {
  ObservedDialog dialog;
  Open(dialog);
  // A rectangle of 4 by 8 dialog units maps to exactly one base unit each way, so the result is
  // the font's base size itself. It is asserted first because each pixel figure below holds for 6
  // x 12 alone.
  RECT units{0, 0, 4, 8};
  dialog.MapDialogRect(&units);
  ASSERT_EQ(units, (RECT{0, 0, 6, 12})) << "the dialog font's base units";

  RECT client;
  dialog.GetClientRect(&client);
  EXPECT_EQ(client, (RECT{0, 0, 666, 392}));
  EXPECT_EQ(dialog.GetWindowText(), "ZEQ - 截面质量特性计算");

  struct Expected {
    int id;
    const char* className;
    const char* text;
    bool visible;
    RECT pixels;  // left, top, right, bottom in the client area
  };
  // The right and bottom edges are the rounded origin plus the rounded size. For the read button,
  // y = 7 gives (7 * 12 + 4) / 8 = 11 and a height of 14 gives 21, so its bottom is 32.
  const Expected some[] = {
      {IDC_READ_DXF, "Button", "读入DXF...", true, {492, 11, 567, 32}},
      {IDC_COMPUTE, "Button", "开始计算", true, {581, 39, 656, 60}},
      {IDC_VIEW_FRAME, "Static", "", false, {11, 11, 493, 382}},
      {IDC_AREA, "Edit", "", true, {563, 89, 628, 110}},
      {IDC_SY, "Edit", "", true, {563, 360, 628, 381}},
      {IDC_DEFINE_SHAPE, "Button", "定义图形", true, {581, 11, 656, 32}},
  };
  for (const Expected& e : some) {
    SCOPED_TRACE(e.id);
    CWnd* control = dialog.GetDlgItem(e.id);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetClassName(), e.className);
    EXPECT_EQ(control->GetWindowText(), e.text);
    // IsWindowVisible returns a BOOL, where any nonzero value means true, so it is reduced to a
    // bool before the comparison.
    EXPECT_EQ(control->IsWindowVisible() != FALSE, e.visible);
    RECT r;
    control->GetWindowRect(&r);
    // GetWindowRect answers in screen coordinates; without this step the result would depend on
    // where the dialog stands.
    dialog.ScreenToClient(&r);
    EXPECT_EQ(r, e.pixels);
  }

  // All 38, in template order, each at its converted rectangle.
  const DialogTemplate* t = FindDialogTemplate(IDD_SECTION_DIALOG);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->controls.size(), 38u);
  // The first child and its next siblings are expected in the template's order, so one walk checks
  // order, ids and places together.
  CWnd* control = dialog.GetWindow(GW_CHILD);
  for (const ControlTemplate& c : t->controls) {
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetDlgCtrlID(), c.id);
    EXPECT_EQ(control->GetWindowText(), c.text);
    RECT r;
    control->GetWindowRect(&r);
    dialog.ScreenToClient(&r);
    // Adding half the divisor makes the integer division round to nearest. Origin and size are
    // rounded apart: x = 1 and cx = 1 give 2 + 2 = 4, whereas converting x + cx at once would give
    // 3.
    const int left = (c.x * 6 + 2) / 4;
    const int top = (c.y * 12 + 4) / 8;
    EXPECT_EQ(r, (RECT{left, top, left + (c.cx * 6 + 2) / 4, top + (c.cy * 12 + 4) / 8})) << c.text;
    control = control->GetWindow(GW_HWNDNEXT);
  }
  // The walk must be used up here, or the dialog has a child that the template does not list.
  EXPECT_EQ(control, nullptr);
}

TEST_F(DialogWindow, StartsCentredEmptyWithFocusOnTheReadButton) {
  ObservedDialog dialog;
  Open(dialog);
  RECT window;
  dialog.GetWindowRect(&window);
  EXPECT_EQ(window.left, (GetSystemMetrics(SM_CXSCREEN) - window.Width()) / 2);
  EXPECT_EQ(window.top, (GetSystemMetrics(SM_CYSCREEN) - window.Height()) / 2);
  EXPECT_EQ(BoxTexts(dialog), std::vector<std::string>(11, ""));
  ASSERT_NE(CWnd::GetFocus(), nullptr);
  EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), IDC_READ_DXF);
  EXPECT_EQ(dialog.Model().regionCount, 0);
  // The icon it loaded is the one it hands out for dragging.
  EXPECT_EQ(reinterpret_cast<HICON>(dialog.SendMessage(WM_QUERYDRAGICON)), LoadIcon(IDI_MAIN_ICON));
  // Without this check, two null handles would satisfy the comparison above.
  EXPECT_NE(dialog.Icon(), nullptr);
}

TEST_F(DialogWindow, TabVisitsTheTabStopsInTemplateOrder) {
  ObservedDialog dialog;
  Open(dialog);
  std::vector<int> visited;
  // The id is noted before Tab is sent, so the first entry is the starting focus. Fourteen stops
  // need a fifteenth round to show that the focus wraps back to 1001.
  for (int i = 0; i < 15; ++i) {
    CWnd* focus = CWnd::GetFocus();
    ASSERT_NE(focus, nullptr);
    visited.push_back(focus->GetDlgCtrlID());
    DeliverKeyPress(focus, VK_TAB);
    ProcessPendingEvents();
  }
  const std::vector<int> expected = {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008,
                                     1009, 1010, 1011, 1012, 1013, 1014, 1001};
  EXPECT_EQ(visited, expected);
}

// The ways a person ends the dialog, each through the modal loop.
TEST_F(DialogWindow, EscEnterAndCloseBoxEndTheModalDialog) {
  struct Case {
    const char* what;
    int focusId;  // 0: leave the focus where it starts
    int key;      // 0: the close box
    INT_PTR result;
  };
  const Case cases[] = {
      {"Esc", 0, VK_ESCAPE, IDCANCEL},
      {"Esc in a result box", IDC_IX, VK_ESCAPE, IDCANCEL},
      {"Enter in a result box", IDC_AREA, VK_RETURN, IDOK},
      {"the close box", 0, 0, IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // RunSoon passes a single pointer to a plain function, so the dialog and its case travel
    // together. The struct outlives both callbacks' use of it because DoModal returns before it
    // leaves scope.
    struct Run {
      ObservedDialog dialog;
      const Case* c;
    } run{{}, &c};
    // Queued before DoModal, which does not return until the dialog has ended; the callback
    // therefore runs inside the modal loop.
    RunSoon(
        [](void* context) {
          auto* r = static_cast<Run*>(context);
          if (r->c->focusId != 0) r->dialog.GetDlgItem(r->c->focusId)->SetFocus();
          CWnd* target =
              r->c->focusId != 0 ? r->dialog.GetDlgItem(r->c->focusId) : CWnd::GetFocus();
          if (r->c->key == 0) {
            DeliverCloseBox(&r->dialog);
          } else {
            DeliverKeyPress(target != nullptr ? target : &r->dialog, r->c->key);
          }
          // Runs after the loop has taken the key: a dialog still open fails, not hangs.
          RunSoon(
              [](void* context) {
                auto* r = static_cast<Run*>(context);
                // No case expects -2, so a key that did nothing shows up as a wrong result.
                if (!r->dialog.HasEnded()) r->dialog.EndDialog(-2);
              },
              r);
        },
        &run);
    EXPECT_EQ(run.dialog.DoModal(), c.result);
  }
}

TEST_F(DialogWindow, EnterOnAPushButtonPressesItAndKeepsTheDialog) {
  ObservedDialog dialog;
  Open(dialog);
  // The answer is set before the key goes out, because the button's handler asks for a file while
  // the key is being processed.
  files.Cancel();
  CWnd* read = dialog.GetDlgItem(IDC_READ_DXF);
  read->SetFocus();
  DeliverKeyPress(read, VK_RETURN);
  ProcessPendingEvents();
  EXPECT_EQ(files.asked, 1);
  EXPECT_FALSE(dialog.HasEnded());
}

TEST_F(DialogWindow, ApplicationRunsTheDialogAsMainWindowAndEnds) {
  CSectionApp app;
  // The callbacks fill this while the dialog runs, and the checks read it after InitInstance has
  // returned. The window pointer is then only compared with null, not followed.
  struct Seen {
    CWnd* mainWindow = nullptr;
    std::string title;
    bool endedByKey = false;
  } seen;
  RunSoon(
      [](void* context) {
        CWnd* main = AfxGetMainWnd();
        static_cast<Seen*>(context)->mainWindow = main;
        if (main == nullptr) return;
        static_cast<Seen*>(context)->title = main->GetWindowText();
        DeliverKeyPress(main, VK_ESCAPE);
        RunSoon(
            [](void* context) {
              auto* dialog = static_cast<CDialog*>(AfxGetMainWnd());
              if (dialog == nullptr) return;
              // Noted before the forced end below, so that it tells whether Esc alone closed the
              // dialog.
              static_cast<Seen*>(context)->endedByKey = dialog->HasEnded();
              if (!dialog->HasEnded()) dialog->EndDialog(-2);
            },
            context);
      },
      &seen);
  // FALSE is the success case here: in MFC it tells the framework to leave without starting the
  // application's own message loop, as the modal dialog has already done its work.
  EXPECT_EQ(app.InitInstance(), FALSE);
  ASSERT_NE(seen.mainWindow, nullptr);
  EXPECT_TRUE(seen.endedByKey);
  EXPECT_EQ(seen.title, "ZEQ - 截面质量特性计算");
  EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

}  // namespace
}  // namespace zeq::test
