#pragma once
// How close the pot on the wheel is to an ordered pot: a shape score and a
// decoration score, each out of 100, and the star rows that show them.
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "persistence/pot_record.h"
#include "platform/core/types.h"

namespace glz::order {

// Star thresholds, first star to fifth.
inline constexpr std::array<float, 5> kShapeStars = {50, 60, 70, 80, 90};
inline constexpr std::array<float, 5> kPaintStars = {35, 50, 65, 80, 90};
// A sent pot whose two scores add up to more than this earns the reward.
inline constexpr float kAcceptAbove = 140.0f;
// Shape score from which the kiln pulls the pot's height toward the order.
inline constexpr int kHeightFixFrom = 90;
// The blank stamp's id: a strip without a pattern compares as this.
inline constexpr int kBlankStamp = 200;

// Shape: d = 0.5 x |height difference| + 0.125 x (sum over the ordered pot's
// rings of the radius difference), clamped to 0..1; score = trunc(100 - 100 d).
int shapeScore(const DzbanekSave& ordered, float height_control, std::span<const Vector3> scales);
// The shape score as the order preview uses it: outside the shaping tool a
// pot with another handle than the ordered one scores 0.
int shapeSimilarity(const DzbanekSave& ordered, float height_control, std::span<const Vector3> scales,
                    bool shaping, int player_ornament_id);

// Decoration: strips with the ordered pattern count 0.69 and band colours
// 0.31 of the score; the strips and bands above the ordered pot's height
// (which match trivially) are discounted. `colors` are the player's 32 band
// colours, bottom first; `strips` the player's 32 strips. Bands the ordered
// record lacks count as unlike (distance 1). An ordered pot of height 0 is
// scored as if one strip were visible, so the score stays a number.
float paintSimilarity(const DzbanekSave& ordered, std::span<const Color> colors,
                      std::span<const PasekWzorkow> strips);

// How many stars of a row show for a score.
int starsFor(float score, const std::array<float, 5>& thresholds);

// The order is accepted.
inline bool accepted(float summed) { return summed > kAcceptAbove; }

// What an order's customer looks at. A customer who only cares about the
// shape judges twice the shape score, one who only cares about the
// decoration twice the decoration score, so the judged score stays out of
// 200 and the acceptance line is the same for every order (a blank ordered
// decoration would otherwise score full and let nearly any shape pass).
enum class Judges { Both, Shape, Decoration };
// "both", "shape" or "decoration" (the mail's data); anything else is Both.
Judges judgesFromName(std::string_view name, bool* known = nullptr);
// The score the customer judges, 0 ... 200.
float judgedScore(Judges judges, int shape, float paint);

// The customer's reply follows the judged score: accepted orders are met
// delighted, pleased or grudging; a rejected one gets the rejection.
enum class ReplyBand { Delighted, Pleased, Grudging, Rejected };
inline constexpr float kDelightedFrom = 180.0f;
inline constexpr float kPleasedFrom = 160.0f;
ReplyBand replyBandFor(float judged);
// The suffix of the band's reply text id after the mail's text id.
std::string_view replySuffix(ReplyBand band);

}  // namespace glz::order
