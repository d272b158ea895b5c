// Float text in pot records: what we write must read back bit for bit, and
// look like what the other tools write; what they write must read.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "persistence/pot_xml.h"

namespace glz {
namespace {

// Compares floats by pattern, since `==` calls 0 and -0 equal. `memcpy` reads the pattern without
// breaking the aliasing rules.
std::uint32_t bits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// A value and its text, used for writing and reading in one test and for reading alone in another.
struct FloatCase {
  float value;
  const char* text;
};

TEST(FloatText, WritesShortestRoundTripTextAndReadsItBackExactly) {
  const FloatCase cases[] = {
      {0.0f, "0"},
      {-0.0f, "-0"},
      {1.0f, "1"},
      {100.0f, "100"},
      {-2.5f, "-2.5"},
      {0.1f, "0.1"},
      {1.0f / 3.0f, "0.33333334"},
      {0.95f, "0.95"},
      {0.300000012f, "0.3"},
      {0.0001f, "0.0001"},
      {1e-5f, "1E-05"},
      {1.5e-5f, "1.5E-05"},
      {std::numeric_limits<float>::denorm_min(), "1E-45"},
      {std::numeric_limits<float>::max(), "3.4028235E+38"},
      {1.5e20f, "1.5E+20"},
      {1234567.0f, "1234567"},
      {1e7f, "1E+07"},
      {16777216.0f, "16777216"},
      {123.456f, "123.456"},
      {std::numeric_limits<float>::infinity(), "INF"},
      {-std::numeric_limits<float>::infinity(), "-INF"},
  };
  for (const FloatCase& c : cases) {
    SCOPED_TRACE(c.text);
    // The text has only as many digits as single out the float: 0.300000012f is the same float as
    // 0.3f, so "0.3" is enough, while a third needs "0.33333334".
    EXPECT_EQ(formatRecordFloat(c.value), c.text);
    const std::optional<float> back = parseRecordFloat(c.text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(bits(*back), bits(c.value));
  }
  // NaN stays out of the table because its bit pattern need not survive. If parsing failed, the
  // fallback 0 would fail the check too.
  EXPECT_EQ(formatRecordFloat(std::numeric_limits<float>::quiet_NaN()), "NaN");
  EXPECT_TRUE(std::isnan(parseRecordFloat("NaN").value_or(0.0f)));
}

TEST(FloatText, EveryPatternOfSomeRangesRoundTrips) {
  // Strides over the whole float range, then a dense run around 0..1.
  int checked = 0;
  // The counter has 64 bits because a 32-bit one would wrap before it could pass the end. The
  // stride gives 65552 patterns, of which about 1 in 256 is NaN and skipped, so the count checked
  // at the end stays above 60000.
  for (std::uint64_t u = 0; u <= 0xFFFFFFFFull; u += 65521) {
    float f;
    const auto v = static_cast<std::uint32_t>(u);
    std::memcpy(&f, &v, sizeof f);
    if (std::isnan(f)) continue;
    const std::string text = formatRecordFloat(f);
    const std::optional<float> back = parseRecordFloat(text);
    ASSERT_TRUE(back.has_value()) << text;
    ASSERT_EQ(bits(*back), v) << text;
    ASSERT_LE(text.size(), 15u) << text;  // sign, 9 digits, point, E+XX
    ++checked;
  }
  // Takes 200000 neighbouring floats, from 0.9 to about 0.912, where one digit too few would merge
  // two of them.
  for (std::uint32_t v = bits(0.9f); v < bits(0.9f) + 200000; ++v) {
    float f;
    std::memcpy(&f, &v, sizeof f);
    ASSERT_EQ(bits(parseRecordFloat(formatRecordFloat(f)).value()), v);
  }
  EXPECT_GT(checked, 60000);
}

TEST(FloatText, ReadsOtherWritersForms) {
  const FloatCase cases[] = {
      {1e-5f, "1e-05"},   {1e-5f, "1E-5"},     {1e-5f, "0.00001"},  {0.5f, "  0.5\n"},
      {1.0f, "+1"},       {0.5f, ".5"},        {5.0f, "5."},        {100.0f, "1.0E+2"},
      {-0.25f, "-2.5e-1"}, {1.40129846e-45f, "1.401298E-45"},      {0.3f, "0.300000012"},
      {0.0f, "1e-50"},    {0.0f, "0e999999999999"},
  };
  // Blanks around the number are accepted. A value too small for a float reads as 0, and a zero
  // stays 0 whatever its exponent.
  for (const FloatCase& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<float> v = parseRecordFloat(c.text);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(bits(*v), bits(c.value));
  }
}

TEST(FloatText, RefusesWhatIsNotAFloat) {
  // Too large is an error although too small is not: 1e39 and -3.5e38 lie beyond the largest
  // float, about 3.4028235e38. Infinity and NaN are refused in these spellings, while the writer's
  // own "INF" and "NaN" are read.
  for (const char* text : {"", " ", "abc", "1,5", "0x10", "1e", "1e+", "e5", ".", "-", "--1", "1.2.3",
                           "inf", "nan", "Infinity", "1e39", "-3.5e38", "1 2", "1f"}) {
    EXPECT_FALSE(parseRecordFloat(text).has_value()) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace glz
