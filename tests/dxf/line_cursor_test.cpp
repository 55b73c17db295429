#include "dxf/line_cursor.h"

#include <gtest/gtest.h>

#include <cstdio>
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

// Lines up to the limit are read whole, from memory and through the file buffer, which must
// grow for them; a longer one ends the input right before it.
TEST(LineCursorTest, LinesUpToTheLengthLimit) {
  const std::string longest(kMaxLineBytes, 'x');
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
    LineCursor::Overrun overrun;
  };
  const std::vector<Case> cases = {
      {"the longest line",
       "a\n" + longest + "\nb",
       {"a", longest, "b"},
       LineCursor::Overrun::kNone},
      {"the longest last line", "a\n" + longest, {"a", longest}, LineCursor::Overrun::kNone},
      {"one byte more", "a\n" + longest + "y\nb\n", {"a"}, LineCursor::Overrun::kLineTooLong},
      {"a CR counts", "a\n" + longest + "\r\nb\n", {"a"}, LineCursor::Overrun::kLineTooLong},
      {"one byte more at the end", "a\n" + longest + "y", {"a"}, LineCursor::Overrun::kLineTooLong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LineCursor inMemory(c.bytes);
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(c.bytes.data(), 1, c.bytes.size(), file), c.bytes.size());
    std::rewind(file);
    LineCursor fromFile(file);
    for (LineCursor* cursor : {&inMemory, &fromFile}) {
      std::vector<std::string> lines;
      std::string_view line;
      while (cursor->ReadLine(line)) lines.emplace_back(line);
      EXPECT_EQ(lines, c.lines);
      EXPECT_EQ(cursor->LimitOverrun(), c.overrun);
      EXPECT_FALSE(cursor->ReadLine(line)) << "the input stays ended";
    }
    std::fclose(file);
  }
}

// A file is read up to its size limit: the whole of it at the limit; past it the input ends
// where the reading stopped, with the reason.
TEST(LineCursorTest, FileUpToTheSizeLimit) {
  std::string bytes;
  for (int i = 0; i < 100000; ++i) bytes += std::to_string(i) + "\n";
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
  for (const std::size_t limit : {bytes.size(), bytes.size() - 1, bytes.size() / 2}) {
    SCOPED_TRACE(limit);
    std::rewind(file);
    LineCursor cursor(file, limit);
    std::size_t count = 0, through = 0;
    std::string_view line;
    bool inOrder = true;
    while (cursor.ReadLine(line)) {
      inOrder = inOrder && line == std::to_string(count++);
      through += line.size() + 1;
    }
    EXPECT_TRUE(inOrder);
    EXPECT_LE(through, limit + 1) << "nothing past the byte that passes the limit";
    EXPECT_EQ(cursor.LimitOverrun(), limit == bytes.size() ? LineCursor::Overrun::kNone
                                                           : LineCursor::Overrun::kInputTooLarge);
    if (limit == bytes.size() / 2) {
      EXPECT_GT(through, limit / 2);
    }
  }
  std::fclose(file);
}

// An endless line (the zero device) ends at the limit instead of growing the buffer forever.
TEST(LineCursorTest, EndlessLineStopsAtTheLimit) {
  std::FILE* zeros = std::fopen("/dev/zero", "rb");
  ASSERT_NE(zeros, nullptr);
  LineCursor cursor(zeros);
  std::string_view line;
  EXPECT_FALSE(cursor.ReadLine(line));
  EXPECT_EQ(cursor.LimitOverrun(), LineCursor::Overrun::kLineTooLong);
  EXPECT_EQ(cursor.ReadError(), 0);
  std::fclose(zeros);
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
