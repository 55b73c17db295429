// Hostile drawings: each gets a clear error or a reading that leaves the broken part out,
// never a hang or unbounded memory (the bounds of cad_blocks.h and cad_spline.h).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dxf/cad_blocks.h"
#include "dxf/cad_reader.h"

namespace zeq::cad {
namespace {

// Each string becomes one line, so a group takes two entries, code then value. The count is not
// checked: the case "a value line missing at the end" passes three strings on purpose.
std::string Pairs(const std::vector<std::string>& pairs) {
  std::string out;
  for (const std::string& s : pairs) out += s + "\n";
  return out;
}

// The body is spliced in as it stands, so it must be whole groups, each entity opening with its
// own 0 group. An empty body gives a block with no entities.
std::string Block(const std::string& name, const std::string& body) {
  return Pairs({"0", "BLOCK", "2", name, "10", "0", "20", "0"}) + body + Pairs({"0", "ENDBLK"});
}

// The extra groups follow the insertion point and so still belong to this INSERT; the array cases
// pass 70 and 71 here, the column and row counts.
std::string Insert(const std::string& name, const std::string& extra = "") {
  return Pairs({"0", "INSERT", "2", name, "10", "1", "20", "1"}) + extra;
}

std::string Drawing(const std::string& blocks, const std::string& entities) {
  return Pairs({"0", "SECTION", "2", "BLOCKS"}) + blocks + Pairs({"0", "ENDSEC"}) +
         Pairs({"0", "SECTION", "2", "ENTITIES"}) + entities + Pairs({"0", "ENDSEC", "0", "EOF"});
}

// One entity that reads as one edge, so a case's edge count tells how many copies of it came
// through.
const std::string kLine = Pairs({"0", "LINE", "10", "0", "20", "0", "11", "1", "21", "0"});

// Knots and weights come as ready group text. The declared count goes into group 73 only: four
// control points are written whatever it says, which lets a case claim 10^9 of them.
std::string Spline(const std::string& degree, const std::string& knots, const std::string& weights,
                   const std::string& declared = "4") {
  // Flag 8 is planar, and 12 adds 4 for rational when weights are given. Group 72 says 8 knots
  // even when the case supplies fewer.
  std::string s = Pairs(
      {"0", "SPLINE", "70", weights.empty() ? "8" : "12", "71", degree, "72", "8", "73", declared});
  s += knots;
  s += weights;
  for (const char* p : {"0", "10", "20", "30"}) {
    // Only the first point has y = 0, so the points are (0,0), (10,5), (20,5) and (30,5).
    s += Pairs({"10", p, "20", std::string(p) == "0" ? "0" : "5", "30", "0"});
  }
  return s;
}

std::string Knots(const std::vector<const char*>& values) {
  std::string s;
  for (const char* v : values) s += Pairs({"40", v});
  return s;
}

// A chain of blocks: Deep(3) has B0 insert B1, B1 insert B2, and B2 hold the line. Each block is
// named before it is defined, and the text grows only linearly with the depth.
std::string Deep(int levels) {
  auto name = [](int k) {
    std::string n = "B";
    n += std::to_string(k);
    return n;
  };
  std::string blocks;
  for (int k = 0; k < levels; ++k) {
    blocks += Block(name(k), k + 1 < levels ? Insert(name(k + 1)) : kLine);
  }
  return Drawing(blocks, Insert("B0"));
}

struct Case {
  const char* what;
  std::string text;
  CadReadStatus status;
  const char* message;  // part of the message, for errors
  long long invalid;    // left out as broken, for readings
  std::size_t edges;
};

TEST(CadHostile, BoundedErrorsOrBrokenPartsLeftOut) {
  // Cubic with four control points needs 4 + 3 + 1 = 8 knots, so in the weight cases the weights
  // are the only fault.
  const std::string good = Knots({"0", "0", "0", "0", "1", "1", "1", "1"});
  // The counts are picked to reach a given bound: 31623 squared is just over 10^9, while 1024 x
  // 1024 instances of three lines make 3145728 edges and must fail on curve pieces, not on
  // instances. The three-block cycle closes through "a", so it also needs names matched without
  // regard to case.
  const std::vector<Case> cases = {
      {"a block that inserts itself", Drawing(Block("A", Insert("A")), Insert("A")),
       CadReadStatus::kTooComplex, "inserts itself", 0, 0},
      {"a cycle through three blocks",
       Drawing(Block("A", Insert("B")) + Block("B", Insert("C")) + Block("C", Insert("a")),
               Insert("A")),
       CadReadStatus::kTooComplex, "inserts itself", 0, 0},
      {"nesting 10^4 deep", Deep(10000), CadReadStatus::kTooComplex, "nested deeper", 0, 0},
      {"nesting within the bound", Deep(kMaxCadNesting), CadReadStatus::kOk, "", 0, 1},
      {"a MINSERT of 10^9 cells",
       Drawing(Block("A", kLine), Insert("A", Pairs({"70", "31623", "71", "31623"}))),
       CadReadStatus::kTooComplex, "block instances", 0, 0},
      {"a MINSERT of an empty block, 10^9 cells",
       Drawing(Block("E", ""), Insert("E", Pairs({"70", "100000", "71", "10000"}))),
       CadReadStatus::kTooComplex, "block instances", 0, 0},
      {"an array of arrays past the edge bound",
       Drawing(Block("A", Insert("B", Pairs({"70", "1024", "71", "1024"}))) +
                   Block("B", kLine + kLine + kLine),
               Insert("A")),
       CadReadStatus::kTooComplex, "curve pieces", 0, 0},
      {"a spline of degree 100", Drawing("", Spline("100", good, "")), CadReadStatus::kOk, "", 1,
       0},
      {"a spline declaring 10^9 control points", Drawing("", Spline("3", good, "", "1000000000")),
       CadReadStatus::kOk, "", 0, 1},
      {"knots out of order",
       Drawing("", Spline("3", Knots({"0", "0", "0", "1", "0", "1", "1", "1"}), "")),
       CadReadStatus::kOk, "", 1, 0},
      {"a zero weight",
       Drawing("", Spline("3", good, Pairs({"41", "1", "41", "0", "41", "1", "41", "1"}))),
       CadReadStatus::kOk, "", 1, 0},
      {"a negative weight",
       Drawing("", Spline("3", good, Pairs({"41", "1", "41", "-2", "41", "1", "41", "1"}))),
       CadReadStatus::kOk, "", 1, 0},
      {"too few knots", Drawing("", Spline("3", Knots({"0", "0", "1", "1"}), "")),
       CadReadStatus::kOk, "", 1, 0},
      {"unbalanced sections",
       Pairs({"0", "ENDSEC", "0", "SECTION", "2", "ENTITIES", "0", "SECTION", "0", "ENDBLK"}) +
           kLine + Pairs({"0", "ENDSEC", "0", "ENDSEC"}),
       CadReadStatus::kOk, "", 0, 1},
      {"a BLOCK never ended",
       Pairs({"0", "SECTION", "2", "BLOCKS"}) + Pairs({"0", "BLOCK", "2", "X"}) + kLine,
       CadReadStatus::kOk, "", 0, 0},
      {"a value line missing at the end", Pairs({"0", "LINE", "10"}), CadReadStatus::kOk, "", 0, 0},
      {"a group code that is no number", Pairs({"0", "LINE", "x1", "0"}) + kLine,
       CadReadStatus::kOk, "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh drawing per case, so edges and left-out counts don't carry over.
    CadDrawing d;
    const CadReadResult r = ReadCadDxfFromMemory(c.text, {}, d);
    EXPECT_EQ(r.status, c.status) << r.message;
    // An empty expected message is found at position 0, so this passes for readings whatever the
    // message.
    EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
    // Checked after errors too: a refused drawing must hold no edges and count nothing as invalid.
    EXPECT_EQ(d.leftOut.invalid, c.invalid);
    EXPECT_EQ(d.edges.size(), c.edges);
  }
}

}  // namespace
}  // namespace zeq::cad
