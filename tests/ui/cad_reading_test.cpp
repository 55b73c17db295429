// The system menu's "按CAD图纸读取": the drawing re-read as a CAD program shows it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contour/cad_loops.h"
#include "dxf/cad_reader.h"
#include "platform/menu.h"
#include "properties/cad_properties.h"
#include "properties/result_text.h"
#include "resource.h"
#include "ui_test_support.h"

namespace zeq::test {
namespace {

const std::string kPaperSpace =
    std::string(ZEQ_SOURCE_DIR) + "/tests/fixtures/cad/cad_paper_space.dxf";

using CadReading = DialogTest;

const MenuItem& ItemOf(const CSectionDlg& dialog, UINT id) {
  const std::vector<MenuItem>& items =
      const_cast<CSectionDlg&>(dialog).GetSystemMenu(FALSE)->Items();
  for (const MenuItem& item : items) {
    if (item.id == id) return item;
  }
  ADD_FAILURE() << "no item " << id;
  return items.front();
}

bool Checked(const CSectionDlg& dialog, UINT id) {
  return (ItemOf(dialog, id).flags & MF_CHECKED) != 0;
}

TEST_F(CadReading, ACheckItemOffAtStart) {
  ObservedDialog dialog;
  Open(dialog);
  EXPECT_EQ(ItemOf(dialog, CSectionDlg::kIdCadReading).text, "按CAD图纸读取");
  EXPECT_FALSE(Checked(dialog, CSectionDlg::kIdCadReading));
  EXPECT_FALSE(Checked(dialog, CSectionDlg::kIdExactCurves));
}

// A drawing with a paper-space frame: the design's reading takes the frame as the outer
// contour and gives a negative area; choosing the item re-reads it with the frame left out,
// checks "精确曲线" too, empties the boxes, and computes what the CAD reading's own modules
// give (10 x 20 mm: A = 2 cm2). Choosing it again returns to the design's reading.
TEST_F(CadReading, ReReadsWithThePaperSpaceFrameLeftOut) {
  ObservedDialog dialog;
  Open(dialog);
  Read(dialog, kPaperSpace);
  Click(dialog, IDC_COMPUTE);
  const std::string defaultArea = BoxTexts(dialog)[0];
  ASSERT_FALSE(defaultArea.empty());

  menu.choice = CSectionDlg::kIdCadReading;
  ASSERT_TRUE(dialog.TrackSystemMenu({10, 10}));
  ProcessPendingEvents();
  EXPECT_TRUE(Checked(dialog, CSectionDlg::kIdCadReading));
  EXPECT_TRUE(Checked(dialog, CSectionDlg::kIdExactCurves));
  EXPECT_TRUE(dialog.CurrentSection().cad);
  EXPECT_EQ(BoxTexts(dialog), std::vector<std::string>(11, ""));
  ASSERT_EQ(dialog.Model().regionCount, 1);
  EXPECT_EQ(dialog.Model().regions[0][0].n, 1);

  Click(dialog, IDC_COMPUTE);
  cad::CadDrawing drawing;
  ASSERT_EQ(cad::ReadCadDxf(kPaperSpace, {}, drawing).status, cad::CadReadStatus::kOk);
  const SectionProperties p = cad::ComputeCadSection(drawing, cad::FindCadLoops(drawing));
  EXPECT_NEAR(p.A, 2, 1e-12);
  const std::vector<std::string> boxes = BoxTexts(dialog);
  EXPECT_EQ(boxes[0], FormatBoxText(p.A));
  EXPECT_EQ(boxes[3], FormatBoxText(p.Ix));
  EXPECT_EQ(boxes[4], FormatBoxText(p.Iy));
  EXPECT_NE(boxes[0], defaultArea);

  ASSERT_TRUE(dialog.TrackSystemMenu({10, 10}));
  ProcessPendingEvents();
  EXPECT_FALSE(Checked(dialog, CSectionDlg::kIdCadReading));
  EXPECT_FALSE(Checked(dialog, CSectionDlg::kIdExactCurves));
  EXPECT_FALSE(dialog.CurrentSection().cad);
  Click(dialog, IDC_COMPUTE);
  EXPECT_EQ(BoxTexts(dialog)[0], defaultArea);
}

}  // namespace
}  // namespace zeq::test
