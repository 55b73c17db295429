// The reader against a plain, literal reading of its rules on random group streams: lines by
// std::getline, look-ahead by tellg/seekg, arrays of declared count + 1, and its own decimal
// parsing (the streams hold only short decimals, which a division by a power of ten converts
// exactly). Vertices never read are NaN here, so the spans that use them drop out as
// non-finite records instead of being skipped by index.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "dxf/dxf_reader.h"

namespace zeq {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class ReferenceFile {
 public:
  explicit ReferenceFile(std::string bytes) : in_(bytes.substr(0, bytes.find('\x1a'))) {}

  bool ReadString(std::string& line) {
    line.clear();
    if (in_.peek() == std::char_traits<char>::eof()) return false;
    std::getline(in_, line);
    const bool endedByFeed = !in_.eof();
    if (endedByFeed && !line.empty() && line.back() == '\r') line.pop_back();
    return true;
  }

  std::streampos Tell() {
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

int Integer(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size() && Space(s[i])) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  long long v = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
    v = std::min(v * 10 + (s[i++] - '0'), 1LL << 40);
  }
  if (negative) v = -v;
  return static_cast<int>(
      std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Sign, digits, optional point and digits; no exponent in the streams.
double Number(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size() && Space(s[i])) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  long long mantissa = 0;
  int digits = 0, fraction = 0;
  auto isDigit = [&](std::size_t k) {
    return k < s.size() && std::isdigit(static_cast<unsigned char>(s[k]));
  };
  for (; isDigit(i); ++i, ++digits) mantissa = mantissa * 10 + (s[i] - '0');
  if (i < s.size() && s[i] == '.') {
    for (++i; isDigit(i); ++i, ++digits, ++fraction) mantissa = mantissa * 10 + (s[i] - '0');
  }
  if (digits == 0) return 0;
  double scale = 1;
  for (int k = 0; k < fraction; ++k) scale *= 10;
  const double v = static_cast<double>(mantissa) / scale;
  return negative ? -v : v;
}

bool Same(double a, double b, double eps) { return !(std::fabs(a - b) > eps); }

double Direction(double xf, double yf, double xt, double yt) {
  if (Same(xf, xt, 0.001)) return yt > yf ? 90 : 270;
  if (Same(yf, yt, 0.001)) return xt > xf ? 0 : 180;
  const double q = (yf - yt) / (xt - xf);
  if (xt > xf) return 360 - std::atan(q) * 57.29582790879778;
  return 180 - std::atan(q) * 57.29582790879778;
}

struct Output {
  std::vector<Segment> segments;
  std::vector<Arc> arcs;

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
  void StoreArc(double cx, double cy, double r, double s, double e) {
    if (s < e) {
      AddArc(cx, cy, r, s, e);
    } else {
      AddArc(cx, cy, r, s, 360);
      if (e != 0) AddArc(cx, cy, r, 0, e);
    }
  }
  void Bulge(double x0, double y0, double x1, double y1, double b) {
    const double dx = x1 - x0, dy = y1 - y0;
    const double c = std::sqrt(dx * dx + dy * dy);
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
    double s = b > 0 ? a0 : a1;
    double e = b > 0 ? a1 : a0;
    s = std::fmod(s, 360.0);
    if (s < 0) s += 360;
    e = std::fmod(e, 360.0);
    if (e < 0) e += 360;
    StoreArc(cx, cy, r, s, e);
  }
};

Output ReferenceRead(const std::string& bytes) {
  Output out;
  ReferenceFile file(bytes);
  std::string code, value;
  bool end = false;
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
          end = ReadPair(file, code, value, true);
          const int c = Integer(code);
          if (c == 0) break;
          if (c == 10) {
            x[i] = Number(value);
            y[i] = 0;
            bulge[i] = 0;
            ++i;
          }
          if (c == 20 && i > 0) y[i - 1] = Number(value);
          if (c == 42 && i > 0) bulge[i - 1] = Number(value);
          if (c == 70 && Integer(value) == 1) closed = true;
          end = ReadPair(file, code, value, false);
          if (!(i <= n)) break;
        }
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

// Random streams built from entity-shaped runs of groups, shuffled, thinned and mixed with
// noise, so that every rule (holders, look-ahead, counts, flags, ends of input) is reached.
class StreamMaker {
 public:
  explicit StreamMaker(unsigned seed) : random_(seed) {}

  std::string Make() {
    lines_.clear();
    if (Chance(0.9)) Group("2", Pick({"ENTITIES", "entities", " Entities\t"}));
    const int entities = Pick(0, 8);
    for (int e = 0; e < entities; ++e) Entity();
    std::string text;
    for (const std::string& line : lines_) text += line + (Chance(0.2) ? "\r\n" : "\n");
    if (Chance(0.3)) text.resize(Pick(0, static_cast<int>(text.size())));
    if (Chance(0.05)) {
      const std::size_t at = static_cast<std::size_t>(Pick(0, static_cast<int>(text.size())));
      text = text.substr(0, at) + '\x1a' + text.substr(at);
    }
    return text;
  }

 private:
  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
  std::string Pick(std::initializer_list<const char*> options) {
    return *(options.begin() + Pick(0, static_cast<int>(options.size()) - 1));
  }

  std::string Decimal() {
    if (Chance(0.05)) return Pick({"", "abc", "inf", "nan", "12abc", " 7", "-", ".", "5\r7"});
    std::string s = Chance(0.3) ? "-" : (Chance(0.1) ? "+" : "");
    s += std::to_string(Pick(0, 120));
    if (Chance(0.6)) {
      s += '.';
      for (int k = Pick(0, 4); k > 0; --k) s += static_cast<char>('0' + Pick(0, 9));
    }
    return s;
  }
  std::string Bulge() {
    return Chance(0.5) ? Pick({"0", "1", "-1", "0.41421356237", "-0.41421356237", "2.5", "-0.1"})
                       : Decimal();
  }

  void Group(const std::string& code, const std::string& value) {
    lines_.push_back(code);
    lines_.push_back(value);
  }

  void Entity() {
    const int kind = Pick(0, 4);
    std::vector<std::pair<std::string, std::string>> groups;
    if (kind == 0) {
      groups = {{"10", Decimal()}, {"20", Decimal()}, {"30", "0"},
                {"11", Decimal()}, {"21", Decimal()}, {"31", "0"}};
    } else if (kind == 1) {
      groups = {{"10", Decimal()},
                {"20", Decimal()},
                {"40", Decimal()},
                {"50", Pick({"0", "90", "270", "300", "45", "-30", "400"})},
                {"51", Pick({"0", "90", "120", "45", "360", "-10"})}};
    } else if (kind == 2) {
      groups = {{"10", Decimal()}, {"20", Decimal()}, {"40", Decimal()}};
    } else if (kind == 3) {
      groups = {{"90", Pick({"-1", "0", "1", "2", "3", "4", "5", "x"})},
                {"70", Pick({"0", "1", "129", "3", " 1"})}};
      for (int v = Pick(0, 6); v > 0; --v) {
        groups.push_back({"10", Decimal()});
        groups.push_back({"20", Decimal()});
        if (Chance(0.5)) groups.push_back({"42", Bulge()});
      }
    }
    // Thin out, swap neighbours and add noise so that entities lack, repeat or misplace groups.
    std::vector<std::pair<std::string, std::string>> mixed;
    for (auto& g : groups) {
      if (Chance(0.85)) mixed.push_back(g);
      if (Chance(0.05))
        mixed.push_back({Pick({"8", "62", "0", "x", " 10", "+20", "42"}),
                         Pick({"0", "LINE", "Circle", "layer", "1"})});
    }
    for (std::size_t k = 1; k < mixed.size(); ++k) {
      if (Chance(0.08)) std::swap(mixed[k - 1], mixed[k]);
    }
    const std::string name =
        kind == 4 ? Pick({"TEXT", "ENDSEC", "INSERT", "SPLINE"})
                  : std::vector<std::string>{Pick({"LINE", "line", " Line "}), Pick({"ARC", "arc"}),
                                             Pick({"CIRCLE", "Circle\t"}),
                                             Pick({"LWPOLYLINE", "lwpolyline"})}[kind];
    Group(Chance(0.9) ? "0" : "1", name);
    for (auto& g : mixed) Group(g.first, g.second);
  }

  std::mt19937 random_;
  std::vector<std::string> lines_;
};

TEST(ReferenceReaderTest, AgreesOnRandomGroupStreams) {
  StreamMaker maker(7);
  int segments = 0, arcs = 0;
  for (int trial = 0; trial < 20000; ++trial) {
    const std::string text = maker.Make();
    const Output expected = ReferenceRead(text);
    SectionModel model;
    ReadDxfFromMemory(text, model);
    ASSERT_EQ(model.segments.Storage(), expected.segments) << "trial " << trial << ":\n" << text;
    ASSERT_EQ(model.arcs.Storage(), expected.arcs) << "trial " << trial << ":\n" << text;
    segments += model.segments.GetSize();
    arcs += model.arcs.GetSize();
  }
  // The streams must reach the storing paths, not only the skipping ones.
  EXPECT_GT(segments, 10000);
  EXPECT_GT(arcs, 10000);
}

}  // namespace
}  // namespace zeq
