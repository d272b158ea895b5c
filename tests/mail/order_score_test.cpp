// Scoring a pot against an ordered pot: the shape slopes and their floor, the
// handle rule, the decoration score at any height, stars and the threshold.
#include <gtest/gtest.h>

#include <cmath>

#include "mail/mail_fixture.h"
#include "mail/order_score.h"

namespace glz::test {
namespace {

// Returns a copy, so a case can bend the rings without changing the ordered pot.
std::vector<Vector3> scalesOf(const DzbanekSave& pot) { return pot.Skale; }

// The score is 100 - 50 x |height difference| - 12.5 x the summed ring differences, cut to a whole
// number and never below 0. Signs do not cancel: +0.4 and -0.4 count as 0.8 and cost 10. Many
// expected values are exact whole numbers, so a float result just under 90 that got cut to 89
// would fail here.
TEST(MailOrderScoreTest, ShapeFallsByFiftyPerHeightUnitAndTwelveAndAHalfPerRingWidthUnit) {
  const DzbanekSave ordered = samplePot();  // height 0.6
  struct Case {
    float dh;       // height difference
    float dr[7];    // ring radius differences
    int expected;
  };
  const Case cases[] = {
      {0, {0, 0, 0, 0, 0, 0, 0}, 100},
      {0.2f, {0, 0, 0, 0, 0, 0, 0}, 90},
      {-0.2f, {0, 0, 0, 0, 0, 0, 0}, 90},
      {0, {0.4f, 0, 0, 0, 0, 0, -0.4f}, 90},     // 0.8 summed
      {0.1f, {0, 0.2f, 0.2f, 0, 0, 0, 0}, 90},   // 5 + 5
      {0, {0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 0}, 75},
      {1.0f, {0, 0, 0, 0, 0, 0, 0}, 50},
      {0, {1, 1, 1, 1, 1, 1, 1}, 12},            // 7 units: trunc(12.5)
      {0, {1, 1, 1, 1, 1, 1, 2}, 0},             // 8 units
      {2.0f, {0, 0, 0, 0, 0, 0, 0}, 0},
      {3.0f, {2, 2, 2, 2, 2, 2, 2}, 0},
  };
  for (const Case& c : cases) {
    std::vector<Vector3> s = scalesOf(ordered);
    for (int r = 0; r < 7; ++r) s[size_t(r)].x += c.dr[r];
    // The height is passed separately from the ordered pot, as it comes from the pot being shaped.
    EXPECT_EQ(order::shapeScore(ordered, ordered.height + c.dh, s), c.expected) << "dh " << c.dh;
  }
  // Only the x radius counts.
  std::vector<Vector3> z = scalesOf(ordered);
  // If z counted, seven rings at 0.7 would cost 61.25 points.
  for (auto& v : z) v.z += 0.7f;
  EXPECT_EQ(order::shapeScore(ordered, ordered.height, z), 100);
}

// The fourth argument says whether the pot is still being shaped. A wrong handle then has no
// effect, but afterwards it brings even a perfect shape to 0. With the right handle the normal
// slope applies: 0.2 too high gives 90.
TEST(MailOrderScoreTest, OutsideShapingAnotherHandleScoresNothing) {
  const DzbanekSave ordered = samplePot();  // handle 1001
  const std::vector<Vector3> s = scalesOf(ordered);
  EXPECT_EQ(order::shapeSimilarity(ordered, 0.6f, s, true, 1003), 100);   // shaping: the handle comes later
  EXPECT_EQ(order::shapeSimilarity(ordered, 0.6f, s, false, 1003), 0);
  EXPECT_EQ(order::shapeSimilarity(ordered, 0.6f, s, false, 1001), 100);
  EXPECT_EQ(order::shapeSimilarity(ordered, 0.8f, s, false, 1001), 90);
}

// Colours and strips in the form paintSimilarity takes them, apart from any pot, so that a test
// can change one and keep the other.
struct Decoration {
  std::vector<Color> colors;
  std::vector<PasekWzorkow> strips;
};
// Dereferences the pot's colours unchecked, so the pot must have them.
Decoration decorationOf(const DzbanekSave& pot) {
  Decoration d;
  for (const glm::vec4& c : *pot.save_farby) d.colors.push_back({c.r, c.g, c.b, c.a});
  d.strips = pot.save_wzorkow;
  return d;
}

// Height 0 is the edge case: the share that matches trivially is 1 - height, and the rest is
// scaled by dividing by the height, which would give 0 / 0 there. A NaN would fail the check.
TEST(MailOrderScoreTest, MatchingDecorationScoresOneHundredAtAnyHeight) {
  for (float h : {0.0f, 0.05f, 0.3f, 0.6f, 1.0f}) {
    DzbanekSave ordered = samplePot();
    ordered.height = h;
    const Decoration d = decorationOf(ordered);
    const float t = order::paintSimilarity(ordered, d.colors, d.strips);
    EXPECT_NEAR(t, 100.0f, 1e-3f) << "height " << h;
    EXPECT_EQ(order::starsFor(std::ceil(t), order::kPaintStars), 5);
  }
}

TEST(MailOrderScoreTest, DecorationOfIdenticalSlightlyAndVeryDifferentPots) {
  const DzbanekSave ordered = samplePot();  // height 0.6: 40 % of the strips match trivially
  const Decoration same = decorationOf(ordered);

  // One strip of the pattern missing and the blue a little lighter.
  Decoration slight = same;
  // A strip index of -1 means no pattern.
  slight.strips[11] = {-1, 0};
  for (int i = 8; i < 14; ++i) slight.colors[size_t(i)] = {0.15f, 0.25f, 0.75f, 1};
  // A bare pot: no pattern, white bands.
  Decoration bare;
  bare.colors.assign(32, Color::white());
  bare.strips = emptyStrips();
  // Everything different: other patterns everywhere and black bands.
  Decoration other;
  other.colors.assign(32, Color::black());
  other.strips.assign(32, PasekWzorkow{410, 0});

  const float tSame = order::paintSimilarity(ordered, same.colors, same.strips);
  const float tSlight = order::paintSimilarity(ordered, slight.colors, slight.strips);
  const float tBare = order::paintSimilarity(ordered, bare.colors, bare.strips);
  const float tOther = order::paintSimilarity(ordered, other.colors, other.strips);
  EXPECT_NEAR(tSame, 100, 1e-3f);
  // A: 31/32 -> Pp = (31/32 - 0.4) / 0.6; D = 6 x |(0.05, 0.05, 0.05)| / 32.
  const float Pp = (31.0f / 32 - 0.4f) / 0.6f;
  // With the trivial share of 0.4 removed, patterns give about 0.948 and colours about 0.973.
  // Weighted 0.69 and 0.31, they make about 95.6. The colour distance is the length of the RGB
  // difference, summed over the six changed bands and divided by all 32.
  const float Pc = (1 - 6 * std::sqrt(3 * 0.05f * 0.05f) / 32 - 0.4f) / 0.6f;
  EXPECT_NEAR(tSlight, (Pp * 0.69f + Pc * 0.31f) * 100, 1e-3f);
  EXPECT_GT(tSlight, 90);
  EXPECT_LT(tBare, tSlight);
  EXPECT_GT(tBare, 50);  // the order's own bands are mostly white and bare
  // The worst decoration must end at 0 and not below, even though the trivial share is subtracted.
  EXPECT_NEAR(tOther, 0, 1e-6f);
  for (float t : {tSame, tSlight, tBare, tOther}) EXPECT_FALSE(std::isnan(t));
}

TEST(MailOrderScoreTest, MissingOrderedBandsCountAsUnlike) {
  DzbanekSave ordered = samplePot();
  // At height 1 no strip matches trivially, so the weights show directly in the result. The
  // decoration is taken before the colours are reset, because decorationOf needs them.
  ordered.height = 1;
  const Decoration d = decorationOf(ordered);
  ordered.save_farby.reset();
  // Patterns all match (0.69); colours: D = 32 -> Pc = 0.
  EXPECT_NEAR(order::paintSimilarity(ordered, d.colors, d.strips), 69, 1e-3f);
}

TEST(MailOrderScoreTest, StarsByThresholdAndTheAcceptanceLine) {
  struct Case {
    float score;
    int shape, paint;
  };
  // Thresholds are inclusive: 35 earns the first decoration star and 34.9 does not. The two scales
  // differ at the low end, where 50 is one star for shape but two for decoration, and agree from
  // 80 up. The acceptance line works the other way: exactly 140 is refused.
  const Case cases[] = {{0, 0, 0}, {34.9f, 0, 0}, {35, 0, 1}, {49, 0, 1}, {50, 1, 2}, {60, 2, 2},
                        {65, 2, 3}, {79.9f, 3, 3}, {80, 4, 4}, {89, 4, 4}, {90, 5, 5}, {100, 5, 5}};
  for (const Case& c : cases) {
    EXPECT_EQ(order::starsFor(c.score, order::kShapeStars), c.shape) << c.score;
    EXPECT_EQ(order::starsFor(c.score, order::kPaintStars), c.paint) << c.score;
  }
  EXPECT_FALSE(order::accepted(140.0f));
  EXPECT_TRUE(order::accepted(140.01f));
  EXPECT_TRUE(order::accepted(200.0f));
  EXPECT_FALSE(order::accepted(0.0f));
}

TEST(MailOrderScoreTest, TheCustomerJudgesWhatMattersToThemOutOf200AndTheReplyFollowsTheBand) {
  using order::Judges;
  using order::ReplyBand;
  struct Case {
    Judges judges;
    int shape;
    float paint;
    float judged;
    ReplyBand band;
  };
  // A single criterion counts twice and Both adds the halves, so each way the maximum is 200.
  // Above 140 the reply is grudging, from 160 pleased and from 180 delighted. Fractions are not
  // rounded first: 2 x 79.5 = 159 stays grudging and 100 + 79.5 = 179.5 stays pleased. In the last
  // case 120 and 130 are each held to 100 before they are added.
  const Case cases[] = {
      // A shape-only order with a blank decoration: one shape star no longer passes.
      {Judges::Shape, 55, 100, 110, ReplyBand::Rejected},
      {Judges::Both, 55, 100, 155, ReplyBand::Grudging},
      {Judges::Shape, 70, 100, 140, ReplyBand::Rejected},  // exactly the line
      {Judges::Shape, 71, 0, 142, ReplyBand::Grudging},
      {Judges::Shape, 80, 0, 160, ReplyBand::Pleased},
      {Judges::Shape, 90, 0, 180, ReplyBand::Delighted},
      {Judges::Decoration, 0, 100, 200, ReplyBand::Delighted},
      {Judges::Decoration, 100, 79.5f, 159, ReplyBand::Grudging},
      {Judges::Both, 100, 79.5f, 179.5f, ReplyBand::Pleased},
      {Judges::Both, 100, 100, 200, ReplyBand::Delighted},
      {Judges::Both, 0, 0, 0, ReplyBand::Rejected},
      {Judges::Both, 120, 130, 200, ReplyBand::Delighted},  // each half at most 100
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.judges) << " " << c.shape << " " << c.paint);
    const float judged = order::judgedScore(c.judges, c.shape, c.paint);
    EXPECT_FLOAT_EQ(judged, c.judged);
    EXPECT_EQ(order::replyBandFor(judged), c.band);
    // Payment and reply text must agree: a pot is accepted exactly when its band is not Rejected.
    EXPECT_EQ(order::accepted(judged), c.band != ReplyBand::Rejected);
  }
  EXPECT_EQ(order::replySuffix(ReplyBand::Delighted), "_POS");
  EXPECT_EQ(order::replySuffix(ReplyBand::Rejected), "_NEG");
}

}  // namespace
}  // namespace glz::test
