#include "app/code_page.h"
#include "properties/result_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace zeq {
namespace {

const SectionProperties kRectangle20x10 = {2,   1,   0.5, 1.0 / 6, 2.0 / 3, 1.0 / 3,
                                           1.0 / 3, 2.0 / 3, 2.0 / 3, 0.25, 0.5};

TEST(FormatBoxText, WidthSignAndZero) {
  struct Row {
    double value;
    const char* text;
  } rows[] = {
      {2, "    2.00"},           {1.0 / 6, "    0.17"},  {12, "   12.00"},
      {-20, "  -20.00"},         {123456.004, "123456.00"}, {1234567.5, "1234567.50"},
      {0.0, "    0.00"},         {-0.0, "    0.00"},    {-0.001, "   -0.00"},
      {0.125, "    0.12"},  // printf's exact binary value: 0.125 ties to even
      {0.375, "    0.38"},
      {std::numeric_limits<double>::infinity(), "     inf"},
  };
  for (const Row& row : rows) EXPECT_EQ(FormatBoxText(row.value), row.text) << row.value;
}

TEST(FormatClipboardText, LayoutOfTheRectangle) {
  const std::string text = FormatClipboardText(kRectangle20x10);
  ASSERT_EQ(text.size(), 246u);
  const std::size_t lf = text.find('\n');
  EXPECT_EQ(lf + 1, 147u);
  EXPECT_EQ(text.substr(147),
            "2.00    \t1.00    \t0.50    \t0.17    \t0.67    \t0.33    \t0.33    \t0.67    \t"
            "0.67    \t0.25    \t0.50    \n");
  EXPECT_EQ(text.find('\r'), std::string::npos);
}

TEST(FormatClipboardText, HeaderDecodesToTheChineseTitles) {
  const std::string header = FormatClipboardText({}).substr(0, 147);
  EXPECT_EQ(Cp936ToUtf8(header),
            "面积A(cm2)\t质心x(cm)\t质心y(cm)\t惯性矩Ix(cm4)\t惯性矩Iy(cm4)\t抵抗矩Wx1(cm3)\t"
            "抵抗矩Wx2(cm3)\t抵抗矩Wy1(cm3)\t抵抗矩Wy2(cm3)\t面积矩Sx(cm3)\t面积矩Sy(cm3)\n");
}

// A byte sequence that code page 936 rejects gives one U+FFFD for its first byte, and the
// conversion goes on with the next byte; the same on every platform's converter.
TEST(Cp936ToUtf8, RejectedBytesBecomeReplacementCharacters) {
  const struct {
    const char* cp936;
    const char* utf8;
  } cases[] = {
      {"\xd6\xd0\xce\xc4 cm2", "中文 cm2"},
      {"A\xd6", "A\xef\xbf\xbd"},                    // a lead byte at the end
      {"\xd6!\xce\xc4", "\xef\xbf\xbd!文"},          // a trail byte out of range
      {"\xd6\xd0\xd6\xd6\xd0", "中种\xef\xbf\xbd"},  // bytes pair up from the left
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Cp936ToUtf8(c.cp936), c.utf8) << c.cp936;
}

TEST(FormatClipboardText, WideNegativeAndZeroValues) {
  SectionProperties p{};
  p.A = -20;
  p.x = -0.0;
  p.Ix = 1234567.891;
  p.Sx = 12;
  const std::string values = FormatClipboardText(p).substr(147);
  EXPECT_EQ(values,
            "-20.00  \t0.00    \t0.00    \t1234567.89\t0.00    \t0.00    \t0.00    \t0.00    \t"
            "0.00    \t12.00   \t0.00    \n");
}

}  // namespace
}  // namespace zeq
