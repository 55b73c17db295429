#include "ui_test_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/wnd.h"
#include "resource.h"
#include "support/temp_dir.h"

namespace zeq::test {

// An empty queue counts as a cancel and leaves the path untouched. The recorded fields describe
// only the latest dialog.
INT_PTR FileAnswers::Answer(const CFileDialog& dialog, std::string* path) {
  ++asked;
  filters = dialog.Filters();
  flags = dialog.Flags();
  openMode = dialog.IsOpenDialog();
  defaultExtension = dialog.DefaultExtension();
  initialName = dialog.InitialFileName();
  filterIndex = dialog.FilterIndex();
  if (answers_.empty()) return IDCANCEL;
  // Copies the front entry, so the values outlive the pop.
  auto [result, chosen] = answers_.front();
  answers_.pop_front();
  *path = chosen;
  return result;
}

UINT_PTR MenuChooser::Choose(const std::vector<MenuItem>& shownItems, UINT flags, POINT at,
                             CWnd* by) {
  ++shown;
  items = shownItems;
  trackFlags = flags;
  shownAt = at;
  owner = by;
  // Runs before the choice is returned, so the callback can still change it.
  if (whileShown) whileShown();
  return choice;
}

int ObservedDialog::Count(UINT message) const {
  int n = 0;
  for (const MSG& m : log) n += m.message == message ? 1 : 0;
  return n;
}

// Compares with the client area as it is now; paints logged at another size do not count.
int ObservedDialog::FullPaints() const {
  RECT client;
  GetClientRect(&client);
  int n = 0;
  for (const RECT& r : paints) n += r == client ? 1 : 0;
  return n;
}

void DialogTest::SetUp() {
  EnsureDesktopApplication();
  SetOpenFileSeam(&files);
  SetPopupMenuSeam(&menu);
  SetClipboardSeam(&clipboard);
  SetMessageBoxSeam(&messageBoxes);
  folder_ = zeq::testing::MakeUniqueTempDir("zeq-ui").string();
}

void DialogTest::TearDown() {
  // The seams point at members of this fixture and must be cleared before it is destroyed.
  SetOpenFileSeam(nullptr);
  SetPopupMenuSeam(nullptr);
  SetClipboardSeam(nullptr);
  SetMessageBoxSeam(nullptr);
  // With an error code the removal does not throw, so a leftover folder fails no test.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::string DialogTest::WriteFile(const std::string& name, const std::string& content) {
  const std::string path = folder_ + "/" + name;
  // Binary mode keeps each \n a single byte. The temporary stream closes at the end of the
  // statement, so the file is complete on return.
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

void DialogTest::Open(ObservedDialog& dialog) {
  ASSERT_TRUE(dialog.Create());
  ProcessPendingEvents();
}

void DialogTest::Click(CWnd& dialog, int id) {
  CWnd* button = dialog.GetDlgItem(id);
  // A failed assertion leaves only this helper; the calling test runs on.
  ASSERT_NE(button, nullptr);
  button->SendMessage(BM_CLICK);
  ProcessPendingEvents();
}

void DialogTest::Read(ObservedDialog& dialog, const std::string& path) {
  files.Choose(path);
  Click(dialog, IDC_READ_DXF);
}

std::vector<std::string> DialogTest::BoxTexts(const CWnd& dialog) const {
  std::vector<std::string> texts;
  // Relies on the boxes having consecutive ids.
  for (int id = IDC_AREA; id <= IDC_SY; ++id)
    texts.push_back(dialog.GetDlgItem(id)->GetWindowText());
  return texts;
}

std::string DxfOfLines(const std::vector<Segment>& lines) {
  std::string out = "  0\nSECTION\n  2\nENTITIES\n";
  char buffer[256];
  for (const Segment& s : lines) {
    // 17 significant digits bring each double back exactly.
    std::snprintf(buffer, sizeof buffer,
                  "  0\nLINE\n  8\n0\n 10\n%.17g\n 20\n%.17g\n 30\n0.0\n 11\n%.17g\n 21\n%.17g\n"
                  " 31\n0.0\n",
                  s.x1, s.y1, s.x2, s.y2);
    out += buffer;
  }
  out += "  0\nENDSEC\n  0\nEOF\n";
  return out;
}

std::vector<Segment> Rectangle(double x0, double y0, double x1, double y1) {
  // Each side starts where the last one ended, and the fourth returns to the first corner, closing
  // the contour.
  return {{x0, y0, x1, y0}, {x1, y0, x1, y1}, {x1, y1, x0, y1}, {x0, y1, x0, y0}};
}

std::vector<Segment> Join(std::vector<std::vector<Segment>> parts) {
  std::vector<Segment> out;
  for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

std::vector<Segment> HollowRectangle() {
  return Join({Rectangle(0, 0, 200, 100), Rectangle(50, 25, 150, 75)});
}

std::vector<Segment> PlateWithTwoHoles() {
  return Join({Rectangle(0, 0, 300, 100), Rectangle(50, 25, 100, 75), Rectangle(200, 25, 250, 75)});
}

RECT ViewFrame(const CWnd& dialog) {
  RECT frame;
  dialog.GetDlgItem(IDC_VIEW_FRAME)->GetWindowRect(&frame);
  // Window rectangles are in screen coordinates, captured pixels in client ones.
  dialog.ScreenToClient(&frame);
  return frame;
}

namespace {

long long RoundedRatio(long long n, long long d) {
  // Nearest, halves away from zero; the view's numbers are not negative here.
  return (2 * n + d) / (2 * d);
}

}  // namespace

int ExpectedMapping::X(long long logical) const {
  return static_cast<int>(RoundedRatio(logical * V, e)) + originX;
}
int ExpectedMapping::Y(long long logical) const {
  return static_cast<int>(RoundedRatio(logical * V, e)) + originY;
}

// The larger extent must be positive, as it becomes a divisor. One ratio V / e serves both axes,
// which keeps the proportions.
ExpectedMapping ExpectFit(int eX, int eY, const RECT& d) {
  const long long W = d.right - d.left;
  const long long H = d.bottom - d.top;
  ExpectedMapping m;
  const auto pixels = [](long long l, long long V, long long e) { return RoundedRatio(l * V, e); };
  const bool wide = eX >= eY;
  // Fill the width first for a wide drawing, the height first for a tall one.
  if (wide && pixels(eY, W, eX) <= H) {
    // For 2000 x 1000 in 472 x 361 pixels the height is 236, so the top moves down (361 - 236) / 2
    // = 62.
    m = {eX, W, d.left, static_cast<int>(d.top + (H - pixels(eY, W, eX)) / 2)};
  } else if (!wide && pixels(eX, H, eY) <= W) {
    m = {eY, H, static_cast<int>(d.left + (W - pixels(eX, H, eY)) / 2), d.top};
  } else if (wide) {
    // Too high at full width: 2000 x 1800 would need 425 of 361 pixels, so the height is filled
    // and the 401 pixel width centred.
    m = {eY, H, static_cast<int>(d.left + (W - pixels(eX, H, eY)) / 2), d.top};
  } else {
    m = {eX, W, d.left, static_cast<int>(d.top + (H - pixels(eY, W, eX)) / 2)};
  }
  return m;
}

}  // namespace zeq::test
