// The read and compute commands end to end: the open-file dialog, the model, the eleven
// result boxes, the clipboard and the error box.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "platform/clipboard.h"
#include "resource.h"
#include "ui_test_support.h"

namespace zeq::test {
namespace {

// The hollow rectangle 200 x 100 mm with the centred 100 x 50 mm hole, worked by hand:
// A = 20000 - 5000 mm2; Ix = (200*100^3 - 100*50^3)/12, Iy = (100*200^3 - 50*100^3)/12;
// W = I / half depth; Sx = 200*50*25 - 100*25*12.5, Sy = 100*100*50 - 50*50*25.
const std::vector<std::string> kHollowBoxes = {"  150.00", "   10.00", "    5.00", " 1562.50",
                                               " 6250.00", "  312.50", "  312.50", "  625.00",
                                               "  625.00", "  218.75", "  437.50"};

const std::string kHeader =
    "面积A(cm2)\t质心x(cm)\t质心y(cm)\t惯性矩Ix(cm4)\t惯性矩Iy(cm4)\t抵抗矩Wx1(cm3)\t"
    "抵抗矩Wx2(cm3)\t抵抗矩Wy1(cm3)\t抵抗矩Wy2(cm3)\t面积矩Sx(cm3)\t面积矩Sy(cm3)\n";
// The clipboard pads each value on the right to eight characters, where the boxes pad on the left:
// "150.00  " against "  150.00". The last value keeps its padding before the line end.
const std::string kHollowValueLine =
    "150.00  \t10.00   \t5.00    \t1562.50 \t6250.00 \t312.50  \t312.50  \t625.00  \t"
    "625.00  \t218.75  \t437.50  \n";

const std::vector<std::string> kEmptyBoxes(11, "");

using ReadCompute = DialogTest;

TEST_F(ReadCompute, ComputedHollowRectangleFillsBoxesAndClipboard) {
  ObservedDialog dialog;
  Open(dialog);
  Read(dialog, WriteFile("hollow.dxf", DxfOfLines(HollowRectangle())));
  // The outline and the hole are a region each.
  ASSERT_EQ(dialog.Model().regionCount, 2);
  // Reading alone must leave the boxes empty; it is the compute command that fills them.
  EXPECT_EQ(BoxTexts(dialog), kEmptyBoxes);

  Click(dialog, IDC_COMPUTE);
  // The boxes are in cm while the drawing is in mm: 15000 mm2 gives 150.00, and Ix = (200000000 -
  // 12500000) / 12 = 15625000 mm4 gives 1562.50.
  EXPECT_EQ(BoxTexts(dialog), kHollowBoxes);
  EXPECT_EQ(clipboard.sets, 1);
  EXPECT_EQ(clipboard.text, kHeader + kHollowValueLine);
}

TEST_F(ReadCompute, DesktopClipboardPastesTheTwoLinesAsUnicodeText) {
  SetClipboardSeam(nullptr);  // the desktop's own clipboard (in-process under offscreen)
  ObservedDialog dialog;
  Open(dialog);
  Read(dialog, WriteFile("hollow.dxf", DxfOfLines(HollowRectangle())));
  Click(dialog, IDC_COMPUTE);
  EXPECT_EQ(GetClipboardUnicodeText(), kHeader + kHollowValueLine);
}

TEST_F(ReadCompute, ClipboardHeldElsewhereIsSkippedSilently) {
  ObservedDialog dialog;
  Open(dialog);
  // A marker text, so that an overwritten or emptied clipboard would show.
  clipboard.text = "kept";
  clipboard.heldElsewhere = true;
  Read(dialog, WriteFile("hollow.dxf", DxfOfLines(HollowRectangle())));
  Click(dialog, IDC_COMPUTE);
  EXPECT_EQ(BoxTexts(dialog), kHollowBoxes);
  EXPECT_EQ(clipboard.text, "kept");
  EXPECT_EQ(clipboard.sets, 0);
  EXPECT_TRUE(messageBoxes.shown.empty());
}

TEST_F(ReadCompute, ComputeOnEmptyModelShowsUnsignedZeros) {
  ObservedDialog dialog;
  Open(dialog);
  Click(dialog, IDC_COMPUTE);
  const std::vector<std::string> boxes = BoxTexts(dialog);
  for (int i : {0, 1, 2, 3, 4, 9, 10})
    EXPECT_EQ(boxes[static_cast<std::size_t>(i)], "    0.00") << i;
}

TEST_F(ReadCompute, OpenFileDialogIsAskedForDxfFilesWithoutMustExist) {
  ObservedDialog dialog;
  Open(dialog);
  files.Cancel();
  Click(dialog, IDC_READ_DXF);
  ASSERT_EQ(files.asked, 1);
  EXPECT_TRUE(files.openMode);
  // Equality, not a bit test: with no must-exist flag set, a typed name without a file reaches the
  // read command, a case that SecondFileEmptiesTheBoxesFirst covers.
  EXPECT_EQ(files.flags, OFN_HIDEREADONLY);
  EXPECT_EQ(files.defaultExtension, "");
  EXPECT_EQ(files.initialName, "");
  // The filter index counts from 1, so this is the DXF choice.
  EXPECT_EQ(files.filterIndex, 1);
  const std::vector<FileFilter> expected = {{"DXF文件 (*.DXF)", {"*.dxf"}},
                                            {"所有文件(*.*)", {"*.*"}}};
  EXPECT_EQ(files.filters, expected);
}

TEST_F(ReadCompute, CancelLeavesModelBoxesAndViewUnchanged) {
  ObservedDialog dialog;
  Open(dialog);
  Read(dialog, WriteFile("hollow.dxf", DxfOfLines(HollowRectangle())));
  Click(dialog, IDC_COMPUTE);
  // A copy, because the dialog's own model is what a wrongly handled cancel would change.
  const SectionModel before = dialog.Model();
  const ClientImage pictureBefore = dialog.CaptureClientArea();

  files.Cancel();
  Click(dialog, IDC_READ_DXF);
  // The first request came from Read, which goes through the same open-file dialog.
  EXPECT_EQ(files.asked, 2);
  const SectionModel& after = dialog.Model();
  EXPECT_EQ(after.regionCount, before.regionCount);
  EXPECT_EQ(after.regions, before.regions);
  EXPECT_EQ(after.segments, before.segments);
  EXPECT_EQ(after.arcs, before.arcs);
  EXPECT_EQ(after.endpoints, before.endpoints);
  EXPECT_EQ(BoxTexts(dialog), kHollowBoxes);
  EXPECT_EQ(dialog.CaptureClientArea().pixels, pictureBefore.pixels);
}

// Each chosen file empties the boxes first, whatever it then yields.
TEST_F(ReadCompute, SecondFileEmptiesTheBoxesFirst) {
  struct Case {
    const char* what;
    std::string second;
    int regions;
  };
  // The open drawing's two lines meet at (10, 0), but their other ends, (0, 0) and (10, 5), stay
  // free, so no region closes.
  const std::vector<Case> cases = {
      {"a drawing", WriteFile("plate.dxf", DxfOfLines(PlateWithTwoHoles())), 3},
      {"no closed contour", WriteFile("open.dxf", DxfOfLines({{0, 0, 10, 0}, {10, 0, 10, 5}})), 0},
      {"no entities", WriteFile("empty.dxf", "  0\nSECTION\n  2\nHEADER\n  0\nENDSEC\n"), 0},
      {"a missing file typed in", Folder() + "/missing.dxf", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new dialog for each case keeps one case's model from reaching the next.
    ObservedDialog dialog;
    Open(dialog);
    Read(dialog, WriteFile("hollow.dxf", DxfOfLines(HollowRectangle())));
    Click(dialog, IDC_COMPUTE);
    // The boxes must be full at this point, or finding them empty afterwards would prove nothing.
    ASSERT_EQ(BoxTexts(dialog), kHollowBoxes);

    Read(dialog, c.second);
    EXPECT_EQ(BoxTexts(dialog), kEmptyBoxes);
    EXPECT_EQ(dialog.Model().regionCount, c.regions);
    // Even the missing file brings no message; the error box is checked with a file that opens and
    // then fails to read.
    EXPECT_TRUE(messageBoxes.shown.empty());
  }
}

TEST_F(ReadCompute, ReadErrorShowsFileErrorBoxAndKeepsPreviousRegions) {
  ObservedDialog dialog;
  Open(dialog);
  Read(dialog, WriteFile("hollow.dxf", DxfOfLines(HollowRectangle())));
  Click(dialog, IDC_COMPUTE);
  const SectionModel before = dialog.Model();
  // Taken after the compute click, which asks for a repaint of its own.
  const int paintsBefore = dialog.FullPaints();

  // The process's own memory image is a regular file that opens, and its first read fails
  // (address 0 is never mapped).
  const std::string failing = "/proc/self/mem";
  Read(dialog, failing);
  // Asserted because the next line takes the first entry.
  ASSERT_EQ(messageBoxes.shown.size(), 1u);
  const std::string& text = messageBoxes.shown[0].text;
  EXPECT_EQ(text, "读取文件 “" + failing + "” 时发生意外错误。\n" + std::strerror(EIO));
  EXPECT_FALSE(messageBoxes.shown[0].caption.empty());

  EXPECT_EQ(BoxTexts(dialog), kEmptyBoxes);
  // A failed read leaves a mixed state: the boxes, segments and arcs are already emptied, while
  // the regions of the previous file remain. Code that runs after a failure cannot assume that the
  // segments still match the regions.
  EXPECT_EQ(dialog.Model().regionCount, before.regionCount);
  EXPECT_EQ(dialog.Model().regions, before.regions);
  EXPECT_EQ(dialog.Model().segments.GetSize(), 0);
  EXPECT_EQ(dialog.Model().arcs.GetSize(), 0);
  EXPECT_EQ(dialog.FullPaints(), paintsBefore);  // no repaint was asked for
}

TEST_F(ReadCompute, ReadAndComputeEachAskForARepaint) {
  ObservedDialog dialog;
  Open(dialog);
  // Opening may paint as well, so the count starts here. The checks ask for more paints, not for
  // an exact number, since one command may lead to several.
  const int atStart = dialog.FullPaints();
  Read(dialog, WriteFile("hollow.dxf", DxfOfLines(HollowRectangle())));
  const int afterRead = dialog.FullPaints();
  EXPECT_GT(afterRead, atStart);
  Click(dialog, IDC_COMPUTE);
  EXPECT_GT(dialog.FullPaints(), afterRead);
}

}  // namespace
}  // namespace zeq::test
