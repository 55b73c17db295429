// The reader against a plain, literal reading of its rules on random group streams.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "dxf/dxf_reader.h"
#include "reference/literal_dxf_reader.h"

namespace zeq {
namespace {

// Random streams built from entity-shaped runs of groups, shuffled, thinned and mixed with
// noise, so that every rule (holders, look-ahead, counts, flags, ends of input) is reached.
class StreamMaker {
 public:
  explicit StreamMaker(unsigned seed) : random_(seed) {}

  // Empties lines_ but not random_, so each call builds a fresh stream while the generator runs on
  // from the last one. To get the text of a given trial again, repeat every earlier call from the
  // same seed.
  std::string Make() {
    lines_.clear();
    if (Chance(0.9)) Group("2", Pick({"ENTITIES", "entities", " Entities\t"}));
    const int entities = Pick(0, 8);
    for (int e = 0; e < entities; ++e) Entity();
    std::string text;
    for (const std::string& line : lines_) text += line + (Chance(0.2) ? "\r\n" : "\n");
    // The cut may fall anywhere from 0 to the full length: inside a code or value, between a code
    // and its value, between \r and \n, or so early that the text is empty.
    if (Chance(0.3)) text.resize(Pick(0, static_cast<int>(text.size())));
    if (Chance(0.05)) {
      // The upper bound is the size itself, so the character can also land after the last one;
      // substr then yields an empty tail.
      const std::size_t at = static_cast<std::size_t>(Pick(0, static_cast<int>(text.size())));
      text = text.substr(0, at) + '\x1a' + text.substr(at);
    }
    return text;
  }

 private:
  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
  // The list must not be empty, or the upper bound would be -1, below the lower one.
  std::string Pick(std::initializer_list<const char*> options) {
    return *(options.begin() + Pick(0, static_cast<int>(options.size()) - 1));
  }

  std::string Decimal() {
    if (Chance(0.05)) return Pick({"", "abc", "inf", "nan", "12abc", " 7", "-", ".", "5\r7"});
    std::string s = Chance(0.3) ? "-" : (Chance(0.1) ? "+" : "");
    s += std::to_string(Pick(0, 120));
    if (Chance(0.6)) {
      s += '.';
      // A draw of 0 leaves a bare trailing point, such as "-12.".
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
    // Kind 4 leaves groups empty, so that entity is a name alone, with no noise either, since
    // noise is added per group.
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
      // The value of 90 is drawn apart from the number of vertices below, so the two often
      // disagree, for instance "5" followed by two vertices.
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
      // Drawn whether or not the group itself was kept, so noise can stand in its place as well as
      // after it.
      if (Chance(0.05))
        mixed.push_back({Pick({"8", "62", "0", "x", " 10", "+20", "42"}),
                         Pick({"0", "LINE", "Circle", "layer", "1"})});
    }
    // One forward pass: a group swapped to the right may be swapped again at the next k and drift
    // several places, while one swapped to the left moves a single place.
    for (std::size_t k = 1; k < mixed.size(); ++k) {
      if (Chance(0.08)) std::swap(mixed[k - 1], mixed[k]);
    }
    // Kind 4 is tested first because the vector holds four names, indices 0 to 3.
    const std::string name =
        kind == 4 ? Pick({"TEXT", "ENDSEC", "INSERT", "SPLINE"})
                  : std::vector<std::string>{Pick({"LINE", "line", " Line "}), Pick({"ARC", "arc"}),
                                             Pick({"CIRCLE", "Circle\t"}),
                                             Pick({"LWPOLYLINE", "lwpolyline"})}[kind];
    // With code "1" the name no longer sits under code 0, so the groups after it follow on from
    // whatever came before.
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
    const testing::LiteralDxfOutput expected = testing::LiteralReadDxf(text);
    // A new model per trial, so that nothing stored from an earlier stream enters the comparison.
    SectionModel model;
    ReadDxfFromMemory(text, model);
    // Exact equality, with no tolerance. ASSERT stops at the first mismatch and prints the stream
    // that caused it.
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
