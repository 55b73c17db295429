/*
 * Feeds short DXF texts to the reader in memory and compares the segments and arcs it stores with
 * expected lists. The tests put their inputs in a table of named cases, which ExpectReads runs one
 * by one against a new model. Most inputs come from Entities, which puts the section opening in
 * front, while Lines is used where the opening itself or a cut ending is under test. Input lines
 * pair up as group code and value, so an added or dropped line shifts the pairing of what follows
 * it.
 */
#include <gtest/gtest.h>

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

struct ReadCase {
  const char* name;
  // The whole input. Cases that need a last line without a line feed append a plain literal,
  // because Lines ends each of its lines with one.
  std::string text;
  // Expected in the order of storing. Segments and arcs are compared apart, so a case says nothing
  // about their order relative to each other.
  std::vector<Segment> segments;
  std::vector<Arc> arcs;
};

// Uses EXPECT rather than ASSERT, so a failing case is reported by name and the later ones still
// run.
void ExpectReads(const std::vector<ReadCase>& cases) {
  for (const ReadCase& c : cases) {
    // A new model per case keeps stored geometry from leaking into the next one. ReadText drops
    // the read result, so the cases judge geometry and not the status.
    const SectionModel model = ReadText(c.text);
    EXPECT_EQ(SegmentsOf(model), c.segments) << c.name;
    EXPECT_EQ(ArcsOf(model), c.arcs) << c.name;
  }
}

// Entity names count for nothing until a value line equals ENTITIES, ignoring case and surrounding
// white space. In the last case a line after ENDSEC and another after EOF are both stored, hence s
// twice.
TEST(EntitySearchTest, FindsEntitiesOnAnyValueLine) {
  // Ten lines make five whole groups, so this can follow any even number of lines without
  // upsetting the pairing. The four coordinates differ, so a swapped pair would show.
  const std::string line = Lines({"0", "LINE", "10", "1", "20", "2", "11", "3", "21", "4"});
  const Segment s{1, 2, 3, 4};
  ExpectReads({
      {"no ENTITIES: nothing", Lines({"0", "SECTION", "2", "HEADER"}) + line, {}, {}},
      {"empty input", "", {}, {}},
      {"upper case", Lines({"2", "ENTITIES"}) + line, {s}, {}},
      {"lower case", Lines({"2", "entities"}) + line, {s}, {}},
      {"trimmed", Lines({"2", " \tEntities \r"}) + line, {s}, {}},
      {"any group code", Lines({"999", "ENTITIES"}) + line, {s}, {}},
      {"not a part of a longer text", Lines({"2", "ENTITIES2"}) + line, {}, {}},
      {"not on a code line", Lines({"ENTITIES", "0"}) + line, {}, {}},
      // Block definitions come before the entities and are passed over.
      {"blocks before are skipped",
       Lines({"0", "SECTION", "2", "BLOCKS", "0", "LINE", "10", "9", "20", "9", "11", "9", "21",
              "9", "0", "ENDSEC"}) +
           Lines({"0", "SECTION", "2", "ENTITIES"}) + line,
       {s},
       {}},
      // Section and file ends mean nothing: the scan reads to the end of the input.
      {"the scan runs past ENDSEC and EOF",
       Lines({"2", "ENTITIES", "0", "ENDSEC", "0", "SECTION", "2", "OBJECTS"}) + line +
           Lines({"0", "EOF"}) + line,
       {s, s},
       {}},
  });
}

// The value of any group can start an entity, and the entity takes groups until its end code: 21
// for a line, 40 for a circle, 51 for an arc. In the TEXT case the line begun by group 1 takes 7,
// 8, 9 and 10, and the "0 LINE" in between adds no second segment.
TEST(EntityScanTest, NamesStartEntitiesOnAnyValueLine) {
  ExpectReads({
      {"names ignore case and white space",
       Entities({"0",  "Line",   "10", "1",      "20", "2", "11", "3", "21", "4",
                 "0",  " ArC\t", "10", "0",      "20", "0", "40", "1", "50", "0",
                 "51", "90",     "0",  "circle", "10", "5", "20", "5", "40", "2"}),
       {{1, 2, 3, 4}},
       {{0, 0, 1, 0, 90}, {5, 5, 2, 0, 180}, {5, 5, 2, 180, 360}}},
      // A text whose contents is "LINE" starts a line that takes its groups from what follows.
      {"text contents LINE",
       Entities(
           {"0", "TEXT", "1", "LINE", "10", "7", "20", "8", "0", "LINE", "11", "9", "21", "10"}),
       {{7, 8, 9, 10}},
       {}},
      // A layer named CIRCLE starts a circle there; the entity's own name reads nothing.
      {"layer named CIRCLE",
       Entities({"0", "ELLIPSE", "8", "CIRCLE", "10", "1", "20", "2", "40", "3"}),
       {},
       {{1, 2, 3, 0, 180}, {1, 2, 3, 180, 360}}},
      {"other kinds add nothing",
       Entities({"0", "POLYLINE", "10",     "1",  "20", "1", "0",      "VERTEX", "10", "2",  "20",
                 "2", "0",        "SPLINE", "10", "1",  "0", "INSERT", "10",     "1",  "20", "1"}),
       {},
       {}},
      {"LINE with elevations",
       Entities({"0", "LINE", "8", "0", "10", "1.5", "20", "-2", "30", "7", "11", "3", "21", "4",
                 "31", "8"}),
       {{1.5, -2, 3, 4}},
       {}},
      {"groups after the end code are the scan's",
       Entities({"0", "LINE", "21", "1", "10", "5", "0", "LINE", "21", "2"}),
       {{0, 0, 0, 1}, {0, 0, 0, 2}},
       {}},
  });
}

// An arc whose start is below its end is stored as given, even outside 0 to 360. Otherwise it is
// split at 360 degrees, so that the start stays below the end in each piece.
TEST(EntityScanTest, ArcStoringCases) {
  // Centre and radius are fixed and the angles vary. Group 51 comes last because it completes the
  // arc.
  auto arc = [](const char* s, const char* e) {
    return Entities({"0", "ARC", "10", "1", "20", "2", "40", "3", "50", s, "51", e});
  };
  // 300 to 45 gives 300..360 and 0..45. For 270 to 0 the second piece would be 0..0 and is left
  // out, while equal angles of 90 give a full turn in two pieces.
  ExpectReads({
      {"30..120", arc("30", "120"), {}, {{1, 2, 3, 30, 120}}},
      {"300..45", arc("300", "45"), {}, {{1, 2, 3, 300, 360}, {1, 2, 3, 0, 45}}},
      {"270..0", arc("270", "0"), {}, {{1, 2, 3, 270, 360}}},
      {"90..90", arc("90", "90"), {}, {{1, 2, 3, 90, 360}, {1, 2, 3, 0, 90}}},
      {"-30..400 unreduced", arc("-30", "400"), {}, {{1, 2, 3, -30, 400}}},
  });
}

// The halves meet at 0 and 180 degrees. Layer and elevation groups are passed over, and the centre
// has to come before 40, which completes the circle.
TEST(EntityScanTest, CircleIsTwoHalves) {
  ExpectReads({{"circle",
                Entities({"0", "CIRCLE", "8", "0", "10", "1", "20", "2", "30", "0", "40", "5"}),
                {},
                {{1, 2, 5, 0, 180}, {1, 2, 5, 180, 360}}}});
}

// A group missing from an entity takes the value last read for that kind, or zero if there was
// none. The second arc gives just 10 = 5 and 51 = 30, so it becomes {5, 1, 2, 10, 30}. The values
// start from zero again with each read.
TEST(EntityScanTest, HoldersPersistBetweenEntitiesOfAKind) {
  ExpectReads({
      {"first line without groups takes zeros",
       Entities({"0", "LINE", "21", "4"}),
       {{0, 0, 0, 4}},
       {}},
      {"a line lacking 10 and 11 keeps the previous x values",
       Entities({"0", "LINE", "10", "1", "20", "2", "11", "3", "21", "4", "0", "LINE", "20", "5",
                 "21", "6"}),
       {{1, 2, 3, 4}, {1, 5, 3, 6}},
       {}},
      {"an arc lacking its radius and start keeps the previous ones",
       Entities({"0", "ARC", "10", "1", "20", "1", "40", "2", "50", "10", "51", "20", "0", "ARC",
                 "10", "5", "51", "30"}),
       {},
       {{1, 1, 2, 10, 20}, {5, 1, 2, 10, 30}}},
      {"a circle keeps the previous centre",
       Entities({"0", "CIRCLE", "10", "1", "20", "2", "40", "3", "0", "CIRCLE", "40", "4"}),
       {},
       {{1, 2, 3, 0, 180}, {1, 2, 3, 180, 360}, {1, 2, 4, 0, 180}, {1, 2, 4, 180, 360}}},
      // Each kind has its own holders: a circle's centre is not a line's start.
      {"kinds do not share holders",
       Entities({"0", "CIRCLE", "10", "7", "20", "8", "40", "1", "0", "LINE", "21", "1", "0", "ARC",
                 "51", "45"}),
       {{0, 0, 0, 1}},
       {{7, 8, 1, 0, 180}, {7, 8, 1, 180, 360}, {0, 0, 0, 0, 45}}},
  });
}

// An entity is stored once its end code line has been read, even if the value is missing and reads
// as 0. An arc cut after its 51 line therefore runs from 6 to 0 and is stored as 6..360. Without
// that code line nothing is stored for it.
TEST(EntityScanTest, EndOfInputInsideAnEntity) {
  // A complete line before the cut shows that earlier geometry survives. It also supplies the kept
  // values: the next line gives x1 = 5 and takes y1 = 2 and x2 = 3 from here.
  const std::string head = Entities({"0", "LINE", "10", "1", "20", "2", "11", "3", "21", "4"});
  ExpectReads({
      {"after the code line 21: y2 reads 0",
       head + Lines({"0", "LINE", "10", "5", "21"}),
       {{1, 2, 3, 4}, {5, 2, 3, 0}},
       {}},
      {"21 with a value and no line feed",
       head + "0\nLINE\n21\n9",
       {{1, 2, 3, 4}, {1, 2, 3, 9}},
       {}},
      {"line cut before its 21",
       head + Lines({"0", "LINE", "10", "5", "20", "6"}),
       {{1, 2, 3, 4}},
       {}},
      {"line cut after a lone code", head + Lines({"0", "LINE", "10"}), {{1, 2, 3, 4}}, {}},
      {"arc cut before its 51",
       head + Lines({"0", "ARC", "10", "5", "50", "6", "51"}),
       {{1, 2, 3, 4}},
       {{5, 0, 0, 6, 360}}},
      {"arc without 51", head + Lines({"0", "ARC", "10", "5", "50", "6"}), {{1, 2, 3, 4}}, {}},
      {"circle cut before its 40", head + Lines({"0", "CIRCLE", "10", "5"}), {{1, 2, 3, 4}}, {}},
      {"circle ending on its 40 code",
       head + Lines({"0", "CIRCLE", "10", "5", "40"}),
       {{1, 2, 3, 4}},
       {{5, 0, 0, 0, 180}, {5, 0, 0, 180, 360}}},
  });
}

TEST(EntityScanTest, LineEndsAndControlBytes) {
  const Segment s{1, 2, 3, 4};
  // The literal "4\x1a" is split before "5" because a hex escape would swallow the 5 as another
  // digit. The megabyte value must arrive as one line, or the codes and values after it would
  // change places.
  ExpectReads({
      {"CR LF",
       "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nLINE\r\n10\r\n1\r\n20\r\n2\r\n11\r\n3\r\n"
       "21\r\n4\r\n",
       {s},
       {}},
      // A lone CR does not end a line: "20\r2" is one code line, so the groups stay paired.
      {"lone CR", Entities({"0", "LINE", "10", "1", "20\r2", "2", "11", "3", "21", "4"}), {s}, {}},
      {"Ctrl-Z ends the input",
       Entities({"0", "LINE", "10", "1", "20", "2", "11", "3", "21", "4"}) + "\x1a" +
           Lines({"0", "LINE", "21", "9"}),
       {s},
       {}},
      {"Ctrl-Z inside the last group",
       Entities({"0", "LINE", "10", "1", "20", "2", "11", "3", "21"}) + "4\x1a"
                                                                        "5\n",
       {s},
       {}},
      {"a megabyte comment between entities",
       Entities({"999", std::string(1 << 20, 'c'), "0", "LINE", "10", "1", "20", "2", "11", "3",
                 "21", "4"}),
       {s},
       {}},
  });
}

// Numbers are read from the front of the text, so "4,5" gives 4 and "0x10" gives 0. If the long
// codes wrapped round to 10 and 21, that case would store {9, 0, 0, 9} instead.
TEST(EntityScanTest, CodesAndValuesThatAreNotPlainNumbers) {
  // Dropping an overflowing record does not clear the values kept from it: the second line gives
  // 10 = 2 and 21 = 5 and takes x2 = 1 from the dropped one, which makes {2, 0, 1, 5}. Underflow
  // differs, as 1e-400 becomes 0 and its line is stored.
  ExpectReads({
      {"codes with white space, sign and leading zeros",
       Entities(
           {"0", "LINE", "  10", "1", "+20", "2", "0000000000000000000000011", "3", "\t21 ", "4"}),
       {{1, 2, 3, 4}},
       {}},
      // Saturation, not wrap-round: 2^32 + 10 and 2^64 + 21 are not codes 10 and 21.
      {"digit runs beyond 64 bits",
       Entities({"0", "LINE", "4294967306", "9", "18446744073709551637", "9", "10", "1", "20", "2",
                 "11", "3", "21", "4"}),
       {{1, 2, 3, 4}},
       {}},
      {"inf, nan and hex read as 0",
       Entities({"0", "LINE", "10", "inf", "20", "nan", "11", "0x10", "21", "-INF"}),
       {{0, 0, 0, 0}},
       {}},
      {"values with trailing text",
       Entities({"0", "LINE", "10", "1.5mm", "20", " 2 ", "11", "3e0x", "21", "4,5"}),
       {{1.5, 2, 3, 4}},
       {}},
      // An overflowing value drops the record it is in; the rest of the drawing is read.
      {"1e999 drops its record, the rest is read",
       Entities({"0",    "LINE",   "10",    "1e999", "20",  "0",  "11",  "1",      "21", "1",  "0",
                 "LINE", "10",     "2",     "21",    "5",   "0",  "ARC", "10",     "0",  "20", "0",
                 "40",   "-1e999", "50",    "0",     "51",  "90", "0",   "CIRCLE", "10", "1",  "20",
                 "1",    "40",     "1e999", "0",     "ARC", "40", "2",   "51",     "45"}),
       {{2, 0, 1, 5}},
       {{0, 0, 2, 0, 45}}},
      {"1e-400 reads as 0", Entities({"0", "LINE", "10", "1e-400", "21", "1"}), {{0, 0, 0, 1}}, {}},
  });
}

// The first name lacks a final line feed and the second has one. Both names are matched, but no
// group follows, so nothing is stored.
TEST(EntityScanTest, EntityNameOnTheLastLine) {
  // The name's group is not the end; the handler's first read is.
  ExpectReads({{"LINE at the end", Entities({"0"}) + "LINE", {}, {}},
               {"LWPOLYLINE at the end", Entities({"0", "LWPOLYLINE"}), {}, {}}});
}

}  // namespace
}  // namespace zeq
