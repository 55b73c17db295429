// The read command on inputs that are no drawing file, and on readings that stop part way:
// what the dialog then shows, and that nothing afterwards reads a half-replaced drawing.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "dxf/input_limits.h"
#include "resource.h"
#include "ui_test_support.h"

namespace zeq::test {
namespace {

// The hollow rectangle's boxes, worked by hand (see the read and compute tests).
const std::vector<std::string> kHollowBoxes = {"  150.00", "   10.00", "    5.00", " 1562.50",
                                               " 6250.00", "  312.50", "  312.50", "  625.00",
                                               "  625.00", "  218.75", "  437.50"};

std::string ErrorText(const std::string& path, const std::string& reason) {
  return "读取文件 “" + path + "” 时发生意外错误。\n" + reason;
}

using ReadRobustness = DialogTest;

// A folder, a FIFO (never opened: that would wait for a writer) and a device get the error
// box with the file and the reason, and the drawing, its results and its picture all stay.
TEST_F(ReadRobustness, AnythingButARegularFileIsRefusedAndEverythingStays) {
  const std::string fifo = Folder() + "/pipe.dxf";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {Folder(), fifo, std::string("/dev/zero")}) {
    SCOPED_TRACE(path);
    messageBoxes.shown.clear();
    ObservedDialog dialog;
    Open(dialog);
    Read(dialog, WriteFile("hollow.dxf", DxfOfLines(HollowRectangle())));
    Click(dialog, IDC_COMPUTE);
    const SectionModel before = dialog.Model();
    const int paintsBefore = dialog.FullPaints();

    Read(dialog, path);
    ASSERT_EQ(messageBoxes.shown.size(), 1u);
    EXPECT_EQ(messageBoxes.shown[0].text, ErrorText(path, "not a regular file"));
    EXPECT_EQ(BoxTexts(dialog), kHollowBoxes);
    const SectionModel& after = dialog.Model();
    EXPECT_EQ(after.segments, before.segments);
    EXPECT_EQ(after.arcs, before.arcs);
    EXPECT_EQ(after.endpoints, before.endpoints);
    EXPECT_EQ(after.regionCount, before.regionCount);
    EXPECT_EQ(after.regions, before.regions);
    EXPECT_EQ(dialog.FullPaints(), paintsBefore);
  }
}

// What compute, the menu and the view give from one point of a session on: its results, the
// clipboard, the regions after a toggle of region 2 and a second compute, and the picture.
struct Afterwards {
  std::vector<std::string> computed;
  std::string clipboard;
  std::vector<Region> toggledRegions;
  std::vector<std::string> recomputed;
  std::vector<COLORREF> picture;
};

// A reading that stops part way leaves the new file's first segments beside the previous
// drawing's regions. Compute, the menu and the view read only the regions, so from there on
// the session must go exactly as one that never chose the failing file.
TEST_F(ReadRobustness, ReadingStoppedPartWayLeavesThePreviousDrawingWhole) {
  const std::string good = WriteFile("hollow.dxf", DxfOfLines(HollowRectangle()));
  // The plate's twelve lines, then a line one byte past the limit.
  const std::string cut = WriteFile(
      "cut.dxf", DxfOfLines(PlateWithTwoHoles()) + "999\n" + std::string(kMaxLineBytes + 1, 'x'));
  const std::string memory = "/proc/self/mem";  // opens, and its first read fails
  struct Case {
    const char* what;
    std::string path;
    std::string reason;
    int segmentsLeft;
  };
  const std::vector<Case> cases = {
      {"a line past the limit", cut, "line too long", 12},
      {"a read error", memory, std::strerror(EIO), 0},
  };

  auto carryOn = [&](ObservedDialog& dialog) {
    Afterwards a;
    Click(dialog, IDC_COMPUTE);
    a.computed = BoxTexts(dialog);
    a.clipboard = clipboard.text;
    menu.choice = ID_REGION_FIRST + 1;
    Click(dialog, IDC_DEFINE_SHAPE);
    menu.choice = 0;
    const SectionModel& m = dialog.Model();
    a.toggledRegions.assign(m.regions.begin(), m.regions.begin() + m.regionCount);
    Click(dialog, IDC_COMPUTE);
    a.recomputed = BoxTexts(dialog);
    a.picture = dialog.CaptureClientArea().pixels;
    return a;
  };

  Afterwards expected;
  {
    ObservedDialog reference;
    Open(reference);
    Read(reference, good);
    Click(reference, IDC_COMPUTE);
    expected = carryOn(reference);
  }
  ASSERT_EQ(expected.computed, kHollowBoxes);
  ASSERT_EQ(expected.toggledRegions.size(), 2u);
  ASSERT_EQ(expected.toggledRegions[1][0].n, 1);  // the hole is an outer contour now

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    messageBoxes.shown.clear();
    ObservedDialog dialog;
    Open(dialog);
    Read(dialog, good);
    Click(dialog, IDC_COMPUTE);
    Read(dialog, c.path);
    ASSERT_EQ(messageBoxes.shown.size(), 1u);
    EXPECT_EQ(messageBoxes.shown[0].text, ErrorText(c.path, c.reason));
    EXPECT_EQ(dialog.Model().segments.GetSize(), c.segmentsLeft);
    EXPECT_EQ(dialog.Model().regionCount, 2);

    const Afterwards got = carryOn(dialog);
    EXPECT_EQ(got.computed, expected.computed);
    EXPECT_EQ(got.clipboard, expected.clipboard);
    EXPECT_EQ(got.toggledRegions, expected.toggledRegions);
    EXPECT_EQ(got.recomputed, expected.recomputed);
    EXPECT_TRUE(got.picture == expected.picture) << "the view shows another picture";
  }
}

}  // namespace
}  // namespace zeq::test
