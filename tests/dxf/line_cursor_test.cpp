#include "dxf/line_cursor.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace zeq {
namespace {

std::vector<std::string> AllLines(std::string_view bytes) {
  LineCursor cursor(bytes);
  std::vector<std::string> lines;
  std::string_view line;
  while (cursor.ReadLine(line)) lines.emplace_back(line);
  EXPECT_TRUE(line.empty()) << "a read at the end yields an empty text";
  return lines;
}

struct LineCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

TEST(LineCursorTest, SplitsLikeATextModeRead) {
  const std::vector<LineCase> cases = {
      {"empty input", "", {}},
      {"line feeds", "0\nLINE\n", {"0", "LINE"}},
      {"CR LF pairs lose the CR", "0\r\nLINE\r\n", {"0", "LINE"}},
      {"only one CR before the LF goes", "a\r\r\n", {"a\r"}},
      {"a lone CR stays in its line", "10\r20\n5\n", {"10\r20", "5"}},
      {"CR at the very end stays", "x\r", {"x\r"}},
      {"last line without a line feed", "0\nEOF", {"0", "EOF"}},
      {"empty lines count", "\n\n", {"", ""}},
      {"Ctrl-Z ends the input mid-line", "0\nLI\x1aNE\n10\n", {"0", "LI"}},
      {"Ctrl-Z at the start of a line",
       "0\n\x1a"
       "LINE\n",
       {"0"}},
      {"Ctrl-Z first", "\x1a\n0\n", {}},
      {"NUL bytes are ordinary", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
  };
  for (const LineCase& c : cases) EXPECT_EQ(AllLines(c.bytes), c.lines) << c.name;
}

TEST(LineCursorTest, LinesHaveNoLengthLimit) {
  const std::string longLine(3'000'000, 'x');
  const std::vector<std::string> lines = AllLines("a\n" + longLine + "\r\nb");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], longLine);
  EXPECT_EQ(lines[2], "b");
}

TEST(ReadGroupPairTest, LookAheadReturnsTheSameGroupAgain) {
  LineCursor cursor("10\n1.5\n20\n2.5\n");
  std::string_view code, value;
  EXPECT_FALSE(ReadGroupPair(cursor, code, value, true));
  EXPECT_EQ(code, "10");
  EXPECT_EQ(value, "1.5");
  EXPECT_FALSE(ReadGroupPair(cursor, code, value, true));
  EXPECT_EQ(code, "10");
  EXPECT_FALSE(ReadGroupPair(cursor, code, value, false));
  EXPECT_EQ(value, "1.5");
  EXPECT_FALSE(ReadGroupPair(cursor, code, value, false));
  EXPECT_EQ(code, "20");
  EXPECT_EQ(value, "2.5");
  EXPECT_TRUE(ReadGroupPair(cursor, code, value, false));
  EXPECT_EQ(code, "");
  EXPECT_EQ(value, "");
}

// Groups are read two lines at a time where both end within the bytes at hand: they must come
// out as two single-line reads give them, wherever the line feeds and CRs fall in the 16 bytes
// looked at together, with look-ahead mixed in.
TEST(ReadGroupPairTest, GroupsAreTheirTwoLinesWhereverTheFeedsFall) {
  std::mt19937 random(20261222);
  const char kAlphabet[] = {'\n', '\n', '\n', '\r', '0', '7', ' ', 'A', '\x0b', '\x01', '\x8a'};
  for (int round = 0; round < 3000; ++round) {
    std::string bytes(random() % 80, ' ');
    for (char& c : bytes) c = kAlphabet[random() % sizeof kAlphabet];
    LineCursor groups(bytes);
    LineCursor lines(bytes);
    for (int group = 0;; ++group) {
      std::string_view code, value, expectedCode, expectedValue;
      const bool lookAhead = random() % 4 == 0;
      const bool end = ReadGroupPair(groups, code, value, lookAhead);
      if (lookAhead) ReadGroupPair(groups, code, value, false);
      const bool codeRead = lines.ReadLine(expectedCode);
      const bool valueRead = lines.ReadLine(expectedValue);
      ASSERT_EQ(end, !codeRead || !valueRead) << "round " << round << ", group " << group;
      ASSERT_EQ(code, expectedCode) << "round " << round << ", group " << group;
      ASSERT_EQ(value, expectedValue) << "round " << round << ", group " << group;
      ASSERT_EQ(groups.Position(), lines.Position()) << "round " << round << ", group " << group;
      if (end) break;
    }
  }
}

TEST(ReadGroupPairTest, EndFlagWhenEitherLineIsMissing) {
  std::string_view code, value;
  LineCursor lastCodeOnly("0\nLINE\n21\n");
  EXPECT_FALSE(ReadGroupPair(lastCodeOnly, code, value, false));
  EXPECT_TRUE(ReadGroupPair(lastCodeOnly, code, value, false));
  EXPECT_EQ(code, "21");
  EXPECT_EQ(value, "");

  // A value line without a line feed is still a line: no end flag yet.
  LineCursor noFinalFeed(" 21\n 7.5");
  EXPECT_FALSE(ReadGroupPair(noFinalFeed, code, value, false));
  EXPECT_EQ(code, " 21");
  EXPECT_EQ(value, " 7.5");

  // Texts are not trimmed.
  LineCursor spaced("  0 \n\tLINE \r\n");
  EXPECT_FALSE(ReadGroupPair(spaced, code, value, false));
  EXPECT_EQ(code, "  0 ");
  EXPECT_EQ(value, "\tLINE ");
}

}  // namespace
}  // namespace zeq
