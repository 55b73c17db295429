// The Win32 backend's own answers: the file type list as the common file dialog takes it,
// and the clipboard's two formats as other Windows programs read them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/clipboard.h"
#include "platform/file_dialog.h"
#include "platform/win32/win32_file_filter.h"
#include "resource.h"
#include "ui_test_support.h"
// clang-format off
#include "platform/win32/windows_api.h"
// clang-format on

namespace zeq::test {
namespace {

TEST(Win32FileFilter, DesignFilterBecomesPairsOfZeroEndedStrings) {
  const std::string filter =
      Win32FilterString(ParseFileFilter("DXF文件 (*.DXF)|*.dxf|所有文件(*.*)|*.*||"));
  const std::string expected("DXF文件 (*.DXF)\0*.dxf\0所有文件(*.*)\0*.*\0\0",
                             sizeof "DXF文件 (*.DXF)\0*.dxf\0所有文件(*.*)\0*.*\0\0" - 1);
  EXPECT_EQ(filter, expected);
  // Several patterns of one choice are separated by semicolons.
  EXPECT_EQ(Win32FilterString({{"图", {"*.dxf", "*.dwg"}}}),
            std::string("图\0*.dxf;*.dwg\0\0", 17));
}

// What another program finds on the clipboard after a computation.
std::string ClipboardBytes(UINT format) {
  std::string bytes;
  if (!::OpenClipboard(nullptr)) return bytes;
  if (::HANDLE data = ::GetClipboardData(format)) {
    const auto* p = static_cast<const char*>(::GlobalLock(data));
    if (format == CF_UNICODETEXT) {
      const auto* w = reinterpret_cast<const wchar_t*>(p);
      bytes.assign(p, wcslen(w) * sizeof(wchar_t));
    } else {
      bytes.assign(p);
    }
    ::GlobalUnlock(data);
  }
  ::CloseClipboard();
  return bytes;
}

using Win32Clipboard = DialogTest;

TEST_F(Win32Clipboard, ComputationLeavesCodePage936TextAndUnicodeText) {
  SetClipboardSeam(nullptr);  // the desktop's clipboard
  ObservedDialog dialog;
  Open(dialog);
  Read(dialog, WriteFile("hollow.dxf", DxfOfLines(HollowRectangle())));
  Click(dialog, IDC_COMPUTE);

  // CF_TEXT: the header in GBK, "面积A(cm2)\t质心x(cm)" (面 C3E6, 积 BBFD, 质 D6CA, 心 D0C4),
  // whatever the program's own ANSI code page is.
  const std::string text = ClipboardBytes(CF_TEXT);
  const std::string gbkStart =
      "\xC3\xE6\xBB\xFD"
      "A(cm2)\t"
      "\xD6\xCA\xD0\xC4"
      "x(cm)\t";
  EXPECT_EQ(text.substr(0, gbkStart.size()), gbkStart);
  // The value line is ASCII, the same bytes in every code page.
  EXPECT_NE(text.find("\n150.00  \t10.00   \t5.00    \t1562.50 \t"), std::string::npos);
  EXPECT_EQ(text.back(), '\n');

  // CF_UNICODETEXT: UTF-16, 面 U+9762, 积 U+79EF.
  const std::string unicode = ClipboardBytes(CF_UNICODETEXT);
  ASSERT_GE(unicode.size(), 6u);
  EXPECT_EQ(unicode.substr(0, 6), std::string("\x62\x97\xEF\x79\x41\x00", 6));
}

// The layer's view of the same clipboard: both formats by their names, the same bytes as
// the desktop's own calls give.
TEST_F(Win32Clipboard, FormatsByNameGiveTheDesktopsBytes) {
  SetClipboardSeam(nullptr);
  ObservedDialog dialog;
  Open(dialog);
  Read(dialog, WriteFile("hollow.dxf", DxfOfLines(HollowRectangle())));
  Click(dialog, IDC_COMPUTE);
  const std::vector<std::string> formats = GetClipboardFormats();
  for (const auto& [name, format] :
       {std::pair<std::string, UINT>{"CF_TEXT", CF_TEXT}, {"CF_UNICODETEXT", CF_UNICODETEXT}}) {
    EXPECT_NE(std::find(formats.begin(), formats.end(), name), formats.end()) << name;
    EXPECT_EQ(GetClipboardData(name), ClipboardBytes(format)) << name;
  }
  EXPECT_EQ(GetClipboardData("no such format"), "");
}

}  // namespace
}  // namespace zeq::test
