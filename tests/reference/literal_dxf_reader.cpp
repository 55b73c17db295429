// The DXF reading rules word for word: lines by std::getline, look-ahead by tellg/seekg,
// polyline arrays of declared count + 1, numbers by the C library. Vertices never read are
// NaN here, so the spans that use them drop out as non-finite records.
#include "reference/literal_dxf_reader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace zeq::testing {
namespace {

// Turns the bytes of a DXF drawing into straight segments and arcs in degrees. ReadPair takes the
// text two lines at a time as a group code and a value; LiteralReadDxf first hunts for the value
// ENTITIES, then picks a branch by entity name. The branches share one file position, one code and
// value and the `end` flag, so each must leave the position where the outer loop is to go on.
// Geometry passes through Output, which drops non-finite records and splits arcs that run through
// 0 degrees.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class ReferenceFile {
 public:
  explicit ReferenceFile(std::string bytes) : in_(bytes.substr(0, bytes.find('\x1a'))) {}

  bool ReadString(std::string& line) {
    line.clear();
    // Peeking first means that a final line feed is not followed by one more, empty line.
    if (in_.peek() == std::char_traits<char>::eof()) return false;
    std::getline(in_, line);
    // A last line that stops at the end of the data without a feed keeps its carriage return.
    const bool endedByFeed = !in_.eof();
    if (endedByFeed && !line.empty() && line.back() == '\r') line.pop_back();
    return true;
  }

  std::streampos Tell() {
    // Reading the last line sets the end flag, and tellg would then give -1, so the flags go
    // first.
    in_.clear();
    return in_.tellg();
  }
  void Seek(std::streampos position) {
    in_.clear();
    in_.seekg(position);
  }

 private:
  std::istringstream in_;
};

// True means the pair is incomplete, not that it was the last one: a complete final pair still
// gives false. A missing line leaves its string empty. With lookAhead the same pair is read again
// by the next call.
bool ReadPair(ReferenceFile& file, std::string& code, std::string& value, bool lookAhead) {
  const std::streampos noted = file.Tell();
  const bool codeRead = file.ReadString(code);
  const bool valueRead = file.ReadString(value);
  if (lookAhead) file.Seek(noted);
  return !codeRead || !valueRead;
}

bool Space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string TrimUpper(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && Space(s[b])) ++b;
  while (e > b && Space(s[e - 1])) --e;
  std::string t = s.substr(b, e - b);
  for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return t;
}

// Reads leading digits and stops at the first other character, so "10abc" gives 10 and an empty
// line gives 0.
int Integer(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size() && Space(s[i])) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  long long v = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
    // The cap at 2^40 leaves room for the next times ten in 64 bits; the clamp below then brings
    // "99999999999" to 2147483647.
    v = std::min(v * 10 + (s[i++] - '0'), 1LL << 40);
  }
  if (negative) v = -v;
  return static_cast<int>(
      std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The longest decimal prefix (sign, digits, point, digits, exponent with digits), converted
// by the C library; anything else, "inf", "nan" and hex included, reads as 0.
double Number(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size() && Space(s[i])) ++i;
  const std::size_t begin = i;
  auto isDigit = [&](std::size_t k) {
    return k < s.size() && std::isdigit(static_cast<unsigned char>(s[k]));
  };
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  for (; isDigit(i); ++i) ++digits;
  if (i < s.size() && s[i] == '.') {
    for (++i; isDigit(i); ++i) ++digits;
  }
  if (digits == 0) return 0;
  // An exponent counts once a digit follows it: "2e+" ends before the e and reads as 2.
  std::size_t end = i;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t k = i + 1;
    if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
    if (isDigit(k)) {
      while (isDigit(k)) ++k;
      end = k;
    }
  }
  return std::strtod(s.substr(begin, end - begin).c_str(), nullptr);
}

// Written as a negated "greater", so a NaN difference counts as the same.
bool Same(double a, double b, double eps) { return !(std::fabs(a - b) > eps); }

// Angle in degrees of the ray from the first point to the second. The quotient is the negated
// slope: towards (1, 1) from the origin it is -1 and the result about 405, towards (-1, 1) it is 1
// and the result about 135. Callers must therefore reduce the result to one turn.
double Direction(double xf, double yf, double xt, double yt) {
  if (Same(xf, xt, 0.001)) return yt > yf ? 90 : 270;
  if (Same(yf, yt, 0.001)) return xt > xf ? 0 : 180;
  const double q = (yf - yt) / (xt - xf);
  if (xt > xf) return 360 - std::atan(q) * 57.29582790879778;
  return 180 - std::atan(q) * 57.29582790879778;
}

struct Output : LiteralDxfOutput {
  void AddSegment(double x1, double y1, double x2, double y2) {
    if (std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2)) {
      segments.push_back({x1, y1, x2, y2});
    }
  }
  void AddArc(double cx, double cy, double r, double s, double e) {
    if (std::isfinite(cx) && std::isfinite(cy) && std::isfinite(r) && std::isfinite(s) &&
        std::isfinite(e)) {
      arcs.push_back({cx, cy, r, s, e});
    }
  }
  // Splits a span that passes 0 degrees: 350 to 10 becomes 350 to 360 and 0 to 10. Equal angles
  // give a full turn, and an end of exactly 0 adds no empty second piece.
  void StoreArc(double cx, double cy, double r, double s, double e) {
    if (s < e) {
      AddArc(cx, cy, r, s, e);
    } else {
      AddArc(cx, cy, r, s, 360);
      if (e != 0) AddArc(cx, cy, r, 0, e);
    }
  }
  // A bulge is the tangent of a quarter of the arc's angle, so theta is half that angle and d the
  // signed distance from the chord's middle to the centre, along the left normal. From (0, 0) to
  // (2, 0) with bulge 1: theta is 90 degrees, r is 1, the centre (1, 0), and the arc runs from 180
  // to 360.
  void Bulge(double x0, double y0, double x1, double y1, double b) {
    const double dx = x1 - x0, dy = y1 - y0;
    const double c = std::sqrt(dx * dx + dy * dy);
    // Coincident vertices have no chord direction; going on would divide by zero.
    if (c == 0) return;
    const double h = c * 0.5;
    const double theta = 2 * std::atan(b);
    const double r = std::fabs(h / std::sin(theta));
    const double d = b > 0 ? r * std::cos(theta) : -r * std::cos(theta);
    const double ux = dx / c, uy = dy / c;
    const double cx = x0 + ux * h - uy * d;
    const double cy = y0 + uy * h + ux * d;
    const double a0 = Direction(cx, cy, x0, y0);
    const double a1 = Direction(cx, cy, x1, y1);
    // Arcs are stored counter-clockwise, so a negative bulge swaps the ends.
    double s = b > 0 ? a0 : a1;
    double e = b > 0 ? a1 : a0;
    s = std::fmod(s, 360.0);
    if (s < 0) s += 360;
    e = std::fmod(e, 360.0);
    if (e < 0) e += 360;
    StoreArc(cx, cy, r, s, e);
  }
};

}  // namespace

LiteralDxfOutput LiteralReadDxf(const std::string& bytes) {
  Output out;
  ReferenceFile file(bytes);
  std::string code, value;
  bool end = false;
  // Declared outside the loops: an entity that lacks a group takes the value left by an earlier
  // one of its kind, or 0.
  double lx1 = 0, ly1 = 0, lx2 = 0;
  double acx = 0, acy = 0, ar = 0, as = 0;
  double ccx = 0, ccy = 0;
  for (;;) {
    end = ReadPair(file, code, value, false);
    if (TrimUpper(value) == "ENTITIES") {
      if (end) return out;
      break;
    }
    if (end) return out;
  }
  // The value alone is matched, whatever its code, and no section end is looked for; the loop runs
  // until the data ends.
  for (;;) {
    end = ReadPair(file, code, value, false);
    const std::string name = TrimUpper(value);
    if (name == "LINE") {
      for (;;) {
        end = ReadPair(file, code, value, false);
        const int c = Integer(code);
        if (c == 10) lx1 = Number(value);
        if (c == 20) ly1 = Number(value);
        if (c == 11) lx2 = Number(value);
        // Group 21 completes the line, so the other coordinates must come before it. It is tested
        // ahead of `end`, so a final 21 without a value still stores a segment, with 0.
        if (c == 21) {
          out.AddSegment(lx1, ly1, lx2, Number(value));
          break;
        }
        if (end) break;
      }
    } else if (name == "ARC") {
      for (;;) {
        end = ReadPair(file, code, value, false);
        const int c = Integer(code);
        if (c == 10) acx = Number(value);
        if (c == 20) acy = Number(value);
        if (c == 40) ar = Number(value);
        if (c == 50) as = Number(value);
        if (c == 51) {
          out.StoreArc(acx, acy, ar, as, Number(value));
          break;
        }
        if (end) break;
      }
    } else if (name == "CIRCLE") {
      for (;;) {
        end = ReadPair(file, code, value, false);
        const int c = Integer(code);
        if (c == 10) ccx = Number(value);
        if (c == 20) ccy = Number(value);
        // The radius completes the circle as two half turns, using the centre known by then.
        if (c == 40) {
          const double r = Number(value);
          out.AddArc(ccx, ccy, r, 0, 180);
          out.AddArc(ccx, ccy, r, 180, 360);
          break;
        }
        if (end) break;
      }
    } else if (name == "LWPOLYLINE") {
      bool counted = false;
      int n = 0;
      // Pairs ahead of the vertex count are passed over; without a count, or with a negative one,
      // nothing is stored.
      for (;;) {
        end = ReadPair(file, code, value, false);
        if (Integer(code) == 90) {
          n = Integer(value);
          counted = true;
          break;
        }
        if (end) break;
      }
      if (counted && n >= 0) {
        std::vector<double> x(n + 1, kNaN), y(n + 1, kNaN), bulge(n + 1, 0);
        int i = 0;
        bool closed = false;
        for (;;) {
          if (end) break;
          // Looked at first and consumed below, so that the code 0 pair opening the next entity
          // stays in place for the outer loop. An empty code at the end of the data also reads as
          // 0.
          end = ReadPair(file, code, value, true);
          const int c = Integer(code);
          if (c == 0) break;
          if (c == 10) {
            x[i] = Number(value);
            // A vertex with x but no y thus lies at 0 instead of staying NaN.
            y[i] = 0;
            bulge[i] = 0;
            ++i;
          }
          if (c == 20 && i > 0) y[i - 1] = Number(value);
          if (c == 42 && i > 0) bulge[i - 1] = Number(value);
          // The whole value must be 1; 129, for instance, leaves the polyline open.
          if (c == 70 && Integer(value) == 1) closed = true;
          end = ReadPair(file, code, value, false);
          // Keeps i within the n + 1 slots: one vertex beyond the count still fits, then reading
          // stops.
          if (!(i <= n)) break;
        }
        // The first vertex is repeated in slot n. With four vertices n becomes 5 and the loop
        // below makes spans 0 to 3, the last using bulge[3]; an open polyline makes spans 0 to 2.
        if (closed) {
          x[n] = x[0];
          y[n] = y[0];
          n = n + 1;
        }
        for (int k = 0; k <= n - 2; ++k) {
          if (bulge[k] == 0) {
            out.AddSegment(x[k], y[k], x[k + 1], y[k + 1]);
          } else {
            out.Bulge(x[k], y[k], x[k + 1], y[k + 1], bulge[k]);
          }
        }
      }
    }
    if (end) return out;
  }
}

}  // namespace zeq::testing
