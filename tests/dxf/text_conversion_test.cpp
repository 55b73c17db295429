#include "dxf/text_conversion.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace zeq {
namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(ParseIntegerTest, TakesSignAndLeadingDigits) {
  struct Case {
    std::string text;
    int value;
  };
  const std::vector<Case> cases = {
      {"10", 10},
      {"  90", 90},
      {"\t\v\f\r\n 42", 42},
      {"+7", 7},
      {"-1", -1},
      {"129", 129},
      {"10.9", 10},
      {"1 0", 1},
      {"12abc", 12},
      {"", 0},
      {"   ", 0},
      {"abc", 0},
      {"- 5", 0},
      {"+-5", 0},
      {"0x1F", 0},
      {"2147483647", kIntMax},
      {"-2147483648", kIntMin},
      // Beyond 32 bits the value saturates; it never wraps round to a small code.
      {"2147483648", kIntMax},
      {"-2147483649", kIntMin},
      {"4294967306", kIntMax},            // 2^32 + 10
      {"18446744073709551626", kIntMax},  // 2^64 + 10
      {"-18446744073709551626", kIntMin},
      {std::string(300, '9'), kIntMax},
      {std::string(1, '-').append(300, '9'), kIntMin},
      {std::string(300, '0') + "10", 10},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseInteger(c.text), c.value) << '"' << c.text << '"';
}

// Three-character texts, the usual width of a group code, take their own path; it must agree
// with the general rules, which a fourth character that is not a digit leaves unchanged.
TEST(ParseIntegerTest, ThreeCharacterCodesFollowTheGeneralRules) {
  const std::string alphabet = " \t\r+-.a0159";
  for (char a : alphabet) {
    for (char b : alphabet) {
      for (char c : alphabet) {
        const std::string code{a, b, c};
        EXPECT_EQ(ParseInteger(code), ParseInteger(code + "#")) << '"' << code << '"';
      }
    }
  }
  EXPECT_EQ(ParseInteger("  0"), 0);
  EXPECT_EQ(ParseInteger(" 10"), 10);
  EXPECT_EQ(ParseInteger("100"), 100);
  EXPECT_EQ(ParseInteger("1 5"), 1);
  EXPECT_EQ(ParseInteger("-10"), -10);
}

// Expected values are exact binary fractions or come straight from the decimal text.
TEST(ParseNumberTest, TakesTheLongestDecimalPrefix) {
  struct Case {
    std::string text;
    double value;
  };
  const std::vector<Case> cases = {
      {"1.5", 1.5},
      {"  -2.25", -2.25},
      {"\t+3", 3},
      {".5", 0.5},
      {"-.25", -0.25},
      {"5.", 5},
      {"1e3", 1000},
      {"1E+3", 1000},
      {"2.5e-1", 0.25},
      // 19 digits in all, whole part and fraction: the most the exact path takes; one more.
      {"000000000.0000000125", 1.25e-8},
      {"0000000000.0000000125", 1.25e-8},
      {"0.000000000000000001", 1e-18},
      {"5.e1", 50},
      {"1e", 1},
      {"1e+", 1},
      {"1ex", 1},
      {"7.5 mm", 7.5},
      {"12abc", 12},
      {"1.5.5", 1.5},
      {"1,5", 1},
      {"0x10", 0},
      {"", 0},
      {".", 0},
      {"-.", 0},
      {"+", 0},
      {"e5", 0},
      {"- 1", 0},
      {"inf", 0},
      {"-inf", 0},
      {"INFINITY", 0},
      {"nan", 0},
      {"NaN(1)", 0},
      {"1" + std::string(400, '0') + "e-400", 1},
      {"0." + std::string(400, '0') + "1e401", 1},
      {std::string(100000, ' ') + "0.125", 0.125},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseNumber(c.text), c.value) << '"' << c.text.substr(0, 40) << '"';
  }
}

TEST(ParseNumberTest, OutOfRangeValuesGoToInfinityOrZero) {
  EXPECT_EQ(ParseNumber("1e999"), kInf);
  EXPECT_EQ(ParseNumber("-1e999"), -kInf);
  EXPECT_EQ(ParseNumber("1.7976931348623159e308"), kInf);  // rounds past the largest double
  EXPECT_EQ(ParseNumber("1.7976931348623158e308"), std::numeric_limits<double>::max());
  EXPECT_EQ(ParseNumber(std::string(400, '7')), kInf);
  EXPECT_EQ(ParseNumber("1e99999999999999999999999999"), kInf);
  EXPECT_EQ(ParseNumber(std::string(400, '1') + "e-50"), kInf);

  const double tiny = ParseNumber("1e-400");
  EXPECT_EQ(tiny, 0);
  EXPECT_FALSE(std::signbit(tiny));
  const double negativeTiny = ParseNumber("-1e-400");
  EXPECT_EQ(negativeTiny, 0);
  EXPECT_TRUE(std::signbit(negativeTiny));
  EXPECT_EQ(ParseNumber("1e-99999999999999999999999999"), 0);
  EXPECT_EQ(ParseNumber("0." + std::string(400, '0') + "5"), 0);

  // Below the smallest subnormal's half the value rounds to 0, above it to that subnormal.
  const double smallest = std::numeric_limits<double>::denorm_min();
  EXPECT_EQ(ParseNumber("2.4703282292062327e-324"), 0);
  EXPECT_EQ(ParseNumber("2.4703282292062328e-324"), smallest);
  EXPECT_EQ(ParseNumber("-4.9406564584124654e-324"), -smallest);
  EXPECT_EQ(ParseNumber("1e-310"), 1e-310);
}

// Decimal text of every shape and length, some with text after it, against the C library's
// correctly rounded strtod (in the "C" locale): the bits must agree, subnormals and overflow
// included.
TEST(ParseNumberTest, RoundsLikeACorrectDecimalConversion) {
  ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  std::mt19937_64 random(20240517);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  for (int trial = 0; trial < 200000; ++trial) {
    std::string text;
    if (pick(0, 1)) text += pick(0, 1) ? '-' : '+';
    const int integerDigits = pick(0, 3) == 0 ? pick(0, 40) : pick(0, 8);
    for (int i = 0; i < integerDigits; ++i) text += static_cast<char>('0' + pick(0, 9));
    const int fractionDigits = pick(0, 1) ? pick(0, 30) : 0;
    if (fractionDigits > 0 || pick(0, 3) == 0) text += '.';
    for (int i = 0; i < fractionDigits; ++i) text += static_cast<char>('0' + pick(0, 9));
    if (integerDigits == 0 && fractionDigits == 0) text += '7';
    if (pick(0, 1)) {
      text += pick(0, 1) ? 'e' : 'E';
      if (pick(0, 1)) text += pick(0, 1) ? '-' : '+';
      text += std::to_string(pick(0, 2) == 0 ? pick(280, 360) : pick(0, 30));
    }
    // Text after the number, which ends it or goes on with it the same way for both.
    if (pick(0, 3) == 0) {
      static constexpr char kTrailing[] = " \tm-+.,/:e5";  // no x: strtod reads "0x" as hex
      for (int i = pick(1, 3); i > 0; --i) text += kTrailing[pick(0, sizeof kTrailing - 2)];
    }
    const double expected = std::strtod(text.c_str(), nullptr);
    const double actual = ParseNumber(text);
    ASSERT_EQ(std::memcmp(&expected, &actual, sizeof(double)), 0)
        << text << ": " << expected << " vs " << actual;
  }
}

// Digits past 2^53 and powers of ten past 22 (up to 19 digits and 27 either way) take their own
// integer path: the bits must agree with strtod, on random texts of that shape and on the
// exact halfway points between neighbouring doubles that 19 digits can write (and the
// texts one unit in the last digit either side of them), where ties go to the even double.
TEST(ParseNumberTest, RoundsWideDigitsLikeACorrectDecimalConversion) {
  ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  std::mt19937_64 random(20261222);
  auto expectSameBits = [](const std::string& text) {
    const double expected = std::strtod(text.c_str(), nullptr);
    const double actual = ParseNumber(text);
    ASSERT_EQ(std::memcmp(&expected, &actual, sizeof(double)), 0)
        << text << ": " << expected << " vs " << actual;
  };
  // `digits` written with `fractionDigits` of them after the point.
  auto decimal = [](std::uint64_t digits, int fractionDigits) {
    const std::string all = std::to_string(digits);
    if (fractionDigits == 0) return all;
    const std::size_t places = static_cast<std::size_t>(fractionDigits);
    const std::string padded =
        all.size() > places ? all : std::string(places + 1 - all.size(), '0') + all;
    const std::size_t point = padded.size() - places;
    return padded.substr(0, point) + "." + padded.substr(point);
  };
  std::uniform_int_distribution<std::uint64_t> wide(10'000'000'000'000'000ULL,
                                                    9'999'999'999'999'999'999ULL);
  std::uniform_int_distribution<std::uint64_t> mantissa(std::uint64_t{1} << 52,
                                                        (std::uint64_t{1} << 53) - 1);
  std::uniform_int_distribution<int> scale(-27, 27);
  std::uniform_int_distribution<int> spread(0, 19);
  for (int trial = 0; trial < 100000; ++trial) {
    // 17 to 19 digits, any power within reach, as an exponent or as the point's place.
    std::uint64_t digits = wide(random);
    digits /= std::uint64_t{1} << (trial % 3 == 0 ? 0 : trial % 7);  // some 16 to 18 digits
    expectSameBits(std::to_string(digits) + "e" + std::to_string(scale(random)));
    expectSameBits(decimal(digits, spread(random)));
    std::string negative = "-";
    negative += decimal(digits, spread(random));
    negative += "e-8";
    expectSameBits(negative);

    // Halfway between M * 2^(e + 1) and (M + 1) * 2^(e + 1): (2M + 1) * 2^e, an integer up to
    // e = 9 and a decimal of 1 to 3 fraction digits for e = -1 to -3.
    const std::uint64_t odd = 2 * mantissa(random) + 1;
    const int e = static_cast<int>(trial % 13) - 3;
    const std::uint64_t halfway = e >= 0 ? odd << e : odd * (e == -1 ? 5 : e == -2 ? 25 : 125);
    const int fractionDigits = e >= 0 ? 0 : -e;
    for (const std::uint64_t d : {halfway - 1, halfway, halfway + 1}) {
      expectSameBits(decimal(d, fractionDigits));
    }
  }
  // Ties at both ends of a power of two and the largest of the digits.
  for (const std::string text :
       {"9007199254740993", "9007199254740995", "18014398509481985", "18014398509481986",
        "4503599627370496.5", "4503599627370497.5", "1125899906842624.125", "9999999999999999999",
        "9999999999999999999e27", "1e-27", "9999999999999999999e-27", "0.41421356237309503",
        "-0.41421356237309503", "1e23", "8.98846567431158e307"}) {
    expectSameBits(text);
  }
}

TEST(TextMatchingTest, TrimsWhiteSpaceAndIgnoresCase) {
  EXPECT_EQ(TrimWhiteSpace(" \t\v\f\r\nLINE \r"), "LINE");
  EXPECT_EQ(TrimWhiteSpace("   "), "");
  EXPECT_EQ(TrimWhiteSpace("A B"), "A B");
  EXPECT_TRUE(EqualsIgnoringCase("lwPolyLine", "LWPOLYLINE"));
  EXPECT_TRUE(EqualsIgnoringCase("entities", "ENTITIES"));
  EXPECT_FALSE(EqualsIgnoringCase("LINES", "LINE"));
  EXPECT_FALSE(EqualsIgnoringCase("LIN", "LINE"));
  EXPECT_FALSE(EqualsIgnoringCase("L1NE", "LINE"));
  // Only letters fold: '@' (0x40) is not the upper case of '`' (0x60).
  EXPECT_FALSE(EqualsIgnoringCase("`", "@"));
}

}  // namespace
}  // namespace zeq
