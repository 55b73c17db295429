// The system menu's items: the reading with true curves and the window of the full set.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "full_properties_dlg.h"
#include "platform/app.h"
#include "platform/menu.h"
#include "platform/wait_cursor.h"
#include "resource.h"
#include "ui_test_support.h"

namespace zeq::test {
namespace {

// The main dialog with the full set's window opened without a loop of its own: its rows'
// texts are kept, and its "复制" button is pressed before it closes.
class FullSetDialog : public ObservedDialog {
 public:
  std::vector<std::vector<std::string>> rows;  // symbol, name, value, unit
  std::string caption;
  std::string copyCaption;
  std::string torsionNote;  // the line below the rows, empty when there is none
  bool cursorBusy = false;  // a wait cursor still stood when the window was shown

 protected:
  INT_PTR ShowFullProperties(CFullPropertiesDlg& window) override {
    if (!window.Create()) return -1;
    caption = window.GetWindowText();
    cursorBusy = IsWaitCursorShown();
    CWnd* note = window.GetDlgItem(CFullPropertiesDlg::kIdTorsionNote);
    torsionNote = note != nullptr ? note->GetWindowText() : std::string();
    rows.clear();
    for (int id = CFullPropertiesDlg::kIdFirstRow; window.GetDlgItem(id) != nullptr;
         id += CFullPropertiesDlg::kIdsPerRow) {
      std::vector<std::string> row;
      for (int k = 0; k < CFullPropertiesDlg::kIdsPerRow; ++k) {
        row.push_back(window.GetDlgItem(id + k)->GetWindowText());
      }
      rows.push_back(row);
    }
    CWnd* copy = window.GetDlgItem(CFullPropertiesDlg::kIdCopy);
    copyCaption = copy->GetWindowText();
    // The button's notification, as its click sends it; this runs inside the main dialog's
    // loop, which takes posted messages only once the window has closed.
    window.SendMessage(WM_COMMAND, MAKEWPARAM(CFullPropertiesDlg::kIdCopy, BN_CLICKED), 0);
    window.DestroyWindow();
    return IDOK;
  }
};

// zeq-cli's text output: its header titles and value fields, split at the tabs.
std::vector<std::vector<std::string>> CliColumns(const std::vector<std::string>& args) {
  std::istringstream in;
  std::ostringstream out, err;
  EXPECT_EQ(RunCli(args, in, out, err), 0) << err.str();
  std::vector<std::vector<std::string>> lines;
  std::istringstream text(out.str());
  for (std::string line; std::getline(text, line);) {
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');) {
      fields.push_back(cell.substr(0, cell.find_last_not_of(' ') + 1));
    }
    lines.push_back(fields);
  }
  return lines;
}

const std::string kIbeam = std::string(ZEQ_EXAMPLES_DIR) + "/ibeam_fillets.dxf";

using SystemMenu = DialogTest;

TEST_F(SystemMenu, TwoItemsTheCheckItemOffAtStart) {
  FullSetDialog dialog;
  Open(dialog);
  const std::vector<MenuItem>& items = dialog.GetSystemMenu(FALSE)->Items();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].text, "精确曲线");
  EXPECT_EQ(items[0].flags & MF_CHECKED, 0u);
  EXPECT_EQ(items[0].id, CSectionDlg::kIdExactCurves);
  EXPECT_EQ(items[1].text, "全部特性...");
  EXPECT_EQ(items[1].id, CSectionDlg::kIdFullProperties);
}

// Choosing "精确曲线" re-reads the file with its true curves and empties the boxes; the area
// is then the true one, as zeq-cli --exact gives it. Choosing it again reads the chords.
TEST_F(SystemMenu, ExactCurvesReReadsTheCurrentFile) {
  FullSetDialog dialog;
  Open(dialog);
  // With no file read yet it only changes the mark.
  menu.choice = CSectionDlg::kIdExactCurves;
  ASSERT_TRUE(dialog.TrackSystemMenu({10, 10}));
  ProcessPendingEvents();
  EXPECT_NE(dialog.GetSystemMenu(FALSE)->Items()[0].flags & MF_CHECKED, 0u);
  EXPECT_EQ(dialog.Model().regionCount, 0);
  ASSERT_TRUE(dialog.TrackSystemMenu({10, 10}));
  ProcessPendingEvents();

  Read(dialog, kIbeam);
  ASSERT_EQ(dialog.CurrentSection().Curves(), nullptr);
  Click(dialog, IDC_COMPUTE);
  const std::string chordArea = BoxTexts(dialog)[0];
  ASSERT_FALSE(chordArea.empty());

  ASSERT_TRUE(dialog.TrackSystemMenu({10, 10}));
  ProcessPendingEvents();
  EXPECT_NE(dialog.GetSystemMenu(FALSE)->Items()[0].flags & MF_CHECKED, 0u);
  EXPECT_NE(dialog.CurrentSection().Curves(), nullptr);
  EXPECT_EQ(BoxTexts(dialog), std::vector<std::string>(11, ""));
  Click(dialog, IDC_COMPUTE);
  const std::vector<std::vector<std::string>> exact = CliColumns({"--exact", kIbeam});
  EXPECT_EQ(BoxTexts(dialog)[0], "   " + exact[1][0]);
  EXPECT_NE(BoxTexts(dialog)[0], chordArea);

  ASSERT_TRUE(dialog.TrackSystemMenu({10, 10}));
  ProcessPendingEvents();
  EXPECT_EQ(dialog.GetSystemMenu(FALSE)->Items()[0].flags & MF_CHECKED, 0u);
  EXPECT_EQ(dialog.CurrentSection().Curves(), nullptr);
  Click(dialog, IDC_COMPUTE);
  EXPECT_EQ(BoxTexts(dialog)[0], chordArea);
}

// The window lists every value of zeq-cli --all --torsion, symbol, name, value and unit, and
// "复制" puts the same list on the clipboard, tab separated; with true curves and a toggled
// bore it follows both, as zeq-cli --exact --toggle does.
TEST_F(SystemMenu, FullPropertiesListsWhatTheCliGives) {
  for (const bool exact : {false, true}) {
    FullSetDialog dialog;
    Open(dialog);
    std::vector<std::string> args = {"--all", "--torsion", kIbeam};
    if (exact) {
      menu.choice = CSectionDlg::kIdExactCurves;
      ASSERT_TRUE(dialog.TrackSystemMenu({10, 10}));
      ProcessPendingEvents();
      args.insert(args.begin(), "--exact");
    }
    Read(dialog, kIbeam);
    menu.choice = CSectionDlg::kIdFullProperties;
    ASSERT_TRUE(dialog.TrackSystemMenu({10, 10}));
    ProcessPendingEvents();
    EXPECT_EQ(dialog.caption, "全部特性");
    EXPECT_EQ(dialog.copyCaption, "复制");

    const std::vector<std::vector<std::string>> cli = CliColumns(args);
    ASSERT_EQ(cli.size(), 2u);
    ASSERT_EQ(dialog.rows.size(), cli[0].size());
    std::string expectedList;
    for (std::size_t i = 0; i < dialog.rows.size(); ++i) {
      const std::vector<std::string>& row = dialog.rows[i];
      // The CLI's title is the name, the symbol and the unit in brackets, if it has one.
      EXPECT_EQ(row[1] + row[0] + (row[3].empty() ? "" : "(" + row[3] + ")"), cli[0][i]);
      EXPECT_EQ(row[2], cli[1][i]) << row[0];
      expectedList += row[0] + "\t" + row[1] + "\t" + row[2] + "\t" + row[3] + "\n";
    }
    EXPECT_EQ(dialog.rows[0], (std::vector<std::string>{"A", "面积", cli[1][0], "cm2"}));
    EXPECT_EQ(dialog.rows[26][0], "perimeter");
    EXPECT_EQ(dialog.rows[27], (std::vector<std::string>{"J", "扭转常数", cli[1][27], "cm4"}));
    EXPECT_EQ(dialog.rows.back()[0], "elements");
    EXPECT_EQ(clipboard.text, expectedList);
    EXPECT_TRUE(dialog.torsionNote.empty());
    EXPECT_FALSE(dialog.cursorBusy);  // the wait cursor went with the computation
  }
}

// A section that cannot be meshed (one loop crossing itself) still gets its full set; the
// torsion rows stand without values, and the line below them says why.
TEST_F(SystemMenu, FullPropertiesOfAnUnmeshableSection) {
  FullSetDialog dialog;
  Open(dialog);
  std::string bowTie = "0\nSECTION\n2\nENTITIES\n";
  const char* lines[] = {"0\n20\n0\n11\n10\n21\n10", "10\n20\n10\n11\n10\n21\n0",
                         "10\n20\n0\n11\n0\n21\n10", "0\n20\n10\n11\n0\n21\n0"};
  for (const char* line : lines) bowTie += std::string("0\nLINE\n8\n0\n10\n") + line + "\n";
  Read(dialog, WriteFile("bowtie.dxf", bowTie + "0\nENDSEC\n0\nEOF\n"));
  ASSERT_EQ(dialog.Model().regionCount, 1);
  menu.choice = CSectionDlg::kIdFullProperties;
  ASSERT_TRUE(dialog.TrackSystemMenu({10, 10}));
  ProcessPendingEvents();
  ASSERT_EQ(dialog.rows.size(), 33u);
  EXPECT_EQ(dialog.rows[26][0], "perimeter");
  EXPECT_FALSE(dialog.rows[26][2].empty());
  for (std::size_t i = 27; i < dialog.rows.size(); ++i) {
    EXPECT_TRUE(dialog.rows[i][2].empty()) << dialog.rows[i][0];
  }
  EXPECT_EQ(dialog.torsionNote.rfind("扭转特性无法计算: ", 0), 0u) << dialog.torsionNote;
  EXPECT_FALSE(dialog.cursorBusy);
}

// The outer-contour menu's toggles apply: the tube's bore made outer adds its area.
TEST_F(SystemMenu, FullPropertiesFollowTheToggles) {
  FullSetDialog dialog;
  Open(dialog);
  const std::string tube = WriteFile(
      "tube.dxf",
      "0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n50\n0\nCIRCLE\n8\n0\n10\n0\n"
      "20\n0\n40\n40\n0\nENDSEC\n0\nEOF\n");
  menu.choice = CSectionDlg::kIdExactCurves;
  ASSERT_TRUE(dialog.TrackSystemMenu({10, 10}));
  ProcessPendingEvents();
  Read(dialog, tube);
  ASSERT_EQ(dialog.Model().regionCount, 2);
  menu.choice = ID_REGION_FIRST + 1;
  Click(dialog, IDC_DEFINE_SHAPE);
  menu.choice = CSectionDlg::kIdFullProperties;
  ASSERT_TRUE(dialog.TrackSystemMenu({10, 10}));
  ProcessPendingEvents();
  ASSERT_FALSE(dialog.rows.empty());
  EXPECT_EQ(dialog.rows[0][2], "128.81");  // pi (5^2 + 4^2) cm2
  const auto cli = CliColumns({"--exact", "--all", "--torsion", "--toggle", "2", tube});
  ASSERT_EQ(cli.size(), 2u);
  ASSERT_EQ(dialog.rows.size(), cli[1].size());
  for (std::size_t i = 0; i < dialog.rows.size(); ++i) EXPECT_EQ(dialog.rows[i][2], cli[1][i]);
}

}  // namespace
}  // namespace zeq::test
