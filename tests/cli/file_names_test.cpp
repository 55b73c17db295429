#include "cli/file_names.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "child_process.h"

namespace zeq {
namespace {

TEST(Utf8, WellFormedSequencesAfterTheStandardsTable) {
  struct Row {
    const char* bytes;
    bool valid;
  } rows[] = {
      {"", true},
      {"plain.dxf", true},
      {"\xc3\xa9", true},                  // U+00E9
      {"\xe6\x88\xaa\xe9\x9d\xa2", true},  // 截面
      {"\xf0\x9d\x84\x9e", true},          // U+1D11E
      {"\xf4\x8f\xbf\xbf", true},          // U+10FFFF, the last code point
      {"\xff", false},
      {"\x80", false},              // a continuation byte alone
      {"\xc0\xaf", false},          // overlong '/'
      {"\xe0\x80\xaf", false},      // overlong '/' in three bytes
      {"\xed\xa0\x80", false},      // U+D800, a surrogate
      {"\xf4\x90\x80\x80", false},  // U+110000
      {"\xe2\x82", false},          // cut short at the end
      {"\xe2\x82x", false},         // cut short before an ASCII byte
  };
  for (const Row& row : rows) EXPECT_EQ(IsValidUtf8(row.bytes), row.valid) << row.bytes;
}

// The example of maximal subparts in section 3.9 of the Unicode standard (table 3-8): each
// maximal ill-formed part becomes one U+FFFD.
TEST(Utf8, ReplacementFollowsTheStandardsExample) {
  const std::string bytes = "\x61\xf1\x80\x80\xe1\x80\xc2\x62\x80\x63\x80\xbf\x64";
  const std::string fffd = "\xef\xbf\xbd";
  EXPECT_EQ(ReplaceInvalidUtf8(bytes),
            "a" + fffd + fffd + fffd + "b" + fffd + "c" + fffd + fffd + "d");
  EXPECT_TRUE(IsValidUtf8(ReplaceInvalidUtf8("\xed\xa0\x80\xff\xf4\x90")));
  EXPECT_EQ(ReplaceInvalidUtf8("\xe6\x88\xaa.dxf"), "\xe6\x88\xaa.dxf");
}

TEST(HexBytes, TwoLowercaseDigitsEach) {
  EXPECT_EQ(HexBytes(std::string("a\x1b\n\xff\0", 5)), "611b0aff00");
}

const struct QuoteRow {
  const char* name;
  const char* quoted;
} kQuoteRows[] = {
    // Printable UTF-8 stays as it is, quotes, blanks and backslashes included.
    {"plain name.dxf", "plain name.dxf"},
    {"it's \\ here", "it's \\ here"},
    {"\xe6\x88\xaa\xe9\x9d\xa2.dxf", "\xe6\x88\xaa\xe9\x9d\xa2.dxf"},
    {"(standard input)", "(standard input)"},
    // Anything a terminal would act on, and bytes that are not UTF-8.
    {"a\x1b[31mred", "$'a\\x1b[31mred'"},
    {"two\nlines\ttab\rcr", "$'two\\nlines\\ttab\\rcr'"},
    {"x\xff.dxf", "$'x\\xff.dxf'"},
    {"it's\n", "$'it\\'s\\n'"},
    {"back\\slash\x7f", "$'back\\\\slash\\x7f'"},
    {"c1\xc2\x9b", "$'c1\\xc2\\x9b'"},                     // U+009B, the 8-bit CSI
    {"\xe2\x80\xaetxt.exe", "$'\\xe2\\x80\\xaetxt.exe'"},  // U+202E, right-to-left override
    {"\xe6\x88\xaa\x1b", "$'\xe6\x88\xaa\\x1b'"},          // a valid character kept as it is
    {"\xe2\x82", "$'\\xe2\\x82'"},
};

TEST(QuoteName, PlainNamesUnchangedOthersInShellQuotes) {
  for (const QuoteRow& row : kQuoteRows) EXPECT_EQ(QuoteName(row.name), row.quoted) << row.quoted;
}

// The shell itself as the second method: bash, given the quoted text, prints the name.
TEST(QuoteName, BashReadsTheQuotedNameBack) {
  if (::access("/bin/bash", X_OK) != 0) GTEST_SKIP() << "no /bin/bash to read the quotes back";
  for (const QuoteRow& row : kQuoteRows) {
    if (std::string(row.quoted) == row.name) continue;  // plain names are not shell words
    const test_support::ChildResult bash =
        test_support::RunChild({"/bin/bash", "-c", "printf %s " + QuoteName(row.name)});
    EXPECT_EQ(bash.status, 0) << bash.err;
    EXPECT_EQ(bash.out, row.name) << row.quoted;
  }
}

}  // namespace
}  // namespace zeq
