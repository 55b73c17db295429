// The end-point merge against a drawing aimed at its hash table, with the key known to the
// attacker: the result must be the literal merge's, and the index's counted work must stay
// within a bound linear in the drawing, however long the probe run the drawing builds.
#include "damaged/merge_attack.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "contour/arc_flattening.h"
#include "contour/endpoint_merge.h"
#include "contour/region_assembly.h"
#include "dxf/dxf_reader.h"
#include "model/fuzzy_compare.h"
#include "reference/literal_region_assembly.h"

namespace zeq {
namespace {

constexpr std::uint64_t kKnownKey = 0x243f6a8885a308d3ULL;

// Step 1 of region assembly word for word: every end against every entry, in order.
std::vector<Vertex> LiteralMerge(std::vector<Segment>& segments) {
  auto near = [](double x, double y, const Vertex& e) {
    return FuzzyCompare(x, e.x, 0.01) == 0 && FuzzyCompare(y, e.y, 0.01) == 0;
  };
  std::vector<Vertex> entries;
  for (Segment& s : segments) {
    bool startMatched = false, endMatched = false;
    for (const Vertex& e : entries) {
      if (near(s.x1, s.y1, e)) {
        s.x1 = e.x;
        s.y1 = e.y;
        startMatched = true;
      }
      if (near(s.x2, s.y2, e)) {
        s.x2 = e.x;
        s.y2 = e.y;
        endMatched = true;
      }
    }
    if (!startMatched) entries.push_back(Vertex{s.x1, s.y1, 0});
    if (!endMatched) entries.push_back(Vertex{s.x2, s.y2, 0});
  }
  return entries;
}

std::string AttackText(bool control) {
  damaged::MergeAttack attack;
  attack.fineCellHash = [](std::int64_t cx, std::int64_t cy) {
    return ToleranceGrid::FineCellHash(cx, cy, kKnownKey);
  };
  attack.polylineVertices = 3000;
  attack.chordsPerArc = 4096;
  attack.control = control;
  return damaged::MergeAttackDrawing(attack);
}

std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// The attack ends in ordered cells, the control in fine ones (its cluster is as dense as
// ever); both give the literal merge's segments and entries bit for bit, and the work the
// index counted stays within a few dozen units per segment for both.
TEST(MergeAttackTest, AimedDrawingMergesAsTheLiteralRuleInBoundedWork) {
  for (const bool control : {false, true}) {
    SCOPED_TRACE(control ? "control" : "attack");
    SectionModel model;
    ReadDxfFromMemory(AttackText(control), model);
    FlattenArcs(model);
    std::vector<Segment> literal = model.segments.Storage();
    const std::vector<Vertex> literalEntries = LiteralMerge(literal);

    MergeIndexReport report;
    MergeEndpoints(model.segments, model.endpoints, kKnownKey, &report);
    EXPECT_EQ(report.cells, control ? ToleranceGrid::Cells::kFine : ToleranceGrid::Cells::kOrdered);
    const std::int64_t segments = model.segments.GetSize();
    EXPECT_LT(report.countedWork, (std::int64_t{1} << 17) + 80 * segments);

    ASSERT_EQ(model.segments.GetSize(), static_cast<int>(literal.size()));
    for (int i = 0; i < model.segments.GetSize(); ++i) {
      const Segment& s = model.segments[i];
      const Segment& r = literal[static_cast<std::size_t>(i)];
      ASSERT_TRUE(Bits(s.x1) == Bits(r.x1) && Bits(s.y1) == Bits(r.y1) &&
                  Bits(s.x2) == Bits(r.x2) && Bits(s.y2) == Bits(r.y2))
          << "segment " << i;
    }
    ASSERT_EQ(model.endpoints.GetSize(), static_cast<int>(literalEntries.size()));
    for (int k = 0; k < model.endpoints.GetSize(); ++k) {
      EXPECT_EQ(Bits(model.endpoints[k].x), Bits(literalEntries[static_cast<std::size_t>(k)].x));
      EXPECT_EQ(Bits(model.endpoints[k].y), Bits(literalEntries[static_cast<std::size_t>(k)].y));
    }
  }
}

// The whole assembly under the process's own key gives the literal assembly's regions.
TEST(MergeAttackTest, AimedDrawingAssemblesAsTheLiteralRule) {
  SectionModel fast, literal;
  ReadDxfFromMemory(AttackText(false), fast);
  FlattenArcs(fast);
  ReadDxfFromMemory(AttackText(false), literal);
  FlattenArcs(literal);
  BuildRegions(fast);
  testing::LiteralBuildRegions(literal);
  ASSERT_EQ(fast.regionCount, literal.regionCount);
  EXPECT_EQ(fast.segments.GetSize(), literal.segments.GetSize());
  EXPECT_EQ(fast.endpoints.GetSize(), literal.endpoints.GetSize());
}

}  // namespace
}  // namespace zeq
