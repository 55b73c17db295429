#include "properties/result_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "app/code_page.h"
#include "properties/result_fields.h"

namespace zeq {
namespace {

const SectionProperties kRectangle20x10 = {2,       1,       0.5,     1.0 / 6, 2.0 / 3, 1.0 / 3,
                                           1.0 / 3, 2.0 / 3, 2.0 / 3, 0.25,    0.5};

TEST(FormatBoxText, WidthSignAndZero) {
  struct Row {
    double value;
    const char* text;
  } rows[] = {
      {2, "    2.00"},
      {1.0 / 6, "    0.17"},
      {12, "   12.00"},
      {-20, "  -20.00"},
      {123456.004, "123456.00"},
      {1234567.5, "1234567.50"},
      {0.0, "    0.00"},
      {-0.0, "    0.00"},
      {-0.001, "   -0.00"},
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

// The field table against the textbook formulas of a b x h rectangle in millimetres: each row
// reads its own value, and its scale is the one from mm to its unit.
TEST(StandardResultFields, KeysValuesAndScalesOfTheRectangle) {
  const double b = 20, h = 10;
  SectionModel model;
  Region& r = model.regions[0];
  r.Add(Vertex{0, 0, 1});
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {0.0, h}, {b, h}, {b, 0.0}, {0.0, 0.0}}) {
    r.Add(Vertex{x, y, 0});
  }
  model.regionCount = 1;
  const SectionProperties p = ComputeProperties(model);
  const std::map<std::string, std::pair<double, std::string>> mm = {
      {"A", {b * h, "cm2"}},
      {"x", {b / 2, "cm"}},
      {"y", {h / 2, "cm"}},
      {"Ix", {b * h * h * h / 12, "cm4"}},
      {"Iy", {h * b * b * b / 12, "cm4"}},
      {"Wx1", {b * h * h / 6, "cm3"}},
      {"Wx2", {b * h * h / 6, "cm3"}},
      {"Wy1", {h * b * b / 6, "cm3"}},
      {"Wy2", {h * b * b / 6, "cm3"}},
      {"Sx", {b * h * h / 8, "cm3"}},
      {"Sy", {h * b * b / 8, "cm3"}},
  };
  std::string keys;
  for (const ResultField& f : StandardResultFields()) {
    keys += std::string(f.key) + " ";
    ASSERT_EQ(mm.count(std::string(f.key)), 1u) << f.key;
    const auto& [value, unit] = mm.at(std::string(f.key));
    EXPECT_NEAR(f.Of(p), value * f.scale, 1e-12 * value) << f.key;
    EXPECT_EQ(f.unit, unit) << f.key;
    // The title names the key and the unit, after the Chinese word.
    EXPECT_NE(f.titleCp936.find(std::string(f.key) + "(" + unit + ")"), std::string::npos);
  }
  EXPECT_EQ(keys, "A x y Ix Iy Wx1 Wx2 Wy1 Wy2 Sx Sy ");
}

// A table of two rows gives a text of two columns, in the table's order.
TEST(FormatClipboardText, ColumnsFollowTheTableGiven) {
  const ResultFields all = StandardResultFields();
  const ResultField two[] = {all[3], all[0]};
  EXPECT_EQ(Cp936ToUtf8(FormatClipboardText(kRectangle20x10, two)),
            "惯性矩Ix(cm4)\t面积A(cm2)\n0.17    \t2.00    \n");
  EXPECT_EQ(FormatClipboardText(kRectangle20x10, {}), "\n\n");
}

}  // namespace
}  // namespace zeq
