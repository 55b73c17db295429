// Hostile and damaged drawings: each row of the table gets a defined result, worked out by
// hand from the reading and assembly rules, and passes every rule that holds for any input.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/compute_section.h"
#include "app/load_section.h"
#include "app/section.h"
#include "cli/cli_run.h"
#include "cli/output_format.h"
#include "contour/arc_flattening.h"
#include "contour/region_assembly.h"
#include "damaged/damaged_inputs.h"
#include "dxf/dxf_reader.h"
#include "pipeline_check.h"
#include "properties/result_text.h"
#include "properties/section_properties.h"
#include "reference/literal_region_assembly.h"
#include "support/temp_dir.h"

namespace zeq::damaged {
namespace {

// The read command and the compute command on one drawing, with what each stage left.
struct Outcome {
  DxfReadStatus readStatus = DxfReadStatus::kOk;
  std::vector<Segment> segmentsRead;
  std::vector<Arc> arcsRead;
  int segmentsFlattened = 0;
  std::unique_ptr<SectionModel> model;  // after assembly and computation
  SectionProperties p;
};

// The read with true curves through the application layer; the read itself must succeed.
std::unique_ptr<Section> ReadExact(const std::string& bytes) {
  auto section = std::make_unique<Section>();
  LoadOptions options;
  options.exact = true;
  EXPECT_EQ(LoadSectionFromMemory(bytes, *section, options).status, LoadStatus::kOk);
  return section;
}

Outcome RunPipeline(const std::string& bytes) {
  Outcome o;
  o.model = std::make_unique<SectionModel>();
  SectionModel& m = *o.model;
  o.readStatus = ReadDxfFromMemory(bytes, m).status;
  o.segmentsRead = m.segments.Storage();
  o.arcsRead = m.arcs.Storage();
  // As in the read command, a reading that stopped early is not assembled.
  if (o.readStatus != DxfReadStatus::kOk) return o;
  FlattenArcs(m);
  o.segmentsFlattened = m.segments.GetSize();
  BuildRegions(m);
  o.p = ComputeProperties(m);
  return o;
}

void ExpectNothingRead(const Outcome& o) {
  EXPECT_TRUE(o.segmentsRead.empty());
  EXPECT_TRUE(o.arcsRead.empty());
  EXPECT_EQ(o.model->regionCount, 0);
  for (double v : {o.p.A, o.p.x, o.p.y, o.p.Ix, o.p.Iy, o.p.Sx, o.p.Sy}) EXPECT_EQ(v, 0);
}

// The 20 x 10 rectangle: A = 2 cm2, centroid (1, 0.5) cm, Ix = 20 * 10^3 / 12 mm4.
void ExpectRectangle20By10(const Outcome& o) {
  ASSERT_EQ(o.model->regionCount, 1);
  EXPECT_DOUBLE_EQ(o.p.A, 2);
  EXPECT_DOUBLE_EQ(o.p.x, 1);
  EXPECT_DOUBLE_EQ(o.p.y, 0.5);
  EXPECT_NEAR(o.p.Ix, 1.0 / 6, 1e-12);
  EXPECT_NEAR(o.p.Iy, 2.0 / 3, 1e-12);
}

void ExpectSegments(const Outcome& o, const std::vector<Segment>& expected) {
  ASSERT_EQ(o.segmentsRead.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(o.segmentsRead[i], expected[i]) << "segment " << i;
  }
}

// Chords of a drawing: no arc more than its bound, the drawing no more than its budget once
// every arc has its one chord, and every arc at least one chord.
void ExpectChordsWithinBounds(const Outcome& o) {
  const long long chords =
      static_cast<long long>(o.segmentsFlattened) - static_cast<long long>(o.segmentsRead.size());
  const long long arcs = static_cast<long long>(o.arcsRead.size());
  EXPECT_GE(chords, arcs);
  EXPECT_LE(chords, arcs * kMaxChordsPerArc);
  EXPECT_LE(chords, kMaxChordsPerDrawing + arcs);
}

// A region whose vertices all lie on one point.
void ExpectAllVerticesAt(const Region& r, double x, double y) {
  for (int j = 1; j < r.GetSize(); ++j) {
    if (r[j].x != x || r[j].y != y) {
      ADD_FAILURE() << "vertex " << j << " at (" << r[j].x << ", " << r[j].y << ")";
      return;
    }
  }
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

using Expectation = std::function<void(const std::string& bytes, const Outcome&)>;

void ExpectMergeAttackResult(const std::string&, const Outcome& o) {
  const SectionModel& m = *o.model;
  EXPECT_EQ(o.arcsRead.size(), 2u);
  EXPECT_EQ(o.segmentsFlattened, static_cast<int>(o.segmentsRead.size()) + kMaxChordsPerDrawing);
  EXPECT_EQ(m.regionCount, 0);
  EXPECT_EQ(m.segments.GetSize(), 0);
}

// What each row must give.
const std::map<std::string, Expectation>& Expectations() {
  static const std::map<std::string, Expectation> table = {
      {"EmptyFile", [](auto&, const Outcome& o) { ExpectNothingRead(o); }},
      // Lines before any "ENTITIES" value line are passed over with the header.
      {"NoEntitiesWord", [](auto&, const Outcome& o) { ExpectNothingRead(o); }},
      // The sentinel's 0x1A ends the input after 20 bytes.
      {"BinaryDxf", [](auto&, const Outcome& o) { ExpectNothingRead(o); }},
      // Every second byte is NUL, so no value line is "ENTITIES".
      {"Utf16File", [](auto&, const Outcome& o) { ExpectNothingRead(o); }},
      // Without a line feed the file is one line.
      {"CarriageReturnOnly", [](auto&, const Outcome& o) { ExpectNothingRead(o); }},
      {"CtrlZAfterTwoLines",
       [](auto&, const Outcome& o) {
         ExpectSegments(o, {{0, 0, 20, 0}, {20, 0, 20, 10}});
         EXPECT_EQ(o.model->regionCount, 0);  // an open path, walked and dropped
         EXPECT_EQ(o.model->segments.GetSize(), 0);
       }},
      {"CtrlZInsideNumberLine",
       [](auto&, const Outcome& o) {
         ExpectSegments(o, {{0, 0, 20, 0}, {1, 2, 3, 5}});
       }},
      // A negative count ends the polyline; its vertex groups name no entity.
      {"VertexCountMinusOne", [](auto&, const Outcome& o) { ExpectNothingRead(o); }},
      // Count 0: the first vertex already passes the count; closing adds no span.
      {"VertexCountZero", [](auto&, const Outcome& o) { ExpectNothingRead(o); }},
      // Four vertices read of 2^31 - 1: three spans; the closing one starts at a vertex that
      // was never read.
      {"VertexCountInt32Max",
       [](auto&, const Outcome& o) {
         ExpectSegments(o, {{0, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 0, 10}});
         EXPECT_EQ(o.model->regionCount, 0);
       }},
      // Forty nines saturate to 2^31 - 1 as well.
      {"VertexCountBeyond64Bits",
       [](auto&, const Outcome& o) {
         ExpectSegments(o, {{0, 0, 10, 0}, {10, 0, 10, 10}});
       }},
      // The code 2^32 + 10 saturates and is ignored; wrapping would have set x1 to 7.
      {"GroupCodeBeyond32Bits",
       [](auto&, const Outcome& o) {
         ExpectSegments(o, {{1, 2, 3, 4}});
       }},
      // 10^400 overflows (the line is left out); 10^-401 underflows to 0; forty digits round
      // correctly.
      {"CoordinateDigitRuns",
       [](auto&, const Outcome& o) {
         ExpectSegments(o, {{0, 1.2345678901234568e39, 0, 0}});
         EXPECT_TRUE(std::signbit(o.segmentsRead[0].y2));
       }},
      {"OverflowingNumbers",
       [](auto&, const Outcome& o) {
         ExpectSegments(o, {{0, 0, 20, 0}, {0, 0, 0, 0}});
         EXPECT_TRUE(o.arcsRead.empty());
       }},
      {"NonFiniteWordsInRectangle",
       [](auto&, const Outcome& o) {
         ExpectSegments(o, {{0, 0, 20, 0}, {20, 0, 20, 10}, {20, 10, 0, 10}, {0, 10, 0, 0}});
         ExpectRectangle20By10(o);
       }},
      // With true curves too the span that starts where it ends gives no region.
      {"CoincidentBulgedSpan",
       [](const std::string& bytes, const Outcome& o) {
         ExpectNothingRead(o);
         EXPECT_EQ(ReadExact(bytes)->model.regionCount, 0);
       }},
      // Two spans of bulge 1e300 there and back: the chords close nothing (their circle
      // cannot be flattened), while the true curves hold one region, two near-full circles of
      // radius c b / 4 = 2.5e300 mm. Their perimeter is finite, 2 x 2 pi r = pi 1e300 cm; the
      // area's squares overflow and it is not a finite number, which every output shows as
      // such.
      {"HugeBulgeClosed",
       [](const std::string& bytes, const Outcome& o) {
         EXPECT_EQ(o.model->regionCount, 0);
         auto exact = ReadExact(bytes);
         ASSERT_EQ(exact->model.regionCount, 1);
         const SectionResults r = ComputeSectionResults(*exact, std::nullopt);
         EXPECT_NEAR(r.full.perimeter, M_PI * 1e300, 1e-9 * M_PI * 1e300);
         EXPECT_FALSE(std::isfinite(r.standard.A));
       }},
      // Arcs and circles of radius 0 are points: they add no area, by chords or true curves,
      // beside the 10 x 10 square (1 cm2).
      {"ZeroRadiiBesideASquare",
       [](const std::string& bytes, const Outcome& o) {
         EXPECT_NEAR(o.p.A, 1, 1e-12);
         auto exact = ReadExact(bytes);
         const SectionResults r = ComputeSectionResults(*exact, std::nullopt);
         EXPECT_NEAR(r.standard.A, 1, 1e-12);
         EXPECT_NEAR(r.standard.Ix, 1.0 / 12, 1e-12);
         EXPECT_NEAR(r.full.perimeter, 4, 1e-12);
       }},
      // Bulge 1e300: half the included angle rounds to pi, a nearly full circle of radius
      // 5 / sin(pi) ~ 4e16 whose chords are bounded.
      {"HugeBulge",
       [](auto&, const Outcome& o) {
         ASSERT_GE(o.arcsRead.size(), 1u);
#ifdef _WIN32
         // mingw's sine is the x87 one, which reduces by a 66-bit pi: sin(pi) keeps only
         // about five digits, and the radius with it.
         EXPECT_NEAR(o.arcsRead[0].r, 5 / std::sin(M_PI), 1e-4 * o.arcsRead[0].r);
#else
         EXPECT_NEAR(o.arcsRead[0].r, 5 / std::sin(M_PI), 1e3);
#endif
         ExpectChordsWithinBounds(o);
       }},
      // Each half circle is far longer than the bound; the gap at 0 degrees (r * 7e-6 from
      // pi taken as 3.1416) keeps it open.
      {"HugeRadiusCircle",
       [](auto&, const Outcome& o) {
         ASSERT_EQ(o.arcsRead.size(), 2u);
         EXPECT_EQ(o.segmentsFlattened, 2 * kMaxChordsPerArc);
         EXPECT_EQ(o.model->regionCount, 0);
       }},
      {"HugeArcSweep",
       [](auto&, const Outcome& o) {
         ASSERT_EQ(o.arcsRead.size(), 1u);
         EXPECT_EQ(o.segmentsFlattened, kMaxChordsPerArc);
         EXPECT_LE(o.model->regionCount, kMaxRegions);
       }},
      // A line past the 1 MiB limit ends the reading before it, with the reason.
      {"ThirtyMegabyteLine",
       [](auto&, const Outcome& o) {
         EXPECT_EQ(o.readStatus, DxfReadStatus::kLineTooLong);
         ExpectNothingRead(o);
       }},
      {"ThirtyMegabyteDigitRun",
       [](auto&, const Outcome& o) {
         EXPECT_EQ(o.readStatus, DxfReadStatus::kLineTooLong);
         const std::vector<Segment> box = {
             {0, 0, 20, 0}, {20, 0, 20, 10}, {20, 10, 0, 10}, {0, 10, 0, 0}};
         EXPECT_EQ(o.segmentsRead, box);
         EXPECT_EQ(o.model->regionCount, 0);
       }},
      // 105 squares 2 x 2, 3 apart: walking stops at 100 regions, leftmost first; region 0
      // counts +4 mm2 and 99 holes -4 mm2 each.
      {"MoreThan100Contours",
       [](auto&, const Outcome& o) {
         const SectionModel& m = *o.model;
         EXPECT_EQ(m.regionCount, kMaxRegions);
         EXPECT_EQ(m.segments.GetSize(), 20);
         EXPECT_DOUBLE_EQ(m.extentX, 2990);
         EXPECT_DOUBLE_EQ(m.extentY, 20);
         EXPECT_NEAR(o.p.A, (4 - 99 * 4) * 0.01, 1e-12);
         for (int r = 0; r < kMaxRegions; ++r) EXPECT_EQ(m.regions[r].GetSize(), 6) << r;
       }},
      // Every walk runs spoke, centre, spoke and ends open: nothing closes, all is consumed.
      {"StarOf100000Segments",
       [](auto&, const Outcome& o) {
         EXPECT_EQ(o.segmentsRead.size(), 100000u);
         EXPECT_EQ(o.model->regionCount, 0);
         EXPECT_EQ(o.model->segments.GetSize(), 0);
         EXPECT_EQ(o.model->endpoints.GetSize(), 0);
       }},
      // Every end merges onto (0.005, 0.005): one walk takes all the zero-length segments.
      {"EndsInOneWindow100000",
       [](auto&, const Outcome& o) {
         const SectionModel& m = *o.model;
         ASSERT_EQ(m.regionCount, 1);
         EXPECT_EQ(m.regions[0].GetSize(), 100002);
         ExpectAllVerticesAt(m.regions[0], 0, 0);
         EXPECT_EQ(o.p.A, 0);
         EXPECT_EQ(m.segments.GetSize(), 0);
         EXPECT_EQ(m.endpoints.GetSize(), 0);
         EXPECT_EQ(m.extentX, 0);
       }},
      // Cascading merges along the chain, checked against assembly read word for word. The
      // closing span's end moves on from (0, 0) to the entry at 0.006, so the walk that starts
      // at (0, 0) goes round the loop, ends at 0.006 and does not close.
      {"Chain3000Ends0006Apart",
       [](const std::string& bytes, const Outcome& o) {
         SectionModel literal;
         ReadDxfFromMemory(bytes, literal);
         testing::LiteralBuildRegions(literal);
         SectionModel fast;
         ReadDxfFromMemory(bytes, fast);
         BuildRegions(fast);
         ASSERT_EQ(fast.regionCount, literal.regionCount);
         for (int r = 0; r < fast.regionCount; ++r) EXPECT_EQ(fast.regions[r], literal.regions[r]);
         EXPECT_EQ(fast.segments, literal.segments);
         EXPECT_EQ(fast.endpoints, literal.endpoints);
         EXPECT_EQ(o.model->regionCount, 0);
         EXPECT_EQ(o.model->segments.GetSize(), 0);
       }},
      {"Chain50000Ends0006Apart",
       [](auto&, const Outcome& o) { EXPECT_EQ(o.segmentsRead.size(), 100000u); }},
      // 10^5 distinct points around (1e17, 1e17), 6e11 apart: one region of all of them, the
      // area of the regular polygon.
      {"HugeCoordinates1e17",
       [](auto&, const Outcome& o) {
         ASSERT_EQ(o.model->regionCount, 1);
         EXPECT_EQ(o.model->regions[0].GetSize(), 100002);
         const double n = 100000, r = 1e16;
         const double area = n / 2 * r * r * std::sin(2 * M_PI / n) * 0.01;
         EXPECT_NEAR(o.p.A / area, 1, 1e-9);
       }},
      // The same polygon at 1e300: assembled whole; its area overflows.
      {"HugeCoordinates1e300",
       [](auto&, const Outcome& o) {
         ASSERT_EQ(o.model->regionCount, 1);
         EXPECT_EQ(o.model->regions[0].GetSize(), 100002);
         EXPECT_DOUBLE_EQ(o.model->extentX, 2e301);
         EXPECT_FALSE(std::isfinite(o.p.A));
       }},
      // Assembled as read; the region table writes every row whole with its line feed, the far
      // box as printf writes it, whatever its width.
      {"RegionTableAt1e300",
       [](const std::string& bytes, const Outcome& o) {
         ASSERT_EQ(o.model->regionCount, 2);
         auto model = std::make_unique<SectionModel>();
         ReadDxfFromMemory(bytes, *model);
         FlattenArcs(*model);
         BuildRegions(*model);
         const std::string table = FormatRegionTable(*model);
         std::vector<char> box(2048);
         std::snprintf(box.data(), box.size(), "\t%.3f\t%.3f\t%.3f\t%.3f\n", 1e300, 0.0, 2e300,
                       10.0);
         EXPECT_EQ(Count(table, "\n"), 3u);
         EXPECT_EQ(table.substr(table.size() - std::strlen(box.data())), box.data());
       }},
      {"ManyTurnArcsOnCloseRadii",
       [](auto&, const Outcome& o) {
         EXPECT_EQ(o.arcsRead.size(), 300u);
         ExpectChordsWithinBounds(o);
         EXPECT_LE(o.model->regionCount, kMaxRegions);
       }},
      {"OneMegabyteOfHugeCircles",
       [](const std::string& bytes, const Outcome& o) {
         EXPECT_EQ(o.arcsRead.size(), 2 * Count(bytes, "CIRCLE"));
         ExpectChordsWithinBounds(o);
         // The budget is spent on the first arcs; every later one keeps one chord.
         const long long full = kMaxChordsPerDrawing / kMaxChordsPerArc;
         const long long arcs = static_cast<long long>(o.arcsRead.size());
         EXPECT_EQ(o.segmentsFlattened, kMaxChordsPerDrawing + (arcs - full));
       }},
      // Distinct far points: every segment is a walk of its own that does not close.
      {"OneMegabyteOfFarLines",
       [](const std::string& bytes, const Outcome& o) {
         EXPECT_EQ(o.segmentsRead.size(), Count(bytes, "LINE"));
         EXPECT_EQ(o.model->regionCount, 0);
         EXPECT_EQ(o.model->segments.GetSize(), 0);
       }},
      // The vertices grow as they are read; the closing span's vertex was never read.
      {"OneMegabyteOfPolylineVertices",
       [](const std::string& bytes, const Outcome& o) {
         EXPECT_EQ(o.segmentsRead.size(), Count(bytes, "\n10\n") - 1);
       }},
      // The first chord's ends make two entries (an end is not compared with its own start), and
      // every later chord end moves onto both in turn, ending on the second: a walk through the
      // chords ends where it did not start, and the polylines are open. Nothing closes.
      {"MergeAttackOnUnkeyedHash", ExpectMergeAttackResult},
      {"MergeAttackOnGuessedKey", ExpectMergeAttackResult},
      {"MergeAttackControl", ExpectMergeAttackResult},
      {"OneMegabyteOfBulgedSpans",
       [](auto&, const Outcome& o) {
         EXPECT_GE(o.arcsRead.size(), 50000u);
         ExpectChordsWithinBounds(o);
       }},
  };
  return table;
}

class DamagedInputTest : public ::testing::TestWithParam<DamagedInput> {};

TEST_P(DamagedInputTest, GivesItsDefinedResult) {
  const std::string bytes = GetParam().make();
  // The rules that hold for any input, through the whole pipeline with a toggle.
  EXPECT_EQ(fuzzing::CheckWholePipeline(bytes), "");
  const auto expectation = Expectations().find(GetParam().name);
  ASSERT_NE(expectation, Expectations().end()) << "no expected behaviour for this row";
  const Outcome o = RunPipeline(bytes);
  expectation->second(bytes, o);
  // The result texts are always formed, whatever the values.
  EXPECT_EQ(Count(FormatClipboardText(o.p), "\n"), 2u);
}

INSTANTIATE_TEST_SUITE_P(Rows, DamagedInputTest, ::testing::ValuesIn(DamagedInputs()),
                         [](const auto& info) { return info.param.name; });

TEST(DamagedInputTable, EveryExpectationHasItsRow) {
  std::set<std::string> rows;
  for (const DamagedInput& row : DamagedInputs()) rows.insert(row.name);
  for (const auto& [name, expectation] : Expectations()) EXPECT_EQ(rows.count(name), 1u) << name;
  EXPECT_EQ(rows.size(), DamagedInputs().size()) << "two rows share a name";
}

// Truncation: an entity cut after k of its lines, the last one with or without its line feed
// or cut inside it (a partial code is a code the handler ignores, and every value is one
// digit), reads like the entity with k complete lines.
struct Truncated {
  const char* kind;
  const std::vector<std::string>* lines;
  // Expected records per number of complete lines.
  std::function<void(std::size_t k, const Outcome&)> expect;
};

void ExpectArcs(const Outcome& o, const std::vector<Arc>& expected) {
  ASSERT_EQ(o.arcsRead.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Arc& a = o.arcsRead[i];
    const Arc& e = expected[i];
    EXPECT_NEAR(a.cx, e.cx, 1e-12);
    EXPECT_NEAR(a.cy, e.cy, 1e-12);
    EXPECT_EQ(a.r, e.r);
    EXPECT_EQ(a.startAngle, e.startAngle);
    EXPECT_EQ(a.endAngle, e.endAngle);
  }
}

const Truncated kTruncated[] = {
    {"LINE", &kLineEntityLines,
     [](std::size_t k, const Outcome& o) {
       EXPECT_TRUE(o.arcsRead.empty());
       if (k < 9) return ExpectSegments(o, {});
       ExpectSegments(o, {{1, 2, 3, k == 9 ? 0.0 : 4.0}});  // the 21 group acts even at the end
     }},
    {"ARC", &kArcEntityLines,
     [](std::size_t k, const Outcome& o) {
       EXPECT_TRUE(o.segmentsRead.empty());
       if (k < 11) return ExpectArcs(o, {});
       if (k == 11) return ExpectArcs(o, {{1, 2, 3, 9, 360}});  // ends at 0: one piece
       ExpectArcs(o, {{1, 2, 3, 9, 360}, {1, 2, 3, 0, 5}});
     }},
    {"CIRCLE", &kCircleEntityLines,
     [](std::size_t k, const Outcome& o) {
       if (k < 7) return ExpectArcs(o, {});
       const double r = k == 7 ? 0 : 3;
       ExpectArcs(o, {{1, 2, r, 0, 180}, {1, 2, r, 180, 360}});
     }},
    {"LWPOLYLINE", &kPolylineEntityLines,
     [](std::size_t k, const Outcome& o) {
       // Vertices (0, 0), (4, 0) with bulge 1, (4, 3), closed, declared 3.
       if (k < 11) {
         ExpectSegments(o, {});
         return ExpectArcs(o, {});
       }
       if (k == 11) return ExpectSegments(o, {{0, 0, 0, 0}});  // second x still missing
       if (k < 17) {
         ExpectArcs(o, {});
         return ExpectSegments(o, {{0, 0, 4, 0}});  // the bulged span needs vertex 3
       }
       if (k == 17) {
         // Third vertex at (0, 0): a half circle over (4, 0)..(0, 0), then back to the start.
         ExpectSegments(o, {{0, 0, 4, 0}, {0, 0, 0, 0}});
         return ExpectArcs(o, {{2, 0, 2, 0, 180}});
       }
       if (k < 20) {
         // Third vertex on the second: the bulged span has no chord and is left out.
         ExpectSegments(o, {{0, 0, 4, 0}, {4, 0, 0, 0}});
         return ExpectArcs(o, {});
       }
       ExpectSegments(o, {{0, 0, 4, 0}, {4, 3, 0, 0}});
       ExpectArcs(o, {{4, 1.5, 1.5, 270, 360}, {4, 1.5, 1.5, 0, 90}});
     }},
};

TEST(TruncatedEntity, EveryKindCutAtEveryByteReadsLikeItsCompleteLines) {
  const std::string prefix = Group(0, "SECTION") + Group(2, "ENTITIES");
  for (const Truncated& t : kTruncated) {
    std::string full = prefix;
    std::vector<std::size_t> lineEnds;  // offset of each line's line feed
    for (const std::string& line : *t.lines) {
      full += line;
      lineEnds.push_back(full.size() - 1);
    }
    for (std::size_t cut = prefix.size(); cut <= full.size(); ++cut) {
      std::size_t complete = 0;
      while (complete < lineEnds.size() && lineEnds[complete] <= cut) ++complete;
      const std::string bytes = full.substr(0, cut);
      SCOPED_TRACE(std::string(t.kind) + " cut at byte " + std::to_string(cut - prefix.size()) +
                   ", complete lines " + std::to_string(complete));
      EXPECT_EQ(fuzzing::CheckWholePipeline(bytes), "");
      t.expect(complete, RunPipeline(bytes));
    }
  }
}

// File errors: the reader says what failed and the drawing held before stays.
TEST(DamagedFile, ErrorsNameTheReasonAndKeepThePreviousDrawing) {
  namespace fs = std::filesystem;
  const fs::path dir = testing::MakeUniqueTempDir("zeq_damaged_file_test");
  struct Row {
    const char* what;
    std::string path;
    DxfReadStatus status;
    int error;
  };
  const Row rows[] = {
      {"missing", (dir / "missing.dxf").string(), DxfReadStatus::kCannotOpen, ENOENT},
      {"directory", dir.string(), DxfReadStatus::kReadError, EISDIR},
#ifndef _WIN32
      // The process's own memory image fails to read at address 0.
      {"read error", "/proc/self/mem", DxfReadStatus::kReadError, EIO},
      // Endless and without a line feed: its first line passes the limit, and the buffer
      // stops growing there instead of growing until memory runs out.
      {"endless line", "/dev/zero", DxfReadStatus::kLineTooLong, 0},
#endif
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    SectionModel model;
    model.segments.Add(Segment{1, 2, 3, 4});
    const DxfReadResult result = ReadDxf(row.path, model);
    EXPECT_EQ(result.status, row.status);
    EXPECT_EQ(result.errorNumber, row.error);
    ASSERT_EQ(model.segments.GetSize(), 1);
    EXPECT_EQ(model.segments[0], (Segment{1, 2, 3, 4}));
  }
  fs::remove_all(dir);
}

std::string WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path.string();
}

void ExpectFileReadsLikeMemory(const std::string& path, const std::string& bytes) {
  SectionModel fromFile, fromMemory;
  EXPECT_EQ(ReadDxf(path, fromFile).status, ReadDxfFromMemory(bytes, fromMemory).status);
  EXPECT_EQ(fromFile.segments, fromMemory.segments);
  EXPECT_EQ(fromFile.arcs, fromMemory.arcs);
}

// A file is read through a buffer of 256 KiB that refills as lines are needed; every row,
// and a drawing whose groups (look-ahead ones included) straddle the buffer's end at every
// offset, must give the records of the same bytes read from memory.
TEST(DamagedFile, ReadingThroughTheFileBufferGivesTheRecordsOfMemory) {
  namespace fs = std::filesystem;
  const fs::path dir = testing::MakeUniqueTempDir("zeq_damaged_buffer_test");
  const fs::path file = dir / "drawing.dxf";
  for (const DamagedInput& row : DamagedInputs()) {
    SCOPED_TRACE(row.name);
    const std::string bytes = row.make();
    ExpectFileReadsLikeMemory(WriteFile(file, bytes), bytes);
  }
  const std::string entities =
      Group(0, "LWPOLYLINE") + Group(90, "3") + Group(70, "1") + Group(10, "0") + Group(20, "0") +
      Group(42, "0.5") + Group(10, "40") + Group(20, "0") + Group(10, "40") + Group(20, "30") +
      Group(42, "-1") + LineEntity(1, 2, 3, 4) + Group(0, "ARC") + Group(10, "5") + Group(20, "6") +
      Group(40, "7") + Group(50, "300") + Group(51, "45") + Group(0, "CIRCLE") + Group(10, "8") +
      Group(20, "9") + Group(40, "10");
  const std::size_t firstBuffer = std::size_t{1} << 18;
  const std::string head = Group(0, "SECTION") + Group(2, "ENTITIES") + "999\n";
  for (std::size_t shift = 0; shift < 240; ++shift) {
    SCOPED_TRACE("entities start " + std::to_string(shift) + " bytes before the buffer's end");
    const std::size_t pad = firstBuffer - shift - head.size() - 1;
    std::string bytes = head + std::string(pad, 'x') + "\n" + entities;
    if (shift % 2 == 1) {
      std::string crlf;
      for (char c : bytes) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
      bytes = crlf;
    }
    if (shift % 3 == 2) {
      const std::size_t at = std::min(firstBuffer + 7, bytes.size());
      bytes = bytes.substr(0, at) + '\x1a' + bytes.substr(at);
    }
    ExpectFileReadsLikeMemory(WriteFile(file, bytes), bytes);
  }
  fs::remove_all(dir);
}

// The command-line tool: every file that cannot be read gives one line naming the file and
// the reason, the status says a file failed, and the readable file is still computed.
TEST(DamagedFile, CommandLineToolNamesEachFailedFileAndGoesOn) {
  namespace fs = std::filesystem;
  const fs::path dir = testing::MakeUniqueTempDir("zeq_damaged_cli_test");
  const std::string good = (dir / "good.dxf").string();
  std::ofstream(good, std::ios::binary) << InEntities(BoxEntities(0, 0, 20, 10));
  const std::string locked = (dir / "locked.dxf").string();
  std::ofstream(locked, std::ios::binary) << InEntities(BoxEntities(0, 0, 20, 10));
#ifdef _WIN32
  // A mode of 0 only makes a file read-only there, and there is no /proc.
  const bool lockHolds = false;
  const bool hasProc = false;
#else
  ::chmod(locked.c_str(), 0);
  const bool lockHolds = ::geteuid() != 0;  // the superuser reads it all the same
  const bool hasProc = true;
#endif

  const std::string missing = (dir / "missing.dxf").string();
  std::vector<std::string> args = {"--csv", missing, dir.string()};
  if (hasProc) args.push_back("/proc/self/mem");
  args.push_back(good);
  if (lockHolds) args.push_back(locked);
  std::istringstream in;
  std::ostringstream out, err;
  const int status = RunCli(args, in, out, err);

  EXPECT_EQ(status, kExitFileError);
  std::vector<std::string> expected = {
      "zeq-cli: " + missing + ": cannot open: No such file or directory",
      "zeq-cli: " + dir.string() + ": cannot read: Is a directory"};
  if (hasProc) expected.push_back("zeq-cli: /proc/self/mem: cannot read: Input/output error");
  if (lockHolds) expected.push_back("zeq-cli: " + locked + ": cannot open: Permission denied");
  std::string lines;
  for (const std::string& line : expected) lines += line + "\n";
  EXPECT_EQ(err.str(), lines);
  EXPECT_NE(out.str().find(good + ",2,1,0.5,"), std::string::npos) << out.str();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zeq::damaged
