#pragma once
// The catalogue's pattern stamps, one file per family (basic.cpp, african.cpp,
// ...). Each pattern draws into a Pen of its picture's size (W x 64·Height),
// transparent outside its motif, repeating seamlessly every `period`; the
// families share the palette, the helpers and the few motifs below.
#include <cairo.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "../pen.h"

namespace glz::assetgen::patterns {

inline constexpr double kPi = Pen::kPi;

// A palette that several families share.
inline const Col kInk = rgb(0x1c1714), kCream = rgb(0xf4ecd8), kWhite = rgb(0xfbf8f0);
inline const Col kCobalt = rgb(0x1f3d8f), kIndigo = rgb(0x1d2b55), kSky = rgb(0x5d9bd0);
inline const Col kRed = rgb(0xb02a1e), kOchreRed = rgb(0x9c3b1f), kOchre = rgb(0xd09a2c), kGold = rgb(0xd4a63a);
inline const Col kGreen = rgb(0x2f6b34), kLeaf = rgb(0x5c9a3c), kTurquoise = rgb(0x1f9a94), kJade = rgb(0x69a98c);
inline const Col kPink = rgb(0xf1a7b5), kMagenta = rgb(0xc2266e), kOrange = rgb(0xe9772a), kYellow = rgb(0xf2c531);
inline const Col kBrown = rgb(0x5b3820), kTerracotta = rgb(0xb85a34), kLapis = rgb(0x234b9b), kPurple = rgb(0x6b3a8c);

struct PatternArt {
  const char* name;  // picture name under _brushes/
  int strips;        // Height of the item
  int width;         // picture width; TilingX = 2048 / width
  void (*draw)(Pen&);
};

// ---- helpers
// Deterministic scatter of n points over one period of the picture.
std::vector<std::pair<double, double>> scatter(int n, double width, double y0, double y1, std::uint64_t seed);
void rules(Pen& p, Col c, double width, double inset);
void band(Pen& p, Col c, double y0, double y1);
// Index of a repeat within the picture (x0 may lie left of it).
int unitIndex(double x0, double period, int count);
// A polyline on a grid: cells of `g` pixels from the origin (ox, oy).
void gridLine(Pen& p, double ox, double oy, double g, const std::vector<std::pair<double, double>>& pts);
void squareStroke(Pen& p, Col c, double width);
void steppedTriangle(Pen& p, double x, double base, double peak, double width, int steps);

// ---- motifs more than one family draws
void meanderPath(Pen& p, double x, double g);
void flower(Pen& p, double x, double y, int n, double r, double bulge, Col petal, Col centre, double rot = 0);
void eightStar(Pen& p, double x, double y, double r);
void tulipHead(Pen& p, double x, double y, double s, Col outer, Col inner);

// ---- the families, in catalogue order
std::vector<PatternArt> basicPatterns();
std::vector<PatternArt> africanPatterns();
std::vector<PatternArt> aztecPatterns();
std::vector<PatternArt> celticPatterns();
std::vector<PatternArt> chinesePatterns();
std::vector<PatternArt> egyptianPatterns();
std::vector<PatternArt> greekPatterns();
std::vector<PatternArt> indianPatterns();
std::vector<PatternArt> japanesePatterns();
std::vector<PatternArt> medievalPatterns();
std::vector<PatternArt> moorishPatterns();
std::vector<PatternArt> kidsPatterns();
std::vector<PatternArt> nativePatterns();
std::vector<PatternArt> neanderthalPatterns();
std::vector<PatternArt> polishPatterns();
std::vector<PatternArt> islamicPatterns();
std::vector<PatternArt> hindiPatterns();
std::vector<PatternArt> basic2Patterns();
std::vector<PatternArt> gradientPatterns();
std::vector<PatternArt> modernPatterns();
std::vector<PatternArt> proPatterns();

}  // namespace glz::assetgen::patterns
