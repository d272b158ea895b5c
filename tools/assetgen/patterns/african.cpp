// Pattern stamps of the African family.
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "patterns.h"

namespace glz::assetgen::patterns {

namespace {

void africanKente(Pen& p) {
  // Even i draws threads on a ground, odd i draws bars. The ground uses colour i / 2 and the
  // threads the next two, so they never match it: i = 2 gives a green ground with red and ink
  // threads.
  const Col stripes[] = {kGold, kGreen, kRed, kInk};
  p.repeat(64, [&](double x) {
    const int i = unitIndex(x, 64, 8);
    if (i & 1) {  // horizontal bars
      for (int k = 0; k < 8; ++k) {
        p.rect(x, k * 16, 64, 16);
        p.fill(stripes[(k + i) % 4]);
      }
    } else {  // vertical threads on a ground
      p.rect(x, 0, 64, 128);
      p.fill(stripes[(i / 2) % 4]);
      for (int k = 0; k < 4; ++k) {
        p.rect(x + 6 + k * 15, 0, 6, 128);
        p.fill(stripes[(i / 2 + 1 + (k & 1)) % 4]);
      }
    }
    // Painted last, so the ink seam covers the left ends of the bars.
    p.rect(x, 0, 3, 128);
    p.fill(kInk);
  });
}
void africanMudcloth(Pen& p) {
  band(p, kBrown, 0, 128);
  p.repeat(64, [&](double x) {
    const int i = unitIndex(x, 64, 8);
    for (int half = 0; half < 2; ++half) {
      const double y = half * 64, cx = x + 32, cy = y + 32;
      // The lower half runs two motifs ahead of the upper one, so a column never shows the same
      // motif twice: i = 1 has a cross above and a zigzag below.
      switch ((i + half * 2) % 4) {
        case 0:
          for (int k = 0; k < 4; ++k) p.circle(cx, y + 10 + k * 14.5, 3.5);
          // The smaller dots sit 7 lower than the large ones. The last is centred at 60.5 with
          // radius 2.5 and ends at 63, just inside the 64-high half.
          for (int k = 0; k < 4; ++k) p.circle(cx - 16, y + 17 + k * 14.5, 2.5);
          p.fill(kCream);
          break;
        case 1:
          p.line(cx - 18, cy - 18, cx + 18, cy + 18);
          p.line(cx + 18, cy - 18, cx - 18, cy + 18);
          p.stroke(kCream, 5);
          break;
        case 2:
          p.rect(cx - 20, cy - 20, 40, 40);
          p.rect(cx - 10, cy - 10, 20, 20);
          p.stroke(kCream, 4);
          break;
        default:
          p.poly({{cx - 18, y + 6}, {cx + 18, y + 20}, {cx - 18, y + 34}, {cx + 18, y + 48}, {cx - 18, y + 60}}, false);
          p.stroke(kCream, 4);
      }
    }
    p.line(x, 0, x, 128);
    p.stroke(alpha(kCream, 0.6), 2);
  });
  rules(p, kCream, 3, 1.5);
}
void africanTriangles(Pen& p) {
  p.repeat(32, [&](double x) {
    const int i = unitIndex(x, 32, 8);
    p.poly({{x, 56}, {x + 16, 10}, {x + 32, 56}});
    p.fill(i & 1 ? kInk : kOchreRed);
    // Shares the base line y = 56 with the large triangle and must follow it, or the larger fill
    // would hide it.
    p.poly({{x + 10, 56}, {x + 16, 40}, {x + 22, 56}});
    p.fill(kCream);
  });
  rules(p, kInk, 4, 3);
}
void africanFence(Pen& p) {
  // The rails are stroked before the posts, which then cover them. They show only in the gaps of
  // 20 between posts, from x + 54 to x + 74, and run 4 past both edges so that no line end shows.
  p.line(-4, 58, p.w + 4, 58);
  p.line(-4, 70, p.w + 4, 70);
  p.stroke(kInk, 5);
  p.repeat(64, [&](double x) {
    p.rect(x + 10, 20, 44, 88);
    p.fill(kOchreRed);
    p.rect(x + 16, 26, 32, 76);
    p.stroke(kInk, 5);
    p.rect(x + 24, 34, 16, 60);
    p.fill(kOchre);
    p.circle(x + 32, 64, 5);
    p.fill(kInk);
  });
}
void africanKuba(Pen& p) {
  p.repeat(64, [&](double x) {
    p.poly({{x, 32}, {x + 32, 4}, {x + 64, 32}, {x + 32, 60}});
    p.stroke(kInk, 6);
    p.poly({{x + 16, 32}, {x + 32, 18}, {x + 48, 32}, {x + 32, 46}});
    p.fill(unitIndex(x, 64, 2) ? kOchre : kOchreRed);
    // The diagonals cross at the diamond's centre (x + 32, 32) and leave the cell at y = 4 and 60,
    // where those of the next cell begin, so they read as continuous zigzags.
    p.line(x, 4, x + 64, 60);
    p.line(x, 60, x + 64, 4);
    p.stroke(alpha(kInk, 0.5), 2);
  });
  rules(p, kInk, 3, 2);
}

}  // namespace

std::vector<PatternArt> africanPatterns() {
  return {
      {"pattern_african_kente", 2, 512, africanKente},
      {"pattern_african_mudcloth", 2, 512, africanMudcloth},
      {"pattern_african_triangles", 1, 256, africanTriangles},
      {"pattern_african_fence", 2, 256, africanFence},
      {"pattern_african_kuba", 1, 256, africanKuba}};
}

}  // namespace glz::assetgen::patterns
