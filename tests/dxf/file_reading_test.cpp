#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
#include <windows.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "dxf/dxf_reader.h"
#include "dxf_text.h"
#include "support/corpus.h"
#include "support/temp_dir.h"

namespace zeq {
namespace {

namespace fs = std::filesystem;
using dxftest::Entities;
using dxftest::Lines;
using dxftest::ReadText;

using DxfFileTest = testing::TempDirTest;

const std::string kDrawing =
    Entities({"0",  "LINE", "10", "1", "20", "2", "11", "3",          "21", "4", "0",  "CIRCLE",
              "10", "0",    "20", "0", "40", "2", "0",  "LWPOLYLINE", "90", "2", "70", "1",
              "10", "0",    "20", "0", "42", "1", "10", "4",          "20", "0", "0",  "EOF"});

TEST_F(DxfFileTest, FileReadsLikeTheSameBytesInMemory) {
  std::string crlf;
  for (char c : kDrawing) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const SectionModel expected = ReadText(kDrawing);
  // The line and the polyline's straight closing span; two halves and the bulged span's arc.
  ASSERT_EQ(expected.segments.GetSize(), 2);
  ASSERT_EQ(expected.arcs.GetSize(), 3);

  for (const std::string& bytes : {kDrawing, crlf, kDrawing + "\x1a" + kDrawing}) {
    SectionModel model;
    const DxfReadResult result = ReadDxf(Write("drawing.dxf", bytes), model);
    EXPECT_EQ(result.status, DxfReadStatus::kOk);
    EXPECT_EQ(result.errorNumber, 0);
    EXPECT_EQ(model.segments, expected.segments);
    EXPECT_EQ(model.arcs, expected.arcs);
  }
}

TEST_F(DxfFileTest, AppendsWithoutEmptying) {
  SectionModel model;
  model.segments.Add(Segment{9, 9, 9, 9});
  model.arcs.Add(Arc{9, 9, 9, 9, 9});
  ASSERT_EQ(ReadDxf(Write("drawing.dxf", kDrawing), model).status, DxfReadStatus::kOk);
  ASSERT_EQ(model.segments.GetSize(), 3);
  ASSERT_EQ(model.arcs.GetSize(), 4);
  EXPECT_EQ(model.segments[0], (Segment{9, 9, 9, 9}));
  EXPECT_EQ(model.segments[1], (Segment{1, 2, 3, 4}));
  EXPECT_EQ(model.arcs[0], (Arc{9, 9, 9, 9, 9}));
}

TEST_F(DxfFileTest, EmptyFileReadsNothing) {
  SectionModel model;
  EXPECT_EQ(ReadDxf(Write("empty.dxf", ""), model).status, DxfReadStatus::kOk);
  EXPECT_EQ(model.segments.GetSize(), 0);
}

TEST_F(DxfFileTest, MissingFileCannotBeOpened) {
  SectionModel model;
  const DxfReadResult result = ReadDxf(Path("missing.dxf"), model);
  EXPECT_EQ(result.status, DxfReadStatus::kCannotOpen);
  EXPECT_EQ(result.errorNumber, ENOENT);
  EXPECT_EQ(model.segments.GetSize(), 0);
}

TEST_F(DxfFileTest, DirectoryIsAReadError) {
  SectionModel model;
  model.segments.Add(Segment{1, 1, 1, 1});
  const DxfReadResult result = ReadDxf(dir_.string(), model);
  EXPECT_EQ(result.status, DxfReadStatus::kReadError);
  EXPECT_EQ(result.errorNumber, EISDIR);
  EXPECT_EQ(model.segments.GetSize(), 1);
}

// A pipe has no size to read up front: the buffer grows as the bytes arrive.
TEST_F(DxfFileTest, StreamOfUnknownSize) {
  std::string bytes = Entities({});
  const int lines = 20000;
  for (int i = 0; i < lines; ++i) {
    bytes += Lines({"0", "LINE", "10", std::to_string(i), "20", "0", "11", "1", "21", "1"});
  }
#ifdef _WIN32
  // Windows keeps its named pipes outside the file system, and the writer waits for the
  // reader to connect before it writes.
  const std::string fifo = "\\\\.\\pipe\\zeq_dxf_" + std::to_string(::getpid());
  const HANDLE pipe = CreateNamedPipeA(fifo.c_str(), PIPE_ACCESS_OUTBOUND,
                                       PIPE_TYPE_BYTE | PIPE_WAIT, 1, 1 << 16, 0, 0, nullptr);
  ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
  std::thread writer([&] {
    if (!ConnectNamedPipe(pipe, nullptr) && GetLastError() != ERROR_PIPE_CONNECTED) return;
    for (std::size_t at = 0; at < bytes.size();) {
      DWORD written = 0;
      const DWORD size = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - at, 1 << 16));
      if (!WriteFile(pipe, bytes.data() + at, size, &written, nullptr)) break;
      at += written;
    }
    FlushFileBuffers(pipe);
    CloseHandle(pipe);
  });
#else
  const std::string fifo = Path("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << bytes; });
#endif
  SectionModel model;
  const DxfReadResult result = ReadDxf(fifo, model);
  writer.join();
  EXPECT_EQ(result.status, DxfReadStatus::kOk);
  ASSERT_EQ(model.segments.GetSize(), lines);
  EXPECT_EQ(model.segments[lines - 1], (Segment{lines - 1.0, 0, 1, 1}));
}

// Real drawings from CAD programs, read where the shared corpus sits beside the project. The
// counts were worked out separately for each file, from its entity counts (a LINE gives one
// segment, a CIRCLE two arcs, an ARC or a bulged span two arcs only when it passes 0 degrees)
// and the reader's rules: paper-space entities are read too, blocks are not expanded.
struct CorpusCase {
  const char* file;
  int segments;
  int arcs;
};

TEST(DxfCorpusTest, RealDrawingsGiveTheirCounts) {
  const std::vector<CorpusCase> cases = {
      {"cq_e2020_ezdxf.dxf", 60, 6},
      {"cq_e2040_ezdxf.dxf", 100, 8},
      {"cq_e2080_ezdxf.dxf", 180, 12},
      {"cq_e4040_ezdxf.dxf", 144, 16},
      {"cq_v2020_ezdxf.dxf", 44, 6},
      {"cq_v2040_ezdxf.dxf", 76, 8},
      {"cq_v4040_ezdxf.dxf", 112, 16},
      {"lightblue_bed_plate_AC1014.dxf", 10, 40},
      {"octanorm_M1000_AutoCAD.dxf", 100, 0},
      {"octanorm_M1018_AutoCAD.dxf", 126, 36},
      {"octanorm_M1052_AutoCAD.dxf", 153, 48},
      {"octanorm_M1222_AutoCAD.dxf", 132, 52},
      {"octanorm_M770_AutoCAD.dxf", 228, 0},
      {"octanorm_S253_from_SVG_lines_only.dxf", 1744, 0},
      {"octanorm_S408_AutoCAD.dxf", 133, 37},
      {"octanorm_S6105_AutoCAD.dxf", 30, 15},
      {"octanorm_W908_AutoCAD.dxf", 48, 12},
      {"octanorm_Z300_AutoCAD.dxf", 12, 0},
      // All their geometry sits in a block that model space inserts: nothing is read.
      {"vslot_2020_QCAD.dxf", 0, 0},
      {"vslot_2040_QCAD.dxf", 0, 0},
      {"vslot_2060_QCAD.dxf", 0, 0},
      {"vslot_2080_QCAD.dxf", 0, 0},
  };
  ZEQ_REQUIRE_CORPUS();
  const fs::path dir = testing::CorpusDir();
  int read = 0;
  for (const CorpusCase& c : cases) {
    const fs::path path = dir / c.file;
    if (!fs::exists(path)) continue;
    SectionModel model;
    ASSERT_EQ(ReadDxf(path.string(), model).status, DxfReadStatus::kOk) << c.file;
    EXPECT_EQ(model.segments.GetSize(), c.segments) << c.file;
    EXPECT_EQ(model.arcs.GetSize(), c.arcs) << c.file;
    for (const Arc& a : model.arcs) {
      EXPECT_LT(a.startAngle, a.endAngle) << c.file;
      EXPECT_GT(a.r, 0) << c.file;
    }
    ++read;
  }
  if (read == 0) GTEST_SKIP() << "none of the corpus files is present";
}

}  // namespace
}  // namespace zeq
