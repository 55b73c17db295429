#pragma once

// The desktop stand-in for the dialog tests: seams that answer the open-file dialog, the
// popup menu, the clipboard and the error box, small drawings written as DXF files, and
// an independent reckoning of where the view puts a logical point.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "model/records.h"
#include "platform/app.h"
#include "platform/file_dialog.h"
#include "platform/seams.h"
#include "platform/wait_cursor.h"
#include "platform/win_types.h"
#include "section_dlg.h"

namespace zeq::test {

// Answers the open-file dialog from a queue: a path (IDOK) or a cancel.
class FileAnswers : public OpenFileSeam {
 public:
  void Choose(const std::string& path) { answers_.push_back({IDOK, path}); }
  void Cancel() { answers_.push_back({IDCANCEL, ""}); }
  INT_PTR Answer(const CFileDialog& dialog, std::string* path) override;

  int asked = 0;
  std::vector<FileFilter> filters;
  DWORD flags = 0;
  bool openMode = false;
  std::string defaultExtension;
  std::string initialName;
  int filterIndex = 0;

 private:
  std::deque<std::pair<INT_PTR, std::string>> answers_;
};

// Stands in for the cursor and the person choosing from the popup menu.
class MenuChooser : public PopupMenuSeam {
 public:
  POINT CursorPos() override { return cursor; }
  UINT_PTR Choose(const std::vector<MenuItem>& items, UINT flags, POINT at, CWnd* owner) override;

  POINT cursor{412, 233};
  UINT_PTR choice = 0;               // 0 closes the menu without a choice
  std::function<void()> whileShown;  // runs while the menu is up
  int shown = 0;
  std::vector<MenuItem> items;
  UINT trackFlags = 0;
  POINT shownAt{};
  CWnd* owner = nullptr;
};

// A clipboard that records what it was given, or that another program holds.
class ClipboardRecorder : public ClipboardSeam {
 public:
  bool Open(CWnd*) override { return !heldElsewhere; }
  void Empty() override { text.clear(); }
  void SetUnicodeText(const std::string& utf8) override {
    text = utf8;
    ++sets;
    waitCursorAtSet = IsWaitCursorShown();
  }
  void Close() override {}

  bool heldElsewhere = false;
  std::string text;
  int sets = 0;
  bool waitCursorAtSet = false;
};

class MessageBoxRecorder : public MessageBoxSeam {
 public:
  int Show(const std::string& text, const std::string& caption, UINT type) override {
    shown.push_back({text, caption, type, IsWaitCursorShown()});
    return IDOK;
  }
  struct Box {
    std::string text;
    std::string caption;
    UINT type;
    bool waitCursor;  // whether the wait cursor was up while the box showed
  };
  std::vector<Box> shown;
};

// The main dialog with the log of every message its loop hands to PreTranslateMessage.
// Each WM_PAINT is logged with the area it paints and what stood then.
class ObservedDialog : public CSectionDlg {
 public:
  BOOL PreTranslateMessage(MSG* msg) override {
    log.push_back(*msg);
    if (msg->message == WM_PAINT) {
      RECT area;
      GetUpdateRect(&area);
      paints.push_back(area);
      paintStates.push_back({area, IsWaitCursorShown(), Model().regionCount});
    }
    return CSectionDlg::PreTranslateMessage(msg);
  }
  int Count(UINT message) const;
  // Paints of the whole client area: what a full invalidation brings.
  int FullPaints() const;
  std::vector<MSG> log;
  std::vector<RECT> paints;
  struct PaintState {
    RECT area;
    bool waitCursor;
    int regions;
  };
  std::vector<PaintState> paintStates;
};

// Every test runs with the stand-ins installed and a fresh temporary folder.
class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a file into the test's folder; returns its full path.
  std::string WriteFile(const std::string& name, const std::string& content);
  std::string Folder() const { return folder_; }

  // Opens the dialog (without a loop of its own) and lets it settle.
  void Open(ObservedDialog& dialog);
  // Presses a push button as the desktop does and runs the messages that follow.
  void Click(CWnd& dialog, int id);
  // Reads a drawing through the read button and the open-file dialog.
  void Read(ObservedDialog& dialog, const std::string& path);
  std::vector<std::string> BoxTexts(const CWnd& dialog) const;

  FileAnswers files;
  MenuChooser menu;
  ClipboardRecorder clipboard;
  MessageBoxRecorder messageBoxes;

 private:
  std::string folder_;
};

// ASCII DXF with LINE entities only.
std::string DxfOfLines(const std::vector<Segment>& lines);
std::vector<Segment> Rectangle(double x0, double y0, double x1, double y1);
std::vector<Segment> Join(std::vector<std::vector<Segment>> parts);

// The hollow rectangle: 200 x 100 with a centred 100 x 50 hole.
std::vector<Segment> HollowRectangle();
// A 300 x 100 plate with two 50 x 50 holes.
std::vector<Segment> PlateWithTwoHoles();

// The frame of the view in client pixels, from the dialog.
RECT ViewFrame(const CWnd& dialog);

// Where the view puts the logical point, reckoned apart from the device context: the
// fit rule's scale and origin as plain rational arithmetic, rounded to nearest.
struct ExpectedMapping {
  long long e = 1;
  long long V = 1;
  int originX = 0;
  int originY = 0;
  int X(long long logical) const;
  int Y(long long logical) const;
};
ExpectedMapping ExpectFit(int eX, int eY, const RECT& drawing);

}  // namespace zeq::test
