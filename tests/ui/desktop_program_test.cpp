// The dialog as a desktop program: the file of the command line, a dropped file, the title
// after a read, the wait cursor, the result boxes' tooltips, the clipboard's formats, the
// error box in Chinese and the centring rule.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDate>
#include <QLocale>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/clipboard.h"
#include "platform/error_box.h"
#include "platform/wnd.h"
#include "resource.h"
#include "section_app.h"
#include "section_title.h"
#include "ui_test_support.h"

namespace zeq::test {
namespace {

const std::string kCaption = "ZEQ - 截面质量特性计算";

// The hollow rectangle's boxes and clipboard text, worked by hand (see the read and compute
// tests).
const std::vector<std::string> kHollowBoxes = {"  150.00", "   10.00", "    5.00", " 1562.50",
                                               " 6250.00", "  312.50", "  312.50", "  625.00",
                                               "  625.00", "  218.75", "  437.50"};
const std::string kHollowClipboard =
    "面积A(cm2)\t质心x(cm)\t质心y(cm)\t惯性矩Ix(cm4)\t惯性矩Iy(cm4)\t抵抗矩Wx1(cm3)\t"
    "抵抗矩Wx2(cm3)\t抵抗矩Wy1(cm3)\t抵抗矩Wy2(cm3)\t面积矩Sx(cm3)\t面积矩Sy(cm3)\n"
    "150.00  \t10.00   \t5.00    \t1562.50 \t6250.00 \t312.50  \t312.50  \t625.00  \t"
    "625.00  \t218.75  \t437.50  \n";

std::vector<std::string> Tooltips(const CWnd& dialog) {
  std::vector<std::string> tips;
  for (int id = IDC_AREA; id <= IDC_SY; ++id)
    tips.push_back(dialog.GetDlgItem(id)->GetToolTipText());
  return tips;
}

using DesktopProgram = DialogTest;

TEST(CommandLine, TheFirstArgumentIsTheFileToOpen) {
  struct Case {
    std::vector<std::string> arguments;
    std::string file;
  };
  const Case cases[] = {
      {{}, ""},
      {{"part.dxf"}, "part.dxf"},
      {{"a.dxf", "b.dxf"}, "a.dxf"},
      {{"--", "-x.dxf"}, "-x.dxf"},
      {{"--"}, ""},
  };
  for (const Case& c : cases) {
    CWinApp app;
    app.SetCommandLine(c.arguments);
    CCommandLineInfo info;
    app.ParseCommandLine(info);
    EXPECT_EQ(info.m_strFileName, c.file) << c.arguments.size() << " arguments";
  }
}

// `zeq FILE`: the application reads FILE once its dialog is up, without the open-file dialog,
// and the title names it.
TEST_F(DesktopProgram, ZeqFileReadsTheFileAtStartUp) {
  const std::string path = WriteFile("hollow.dxf", DxfOfLines(HollowRectangle()));
  CSectionApp app;
  app.SetCommandLine({path});
  struct Seen {
    int polls = 0;
    std::string title;
    int regions = -1;
  } seen;
  // Polls the running dialog until its title changes (the read has run) or gives up.
  static void (*poll)(void*) = [](void* context) {
    auto* s = static_cast<Seen*>(context);
    auto* dialog = static_cast<CSectionDlg*>(AfxGetMainWnd());
    if (dialog == nullptr) return;
    if (dialog->GetWindowText() != kCaption || ++s->polls > 200) {
      s->title = dialog->GetWindowText();
      s->regions = dialog->Model().regionCount;
      dialog->EndDialog(IDOK);
      return;
    }
    RunSoon(poll, context);
  };
  RunSoon(poll, &seen);
  EXPECT_EQ(app.InitInstance(), FALSE);
  EXPECT_EQ(seen.title, kCaption + " - hollow.dxf (2个区域)");
  EXPECT_EQ(seen.regions, 2);
  EXPECT_EQ(files.asked, 0);
}

// The title after each kind of read, in one session: it names what the view shows.
TEST_F(DesktopProgram, TitleNamesTheDrawingAndItsRegions) {
  ObservedDialog dialog;
  Open(dialog);
  EXPECT_EQ(dialog.GetWindowText(), kCaption);
  struct Step {
    std::string path;
    std::string title;
  };
  const std::string open = WriteFile("open.dxf", DxfOfLines({{0, 0, 10, 0}, {10, 0, 10, 10}}));
  const Step steps[] = {
      {WriteFile("hollow.dxf", DxfOfLines(HollowRectangle())),
       kCaption + " - hollow.dxf (2个区域)"},
      {WriteFile("plate.dxf", DxfOfLines(PlateWithTwoHoles())),
       kCaption + " - plate.dxf (3个区域)"},
      {open, kCaption + " - open.dxf (未找到封闭区域)"},
      {WriteFile("empty.dxf", ""), kCaption + " - empty.dxf (未找到封闭区域)"},
      {Folder() + "/missing.dxf", kCaption + " - missing.dxf (无法打开: 文件或目录不存在)"},
      {WriteFile("hollow.dxf", DxfOfLines(HollowRectangle())),
       kCaption + " - hollow.dxf (2个区域)"},
      // Refused: the drawing stays, and so does its title.
      {Folder(), kCaption + " - hollow.dxf (2个区域)"},
  };
  for (const Step& s : steps) {
    Read(dialog, s.path);
    EXPECT_EQ(dialog.GetWindowText(), s.title) << s.path;
  }
}

TEST(SectionTitle, NameIsTheLastPartOfThePath) {
  EXPECT_EQ(FileNameOf("/home/u/part.dxf"), "part.dxf");
  EXPECT_EQ(FileNameOf("part.dxf"), "part.dxf");
  EXPECT_EQ(FileNameOf("/home/u/"), "/home/u/");
  const LoadResult ok{};
  EXPECT_EQ(SectionTitle("C", "old", "/d/a\nb.dxf", ok, 1), "C - a?b.dxf (1个区域)");
  EXPECT_EQ(SectionTitle("C", "old", "/d/a.dxf", {LoadStatus::kReadError, EIO}, 0), "old");
  EXPECT_EQ(SectionTitle("C", "old", "/d/a.dxf", {LoadStatus::kOutOfMemory, 0}, 0), "C");
}

// One file dropped anywhere is read, on the view or on a result box; the boxes never take
// the dropped text; a drop of text, or of two files, reads nothing.
TEST_F(DesktopProgram, DroppedFileIsReadAndBoxesTakeNoText) {
  const std::string hollow = WriteFile("hollow.dxf", DxfOfLines(HollowRectangle()));
  const std::string plate = WriteFile("plate.dxf", DxfOfLines(PlateWithTwoHoles()));
  ObservedDialog dialog;
  Open(dialog);

  EXPECT_TRUE(DeliverDrop(dialog.GetDlgItem(IDC_AREA), {hollow}, ""));
  ProcessPendingEvents();
  EXPECT_EQ(dialog.Model().regionCount, 2);
  EXPECT_EQ(dialog.GetWindowText(), kCaption + " - hollow.dxf (2个区域)");
  Click(dialog, IDC_COMPUTE);
  ASSERT_EQ(BoxTexts(dialog), kHollowBoxes);

  EXPECT_FALSE(DeliverDrop(dialog.GetDlgItem(IDC_AREA), {}, "file://" + plate));
  EXPECT_FALSE(DeliverDrop(dialog.GetDlgItem(IDC_IX), {}, "123"));
  ProcessPendingEvents();
  EXPECT_EQ(BoxTexts(dialog), kHollowBoxes);

  DeliverDrop(&dialog, {plate, hollow}, "");
  ProcessPendingEvents();
  EXPECT_EQ(dialog.Model().regionCount, 2);
  EXPECT_EQ(BoxTexts(dialog), kHollowBoxes);

  EXPECT_TRUE(DeliverDrop(&dialog, {plate}, ""));
  ProcessPendingEvents();
  EXPECT_EQ(dialog.Model().regionCount, 3);
  EXPECT_EQ(BoxTexts(dialog), std::vector<std::string>(11, ""));
  EXPECT_EQ(files.asked, 0);
}

// Every box holding a value shows it whole in its tooltip, in the shortest form that reads
// back as the same double; an emptied box has none.
TEST_F(DesktopProgram, ResultBoxTooltipsHoldTheFullValue) {
  ObservedDialog dialog;
  Open(dialog);
  Read(dialog, WriteFile("hollow.dxf", DxfOfLines(HollowRectangle())));
  EXPECT_EQ(Tooltips(dialog), std::vector<std::string>(11, ""));
  Click(dialog, IDC_COMPUTE);
  // The hand-worked values; the moduli come out a few units in the last place off them.
  const double hand[] = {150, 10, 5, 1562.5, 6250, 312.5, 312.5, 625, 625, 218.75, 437.5};
  const std::vector<std::string> tips = Tooltips(dialog);
  for (int i = 0; i < 11; ++i) {
    EXPECT_NEAR(std::strtod(tips[i].c_str(), nullptr), hand[i], 1e-12 * hand[i]) << tips[i];
  }
  EXPECT_EQ(tips[0], "150");  // no digits beyond those the value needs
  EXPECT_EQ(tips[3], "1562.5");

  // A 2000 x 1000 mm plate: Ix = 2000 * 1000^3 / 12 mm^4 = 16666666.67 cm^4, wider than the
  // box; its tooltip reads back as that value.
  Read(dialog, WriteFile("plate.dxf", DxfOfLines(Rectangle(0, 0, 2000, 1000))));
  EXPECT_EQ(Tooltips(dialog), std::vector<std::string>(11, ""));
  Click(dialog, IDC_COMPUTE);
  const std::string ix = dialog.GetDlgItem(IDC_IX)->GetToolTipText();
  EXPECT_GT(ix.size(), 10u);
  EXPECT_NEAR(std::strtod(ix.c_str(), nullptr), 2000.0 * 1e9 / 12 * 1e-4, 1e-6);
  EXPECT_EQ(dialog.GetDlgItem(IDC_IX)->GetWindowText(), "16666666.67");

  menu.choice = ID_REGION_FIRST;  // toggling empties the boxes
  Click(dialog, IDC_DEFINE_SHAPE);
  EXPECT_EQ(Tooltips(dialog), std::vector<std::string>(11, ""));
}

// The desktop's clipboard offers the text under the plain type and by its encoding's names.
TEST_F(DesktopProgram, ClipboardOffersUtf8TextUnderEachName) {
  SetClipboardSeam(nullptr);
  ObservedDialog dialog;
  Open(dialog);
  Read(dialog, WriteFile("hollow.dxf", DxfOfLines(HollowRectangle())));
  Click(dialog, IDC_COMPUTE);
  const std::vector<std::string> formats = GetClipboardFormats();
  for (const char* f : {"text/plain", "text/plain;charset=utf-8", "UTF8_STRING"}) {
    EXPECT_NE(std::find(formats.begin(), formats.end(), f), formats.end()) << f;
    EXPECT_EQ(GetClipboardData(f), kHollowClipboard) << f;
  }
}

TEST(ErrorText, ReasonInChineseWithTheSystemsText) {
  struct Case {
    int number;
    const char* chinese;
  };
  const Case cases[] = {
      {EIO, "输入/输出错误"}, {ENOENT, "文件或目录不存在"}, {EACCES, "没有访问权限"},
      {EISDIR, "是一个目录"}, {ENOMEM, "内存不足"},         {9999, "未知错误 9999"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorNumberReason(c.number), c.chinese);
    EXPECT_EQ(ErrorNumberText(c.number),
              std::string(c.chinese) + " (" + std::strerror(c.number) + ")");
  }
}

// A read error's box: the reason in Chinese under the application's name, shown once the
// wait cursor is gone.
TEST_F(DesktopProgram, ErrorBoxIsChineseUnderTheApplicationsName) {
  CSectionApp app;
  ObservedDialog dialog;
  Open(dialog);
  Read(dialog, "/proc/self/mem");  // opens, and its first read fails
  ASSERT_EQ(messageBoxes.shown.size(), 1u);
  EXPECT_EQ(messageBoxes.shown[0].text,
            "读取文件 “/proc/self/mem” 时发生意外错误。\n输入/输出错误 (Input/output error)");
  EXPECT_EQ(messageBoxes.shown[0].caption, "zeq");
  EXPECT_FALSE(messageBoxes.shown[0].waitCursor);
}

// Qt's own dialogs speak Chinese: standard buttons, the file dialog's texts, its type column
// and its dates.
TEST_F(DesktopProgram, DesktopDialogsAreInChinese) {
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), "取消");
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:").toStdString(), "查找范围：");
  EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder").toStdString(),
            "文件夹");
  EXPECT_EQ(QLocale().language(), QLocale::Chinese);
  EXPECT_EQ(QLocale().toString(QDate(2026, 12, 25), QLocale::ShortFormat).toStdString(),
            "2026/12/25");
}

// Reading and computing show the wait cursor; before the reading, what waits for a repaint
// (here a part of the view, as a closed file dialog leaves it) is painted, the old drawing
// still in place.
TEST_F(DesktopProgram, WaitCursorWhileReadingAndComputing) {
  ObservedDialog dialog;
  Open(dialog);
  Read(dialog, WriteFile("hollow.dxf", DxfOfLines(HollowRectangle())));
  const RECT uncovered{40, 40, 240, 200};
  dialog.InvalidateRect(&uncovered);
  dialog.paintStates.clear();
  Read(dialog, WriteFile("plate.dxf", DxfOfLines(PlateWithTwoHoles())));
  ASSERT_FALSE(dialog.paintStates.empty());
  const ObservedDialog::PaintState& first = dialog.paintStates.front();
  EXPECT_TRUE(first.waitCursor);
  EXPECT_EQ(first.regions, 2);  // before the reading
  EXPECT_LE(first.area.left, uncovered.left);
  EXPECT_GE(first.area.right, uncovered.right);
  EXPECT_EQ(dialog.Model().regionCount, 3);

  Click(dialog, IDC_COMPUTE);
  EXPECT_TRUE(clipboard.waitCursorAtSet);
  EXPECT_FALSE(IsWaitCursorShown());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(CenteredOrigin, CentresTheWholeWindowAndKeepsItInside) {
  struct Case {
    RECT window;
    RECT area;
    POINT origin;
  };
  const Case cases[] = {
      // The dialog with an openbox frame (1 px sides, 20 px title bar) on 1024 x 768.
      {{0, 0, 668, 413}, {0, 0, 1024, 768}, {178, 177}},
      {{500, 500, 1168, 913}, {0, 0, 1024, 768}, {178, 177}},  // where it stands does not count
      {{0, 0, 668, 413}, {0, 30, 1024, 768}, {178, 192}},      // a panel at the top
      {{0, 0, 1200, 413}, {0, 0, 1024, 768}, {0, 177}},        // wider than the area
      {{0, 0, 600, 900}, {100, 50, 1124, 818}, {312, 50}},     // taller than the area
  };
  for (const Case& c : cases) {
    const POINT p = CenteredOrigin(c.window, c.area);
    EXPECT_EQ(p.x, c.origin.x);
    EXPECT_EQ(p.y, c.origin.y);
  }
}

}  // namespace
}  // namespace zeq::test
