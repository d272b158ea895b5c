/*
 * Stateless arithmetic that turns the differences between two pots into scores, star counts and a
 * reply. The shape and paint functions each yield a score out of 100, judgedScore folds the two
 * into one value out of 200, and replyBandFor and replySuffix turn that value into the ending of a
 * text id.
 */
#include "mail/order_score.h"

#include <algorithm>
#include <cmath>

namespace glz::order {

int shapeScore(const DzbanekSave& ordered, float height_control, std::span<const Vector3> scales) {
  const float dh = std::fabs(ordered.height - height_control);
  float ds = 0;
  const size_t rings = std::min(ordered.Skale.size(), scales.size());
  for (size_t r = 0; r < rings; ++r) ds += std::fabs(ordered.Skale[r].x - scales[r].x);
  // A height off by 0.25 and radii off by 0.5 in total give d = 0.125 + 0.0625 = 0.1875, so 81.25
  // is cut to 81.
  const float d = std::clamp(0.5f * dh + 0.125f * ds, 0.0f, 1.0f);
  return int(std::trunc(100.0f - 100.0f * d));
}

int shapeSimilarity(const DzbanekSave& ordered, float height_control, std::span<const Vector3> scales,
                    bool shaping, int player_ornament_id) {
  const int s = shapeScore(ordered, height_control, scales);
  if (shaping) return s;
  return player_ornament_id == ordered.ornament_id ? s : 0;
}

namespace {
// An unset strip (-1) and an explicit blank stamp must compare as equal.
int stampId(int material_id) { return material_id == -1 ? kBlankStamp : material_id; }
}  // namespace

float paintSimilarity(const DzbanekSave& ordered, std::span<const Color> colors,
                      std::span<const PasekWzorkow> strips) {
  float A = 0, D = 0;
  for (int k = 0; k < kPotStripCount; ++k) {
    const size_t i = size_t(k);
    const int mine = i < strips.size() ? stampId(strips[i].material_id) : kBlankStamp;
    const int wanted = i < ordered.save_wzorkow.size() ? stampId(ordered.save_wzorkow[i].material_id) : kBlankStamp;
    if (mine == wanted) A += 1.0f / 32.0f;
    if (ordered.save_farby && i < ordered.save_farby->size() && i < colors.size()) {
      const Vector4 a = colors[i].vec();
      D += glm::length(a - (*ordered.save_farby)[i]);
    } else {
      D += 1.0f;
    }
  }
  // The lower bound keeps the divisions by h below defined. With h = 0.5, matching only the 16
  // strips above the pot gives A = 0.5 and Pp = 0; matching all 32 gives Pp = 0.5 and Pp / h = 1.
  const float h = std::clamp(ordered.height, 1.0f / 32.0f, 1.0f);
  const float Pp = std::clamp(A - (1 - h), 0.0f, 1.0f);
  const float Pc = std::clamp(1 - D / 32.0f - (1 - h), 0.0f, 1.0f);
  return (Pp / h * 0.69f + Pc / h * 0.31f) * 100.0f;
}

int starsFor(float score, const std::array<float, 5>& thresholds) {
  int n = 0;
  for (float t : thresholds)
    if (score >= t) ++n;
  return n;
}

Judges judgesFromName(std::string_view name, bool* known) {
  if (known) *known = true;
  if (name == "shape") return Judges::Shape;
  if (name == "decoration") return Judges::Decoration;
  if (name == "both" || name.empty()) return Judges::Both;
  if (known) *known = false;
  return Judges::Both;
}

float judgedScore(Judges judges, int shape, float paint) {
  // Clamping first keeps the doubled scores within 200 as well.
  const float s = std::clamp(float(shape), 0.0f, 100.0f), p = std::clamp(paint, 0.0f, 100.0f);
  switch (judges) {
    case Judges::Shape: return 2 * s;
    case Judges::Decoration: return 2 * p;
    case Judges::Both: break;
  }
  return s + p;
}

ReplyBand replyBandFor(float judged) {
  // The acceptance line is exclusive, the bands are inclusive: 140 is rejected, 160 is already
  // Pleased.
  if (!accepted(judged)) return ReplyBand::Rejected;
  if (judged >= kDelightedFrom) return ReplyBand::Delighted;
  if (judged >= kPleasedFrom) return ReplyBand::Pleased;
  return ReplyBand::Grudging;
}

std::string_view replySuffix(ReplyBand band) {
  switch (band) {
    case ReplyBand::Delighted: return "_POS";
    case ReplyBand::Pleased: return "_POS_GOOD";
    case ReplyBand::Grudging: return "_POS_FAIR";
    case ReplyBand::Rejected: break;
  }
  return "_NEG";
}

}  // namespace glz::order
