// Pattern stamps of the Islamic family.
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "patterns.h"

namespace glz::assetgen::patterns {

namespace {

// Paints star grids, an arch and a block of square cells. The star painters put smaller shapes
// over larger ones, using fillKeep where an outline follows the fill. islamicMihrab builds its
// arch directly with cairo arcs, and islamicKufic turns a character grid into squares without
// calling repeat. Callers get the painters from islamicPatterns.
void islamicKhatam(Pen& p) {
  for (int row = 0; row < 2; ++row)
    p.repeat(64, [&](double x) {
      const double cx = x + 32, cy = 32 + row * 64;
      eightStar(p, cx, cy, 27);
      p.fillKeep(kTurquoise);
      p.stroke(kCobalt, 4);
      eightStar(p, cx, cy, 14);
      p.fill(kWhite);
    });
  p.repeat(64, [&](double x) {
    // These stars are centred on the corners where four of the larger stars meet, at unit edges
    // and between the two rows.
    p.star(x, 64, 4, 16, 8, 0);
    p.fillKeep(kCobalt);
    p.stroke(kWhite, 2);
  });
}
void islamicHexagram(Pen& p) {
  for (int row = 0; row < 2; ++row)
    p.repeat(64, [&](double x) {
      const double cx = x + 32, cy = 34 + row * 60;
      p.star(cx, cy, 6, 30, 0, 0);
      p.stroke(kCobalt, 3);
      p.star(cx, cy, 6, 26, 15);
      p.fillKeep(kTurquoise);
      p.stroke(kCobalt, 3);
      p.circle(cx, cy, 6);
      p.fill(kWhite);
    }, row * 32);
}
void islamicGirih(Pen& p) {
  p.line(-4, 64, p.w + 4, 64);
  p.stroke(kCobalt, 4);
  p.repeat(128, [&](double x) {
    const double cx = x + 64;
    // Three stars of outer radius 48, 26 and 10 share a centre and go from large to small. The
    // first also hides the line at 64, which stays visible between units.
    p.star(cx, 64, 10, 48, 30);
    p.fillKeep(kCobalt);
    p.stroke(kWhite, 2);
    p.star(cx, 64, 10, 26, 17);
    p.fill(kTurquoise);
    p.star(cx, 64, 10, 10, 0);
    p.fill(kWhite);
    p.star(x, 18, 5, 14, 6);
    p.star(x, 110, 5, 14, 6, kPi / 2);
    p.fill(kOchre);
  });
}
void islamicMihrab(Pen& p) {
  p.repeat(128, [&](double x) {
    const double l = x + 16, r = x + 112, spring = 92, rad = 96;
    cairo_new_sub_path(p.cr);
    cairo_move_to(p.cr, l, 186);
    cairo_line_to(p.cr, l, spring);
    // Each side is an arc around the opposite springing point, so rad has to equal r - l = 96.
    // This one runs from (l, 92) to x + 112 - 48 = x + 64 at a height of about 8.9, and the next
    // arc starts at that same apex. cairo_arc joins the pieces with straight lines where needed.
    cairo_arc(p.cr, r, spring, rad, kPi, kPi * 4 / 3);
    cairo_arc(p.cr, l, spring, rad, -kPi / 3, 0);
    cairo_line_to(p.cr, r, 186);
    cairo_close_path(p.cr);
    p.fillKeep(kTurquoise);
    p.stroke(kCobalt, 6);
    p.line(x + 64, 10, x + 64, 70);
    p.stroke(kGold, 2);
    p.poly({{x + 52, 70}, {x + 76, 70}, {x + 70, 98}, {x + 58, 98}});
    p.fill(kGold);
    p.circle(x + 64, 104, 6);
    p.fill(kOchre);
    p.rect(x + 28, 140, 72, 40);
    p.stroke(kWhite, 3);
  });
  rules(p, kCobalt, 6, 3);
}
void islamicKufic(Pen& p) {
  // One 32 x 8 cell block of angular "script", repeated.
  static const char* rows[8] = {
      "################################",
      "#......#....#.....#...#........#",
      "#.####.#.##.#.###.#.#.#.######.#",
      "#.#..#.#..#.#...#...#.#......#.#",
      "#.#..#.##.#.###.#####.######.#.#",
      "#.#.......#...#.......#......#.#",
      "#.#########.#.#########.######.#",
      "################################"};
  // The grid gives 32 * 8 = 256 by 8 * 8 = 64 and is drawn once, so a wider picture would stay
  // empty beyond 256. A row must keep 32 characters, because the loop reads that many.
  for (int y = 0; y < 8; ++y)
    for (int c = 0; c < 32; ++c)
      if (rows[y][c] == '#') p.rect(c * 8, y * 8, 8, 8);
  p.fill(kCobalt);
}

}  // namespace

std::vector<PatternArt> islamicPatterns() {
  return {
      {"pattern_islamic_khatam", 2, 256, islamicKhatam},
      {"pattern_islamic_hexagram", 2, 256, islamicHexagram},
      {"pattern_islamic_girih", 2, 512, islamicGirih},
      {"pattern_islamic_mihrab", 3, 512, islamicMihrab},
      {"pattern_islamic_kufic", 1, 256, islamicKufic}};
}

}  // namespace glz::assetgen::patterns
