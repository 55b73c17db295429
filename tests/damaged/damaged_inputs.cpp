/*
 * Builds a table of named text generators, each of which produces one malformed, extreme or very
 * large DXF drawing as a string. Small helpers write code/value pairs, entities are strung
 * together from those pairs, and a section wrapper closes most drawings with their end marks. The
 * table is built once, on first use, and holds functions rather than bytes, so a large drawing
 * exists only while a caller keeps it. Looking a row up by name runs its function afresh. The
 * generators use fixed seeds and literal numbers, with no outside input.
 */
#include "damaged/damaged_inputs.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "damaged/merge_attack.h"

namespace zeq::damaged {

namespace {

// Shortest text that reads back as the same double.
std::string Number(double v) {
  // The shortest form of a double needs at most 24 characters, so 64 leaves ample room and the
  // error code needs no check. to_chars writes no terminating zero, which is why the string is cut
  // at result.ptr. It takes the shorter of plain and exponent notation, so 1e300 becomes "1e+300".
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
}

std::string Entities(const std::string& body) { return InEntities(body); }

// The rows that stand for "any input of up to 1 MB" stop short of 2^20 bytes with all of the
// section's opening and closing lines.
constexpr std::size_t kOneMegabyte = (1u << 20) - 200;

// Deterministic values in [0, 1) so that every run makes the same bytes.
class Sequence {
 public:
  // A linear congruential step that relies on unsigned arithmetic wrapping modulo 2^64.
  double Next() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    // Keeps the top 53 bits, as many as a double's significand holds, so the conversion is exact.
    // The largest result is (2^53 - 1) / 2^53, still below 1.
    return static_cast<double>(state_ >> 11) * 0x1.0p-53;
  }

 private:
  // Every Sequence starts from this seed, so two generators that each make their own draw the same
  // values. Changing it changes the bytes of every row that uses the class.
  std::uint64_t state_ = 0x5eed;
};

// Puts the byte order mark FF FE first, then widens each byte with a zero high byte. That is
// correct UTF-16 for ASCII only; a byte above 0x7F would need real decoding.
std::string Utf16Le(const std::string& ascii) {
  std::string out = "\xff\xfe";
  for (char c : ascii) {
    out += c;
    out += '\0';
  }
  return out;
}

// n spokes from the origin to points on a circle of radius 1000, more than 0.04 apart.
std::string Star(int n) {
  std::string body;
  for (int k = 0; k < n; ++k) {
    // k stops at n - 1, so the spoke at angle 0 is not repeated at 2 pi. With n = 100000 the outer
    // ends are 2 pi * 1000 / 100000, about 0.063, apart.
    const double a = 2 * M_PI * k / n;
    body += LineEntity(0, 0, 1000 * std::cos(a), 1000 * std::sin(a));
  }
  return Entities(body);
}

// A first zero-length segment at (0.005, 0.005), then n - 1 segments whose both ends lie
// anywhere in the square [0, 0.01] x [0, 0.01].
std::string EndsInOneWindow(int n) {
  Sequence random;
  std::string body = LineEntity(0.005, 0.005, 0.005, 0.005);
  for (int k = 1; k < n; ++k) {
    // Separate declarators are evaluated in order, so x1, y1, x2 and y2 take successive values.
    // Passing the calls straight as function arguments would leave their order to the compiler.
    const double x1 = 0.01 * random.Next(), y1 = 0.01 * random.Next();
    const double x2 = 0.01 * random.Next(), y2 = 0.01 * random.Next();
    body += LineEntity(x1, y1, x2, y2);
  }
  return Entities(body);
}

// An open polyline of n vertices 0.006 apart along x, then the way back 1 higher, closed.
std::string Chain(int n) {
  // Group 90 announces the true count of 2n vertices, and flag 1 in group 70 closes the outline
  // from (0, 1) back to (0, 0).
  std::string body = Group(0, "LWPOLYLINE") + Group(90, std::to_string(2 * n)) + Group(70, "1");
  // Multiplying by k instead of adding 0.006 repeatedly avoids accumulated rounding and gives the
  // way back exactly the same x values as the way out.
  for (int k = 0; k < n; ++k) body += Group(10, Number(0.006 * k)) + Group(20, "0");
  for (int k = n - 1; k >= 0; --k) body += Group(10, Number(0.006 * k)) + Group(20, "1");
  return Entities(body);
}

// Squares of side 2 at a pitch of 3 leave gaps of 1, so neighbours share no point and each stays a
// contour of its own.
std::string Squares(int count) {
  std::string body;
  for (int k = 0; k < count; ++k) body += BoxEntities(3 * k, 0, 2, 2);
  return Entities(body);
}

// 1 MB of lines between distinct points far beyond any grid of 0.01 cells.
std::string FarLines(std::size_t bytes) {
  std::string body;
  Sequence random;
  // The size is tested before each append, so the body can pass the limit by part of one entity.
  // The 200 bytes held back cover that and the 36 bytes of section lines, which keeps the drawing
  // within 2^20 bytes.
  while (body.size() < bytes) {
    body += LineEntity(1e17 + 1e16 * random.Next(), 1e17 + 1e16 * random.Next(),
                       1e17 + 1e16 * random.Next(), 1e17 + 1e16 * random.Next());
  }
  return Entities(body);
}

// Rows keep the order written here. Names must be unique, because the lookup by name stops at the
// first match. Lambdas that need the rectangle capture it by value, since they outlive this
// function.
std::vector<DamagedInput> MakeTable() {
  const std::string rectangle = Entities(BoxEntities(0, 0, 20, 10));
  std::vector<DamagedInput> rows = {
      {"EmptyFile", [] { return std::string(); }},
      {"NoEntitiesWord",
       [] {
         return Group(0, "SECTION") + Group(2, "HEADER") + BoxEntities(0, 0, 20, 10) +
                Group(0, "ENDSEC") + Group(0, "EOF");
       }},
      {"BinaryDxf",
       [] {
         // The length is given explicitly because the text ends in a zero byte, which a plain C
         // string constructor would drop. It must be kept in step with the literal.
         std::string bytes("AutoCAD Binary DXF\r\n\x1a\x00", 22);
         bytes += std::string("\x00\x00SECTION\x00\x02\x00ENTITIES\x00\x00\x00LINE\x00", 27);
         bytes += "\n0\nLINE\n10\n0\n20\n0\n11\n5\n21\n5\n";
         return bytes;
       }},
      {"Utf16File", [] { return Utf16Le(InEntities(BoxEntities(0, 0, 20, 10))); }},
      {"CarriageReturnOnly",
       [rectangle] {
         std::string text = rectangle;
         for (char& c : text) c = c == '\n' ? '\r' : c;
         return text;
       }},
      {"CtrlZAfterTwoLines",
       [] {
         return InEntities(LineEntity(0, 0, 20, 0) + LineEntity(20, 0, 20, 10)) + "\x1a" +
                BoxEntities(0, 0, 20, 10);
       }},
      {"CtrlZInsideNumberLine",
       [] {
         // The byte cuts "50" to "5" and ends the drawing there.
         return Group(0, "SECTION") + Group(2, "ENTITIES") + LineEntity(0, 0, 20, 0) +
                "0\nLINE\n10\n1\n20\n2\n11\n3\n21\n5\x1a"
                "0\n" +
                BoxEntities(0, 0, 20, 10);
       }},
      {"VertexCountMinusOne",
       [] {
         // Three real vertices follow the false count. This row and the next differ only in group
         // 90, so a different result between them comes from the count alone.
         return InEntities(Group(0, "LWPOLYLINE") + Group(90, "-1") + Group(70, "1") +
                           Group(10, "0") + Group(20, "0") + Group(10, "10") + Group(20, "0") +
                           Group(10, "10") + Group(20, "10"));
       }},
      {"VertexCountZero",
       [] {
         return InEntities(Group(0, "LWPOLYLINE") + Group(90, "0") + Group(70, "1") +
                           Group(10, "0") + Group(20, "0") + Group(10, "10") + Group(20, "0") +
                           Group(10, "10") + Group(20, "10"));
       }},
      {"VertexCountInt32Max",
       [] {
         // The largest 32-bit signed count stands before just four vertices, the corners of a 10 x
         // 10 square. Reserving memory by the announced count would ask for billions of bytes.
         return InEntities(Group(0, "LWPOLYLINE") + Group(90, "2147483647") + Group(70, "1") +
                           Group(10, "0") + Group(20, "0") + Group(10, "10") + Group(20, "0") +
                           Group(10, "10") + Group(20, "10") + Group(10, "0") + Group(20, "10"));
       }},
      {"VertexCountBeyond64Bits",
       [] {
         return InEntities(Group(0, "LWPOLYLINE") + Group(90, std::string(40, '9')) +
                           Group(70, "1") + Group(10, "0") + Group(20, "0") + Group(10, "10") +
                           Group(20, "0") + Group(10, "10") + Group(20, "10"));
       }},
      {"GroupCodeBeyond32Bits",
       [] {
         // 2^32 + 10 would read as 10 if the conversion wrapped around.
         return InEntities(Group(0, "LINE") + Group(10, "1") + Group(20, "2") + "4294967306\n7\n" +
                           Group(11, "3") + Group(21, "4"));
       }},
      {"CoordinateDigitRuns",
       [] {
         // big is 10^400, above the largest double of about 1.8e308; tiny is 10^-401, below the
         // smallest positive one of about 4.9e-324. exact is within range but has 40 digits, more
         // than a double can hold.
         const std::string big = "1" + std::string(400, '0');
         const std::string tiny = "0." + std::string(400, '0') + "1";
         const std::string exact = "1234567890123456789012345678901234567890";
         return InEntities(Group(0, "LINE") + Group(10, big) + Group(20, "0") + Group(11, "1") +
                           Group(21, "1") + Group(0, "LINE") + Group(10, tiny) + Group(20, exact) +
                           Group(11, "1e-999") + Group(21, "-" + tiny));
       }},
      {"OverflowingNumbers",
       [] {
         // The line with 1e999 is left out; nan and inf are no decimal numbers and read as 0.
         return InEntities(LineEntity(0, 0, 20, 0) + Group(0, "LINE") + Group(10, "1e999") +
                           Group(20, "0") + Group(11, "5") + Group(21, "5") + Group(0, "ARC") +
                           Group(10, "0") + Group(20, "0") + Group(40, "-1e999") + Group(50, "0") +
                           Group(51, "90") + Group(0, "LINE") + Group(10, "nan") +
                           Group(20, "inf") + Group(11, "-inf") + Group(21, "NaN"));
       }},
      {"NonFiniteWordsInRectangle",
       [] {
         // With the words and 1e-999 read as 0, the four lines run (0, 0), (20, 0), (20, 10), (0,
         // 10) and back, a closed 20 x 10 rectangle. Any other reading breaks the outline.
         return InEntities(Group(0, "LINE") + Group(10, "nan") + Group(20, "inf") +
                           Group(11, "20") + Group(21, "-inf") + LineEntity(20, 0, 20, 10) +
                           LineEntity(20, 10, 0, 10) + Group(0, "LINE") + Group(10, "0") +
                           Group(20, "10") + Group(11, "infinity") + Group(21, "1e-999"));
       }},
      {"CoincidentBulgedSpan",
       [] {
         // Both vertices are (3, 4), so each span is a half circle (bulge 1) over a chord of
         // length 0, which gives no direction to divide by.
         return InEntities(Group(0, "LWPOLYLINE") + Group(90, "2") + Group(70, "1") +
                           Group(10, "3") + Group(20, "4") + Group(42, "1") + Group(10, "3") +
                           Group(20, "4") + Group(42, "1"));
       }},
      {"HugeBulge",
       [] {
         // An arc's radius is chord * (1 + b * b) / (4 * b). For b = 1e300 the square overflows to
         // infinity, although the radius itself, about 2.5e300, still fits in a double.
         return InEntities(Group(0, "LWPOLYLINE") + Group(90, "2") + Group(70, "0") +
                           Group(10, "0") + Group(20, "0") + Group(42, "1e300") + Group(10, "10") +
                           Group(20, "0"));
       }},
      // The same spans closed: with true curves the pair forms a region.
      {"HugeBulgeClosed",
       [] {
         return InEntities(Group(0, "LWPOLYLINE") + Group(90, "2") + Group(70, "1") +
                           Group(10, "0") + Group(20, "0") + Group(42, "1e300") + Group(10, "10") +
                           Group(20, "0") + Group(42, "1e300"));
       }},
      {"ZeroRadiiBesideASquare",
       [] {
         // Both centres, (5, 5) and (2, 2), lie inside the square, so a zero-radius curve that
         // left a trace would disturb the square's own region.
         return InEntities(BoxEntities(0, 0, 10, 10) + Group(0, "ARC") + Group(10, "5") +
                           Group(20, "5") + Group(40, "0") + Group(50, "0") + Group(51, "90") +
                           Group(0, "CIRCLE") + Group(10, "2") + Group(20, "2") + Group(40, "0"));
       }},
      {"HugeRadiusCircle",
       [] {
         return InEntities(Group(0, "CIRCLE") + Group(10, "0") + Group(20, "0") +
                           Group(40, "1e300"));
       }},
      {"HugeArcSweep",
       [] {
         // The sweep is about 2.8e297 turns, far more than any integer type can count.
         return InEntities(Group(0, "ARC") + Group(10, "0") + Group(20, "0") + Group(40, "10") +
                           Group(50, "0") + Group(51, "1e300"));
       }},
      {"ThirtyMegabyteLine",
       [rectangle] { return Group(999, std::string(30u << 20, 'x')) + rectangle; }},
      {"ThirtyMegabyteDigitRun",
       [] {
         return InEntities(BoxEntities(0, 0, 20, 10) + Group(0, "LINE") + Group(10, "1") +
                           Group(20, std::string(30u << 20, '7')) + Group(11, "2") +
                           Group(21, "0." + std::string(1u << 20, '0') + "3"));
       }},
      {"MoreThan100Contours", [] { return Squares(105); }},
      {"StarOf100000Segments", [] { return Star(100000); }},
      {"EndsInOneWindow100000", [] { return EndsInOneWindow(100000); }},
      {"Chain3000Ends0006Apart", [] { return Chain(3000); }},
      {"Chain50000Ends0006Apart", [] { return Chain(50000); }},
      {"HugeCoordinates1e17", [] { return Entities(PolygonEntities(100000, 1e17, 1e17, 1e16)); }},
      {"HugeCoordinates1e300", [] { return Entities(PolygonEntities(100000, 0, 0, 1e300)); }},
      // A square at the origin and a far one whose box needs 300 digits in the region table.
      {"RegionTableAt1e300",
       [] { return Entities(BoxEntities(0, 0, 10, 10) + BoxEntities(1e300, 0, 1e300, 10)); }},
      {"ManyTurnArcsOnCloseRadii",
       [] {
         // 300 arcs 0.0101 apart in radius, each of about 1100 turns and 6990 chords: the
         // chord ends pack the annulus as densely as ends that do not merge can.
         std::string body;
         // Dividing by radius times pi / 180 makes every arc 6990 units long whatever its radius.
         // The number of turns therefore falls from about 1112 at radius 1 to about 277 at the
         // last radius, 4.0199.
         for (int k = 0; k < 300; ++k) {
           const double r = 1 + 0.0101 * k;
           body += Group(0, "ARC") + Group(10, "0") + Group(20, "0") + Group(40, Number(r)) +
                   Group(50, "0") + Group(51, Number(6990 / (r * 0.017453333333333335)));
         }
         return InEntities(body);
       }},
      {"OneMegabyteOfHugeCircles",
       [] {
         // Each circle about its own centre, so that no two chords share an end.
         std::string body;
         for (int k = 0; body.size() < kOneMegabyte; ++k) {
           body += Group(0, "CIRCLE") + Group(10, std::to_string(k)) + Group(20, "0") +
                   Group(40, "1e9");
         }
         return InEntities(body);
       }},
      {"OneMegabyteOfFarLines", [] { return FarLines(kOneMegabyte); }},
      {"OneMegabyteOfPolylineVertices",
       [] {
         // A vertex takes at least 10 bytes, so a megabyte holds at most about 105,000 of them,
         // far fewer than announced.
         std::string body = Group(0, "LWPOLYLINE") + Group(90, "2147483647") + Group(70, "1");
         Sequence random;
         while (body.size() < kOneMegabyte) {
           body += Group(10, Number(random.Next())) + Group(20, Number(random.Next()));
         }
         return InEntities(body);
       }},
      // A drawing aimed at the end-point merge's hash table (see merge_attack.h): at the hash
      // the merge used before it was keyed, at a guessed key, and the control beside them.
      {"MergeAttackOnUnkeyedHash", [] { return MergeAttackDrawing({UnkeyedFineCellHash}); }},
      {"MergeAttackOnGuessedKey", [] { return MergeAttackDrawing({KeyedFineCellHash(0)}); }},
      {"MergeAttackControl",
       [] {
         // The control keeps the same cluster, vertex count and arcs, but picks its cells by a
         // fixed pattern instead of by hash slot. A difference in time between the two then comes
         // from where the cells fall in the table.
         MergeAttack control{KeyedFineCellHash(0)};
         control.control = true;
         return MergeAttackDrawing(control);
       }},
      {"OneMegabyteOfBulgedSpans",
       [] {
         std::string body = Group(0, "LWPOLYLINE") + Group(90, "2147483647") + Group(70, "1");
         // Vertices alternate between (0, 0) and (1, 0), so every chord has length 1 and doubles
         // back on the one before. At 19 bytes each, about 55,000 spans fit.
         for (int k = 0; body.size() < kOneMegabyte; ++k) {
           body += Group(10, std::to_string(k % 2)) + Group(20, "0") + Group(42, "1e300");
         }
         return InEntities(body);
       }},
  };
  return rows;
}

}  // namespace

// The value is written as it is, so a line feed inside it would shift every later code/value pair
// by a line.
std::string Group(int code, const std::string& value) {
  return std::to_string(code) + "\n" + value + "\n";
}

std::string LineEntity(double x1, double y1, double x2, double y2) {
  return Group(0, "LINE") + Group(8, "0") + Group(10, Number(x1)) + Group(20, Number(y1)) +
         Group(30, "0") + Group(11, Number(x2)) + Group(21, Number(y2)) + Group(31, "0");
}

// Each corner is computed by the same expression in both lines that meet there, so their ends
// match exactly even where x + w is rounded.
std::string BoxEntities(double x, double y, double w, double h) {
  return LineEntity(x, y, x + w, y) + LineEntity(x + w, y, x + w, y + h) +
         LineEntity(x + w, y + h, x, y + h) + LineEntity(x, y + h, x, y);
}

std::string InEntities(const std::string& body) {
  return Group(0, "SECTION") + Group(2, "ENTITIES") + body + Group(0, "ENDSEC") + Group(0, "EOF");
}

// An n of zero or less gives an empty text, and the modulo is never reached.
std::string PolygonEntities(int n, double cx, double cy, double r) {
  std::string body;
  double x0 = cx + r, y0 = cy;
  for (int k = 1; k <= n; ++k) {
    // For k = n the modulo brings the angle back to exactly 0, so the last vertex equals the
    // starting point (cx + r, cy). The sine of 2 pi in floating point is not quite 0 and would
    // leave a gap.
    const double a = 2 * M_PI * (k % n) / n;
    const double x1 = cx + r * std::cos(a), y1 = cy + r * std::sin(a);
    body += LineEntity(x0, y0, x1, y1);
    x0 = x1;
    y0 = y1;
  }
  return body;
}

// Codes and values alternate, so a cut after an odd number of elements leaves a code without its
// value. The header's extern declaration gives these const objects external linkage; without it
// they would be private to this source file.
const std::vector<std::string> kLineEntityLines = {"0\n", "LINE\n", "10\n", "1\n",  "20\n",
                                                   "2\n", "11\n",   "3\n",  "21\n", "4\n"};
// The start angle 9 is larger than the end angle 5, so the arc runs counterclockwise through 0 and
// sweeps 356 degrees.
const std::vector<std::string> kArcEntityLines = {"0\n",  "ARC\n", "10\n", "1\n", "20\n", "2\n",
                                                  "40\n", "3\n",   "50\n", "9\n", "51\n", "5\n"};
const std::vector<std::string> kCircleEntityLines = {"0\n",  "CIRCLE\n", "10\n", "1\n",
                                                     "20\n", "2\n",      "40\n", "3\n"};
// Group 42 belongs to the vertex before it, so the half circle runs from (4, 0) to (4, 3); the
// other two sides are straight.
const std::vector<std::string> kPolylineEntityLines = {
    "0\n",  "LWPOLYLINE\n", "90\n", "3\n", "70\n", "1\n", "10\n", "0\n", "20\n", "0\n",
    "10\n", "4\n",          "20\n", "0\n", "42\n", "1\n", "10\n", "4\n", "20\n", "3\n"};

const std::vector<DamagedInput>& DamagedInputs() {
  // A function-local static is built on the first call, so the table is ready even for static
  // initialisers in other source files, such as test registration.
  static const std::vector<DamagedInput> rows = MakeTable();
  return rows;
}

// An unknown name gives the same empty text as the EmptyFile row, so a caller cannot tell a
// misspelt name from that row by the result.
std::string MakeDamagedInput(const std::string& name) {
  for (const DamagedInput& row : DamagedInputs()) {
    if (row.name == name) return row.make();
  }
  return {};
}

}  // namespace zeq::damaged
