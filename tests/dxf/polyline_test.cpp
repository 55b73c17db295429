#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dxf/dxf_reader.h"
#include "dxf_text.h"

namespace zeq {
namespace {

using dxftest::ArcsOf;
using dxftest::Entities;
using dxftest::Lines;
using dxftest::ReadText;
using dxftest::SegmentsOf;

const std::string kRectangleVertices = Lines(
    {"10", "0", "20", "0", "10", "100", "20", "0", "10", "100", "20", "50", "10", "0", "20", "50"});

std::string Rectangle(const char* flags) {
  return Entities({"0", "LWPOLYLINE", "90", "4", "70", flags}) + kRectangleVertices +
         Lines({"0", "ENDSEC"});
}

const Segment kBottom{0, 0, 100, 0};
const Segment kRight{100, 0, 100, 50};
const Segment kTop{100, 50, 0, 50};
const Segment kClosing{0, 50, 0, 0};

struct PolylineCase {
  const char* name;
  std::string text;
  std::vector<Segment> segments;
};

void ExpectSegments(const std::vector<PolylineCase>& cases) {
  for (const PolylineCase& c : cases) {
    const SectionModel model = ReadText(c.text);
    EXPECT_EQ(SegmentsOf(model), c.segments) << c.name;
    EXPECT_TRUE(ArcsOf(model).empty()) << c.name;
  }
}

TEST(PolylineTest, ClosedOnlyByFlagValueOne) {
  const std::vector<Segment> open = {kBottom, kRight, kTop};
  const std::vector<Segment> closed = {kBottom, kRight, kTop, kClosing};
  ExpectSegments({
      {"flags 1", Rectangle("1"), closed},
      {"flags 129", Rectangle("129"), open},
      {"flags 0", Rectangle("0"), open},
      {"flags 3", Rectangle("3"), open},
      {"flags written as +1", Rectangle(" +1"), closed},
      {"no flags", Entities({"0", "LWPOLYLINE", "90", "4"}) + kRectangleVertices, open},
      // Before the count the 70 group is passed over.
      {"flags before the count",
       Entities({"0", "LWPOLYLINE", "70", "1", "90", "4"}) + kRectangleVertices, open},
      {"flags after the vertices",
       Entities({"0", "LWPOLYLINE", "90", "4"}) + kRectangleVertices + Lines({"70", "1"}), closed},
      {"a later 0 does not reopen",
       Entities({"0", "LWPOLYLINE", "90", "4", "70", "1", "70", "0"}) + kRectangleVertices, closed},
  });
}

TEST(PolylineTest, DeclaredCountLimitsTheVertices) {
  const std::string threeVertices =
      Lines({"10", "1", "20", "1", "10", "2", "20", "2", "10", "3", "20", "3"});
  ExpectSegments({
      // The third vertex's 10 group is the (count + 1)-th: the loop ends after it, its 20
      // group and whatever follows pass through the scan.
      {"more vertices than declared",
       Entities({"0", "LWPOLYLINE", "90", "2"}) + threeVertices +
           Lines({"1", "LINE", "11", "7", "21", "8"}),
       {{1, 1, 2, 2}, {0, 0, 7, 8}}},
      {"more vertices than declared, closed",
       Entities({"0", "LWPOLYLINE", "90", "2", "70", "1"}) + threeVertices,
       {{1, 1, 2, 2}, {2, 2, 1, 1}}},
      // Vertices declared but missing have no geometry: spans that need them are left out.
      {"fewer vertices than declared",
       Entities({"0", "LWPOLYLINE", "90", "5"}) + threeVertices + Lines({"0", "LINE", "21", "9"}),
       {{1, 1, 2, 2}, {2, 2, 3, 3}, {0, 0, 0, 9}}},
      {"fewer than declared and closed: no closing span",
       Entities({"0", "LWPOLYLINE", "90", "4", "70", "1"}) + threeVertices,
       {{1, 1, 2, 2}, {2, 2, 3, 3}}},
      {"huge declared count in a tiny file",
       Entities({"0", "LWPOLYLINE", "90", "2147483647", "70", "1"}) + threeVertices,
       {{1, 1, 2, 2}, {2, 2, 3, 3}}},
      {"count beyond 32 bits saturates",
       Entities({"0", "LWPOLYLINE", "90", "99999999999999999999999"}) + threeVertices,
       {{1, 1, 2, 2}, {2, 2, 3, 3}}},
      // A negative count ends the polyline at once; its groups go to the scan, where a value
      // line "LINE" starts a line.
      {"count -1",
       Entities({"0", "LWPOLYLINE", "90", "-1"}) + threeVertices + Lines({"1", "LINE", "21", "8"}),
       {{0, 0, 0, 8}}},
      {"count 0", Entities({"0", "LWPOLYLINE", "90", "0", "70", "1"}) + threeVertices, {}},
      {"count 1 closed: one span back onto itself",
       Entities({"0", "LWPOLYLINE", "90", "1", "70", "1"}) + threeVertices,
       {{1, 1, 1, 1}}},
      {"count 1 open", Entities({"0", "LWPOLYLINE", "90", "1"}) + threeVertices, {}},
  });
}

TEST(PolylineTest, VertexGroups) {
  ExpectSegments({
      {"a vertex without 20 has y 0",
       Entities({"0", "LWPOLYLINE", "90", "2", "10", "1", "20", "5", "10", "2"}),
       {{1, 5, 2, 0}}},
      {"20 and 42 before the first 10 belong to no vertex",
       Entities({"0", "LWPOLYLINE", "90", "2", "20", "9", "42", "1", "10", "1", "10", "2"}),
       {{1, 0, 2, 0}}},
      {"other codes are skipped",
       Entities({"0", "LWPOLYLINE", "90", "2", "10", "1", "40", "3", "91", "7", "20", "1", "10",
                 "2", "41", "1", "20", "2"}),
       {{1, 1, 2, 2}}},
      {"bulge 0 is a straight span",
       Entities({"0", "LWPOLYLINE", "90", "2", "10", "1", "42", "0", "10", "2"}),
       {{1, 0, 2, 0}}},
      {"before the count nothing is taken",
       Entities({"0", "LWPOLYLINE", "10", "5", "20", "5", "90", "2", "10", "1", "10", "2"}),
       {{1, 0, 2, 0}}},
  });
}

TEST(PolylineTest, EndsOfAPolyline) {
  ExpectSegments({
      // The 0 group that ends the polyline stays unread, so the next entity is seen.
      {"entity right after",
       Entities({"0", "LWPOLYLINE", "90", "2", "10", "1", "10", "2", "0", "LINE", "10", "5", "20",
                 "6", "11", "7", "21", "8"}),
       {{1, 0, 2, 0}, {5, 6, 7, 8}}},
      {"last vertex at the end of the file",
       Entities({"0", "LWPOLYLINE", "90", "3", "70", "1", "10", "1", "20", "1", "10", "2", "20",
                 "2", "10", "3"}) +
           "20\n3",
       {{1, 1, 2, 2}, {2, 2, 3, 3}, {3, 3, 1, 1}}},
      {"end of file right after a code line",
       Entities({"0", "LWPOLYLINE", "90", "2", "10", "1", "10", "2", "20"}),
       {{1, 0, 2, 0}}},
      {"end of the file before the count", Entities({"0", "LWPOLYLINE", "10", "1", "10", "2"}), {}},
      {"count on the last line", Entities({"0", "LWPOLYLINE"}) + "90\n2", {}},
      // A code line that is not a number is code 0: the polyline ends and the scan reads the
      // group, here a line.
      {"code line that is not a number",
       Entities({"0", "LWPOLYLINE", "90", "3", "10", "1", "10", "2", "x", "LINE", "21", "4"}),
       {{1, 0, 2, 0}, {0, 0, 0, 4}}},
      {"two polylines in a row",
       Entities({"0", "LWPOLYLINE", "90", "2", "10", "1", "10", "2", "0", "LWPOLYLINE", "90", "2",
                 "10", "3", "10", "4"}),
       {{1, 0, 2, 0}, {3, 0, 4, 0}}},
  });
}

struct ArcExpected {
  double cx, cy, r, startAngle, endAngle;
};

void ExpectArcs(const SectionModel& model, const std::vector<ArcExpected>& expected,
                const char* name) {
  const std::vector<Arc> arcs = ArcsOf(model);
  ASSERT_EQ(arcs.size(), expected.size()) << name;
  for (std::size_t i = 0; i < arcs.size(); ++i) {
    EXPECT_NEAR(arcs[i].cx, expected[i].cx, 1e-12) << name << " arc " << i;
    EXPECT_NEAR(arcs[i].cy, expected[i].cy, 1e-12) << name << " arc " << i;
    EXPECT_NEAR(arcs[i].r, expected[i].r, 1e-12) << name << " arc " << i;
    EXPECT_NEAR(arcs[i].startAngle, expected[i].startAngle, 1e-9) << name << " arc " << i;
    EXPECT_NEAR(arcs[i].endAngle, expected[i].endAngle, 1e-9) << name << " arc " << i;
  }
}

TEST(PolylineTest, BulgedSpans) {
  // Two vertices with bulge 1 each, closed: a whole circle drawn as a polyline.
  const SectionModel circle =
      ReadText(Entities({"0", "LWPOLYLINE", "90", "2", "70", "1", "10", "-10", "20", "0", "42", "1",
                         "10", "10", "20", "0", "42", "1.0"}));
  EXPECT_TRUE(SegmentsOf(circle).empty());
  ExpectArcs(circle, {{0, 0, 10, 180, 360}, {0, 0, 10, 0, 180}}, "two-vertex circle");

  // Pieces in vertex order: straight, then a clockwise half circle, then the closing span.
  const SectionModel mixed = ReadText(
      Entities({"0",  "LWPOLYLINE", "90", "3",  "70", "1",  "10", "0",  "20", "0",    "10", "20",
                "20", "0",          "42", "-1", "10", "20", "20", "20", "0",  "LINE", "21", "1"}));
  EXPECT_EQ(SegmentsOf(mixed), (std::vector<Segment>{{0, 0, 20, 0}, {20, 20, 0, 0}, {0, 0, 0, 1}}));
  // Walked clockwise from (20, 0) up to (20, 20), stored counter-clockwise from 90 to 270.
  ExpectArcs(mixed, {{20, 10, 10, 90, 270}}, "clockwise half circle");

  // Bulge 1e-320 gives an infinite radius: that span is dropped, the others stay.
  const SectionModel tiny = ReadText(Entities(
      {"0", "LWPOLYLINE", "90", "3", "10", "0", "42", "1e-320", "10", "5", "42", "1", "10", "15"}));
  EXPECT_TRUE(SegmentsOf(tiny).empty());
  ExpectArcs(tiny, {{10, 0, 5, 180, 360}}, "infinite radius dropped");

  // Coincident vertices have no chord: nothing for that span.
  const SectionModel coincident =
      ReadText(Entities({"0", "LWPOLYLINE", "90", "3", "10", "4", "20", "4", "42", "1", "10", "4",
                         "20", "4", "10", "5", "20", "4"}));
  EXPECT_EQ(SegmentsOf(coincident), (std::vector<Segment>{{4, 4, 5, 4}}));
  EXPECT_TRUE(ArcsOf(coincident).empty());
}

}  // namespace
}  // namespace zeq
