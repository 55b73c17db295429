// The group pairs of the structured reader: the quick reading of pairs and numbers against the
// general one, and a file read through its buffer against the same bytes in memory.
#include "dxf/cad_group_reader.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace zeq::cad {
namespace {

struct Read {
  std::vector<CadGroup> groups;
  std::vector<std::string> texts;  // copies, taken as each group is read
  std::string error;
};

Read ReadAll(CadGroupReader& reader) {
  Read out;
  CadGroup g;
  while (reader.Next(g)) {
    out.groups.push_back(g);
    out.texts.emplace_back(g.text);
    if (g.code == 0) reader.Forget();
  }
  out.error = reader.error();
  return out;
}

// The same groups read a record at a time, as the structured reader takes them.
Read ReadAllByRecord(CadGroupReader& reader) {
  Read out;
  CadGroup g;
  std::vector<CadGroup> record(3);  // small, so that it must grow
  while (reader.Next(g)) {
    out.groups.push_back(g);
    out.texts.emplace_back(g.text);
    const std::size_t count = reader.ReadRecord(record);
    for (std::size_t k = 0; k < count; ++k) {
      out.groups.push_back(record[k]);
      out.texts.emplace_back(record[k].text);
    }
    reader.Forget();
  }
  out.error = reader.error();
  return out;
}

Read ReadText(const std::string& text, CadGroupParsing parsing) {
  CadGroupReader reader(text, parsing);
  return ReadAll(reader);
}

Read ReadTextByRecord(const std::string& text) {
  CadGroupReader reader(text);
  return ReadAllByRecord(reader);
}

void ExpectSameGroups(const Read& a, const Read& b) {
  ASSERT_EQ(a.groups.size(), b.groups.size());
  for (std::size_t k = 0; k < a.groups.size(); ++k) {
    SCOPED_TRACE("group " + std::to_string(k));
    EXPECT_EQ(a.groups[k].code, b.groups[k].code);
    EXPECT_EQ(a.texts[k], b.texts[k]);
    EXPECT_EQ(a.groups[k].numeric, b.groups[k].numeric);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(a.groups[k].number),
              std::bit_cast<std::uint64_t>(b.groups[k].number));
  }
  EXPECT_EQ(a.error, b.error);
}

TEST(CadGroupReader, QuickAndPlainReadingsGiveTheSameGroups) {
  const std::vector<std::string> texts = {
      "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\n1.5\n 20\n-2.25\n  0\nEOF\n",
      "0\r\nLINE\r\n10\r\n3\r\n20\r\n4\r\n",
      "0\rLINE\r10\r3\r20\r4\r",
      "0\n\rLINE\n\r10\r\n\n7\n",  // LF CR: an empty line between
      "+10\n5\n-0\nLINE\n\t10\t\n\t6.5\t\n",
      "10\n+5\n10\n-.5\n10\n.5\n10\n5.\n10\n1e5\n10\n1.5E-3\n10\ninf\n10\nnan\n10\n0x10\n",
      "10\n9007199254740993\n10\n9007199254740992\n10\n123456789012345678901234567890\n",
      "10\n1.00000000000000011102230246251565404236316680908203125\n10\n0.1\n",
      "10\n00000000000000000000000001.5\n10\n1.0000000000000000000000001\n",
      "10\n1.5x\n10\n1,5\n10\n\n10\n   \n10\n-\n10\n1e400\n10\n1e-400\n",
      "\n\n  10\n1\n\n\n",  // blank lines between pairs and at the end
      "0000010\n2.5\n1234567\nx\n",
      "-1\n2\n",
      "\t10\n1\n +5\n2\n+10\n3\n 1 \n4\n  7\n5\n007\n6\n",  // codes in every column
      "1 5\n2\n",
      "x10\n2\n",
      "\t\t5\n2\n",
      "10x\n2\n",
      "10\n2\n\x1a"
      "20\n3\n",
      "10\n2\n20",  // a code without its value line
      "10\n2.5",    // a last line without a line end
      "  0\nLWPOLYLINE\n 90\n        4\n 70\n     1\n 43\n0.0\n 42\n-0.4142135623730951\n",
      // Long spellings again and again, one differing in its last digit, failed ones too.
      " 42\n0.41421356237309503\n 42\n0.41421356237309503\n 42\n0.41421356237309504\n"
      " 42\n0.41421356237309503\n 10\n1.5x\n 10\n1.5x\n 10\n1e400\n 10\n1e400\n 10\n1.5x\n"
      " 10\n12345678901234567890123456789012345\n 10\n12345678901234567890123456789012345\n",
      // Three-column pairs with signs, blanks, points and line ends of every kind.
      "  0\r\nLINE\r\n 10\r\n-12.5\r\n 20\r -0\t\r 30\n\n 11\n5.\n 21\n.5\n 31\n-\n",
      " 10\n123456789012345\n 20\n1234567890123456\n 30\n-0.00000000000001\n 40\n1.5 x\n",
      " 10\n\t 7.25 \t\n 20\n--1\n 30\n1..5\n 40\n+1\n 50\n1e5\n999\n\xff\n  0\n\n",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    const Read plain = ReadText(text, CadGroupParsing::kPlain);
    ExpectSameGroups(ReadText(text, CadGroupParsing::kTuned), plain);
    ExpectSameGroups(ReadTextByRecord(text), plain);
  }
}

TEST(CadGroupReader, RecordsOfRandomNumbersReadAsTheGeneralReadingReadsThem) {
  // Values of every short shape (the quick paths' ground) between blanks and line ends of
  // every kind, each text padded so that its last pairs are read near its end.
  std::mt19937_64 random(20261227);
  const char* const eols[] = {"\n", "\r\n", "\r"};
  for (int round = 0; round < 40; ++round) {
    std::string text = "  0\nLINE\n";
    const std::string eol = eols[round % 3];
    for (int k = 0; k < 4000; ++k) {
      text += (random() % 2 ? " 10" : "  5") + eol;
      if (random() % 8 == 0) text += random() % 2 ? " " : "\t";
      if (random() % 4 == 0) text += '-';
      const int digits = static_cast<int>(random() % 20);
      const int point = static_cast<int>(random() % (digits + 2));
      for (int d = 0; d < digits; ++d) {
        if (d == point) text += '.';
        text += static_cast<char>('0' + random() % 10);
      }
      if (point == digits && random() % 2) text += '.';
      if (random() % 16 == 0) text += "xe.-+ \t"[random() % 7];
      if (random() % 8 == 0) text += ' ';
      text += eol;
    }
    SCOPED_TRACE("round " + std::to_string(round));
    ExpectSameGroups(ReadTextByRecord(text), ReadText(text, CadGroupParsing::kPlain));
  }
}

TEST(CadGroupReader, QuickNumbersAreTheCorrectlyRoundedOnes) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"0.1", 0.1},
      {"-2.5", -2.5},
      {"9007199254740993", 9007199254740992.0},  // a tie: to even
      {"123.456", 123.456},
      {"0.0000000000000000000001", 1e-22},
      {"4503599627370497.5", 4503599627370498.0},
  };
  for (const Case& c : cases) {
    double v = 0;
    ASSERT_TRUE(ParseCadNumber(c.text, v)) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
  double zero = 1;
  ASSERT_TRUE(ParseCadNumber("-0.0", zero));
  EXPECT_TRUE(zero == 0 && std::signbit(zero));

  // Random spellings of every length of digits and fraction, against the general reading.
  std::mt19937_64 random(20261226);
  for (int k = 0; k < 200000; ++k) {
    std::string text = random() % 2 ? "-" : "";
    const int digits = 1 + static_cast<int>(random() % 24);
    const int point = static_cast<int>(random() % (digits + 1));
    for (int d = 0; d < digits; ++d) {
      if (d == point && d > 0) text += '.';
      text += static_cast<char>('0' + random() % 10);
    }
    double quick = 0;
    double plain = 0;
    const bool quickOk = ParseCadNumber(text, quick);
    ASSERT_EQ(quickOk, ParseCadNumberPlain(text, plain)) << text;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(quick), std::bit_cast<std::uint64_t>(plain)) << text;
  }
  for (int k = 0; k < 100000; ++k) {
    char text[40];
    std::snprintf(
        text, sizeof text, "%.*f", static_cast<int>(random() % 12),
        std::ldexp(static_cast<double>(random() >> 11), -static_cast<int>(random() % 60)));
    double quick = 0;
    double plain = 0;
    ASSERT_TRUE(ParseCadNumber(text, quick)) << text;
    ASSERT_TRUE(ParseCadNumberPlain(text, plain)) << text;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(quick), std::bit_cast<std::uint64_t>(plain)) << text;
  }
}

// A drawing's text larger than the file buffer, so that the buffer's end falls inside pairs.
std::string LongText(const std::string& pad, const std::string& eol) {
  std::string out = "999" + eol + pad + eol;
  for (int k = 0; out.size() < 700000; ++k) {
    out += "  0" + eol + "LINE" + eol + "  8" + eol + "PLATE" + eol;
    out += " 10" + eol + std::to_string(k) + ".125" + eol + " 20" + eol + "-3.5" + eol;
    if (k == 9000) out += "  1" + eol + std::string(300000, 'x') + eol;  // longer than a buffer
  }
  return out + "  0" + eol + "EOF" + eol;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.string().c_str(), "wb");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
  std::fclose(f);
}

TEST(CadGroupReader, FileThroughItsBufferGivesTheGroupsOfItsBytes) {
  const std::filesystem::path dir = testing::MakeUniqueTempDir("zeq_cad_group_reader_test");
  const std::filesystem::path path = dir / "long.dxf";
  for (const std::string eol : {"\n", "\r\n", "\r"}) {
    for (int pad = 0; pad < 24; ++pad) {
      SCOPED_TRACE("line end " + std::to_string(eol.size()) + ", pad " + std::to_string(pad));
      std::string text = LongText(std::string(pad, 'p'), eol);
      if (pad == 5)
        text +=
            "\x1a"
            "rubbish";
      ASSERT_NO_FATAL_FAILURE(WriteFile(path, text));
      std::FILE* f = std::fopen(path.string().c_str(), "rb");
      ASSERT_NE(f, nullptr);
      CadGroupReader reader(f, text.size());
      const Read fromFile = ReadAll(reader);
      EXPECT_EQ(reader.readError(), 0);
      const Read inMemory = ReadText(text, CadGroupParsing::kPlain);
      ExpectSameGroups(fromFile, inMemory);
      std::rewind(f);
      CadGroupReader byRecord(f, text.size());
      ExpectSameGroups(ReadAllByRecord(byRecord), inMemory);
      std::fclose(f);
    }
  }
  // A binary file larger than the buffer: read whole, the same groups as in memory.
  std::string binary("AutoCAD Binary DXF\r\n\x1a\0", 22);
  const auto code = [&binary](int c) {
    binary += static_cast<char>(c & 0xFF);
    binary += static_cast<char>(c >> 8);
  };
  code(0);
  binary += std::string("SECTION") + '\0';
  for (int k = 0; k < 40000; ++k) {
    code(10);
    const double x = k + 0.25;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    for (int b = 0; b < 8; ++b) binary += static_cast<char>(bits >> (8 * b));  // little-endian
  }
  code(0);
  binary += std::string("EOF") + '\0';
  ASSERT_NO_FATAL_FAILURE(WriteFile(path, binary));
  std::FILE* f = std::fopen(path.string().c_str(), "rb");
  ASSERT_NE(f, nullptr);
  CadGroupReader reader(f, binary.size());
  const Read fromFile = ReadAll(reader);
  std::fclose(f);
  EXPECT_TRUE(reader.binary());
  EXPECT_EQ(fromFile.groups.size(), 40002u);
  CadGroupReader inMemory(binary);
  ExpectSameGroups(fromFile, ReadAll(inMemory));
  CadGroupReader inMemoryByRecord(binary);
  ExpectSameGroups(fromFile, ReadAllByRecord(inMemoryByRecord));
  std::filesystem::remove_all(dir);
}

TEST(CadGroupReader, RecordTextStaysValidAcrossRefillsUntilForget) {
  // One record of 60,000 groups: its texts live in several buffers, all kept until Forget.
  std::string text = "0\nLWPOLYLINE\n";
  for (int k = 0; k < 30000; ++k) {
    text += "10\n" + std::to_string(k) + "\n1\nname" + std::to_string(k) + "\n";
  }
  text += "0\nEOF\n";
  const std::filesystem::path dir = testing::MakeUniqueTempDir("zeq_cad_group_reader_test");
  const std::filesystem::path path = dir / "record.dxf";
  ASSERT_NO_FATAL_FAILURE(WriteFile(path, text));
  std::FILE* f = std::fopen(path.string().c_str(), "rb");
  ASSERT_NE(f, nullptr);
  CadGroupReader reader(f, text.size());
  CadGroup g;
  ASSERT_TRUE(reader.Next(g));
  std::vector<CadGroup> record;
  while (reader.NextInRecord(g)) record.push_back(g);
  ASSERT_EQ(record.size(), 60000u);
  for (int k = 0; k < 30000; ++k) {
    ASSERT_EQ(record[2 * k].text, std::to_string(k));
    ASSERT_EQ(record[2 * k + 1].text, "name" + std::to_string(k));
  }
  reader.Forget();
  ASSERT_TRUE(reader.Next(g));
  EXPECT_EQ(g.text, "EOF");
  std::fclose(f);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zeq::cad
