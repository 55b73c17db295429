/*
 * Runs the command line in-process on small DXF drawings and compares exit status, standard output
 * and standard error with exact text or closed-form values. Line and Box make the entities,
 * CliTest::Write wraps them into a file, and RunTool hands back what the run wrote. Two tests call
 * RunCli themselves, with stream buffers that fail or throw part way through a batch. Others call
 * ReadStream and the formatters directly. Drawings are in mm and results in cm, so a 20 x 10 box
 * has A = 2.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <new>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include "app/code_page.h"
#include "cli/cli_run.h"
#include "cli/file_names.h"
#include "cli/output_format.h"
#include "cli_runner.h"
#include "properties/result_fields.h"
#include "properties/result_text.h"
#include "properties/section_properties.h"
#include "support/temp_dir.h"

namespace zeq {
namespace {

using testing::CliRun;
using testing::RunTool;

// A DXF file alternates a group code line with a value line: 10 and 20 hold the start point, 11
// and 21 the end point.
std::string Line(double x1, double y1, double x2, double y2) {
  std::ostringstream s;
  s << "0\nLINE\n10\n" << x1 << "\n20\n" << y1 << "\n11\n" << x2 << "\n21\n" << y2 << "\n";
  return s.str();
}

// Each edge starts where the one before it ended and the last returns to (x0, y0), so the four
// lines close into one region.
std::string Box(double x0, double y0, double x1, double y1) {
  return Line(x0, y0, x1, y0) + Line(x1, y0, x1, y1) + Line(x1, y1, x0, y1) + Line(x0, y1, x0, y0);
}

// Small drawings, each test in a folder of its own.
class CliTest : public testing::TempDirTest {
 protected:
  // A drawing of these entities; hides the fixture's Write of raw bytes.
  std::string Write(const std::string& name, const std::string& entities) const {
    // The qualified name matters: a plain Write here would call this function again without end.
    return TempDirTest::Write(name, "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n");
  }
};

// The 20 x 10 mm box as 2 x 1 cm: Ix = 2 * 1^3 / 12 = 0.17, Iy = 1 * 2^3 / 12 = 0.67, Wx = Ix /
// 0.5 = 0.33, Wy = Iy / 1 = 0.67. Sx is the half area 1 times its arm 0.25, Sy the half area times
// 0.5. Each number is padded to eight characters, the last one too.
const char kRectangleValues[] =
    "2.00    \t1.00    \t0.50    \t0.17    \t0.67    \t0.33    \t0.33    \t0.67    \t0.67    \t"
    "0.25    \t0.50    \n";
const char kUtf8Header[] =
    "面积A(cm2)\t质心x(cm)\t质心y(cm)\t惯性矩Ix(cm4)\t惯性矩Iy(cm4)\t抵抗矩Wx1(cm3)\t"
    "抵抗矩Wx2(cm3)\t抵抗矩Wy1(cm3)\t抵抗矩Wy2(cm3)\t面积矩Sx(cm3)\t面积矩Sy(cm3)\n";

TEST_F(CliTest, DefaultOutputIsTheClipboardTextInUtf8) {
  const std::string file = Write("rect.dxf", Box(0, 0, 20, 10));
  const CliRun run = RunTool({file});
  EXPECT_EQ(run.status, kExitOk);
  EXPECT_EQ(run.out, std::string(kUtf8Header) + kRectangleValues);
  EXPECT_EQ(run.err, "");
  // Standard input reads the same.
  std::ifstream f(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(f), {}};
  // The whole outputs can be compared because the text for a single input carries no file name.
  EXPECT_EQ(RunTool({"-"}, bytes).out, run.out);
}

TEST_F(CliTest, JsonAndCsvCarryShortestRoundTripNumbers) {
  const std::string file = Write("rect.dxf", Box(0, 0, 20, 10));
  const CliRun json = RunTool({"--json", file});
  EXPECT_EQ(json.status, kExitOk);
  // The name as a JSON string: a Windows path's backslashes are escaped.
  std::string jsonFile;
  for (char c : file) {
    if (c == '\\') jsonFile += '\\';
    jsonFile += c;
  }
  // The digits are the fewest that read back to the same double, so 1/6 needs all of
  // 0.16666666666666666 while 0.25 stays short.
  EXPECT_EQ(json.out, "{\"file\": \"" + jsonFile +
                          "\", \"regions\": 1, \"A\": 2, \"x\": 1, \"y\": 0.5, "
                          "\"Ix\": 0.16666666666666666, \"Iy\": 0.6666666666666666, "
                          "\"Wx1\": 0.3333333333333333, \"Wx2\": 0.3333333333333333, "
                          "\"Wy1\": 0.6666666666666666, \"Wy2\": 0.6666666666666666, "
                          "\"Sx\": 0.25, \"Sy\": 0.5}\n");
  // The same file given twice yields two rows under one header; repeated inputs are not merged.
  const CliRun csv = RunTool({"--csv", file, file});
  EXPECT_EQ(csv.out, "file,A,x,y,Ix,Iy,Wx1,Wx2,Wy1,Wy2,Sx,Sy\n" + file +
                         ",2,1,0.5,0.16666666666666666,0.6666666666666666,0.3333333333333333,"
                         "0.3333333333333333,0.6666666666666666,0.6666666666666666,0.25,0.5\n" +
                         file +
                         ",2,1,0.5,0.16666666666666666,0.6666666666666666,0.3333333333333333,"
                         "0.3333333333333333,0.6666666666666666,0.6666666666666666,0.25,0.5\n");
}

TEST_F(CliTest, ToggleMarksRegionsLikeTheMenu) {
  // Region 1 is the 16 cm2 outer square and region 2 the 4 cm2 hole inside it, so the area as read
  // is 16 - 4 = 12.
  const std::string file = Write("square.dxf", Box(0, 0, 40, 40) + Box(10, 10, 30, 30));
  const CliRun asRead = RunTool({"--json", file});
  EXPECT_NE(asRead.out.find("\"A\": 12,"), std::string::npos) << asRead.out;
  // Region 2 changes from hole to outer: 16 + 4 = 20.
  const CliRun holeOuter = RunTool({"--json", "--toggle", "2", file});
  EXPECT_NE(holeOuter.out.find("\"A\": 20,"), std::string::npos) << holeOuter.out;
  // Region 1 becomes a hole as well: -16 - 4 = -20. This run also covers the spelling with an
  // equals sign.
  const CliRun bothHoles = RunTool({"--json", "--toggle=1", file});
  EXPECT_NE(bothHoles.out.find("\"A\": -20,"), std::string::npos) << bothHoles.out;
  // Naming a region twice flips it and flips it back, so the output must equal the untouched one.
  const CliRun twice = RunTool({"--json", "--toggle", "2,2", file});
  EXPECT_EQ(twice.out, asRead.out);

  const CliRun regions = RunTool({"--regions", "--toggle", "2", file});
  EXPECT_EQ(regions.out,
            "region\tkind\tvertices\tarea(cm2)\txmin\tymin\txmax\tymax\n"
            "1\touter\t4\t16.0000\t0.000\t0.000\t40.000\t40.000\n"
            "2\touter\t4\t4.0000\t10.000\t10.000\t30.000\t30.000\n");

  // The drawing has two regions, so 3 names none. That counts as a usage error although the file
  // itself reads well, and no result is printed.
  const CliRun missing = RunTool({"--toggle", "3", file});
  EXPECT_EQ(missing.status, kExitUsage);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find("--toggle 3"), std::string::npos);
}

TEST_F(CliTest, FileErrorsNameTheFileAndTheOthersStillRun) {
  const std::string good = Write("rect.dxf", Box(0, 0, 20, 10));
  const std::string absent = Path("absent.dxf");
  // Both failing inputs stand before the good one, so its row proves the batch went on. The
  // directory fails with a different message from the absent file: reading is what goes wrong, not
  // opening.
  const CliRun run = RunTool({"--csv", absent, dir_.string(), good});
  EXPECT_EQ(run.status, kExitFileError);
  EXPECT_NE(run.err.find(absent + ": cannot open: No such file or directory"), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find(dir_.string() + ": cannot read: Is a directory"), std::string::npos)
      << run.err;
  EXPECT_NE(run.out.find(good + ",2,1,0.5,"), std::string::npos);
}

TEST_F(CliTest, NoClosedRegionWarnsButStillPrints) {
  // The two lines share the corner (10, 0) but nothing leads back to (0, 0), so the chain stays
  // open.
  const std::string open = Write("open.dxf", Line(0, 0, 10, 0) + Line(10, 0, 10, 10));
  const CliRun run = RunTool({open});
  EXPECT_EQ(run.status, kExitNoRegion);
  EXPECT_NE(run.err.find("warning: " + open + ": no closed region"), std::string::npos);
  EXPECT_EQ(run.out, std::string(kUtf8Header) +
                         "0.00    \t0.00    \t0.00    \t0.00    \t0.00    \t0.00    \t0.00    \t"
                         "0.00    \t0.00    \t0.00    \t0.00    \n");
}

// No row creates a.dxf, so the usage status has to come from the arguments alone. The --toggle
// rows cover a number below the first region, an empty item between commas, and no value at all.
TEST(CliUsage, HelpVersionAndErrors) {
  struct Row {
    std::vector<std::string> args;
    int status;
    const char* inOut;  // text expected in stdout (status 0) or stderr
  } rows[] = {
      {{"--version"}, kExitOk, "1.0.0.2\n"},
      {{"--help"}, kExitOk, "Usage: zeq-cli"},
      {{}, kExitUsage, "no input file"},
      {{"--frobnicate", "a.dxf"}, kExitUsage, "unknown option '--frobnicate'"},
      {{"--json", "--csv", "a.dxf"}, kExitUsage, "exclude each other"},
      {{"--toggle", "0", "a.dxf"}, kExitUsage, "--toggle takes"},
      {{"--toggle", "1,,2", "a.dxf"}, kExitUsage, "--toggle takes"},
      {{"--toggle"}, kExitUsage, "--toggle needs"},
  };
  for (const Row& row : rows) {
    const CliRun run = RunTool(row.args);
    EXPECT_EQ(run.status, row.status);
    const std::string& text = row.status == kExitOk ? run.out : run.err;
    EXPECT_NE(text.find(row.inOut), std::string::npos) << text;
  }
}

// An output that takes the first `capacity` bytes and then fails, as a full disk does.
class FailingBuffer : public std::streambuf {
 public:
  // No put area is set up, so single characters go to overflow and blocks to xsputn, and both are
  // counted against the capacity.
  explicit FailingBuffer(std::size_t capacity) : capacity_(capacity) {}
  const std::string& written() const { return written_; }

 protected:
  // written_ never grows past capacity_, so the subtraction cannot wrap. With capacity 10 and 4
  // bytes held, a write of 8 takes 6 and returns 6; the short count is what tells the ostream that
  // the write failed.
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    const std::size_t taken = std::min<std::size_t>(n, capacity_ - written_.size());
    written_.append(s, taken);
    return static_cast<std::streamsize>(taken);
  }
  // An eof argument carries no character to store, and not_eof reports success for it. A real
  // character goes through xsputn, so the limit is applied in one place.
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
  }

 private:
  std::size_t capacity_;
  std::string written_;
};

TEST_F(CliTest, FailingOutputStopsTheBatchWithStatus4) {
  const std::string rect = Write("rect.dxf", Box(0, 0, 20, 10));
  const std::string missing = Path("missing.dxf");
  // A normal run supplies the reference line, whose length then sets the capacities at which the
  // second line breaks off.
  const std::string firstFile = RunTool({"--json", rect}).out;
  const struct Row {
    std::size_t capacity;
    std::vector<std::string> args;
    std::string written;
  } rows[] = {
      {0, {"--version"}, ""},
      {0, {"--json", rect}, ""},
      // The second file's line fails part way; the missing third file is never tried.
      {firstFile.size(), {"--json", rect, rect, missing}, firstFile},
      {firstFile.size() + 10, {"--json", rect, rect, missing}, firstFile + firstFile.substr(0, 10)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.capacity);
    FailingBuffer buffer(row.capacity);
    std::ostream out(&buffer);
    std::istringstream in;
    std::ostringstream err;
    // Comparing the whole of err also shows that the missing file was not tried, since its own
    // message would follow.
    EXPECT_EQ(RunCli(row.args, in, out, err), kExitWriteError);
    // A stream that is no file sets no errno: the message says EIO.
    EXPECT_EQ(err.str(), "zeq-cli: write error: Input/output error\n");
    EXPECT_EQ(buffer.written(), row.written);
  }
}

// Standard input whose reading throws, as an allocation deep in a buffer may.
class ThrowingBuffer : public std::streambuf {
 public:
  explicit ThrowingBuffer(bool outOfMemory) : outOfMemory_(outOfMemory) {}

 protected:
  // There is no get area, so the first read already ends here and throws; standard input delivers
  // no byte at all.
  int_type underflow() override {
    if (outOfMemory_) throw std::bad_alloc();
    throw std::runtime_error("the stream broke");
  }

 private:
  bool outOfMemory_;
};

TEST_F(CliTest, AnExceptionInOneFileLeavesTheOthersOutput) {
  const std::string rect = Write("rect.dxf", Box(0, 0, 20, 10));
  const std::string square = Write("square.dxf", Box(0, 0, 40, 40) + Box(10, 10, 30, 30));
  // JSON lines have no header, so the output of a batch is the outputs of its files run singly,
  // joined in order.
  const std::string expectedOut = RunTool({"--json", rect}).out + RunTool({"--json", square}).out;
  for (const bool outOfMemory : {true, false}) {
    ThrowingBuffer buffer(outOfMemory);
    std::istream in(&buffer);
    in.exceptions(std::ios::badbit);  // so that istream::read lets the exception through
    std::ostringstream out, err;
    EXPECT_EQ(RunCli({"--json", rect, "-", square}, in, out, err), kExitFileError);
    EXPECT_EQ(out.str(), expectedOut);
    EXPECT_EQ(err.str(), outOfMemory ? "zeq-cli: (standard input): out of memory\n"
                                     : "zeq-cli: (standard input): the stream broke\n");
  }
}

// An input of exactly the limit is accepted and one byte more is refused, so the rows sit on both
// sides of that edge, for small inputs and for ones of several megabytes.
TEST(ReadStream, StopsOneBytePastTheLimit) {
  const struct Row {
    std::size_t size, limit;
    StreamReadStatus status;
  } rows[] = {
      {0, 1000, StreamReadStatus::kOk},
      {999, 1000, StreamReadStatus::kOk},
      {1000, 1000, StreamReadStatus::kOk},
      {1001, 1000, StreamReadStatus::kTooLarge},
      {5000, 1000, StreamReadStatus::kTooLarge},
      {3 << 20, 3 << 20, StreamReadStatus::kOk},  // several chunks
      {(3 << 20) + 1, 3 << 20, StreamReadStatus::kTooLarge},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.size);
    std::string input(row.size, '\0');
    // i * 7 alone repeats every 256 bytes; the slow i / 251 term breaks that, so that byte 0 is 0
    // but byte 256 is 1. A chunk lost, doubled or swapped would then show in the comparison.
    for (std::size_t i = 0; i < input.size(); ++i) input[i] = static_cast<char>(i * 7 + i / 251);
    std::istringstream in(input);
    // Old content must be replaced, not appended to.
    std::string bytes = "left over";
    const StreamReadResult result = ReadStream(in, row.limit, bytes);
    EXPECT_EQ(result.status, row.status);
    if (row.status == StreamReadStatus::kOk) {
      EXPECT_EQ(bytes, input);
    }
  }
}

TEST_F(CliTest, StandardInputReadTwiceGivesTheSecondTimeNothing) {
  const std::string bytes = "0\nSECTION\n2\nENTITIES\n" + Box(0, 0, 20, 10) + "0\nENDSEC\n0\nEOF\n";
  // The first "-" consumes the stream, so the second reads an empty drawing. It still gets its row
  // of zeros, with the centroid as -0, and its missing region decides the status of the whole run.
  const CliRun run = RunTool({"--csv", "-", "-"}, bytes);
  EXPECT_EQ(run.status, kExitNoRegion);
  EXPECT_EQ(run.out,
            "file,A,x,y,Ix,Iy,Wx1,Wx2,Wy1,Wy2,Sx,Sy\n"
            "(standard input),2,1,0.5,0.16666666666666666,0.6666666666666666,"
            "0.3333333333333333,0.3333333333333333,0.6666666666666666,"
            "0.6666666666666666,0.25,0.5\n"
            "(standard input),0,-0,-0,0,0,0,0,0,0,0,0\n");
}

// Rows with coordinates of 1e300 stay whole: printf with a buffer large enough for any double
// is the reference for the bounding box, the closed form for the area.
TEST_F(CliTest, RegionRowsStayWholeAtHugeCoordinates) {
  const std::string file = Write("far.dxf", Box(0, 0, 10, 10) + Box(1e300, 0, 2e300, 10));
  // Two inputs give two blocks of four lines: the name, the header and one row for each region.
  const CliRun run = RunTool({"--regions", file, file});
  EXPECT_EQ(run.status, kExitOk);
  std::vector<std::string> lines;
  std::istringstream text(run.out);
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 8u) << run.out;
  ASSERT_EQ(run.out.back(), '\n');
  // At %.3f a value of 1e300 takes 301 digits, the point and three decimals, so the row's two huge
  // numbers need 610 characters and fit easily.
  char box[2048];
  std::snprintf(box, sizeof box, "%.3f\t%.3f\t%.3f\t%.3f", 1e300, 0.0, 2e300, 10.0);
  for (int block = 0; block < 2; ++block) {
    const auto at = [&](int k) { return lines[4 * block + k]; };
    EXPECT_EQ(at(0), "==> " + file + " <==");
    EXPECT_EQ(at(1), "region\tkind\tvertices\tarea(cm2)\txmin\tymin\txmax\tymax");
    EXPECT_EQ(at(2), "1\touter\t4\t1.0000\t0.000\t0.000\t10.000\t10.000");
    const std::string row = at(3);
    ASSERT_EQ(row.rfind("2\thole\t4\t", 0), 0u) << row;
    // The prefix just checked is nine characters long, so the area starts at index 9 and runs to
    // the next tab.
    const std::size_t areaEnd = row.find('\t', 9);
    // The area is -1e300 * 10 mm2 * 0.01 = -1e299 cm2, negative for a hole. Dividing by it makes
    // the tolerance relative; an absolute one would mean nothing at this size.
    EXPECT_NEAR(std::stod(row.substr(9, areaEnd - 9)) / (-1e300 * 10 * 0.01), 1, 1e-12);
    EXPECT_EQ(row.substr(areaEnd + 1), box);
  }
}

TEST_F(CliTest, NamesWithControlsAndBytesBeyondUtf8) {
  const std::string plain = Write("rect.dxf", Box(0, 0, 20, 10));
  // The name holds an escape sequence that clears a terminal, a line break, and 0xff, a byte that
  // UTF-8 never uses.
  const std::string odd = Write("a\x1b[2J\nb\xff.dxf", Box(0, 0, 20, 10));
  const std::string quoted = "$'" + dir_.string() + "/a\\x1b[2J\\nb\\xff.dxf'";

  const CliRun text = RunTool({plain, odd});
  EXPECT_EQ(text.status, kExitOk);
  const std::string block = std::string(kUtf8Header) + kRectangleValues;
  // With more than one input each block gets a heading, and only the odd name is quoted there.
  EXPECT_EQ(text.out, "==> " + plain + " <==\n" + block + "==> " + quoted + " <==\n" + block);

  const CliRun json = RunTool({"--json", odd});
  // In JSON the controls become escapes and 0xff becomes U+FFFD. That replacement loses the byte,
  // which is why file_bytes follows with the exact name in hex.
  const std::string expectedName = dir_.string() + "/a\\u001b[2J\\nb\xef\xbf\xbd.dxf";
  EXPECT_EQ(json.out.substr(0, json.out.find(", \"regions\"")),
            "{\"file\": \"" + expectedName + "\", \"file_bytes\": \"" + HexBytes(odd) + "\"");
  // The hex gives the name back.
  const std::string hex = json.out.substr(json.out.find("\"file_bytes\": \"") + 15);
  std::string decoded;
  // Two hex digits make one byte, "1b" giving ESC, up to the closing quote of the JSON string.
  for (std::size_t i = 0; hex[i] != '"'; i += 2) {
    decoded += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
  EXPECT_EQ(decoded, odd);

  const CliRun missing = RunTool({odd + ".missing"});
  // The closing quote is cut off and put back after .missing, as the whole name is quoted as one
  // piece.
  EXPECT_EQ(missing.err, "zeq-cli: " + quoted.substr(0, quoted.size() - 1) +
                             ".missing': cannot open: No such file or directory\n");
  const CliRun option = RunTool({"--\x1b[2J"});
  EXPECT_NE(option.err.find("unknown option $'--\\x1b[2J'"), std::string::npos) << option.err;
}

// Outputs written from a table other than the eleven: the rows alone decide the columns.
TEST(ResultFieldTable, EveryOutputFollowsTheTableGiven) {
  const ResultField* a = nullptr;
  const ResultField* iy = nullptr;
  for (const ResultField& f : StandardResultFields()) {
    if (f.key == "A") a = &f;
    if (f.key == "Iy") iy = &f;
  }
  ASSERT_TRUE(a && iy);
  // Iy before A reverses the standard order, so a writer that kept an order of its own would fail.
  // The assertion above guards these two dereferences.
  const ResultField two[] = {*iy, *a};
  SectionProperties p;
  p.A = 2;
  p.Iy = 2.0 / 3;
  EXPECT_EQ(FormatJsonLine("f.dxf", 1, p, two),
            "{\"file\": \"f.dxf\", \"regions\": 1, \"Iy\": 0.6666666666666666, \"A\": 2}\n");
  EXPECT_EQ(FormatCsvHeader(two), "file,Iy,A\n");
  EXPECT_EQ(FormatCsvRow("f.dxf", p, two), "f.dxf,0.6666666666666666,2\n");
  // The clipboard text is in code page 936 and is converted before it is compared with the UTF-8
  // literal.
  EXPECT_EQ(Cp936ToUtf8(FormatClipboardText(p, two)),
            "惯性矩Iy(cm4)\t面积A(cm2)\n0.67    \t2.00    \n");
}

// The example drawings against their closed-form section values.
TEST(CliExamples, SectionsAgreeWithTheirFormulas) {
  struct Row {
    const char* file;
    double A, x, y, tolerance;  // cm2, cm, cm; relative tolerance from the 1 mm chords
  } rows[] = {
      // I-beam 200 x 100, web 5.6, flanges 8.5, root radius 12: 2 b tf + (h - 2 tf) tw + (4 - pi)
      // r^2.
      {"ibeam_fillets.dxf", (1700 + 183 * 5.6 + (4 - M_PI) * 144) * 0.01, 5, 10, 2e-3},
      // Tube 100 x 60, wall 5, corner radii 8 outside and 3 inside.
      {"hollow_rectangle_bulges.dxf", (6000 - (4 - M_PI) * 64 - 4500 + (4 - M_PI) * 9) * 0.01, 5, 3,
       2e-3},
      // Plate 200 x 100 less two bores of radius 10 and a 40 x 12 slot with round ends.
      {"plate_bores_slot.dxf", (20000 - 2 * M_PI * 100 - 40 * 12 - M_PI * 36) * 0.01, 10, 5, 2e-3},
  };
  // For the I-beam the sum is 1700 + 1024.8 + 123.6 = 2848.4 mm2, or 28.48 cm2, and the tolerance
  // allows about 0.06 either way. Its centroid (5, 10) is half the 100 mm width and half the 200
  // mm depth.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    const CliRun run = RunTool({"--csv", std::string(ZEQ_EXAMPLES_DIR) + "/" + row.file});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    std::istringstream csv(run.out.substr(run.out.find('\n') + 1));
    std::string name;
    // The name ends at the first comma, so the examples folder must not have a comma in its path.
    std::getline(csv, name, ',');
    double values[11];
    char comma;
    // After the eleventh value only the line end is left, so the last read of comma fails, but by
    // then the value is stored and the loop is done.
    for (double& v : values) csv >> v >> comma;
    EXPECT_NEAR(values[0], row.A, row.A * row.tolerance);
    EXPECT_NEAR(values[1], row.x, 1e-3);
    EXPECT_NEAR(values[2], row.y, 1e-3);
  }
}

}  // namespace
}  // namespace zeq
