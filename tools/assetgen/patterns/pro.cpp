// Pattern stamps of the Pro family.
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "patterns.h"

namespace glz::assetgen::patterns {

namespace {

// Paints richer stamps, several of them on a full ground laid down first, with motifs and border
// rules on top. Small helpers draw one blossom each and finish their own fill and stroke, so they
// must be called when no unpainted path is waiting. Alternating cells pick their variant by the
// cell index, which makes such designs repeat every 256 pixels. The table at the end supplies the
// heights that the grounds and borders are written for.
void proGoldmeander(Pen& p) {
  band(p, kCobalt, 0, 128);
  // This only gathers the path of all units; the stroke below paints them together.
  p.repeat(128, [&](double x) { meanderPath(p, x + 8, 14); });
  squareStroke(p, kGold, 9);
  p.line(-4, 7 * 14 + 10, p.w + 4, 7 * 14 + 10);
  squareStroke(p, kGold, 6);
  rules(p, kCream, 2, 3);
}
void lotusFan(Pen& p, double x, double y, double s, Col c) {
  for (int k = -2; k <= 2; ++k) {
    const double a = -kPi / 2 + k * 0.42;
    // Five petals fan out around straight up, about 24 degrees apart. The factor lowers the outer
    // ones: the last on each side keeps 76 percent of its height.
    p.petal(x, y, x + 30 * s * std::cos(a), y + 30 * s * std::sin(a) * (1 - std::abs(k) * 0.12), 8 * s);
  }
  p.fillKeep(alpha(c, 0.35));
  p.stroke(c, 2.5);
}
void proCobaltscroll(Pen& p) {
  band(p, kWhite, 0, 192);
  p.sine(100, 34, 256);
  p.stroke(kCobalt, 5);
  p.repeat(128, [&](double x) {
    const bool up = unitIndex(x, 128, 2) == 0;
    // The scroll is at y 134 for x = 64 and y 66 for x = 192, so the blossom's base goes to 80 or
    // 150, on the other side of it.
    const double lx = x + 64, ly = up ? 80 : 150;
    lotusFan(p, lx, ly, 1.4, kCobalt);
    p.circle(lx, ly, 6);
    p.fill(kCobalt);
    p.petal(x + 20, up ? 118 : 82, x + 4, up ? 140 : 60, 8);
    p.petal(x + 108, up ? 82 : 118, x + 124, up ? 60 : 140, 8);
    p.fill(kCobalt);
    p.spiral(x + 34, up ? 130 : 70, 10, 2, 1, 0, up);
    p.stroke(kSky, 3);
  });
  for (double y : {10.0, 24.0, 168.0, 182.0}) {
    p.line(-4, y, p.w + 4, y);
    // The outer rules are the thick ones; the set is mirrored about y 96, the middle of the
    // 192-pixel height.
    p.stroke(kCobalt, y == 10.0 || y == 182.0 ? 5 : 2.5);
  }
}
void carnation(Pen& p, double x, double y, double s) {
  p.moveTo(x, y);
  for (int k = 0; k <= 8; ++k) {
    // The half circle above the base has nine points: even k reach 28 and odd k 22, giving five
    // tips with four notches between them.
    const double a = kPi + k * kPi / 8, r = (k % 2 ? 22 : 28) * s;
    p.lineTo(x + r * std::cos(a), y + r * std::sin(a) * 0.9);
  }
  cairo_close_path(p.cr);
  p.fillKeep(kCobalt);
  p.stroke(kInk, 1.5);
  p.poly({{x - 8 * s, y}, {x + 8 * s, y}, {x + 4 * s, y + 14 * s}, {x - 4 * s, y + 14 * s}});
  p.fill(kGreen);
}
void proIznik(Pen& p) {
  band(p, kWhite, 0, 192);
  p.repeat(128, [&](double x) {
    const bool tulip = unitIndex(x, 128, 2) == 0;
    const double cx = x + 64;
    p.moveTo(cx, 186);
    p.curveTo(cx - 10, 150, cx + 10, 120, cx, 96);
    p.stroke(kGreen, 4);
    // This outline ends at y 172 and is not closed back to 180. The fill closes it by itself, but
    // the ink line stays open at the stem.
    p.moveTo(cx, 180);
    p.curveTo(cx - 40, 170, cx - 56, 120, cx - 44, 84);
    p.curveTo(cx - 30, 120, cx - 24, 150, cx, 172);
    p.fillKeep(kJade);
    p.stroke(kInk, 1.5);
    p.petal(cx + 2, 160, cx + 40, 130, 8);
    p.fillKeep(kTurquoise);
    p.stroke(kInk, 1.5);
    if (tulip) {
      tulipHead(p, cx, 98, 2.0, kRed, rgb(0xd9463a));
      p.moveTo(cx, 98);
      p.lineTo(cx, 46);
      p.stroke(kInk, 1.2);
    } else {
      carnation(p, cx, 96, 1.4);
    }
    flower(p, x, 36, 6, 14, 5, kCobalt, kRed);
  });
  rules(p, kCobalt, 5, 3);
}
void proDelft(Pen& p) {
  band(p, kWhite, 0, 128);
  p.repeat(128, [&](double x) {
    p.rect(x + 2, 2, 124, 124);
    p.stroke(rgb(0xc8cdd6), 3);
    p.rect(x + 10, 10, 108, 108);
    p.stroke(kCobalt, 3);
    const double cx = x + 64, cy = 64;
    for (int k = 0; k < 4; ++k) {
      const double a = k * kPi / 2 + kPi / 4;
      p.petal(cx, cy, cx + 38 * std::cos(a), cy + 38 * std::sin(a), 10);
    }
    p.fill(kCobalt);
    for (int k = 0; k < 4; ++k) {
      const double a = k * kPi / 2;
      p.petal(cx, cy, cx + 30 * std::cos(a), cy + 30 * std::sin(a), 6);
    }
    p.fill(kSky);
    p.circle(cx, cy, 7);
    p.fill(kCobalt);
    for (int cxs = 0; cxs < 2; ++cxs)
      for (int cys = 0; cys < 2; ++cys) {
        const double qx = x + 10 + cxs * 108, qy = 10 + cys * 108;
        for (int k = 0; k < 3; ++k) {
          // Turns the three strokes into the frame from its corner. Top left gives 0, 45 and 90
          // degrees, right to down; bottom right gives 180, 225 and 270, left to up.
          const double a = (cxs ? kPi : 0) + (cys ? -1 : 1) * (k * kPi / 4) * (cxs ? -1 : 1);
          p.line(qx, qy, qx + 16 * std::cos(a), qy + 16 * std::sin(a));
        }
        p.stroke(kCobalt, 2.5);
      }
  });
}
void chrysanthemum(Pen& p, double x, double y, double r, Col petal, Col line) {
  for (int k = 0; k < 16; ++k) {
    const double a = k * kPi / 8;
    p.petal(x, y, x + r * std::cos(a), y + r * std::sin(a), r * 0.16);
  }
  p.fillKeep(petal);
  p.stroke(line, 1.5);
  // The disc goes on after the outlines, to cover the point where all 16 petals meet.
  p.circle(x, y, r * 0.22);
  p.fill(line);
}
void proImari(Pen& p) {
  p.repeat(128, [&](double x) {
    const bool red = unitIndex(x, 128, 2) == 0;
    p.rect(x, 0, 128, 192);
    p.fill(red ? rgb(0xc0452c) : kCobalt);
    if (red) {
      chrysanthemum(p, x + 64, 96, 44, kGold, rgb(0x7a2a18));
      // The two bits of k choose column and row: dots land at x + 16 or x + 112 and at y 24 or
      // 168.
      for (int k = 0; k < 4; ++k) p.circle(x + 16 + (k & 1) * 96, 24 + (k / 2) * 144, 8);
      p.fill(kGold);
    } else {
      p.save();
      p.rect(x, 0, 128, 192);
      // The sine line spans the whole picture, so without this clip it would run over the red
      // panels as well. It crosses y 96 at both panel edges, and the flowers sit on the sides it
      // leaves free.
      cairo_clip(p.cr);
      p.sine(96, 30, 128);
      p.stroke(kWhite, 3);
      p.restore();
      flower(p, x + 32, 66, 5, 18, 7, kWhite, kRed);
      flower(p, x + 96, 126, 5, 18, 7, kWhite, kRed);
      p.petal(x + 64, 96, x + 84, 70, 6);
      p.fill(kWhite);
    }
    // Drawn after the panel's ground, which would otherwise hide the right half of the line.
    p.line(x, 0, x, 192);
    p.stroke(kGold, 4);
  });
  rules(p, kGold, 6, 3);
}
void proLustre(Pen& p) {
  // Light and dark gold alternating every 64 pixels, so the sheen repeats with the picture.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 64, 0);
  const Col stops[] = {rgb(0xf3d98a), rgb(0xa97c24), rgb(0xf3d98a)};
  for (int k = 0; k < 3; ++k) cairo_pattern_add_color_stop_rgb(g, k / 2.0, stops[k].r, stops[k].g, stops[k].b);
  // The stops read the same in both directions, so mirroring them continues the sheen without a
  // jump.
  cairo_pattern_set_extend(g, CAIRO_EXTEND_REFLECT);
  cairo_set_source(p.cr, g);
  cairo_set_line_width(p.cr, 5);
  p.sine(64, 26, 256);
  cairo_stroke(p.cr);
  // Half a period out of step, this line crosses the first at multiples of 128. At x = 64 they are
  // at y 90 and 38, which leaves room for the spiral between them.
  p.sine(64, 26, 256, kPi);
  cairo_stroke(p.cr);
  p.repeat(128, [&](double x) {
    p.spiral(x + 64, 64, 16, 2, 1.4, 0, true);
    cairo_set_source(p.cr, g);
    cairo_stroke(p.cr);
    for (int s = -1; s <= 1; s += 2) {
      p.petal(x + 64, 64 + s * 22, x + 64 + 30, 64 + s * 50, 7);
      p.petal(x + 64, 64 + s * 22, x + 64 - 30, 64 + s * 50, 7);
    }
    cairo_set_source(p.cr, g);
    cairo_fill(p.cr);
  });
  cairo_set_source(p.cr, g);
  p.rect(-4, 2, p.w + 8, 6);
  p.rect(-4, p.h - 8, p.w + 8, 6);
  cairo_fill(p.cr);
  // The context holds its own reference to its current source, so this gives up just the one owned
  // here, after its last use.
  cairo_pattern_destroy(g);
}

}  // namespace

std::vector<PatternArt> proPatterns() {
  return {
      {"pattern_pro_goldmeander", 2, 256, proGoldmeander},
      {"pattern_pro_cobaltscroll", 3, 512, proCobaltscroll},
      {"pattern_pro_iznik", 3, 512, proIznik},
      {"pattern_pro_delft", 2, 256, proDelft},
      {"pattern_pro_imari", 3, 512, proImari},
      {"pattern_pro_lustre", 2, 512, proLustre}};
}

}  // namespace glz::assetgen::patterns
