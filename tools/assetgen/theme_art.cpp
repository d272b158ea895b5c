// Module theme_art: the room themes' pictures under _themes/.
//
// _themes/bkg_workshop.png  shaping: plaster and brick, shelves of drying greenware, a window
// _themes/bkg_forest.png    firing: a wood-fired brick kiln in a forest clearing at dusk
// _themes/bkg_studio.png    painting: daylight studio, pigment jars, brushes, test tiles
// _themes/bkg_shelf.png     collection: a walnut cabinet of dim niches holding books, plants, brushes and cloth
// _themes/bkg_auction.png   auction: velvet curtains, panelling, gilt frames, sconces
// _themes/bkg_photo.png     photo studio: a grey paper sweep between two softboxes
//   (1536 x 768, RGB; shown on a 48 x 24 quad just in front of the back wall,
//    from the floor at y = -8 up to y = 16, so 32 pixels per world unit; the
//    wheel hides the middle of the lower half)
// _themes/wheel_*.png       the wheel head's top for each theme, planar over the disc
//   (512 x 512, RGB; the disc is inscribed in the square): workshop, kiln
//   (a kiln shelf), banding (painting), display (collection), pedestal
//   (auction), photo
//
// Everything is drawn with Cairo from fixed shapes and seeded hashes, then
// given a light grain, so the output is the same on every run.
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "assetgen.h"
#include "noise.h"
#include "pen.h"

namespace glz::assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kBgW = 1536, kBgH = 768;
constexpr int kWheel = 512;


// ------------------------------------------------------------ shared pieces

// A thrown pot seen from the side: foot at (cx, base), a belly, a neck and a
// rim; `shape` 0 round jar, 1 tall vase, 2 bowl, 3 bottle. Shaded as a
// turned body lit from the upper left.
void pot(Pen& p, double cx, double base, double height, double width, Col body, int shape, bool glossy) {
  const double hw = width / 2;
  if (shape == 2) height = std::min(height, width * 0.6);  // bowls stay low
  double foot = 0.45, belly = 1.0, neck = 0.55, rim = 0.62, bellyAt = 0.45, neckAt = 0.86;
  switch (shape) {
    case 1: foot = 0.42, belly = 0.85, neck = 0.38, rim = 0.5, bellyAt = 0.35, neckAt = 0.8; break;
    case 2: foot = 0.38, belly = 1.0, neck = 1.0, rim = 1.0, bellyAt = 0.7, neckAt = 0.95; break;
    case 3: foot = 0.5, belly = 0.95, neck = 0.22, rim = 0.3, bellyAt = 0.3, neckAt = 0.75; break;
    default: break;
  }
  const double top = base - height;
  auto y = [&](double t) { return base - height * t; };
  cairo_t* cr = p.cr;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx - hw * foot, base);
  cairo_curve_to(cr, cx - hw * (foot + 0.25), y(bellyAt * 0.4), cx - hw * belly * 1.04, y(bellyAt * 0.8),
                 cx - hw * belly, y(bellyAt));
  cairo_curve_to(cr, cx - hw * belly * 0.98, y(bellyAt + (neckAt - bellyAt) * 0.6), cx - hw * neck,
                 y(neckAt - 0.06), cx - hw * neck, y(neckAt));
  cairo_curve_to(cr, cx - hw * neck, y(neckAt + 0.06), cx - hw * rim, y(0.97), cx - hw * rim, top);
  cairo_line_to(cr, cx + hw * rim, top);
  cairo_curve_to(cr, cx + hw * rim, y(0.97), cx + hw * neck, y(neckAt + 0.06), cx + hw * neck, y(neckAt));
  cairo_curve_to(cr, cx + hw * neck, y(neckAt - 0.06), cx + hw * belly * 0.98, y(bellyAt + (neckAt - bellyAt) * 0.6),
                 cx + hw * belly, y(bellyAt));
  cairo_curve_to(cr, cx + hw * belly * 1.04, y(bellyAt * 0.8), cx + hw * (foot + 0.25), y(bellyAt * 0.4),
                 cx + hw * foot, base);
  cairo_close_path(cr);
  cairo_path_t* path = cairo_copy_path(cr);
  p.linear(cx - hw, 0, cx + hw, 0,
           {{0, shade(body, 0.55)}, {0.3, shade(body, 1.12)}, {0.55, body}, {1, shade(body, 0.45)}});
  p.fillSource();
  if (glossy) {
    cairo_append_path(cr, path);
    cairo_save(cr);
    cairo_clip(cr);
    p.ellipse(cx - hw * 0.38, y(bellyAt + 0.05), hw * 0.12, height * 0.22);
    p.fill(Col{1, 1, 1, 0.35});
    cairo_restore(cr);
  }
  cairo_path_destroy(path);
  // The mouth.
  p.ellipse(cx, top, hw * rim, std::max(1.5, hw * rim * 0.18));
  p.fill(shade(body, 0.35));
  // Contact shadow.
  p.ellipse(cx, base + 1, hw * 0.8, 3);
  p.fill(Col{0, 0, 0, 0.25});
}

// A wooden plank with its shadow on the wall.
void shelf(Pen& p, double x, double y, double width, Col wood) {
  p.rect(x + 6, y + 10, width, 14);
  p.fill(Col{0, 0, 0, 0.18});
  p.rect(x, y, width, 14);
  p.linear(0, y, 0, y + 14, {{0, shade(wood, 1.15)}, {0.4, wood}, {1, shade(wood, 0.6)}});
  p.fillSource();
  for (double bx : {x + 30, x + width - 44}) {
    p.poly({{bx, y + 14}, {bx + 14, y + 14}, {bx + 14, y + 44}});
    p.fill(shade(wood, 0.7));
  }
}

// A window: frame, sash bars and the view `outside` drawn into the glass.
void window(Pen& p, double x, double y, double ww, double wh, Col frame, const std::function<void()>& outside) {
  cairo_save(p.cr);
  p.rect(x, y, ww, wh);
  cairo_clip(p.cr);
  outside();
  cairo_restore(p.cr);
  p.rect(x - 14, y - 14, ww + 28, wh + 28);
  p.rect(x, y, ww, wh);
  cairo_set_fill_rule(p.cr, CAIRO_FILL_RULE_EVEN_ODD);
  p.fill(frame);
  cairo_set_fill_rule(p.cr, CAIRO_FILL_RULE_WINDING);
  p.rect(x + ww / 2 - 5, y, 10, wh);
  p.rect(x, y + wh / 2 - 5, ww, 10);
  p.fill(frame);
  p.rect(x - 22, y + wh + 14, ww + 44, 16);  // sill
  p.fill(shade(frame, 0.85));
}

void sky(Pen& p, double x, double y, double ww, double wh, Col top, Col bottom) {
  p.rect(x, y, ww, wh);
  p.linear(0, y, 0, y + wh, {{0, top}, {1, bottom}});
  p.fillSource();
}

void hills(Pen& p, double x, double y, double ww, double wh, Col near, Col far, std::uint32_t seed) {
  for (int layer = 0; layer < 2; ++layer) {
    const Col c = layer == 0 ? far : near;
    const double base = y + wh * (layer == 0 ? 0.55 : 0.72);
    cairo_new_sub_path(p.cr);
    cairo_move_to(p.cr, x, y + wh);
    for (int i = 0; i <= 32; ++i) {
      const double u = double(i) / 32;
      cairo_line_to(p.cr, x + u * ww, base - wh * 0.12 * (0.6 + 0.4 * noise1(u * 3, 3, seed + std::uint32_t(layer))));
    }
    cairo_line_to(p.cr, x + ww, y + wh);
    cairo_close_path(p.cr);
    p.fill(c);
  }
}

// A leafy house plant in a pot standing at (x, base).
void plant(Pen& p, double x, double base, double size, std::uint32_t seed) {
  Rng rng(seed);
  for (int i = 0; i < 14; ++i) {
    const double a = -kPi / 2 + rng.range(-1.2, 1.2);
    const double len = size * rng.range(0.5, 1.0);
    const double lx = x + std::cos(a) * len * 0.5, ly = base - size * 0.3 + std::sin(a) * len * 0.5;
    p.ellipse(lx, ly, len * 0.45, len * 0.14, a);
    p.fill(mix(rgb(0x3d6b35), rgb(0x6e9e4a), rng.unit()));
  }
  p.poly({{x - size * 0.22, base - size * 0.3}, {x + size * 0.22, base - size * 0.3}, {x + size * 0.17, base},
          {x - size * 0.17, base}});
  p.fill(rgb(0xa9583a));
}

// Plaster with soft shading, and bricks showing where it has fallen away
// (patches as x, y, width, height).
void plasterWall(Pen& p, Col plaster, Col brick, std::uint32_t seed,
                 const std::vector<std::array<double, 4>>& patches) {
  p.rect(0, 0, p.w, p.h);
  p.linear(0, 0, 0, p.h, {{0, shade(plaster, 0.92)}, {0.6, plaster}, {1, shade(plaster, 0.86)}});
  p.fillSource();
  for (const auto& [px, py, pw, ph] : patches) {
    cairo_save(p.cr);
    p.ellipse(px + pw / 2, py + ph / 2, pw / 2, ph / 2);
    cairo_clip(p.cr);
    for (int row = 0; row < 12; ++row)
      for (int col = 0; col < 10; ++col) {
        const double bx = px + col * 44 - (row % 2) * 22, by = py + row * 20;
        p.roundRect(bx + 2, by + 2, 40, 16, 3);
        p.fill(mix(brick, shade(brick, 0.8), hashUnit(std::uint32_t(row), std::uint32_t(col), seed)));
      }
    cairo_restore(p.cr);
    p.ellipse(px + pw / 2, py + ph / 2, pw / 2, ph / 2);
    p.stroke(alpha(shade(plaster, 0.7), 0.5), 3);
  }
}

// The skirting where the wall meets the floor (the floor itself is the room's).
void skirting(Pen& p, Col c) {
  p.rect(0, p.h - 26, p.w, 26);
  p.linear(0, p.h - 26, 0, p.h, {{0, shade(c, 1.1)}, {1, shade(c, 0.6)}});
  p.fillSource();
}

// Darkens the picture's edges a little: the middle reads as lit.
void vignette(Pen& p, double strength) {
  p.rect(0, 0, p.w, p.h);
  p.radial(p.w / 2.0, p.h * 0.45, p.h * 0.35, p.w * 0.62,
           {{0, Col{0, 0, 0, 0}}, {1, Col{0, 0, 0, strength}}});
  p.fillSource();
}

// ------------------------------------------------------------- backgrounds

// The portrait views see only the middle of these pictures (about x = 512 to
// 1024, rows 150 to the floor; the pot hides the middle of the lower half),
// so the motifs gather there and the sides carry on for wider screens.
constexpr double kCX = kBgW / 2.0;

Image workshop() {
  Pen p(kBgW, kBgH, 24, 12);
  plasterWall(p, rgb(0xe2c9a6), rgb(0xa4573a), 0x7001u,
              {{kCX + 330, 60, 150, 90}, {150, 50, 170, 90}, {1460, 420, 140, 110}});
  const Col wood = rgb(0x7a5236);
  const Col green = rgb(0xc9bca8), greenDark = rgb(0xa99a86);
  // A window above the wheel with a green garden outside; light falls in.
  window(p, kCX - 110, 130, 220, 190, rgb(0x6b4a32), [&] {
    sky(p, kCX - 110, 130, 220, 190, rgb(0x9fc9e8), rgb(0xe8f1f2));
    hills(p, kCX - 110, 130, 220, 190, rgb(0x5f8f4a), rgb(0x8db37a), 0x7002u);
  });
  p.poly({{kCX - 110, 350}, {kCX + 110, 350}, {kCX + 220, 768}, {kCX - 220, 768}});
  p.fill(Col{1, 0.96, 0.85, 0.08});
  plant(p, kCX + 60, 358, 70, 0x7006u);
  // Shelving left of the window with drying greenware; more shelves further out.
  auto shelving = [&](double x0, double x1, double top, int shelves, std::uint64_t seed) {
    p.rect(x0 + 10, top - 40, 14, 768 - top + 40);
    p.rect(x1 - 24, top - 40, 14, 768 - top + 40);
    p.fill(shade(wood, 0.8));
    Rng rng(seed);
    for (int s = 0; s < shelves; ++s) {
      const double sy = top + s * 140;
      shelf(p, x0, sy, x1 - x0, wood);
      double x = x0 + 36;
      while (true) {
        const double wdt = rng.range(34, 58), hgt = rng.range(44, 96);
        if (x + wdt > x1 - 30) break;
        pot(p, x + wdt / 2, sy, hgt, wdt, mix(green, greenDark, rng.unit()), int(rng.unit() * 4), false);
        x += wdt + rng.range(8, 20);
      }
    }
  };
  shelving(kCX - 330, kCX - 150, 260, 4, 0x7003);
  shelving(60, 420, 200, 4, 0x7013);
  // Right of the window: tools on pegs above a framed sketch and the bench.
  p.rect(kCX + 150, 150, 200, 12);
  p.fill(wood);
  for (int i = 0; i < 4; ++i) {
    const double tx = kCX + 172 + i * 50;
    p.line(tx, 162, tx, 250 + (i % 2) * 26);
    p.stroke(rgb(0x4b3526), 5);
    p.circle(tx, 256 + (i % 2) * 26, i % 2 ? 12 : 8);
    p.stroke(rgb(0x8d8d8d), 4);
  }
  p.rect(kCX + 180, 320, 130, 100);
  p.fill(rgb(0x5a3d29));
  p.rect(kCX + 190, 330, 110, 80);
  p.fill(rgb(0xf1e6d2));
  pot(p, kCX + 245, 402, 58, 46, rgb(0x7d6c5c), 1, false);
  p.rect(kCX + 140, 560, 330, 20);
  p.fill(wood);
  p.rect(kCX + 156, 580, 16, 170);
  p.rect(kCX + 440, 580, 16, 170);
  p.fill(shade(wood, 0.7));
  pot(p, kCX + 220, 560, 62, 70, rgb(0xb8754e), 2, false);
  pot(p, kCX + 320, 560, 96, 52, rgb(0xc28a62), 0, false);
  pot(p, kCX + 410, 560, 70, 44, rgb(0xa86a48), 3, false);
  // A second window and a bench far right, clay sacks far left.
  window(p, 1180, 140, 240, 210, rgb(0x6b4a32), [&] {
    sky(p, 1180, 140, 240, 210, rgb(0x9fc9e8), rgb(0xe8f1f2));
    hills(p, 1180, 140, 240, 210, rgb(0x5f8f4a), rgb(0x8db37a), 0x7007u);
  });
  plant(p, 1330, 740, 130, 0x7004u);
  for (int i = 0; i < 3; ++i) {
    const double sx = 450 + i * 80, sy = 742 - (i == 1 ? 36 : 0);
    p.roundRect(sx - 50, sy - 86, 100, 94, 28);
    p.fill(mix(rgb(0xd7c7a5), rgb(0xc4b08a), 0.3 * i));
    p.line(sx - 30, sy - 58, sx + 30, sy - 58);
    p.stroke(rgb(0x9a8664), 3);
  }
  skirting(p, rgb(0x6b4a32));
  vignette(p, 0.18);
  return p.image(0.05, 0x7005u);
}

Image forest() {
  Pen p(kBgW, kBgH, 24, 12);
  // Dusk sky through the trees.
  p.rect(0, 0, p.w, p.h);
  p.linear(0, 0, 0, p.h, {{0, rgb(0x1c2a44)}, {0.45, rgb(0x4a4f6a)}, {0.7, rgb(0xc07a52)}, {1, rgb(0x3b2a20)}});
  p.fillSource();
  Rng rng(0xF001);
  // Three depths of trunks and crowns, farthest first; the clearing in the middle.
  for (int depth = 0; depth < 3; ++depth) {
    const Col trunk = mix(rgb(0x3a3f4a), rgb(0x14110f), depth / 2.0);
    const Col crown = mix(rgb(0x334552), rgb(0x121a14), depth / 2.0);
    const int n = 18 - depth * 4;
    for (int i = 0; i < n; ++i) {
      const double x = rng.range(0, p.w), wdt = 10 + depth * 10 + rng.range(0, 12);
      if (depth == 2 && std::abs(x - kCX) < 260) continue;
      p.rect(x - wdt / 2, 0, wdt, p.h);
      p.fill(trunk);
      for (int c = 0; c < 5; ++c) {
        p.ellipse(x + rng.range(-90, 90), rng.range(-20, 160 - depth * 30), rng.range(70, 140), rng.range(40, 80));
        p.fill(crown);
      }
    }
  }
  // Ground of the clearing.
  p.rect(0, 610, p.w, 158);
  p.linear(0, 610, 0, p.h, {{0, rgb(0x3f3124)}, {1, rgb(0x221a13)}});
  p.fillSource();
  // The kiln right behind the wheel: a brick dome with a chimney and its
  // firebox glowing; the glow shows round the pot.
  const double kx = kCX + 150, ky = 640;
  p.glow(kx - 80, ky - 120, 360, Col{1, 0.45, 0.12, 0.35});
  p.rect(kx + 70, ky - 400, 56, 260);
  p.fill(rgb(0x6b3a28));
  cairo_new_sub_path(p.cr);
  cairo_arc(p.cr, kx, ky - 60, 200, kPi, 2 * kPi);
  cairo_line_to(p.cr, kx + 200, ky);
  cairo_line_to(p.cr, kx - 200, ky);
  cairo_close_path(p.cr);
  p.fillKeep(rgb(0x8a4a32));
  cairo_save(p.cr);
  cairo_clip(p.cr);
  for (int row = 0; row < 18; ++row)
    for (int col = 0; col < 15; ++col) {
      const double bx = kx - 215 + col * 30 + (row % 2) * 15, by = ky - 270 + row * 16;
      p.roundRect(bx + 1, by + 1, 28, 14, 2);
      p.fill(mix(rgb(0x9a5238), rgb(0x6e3524), hashUnit(std::uint32_t(row), std::uint32_t(col), 0xF002u)));
    }
  cairo_restore(p.cr);
  cairo_new_sub_path(p.cr);
  cairo_arc(p.cr, kx - 40, ky - 40, 62, kPi, 2 * kPi);
  cairo_line_to(p.cr, kx + 22, ky);
  cairo_line_to(p.cr, kx - 102, ky);
  cairo_close_path(p.cr);
  p.radial(kx - 40, ky - 10, 5, 90, {{0, rgb(0xfff0b0)}, {0.4, rgb(0xffa030)}, {1, rgb(0xa02a08)}});
  p.fillSource();
  p.glow(kx - 40, ky - 10, 170, Col{1, 0.6, 0.2, 0.35});
  // Stacked firewood left of the wheel, a chopping block, embers in the air.
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 6 - row; ++col) {
      const double lx = kCX - 380 + col * 46 + row * 23, ly = 600 - row * 40;
      p.circle(lx, ly, 21);
      p.fill(rgb(0x5c3e26));
      p.circle(lx, ly, 15);
      p.fill(rgb(0xc19a68));
      p.circle(lx, ly, 5);
      p.stroke(rgb(0x8f6a44), 2);
    }
  p.rect(kCX - 150, 566, 70, 64);
  p.fill(rgb(0x6a4a30));
  p.ellipse(kCX - 115, 566, 35, 9);
  p.fill(rgb(0xb89a70));
  for (int i = 0; i < 50; ++i) {
    const double ex = kx + rng.range(-260, 200), ey = ky - 260 - rng.range(0, 380);
    p.glow(ex, ey, rng.range(3, 7), Col{1, 0.7, 0.3, 0.9});
  }
  vignette(p, 0.3);
  return p.image(0.06, 0xF003u);
}

Image studio() {
  Pen p(kBgW, kBgH, 24, 12);
  p.rect(0, 0, p.w, p.h);
  p.linear(0, 0, 0, p.h, {{0, rgb(0xc9d6d0)}, {1, rgb(0xb3c2bb)}});
  p.fillSource();
  const int tileCols[] = {0x1f3d8f, 0x69a98c, 0xb02a1e, 0xd09a2c, 0x1f9a94, 0x6b3a8c, 0xe9772a, 0x2f6b34,
                          0xf2c531, 0x5d9bd0, 0xc2266e, 0x5b3820};
  // A cork board of glaze test tiles above the wheel: small bisque tiles
  // dipped half way, pinned at odd angles, so it reads as the potter's notes
  // and not as a palette to tap (it sits right behind the painting page's
  // top buttons).
  p.roundRect(kCX - 150, 262, 300, 170, 10);
  p.fill(rgb(0xb58d62));
  p.roundRect(kCX - 140, 272, 280, 150, 6);
  p.fill(rgb(0xa57c55));
  Rng board(0x5004);
  const Col bisque = rgb(0xe6dcc6);
  for (int i = 0; i < 9; ++i) {
    const double tx = kCX - 92 + (i % 3) * 92 + board.range(-10, 10);
    const double ty = 306 + (i / 3) * 46 + board.range(-4, 4);
    cairo_save(p.cr);
    cairo_translate(p.cr, tx, ty);
    cairo_rotate(p.cr, board.range(-0.22, 0.22));
    p.roundRect(-19, -15, 38, 30, 3);
    p.fill(bisque);
    p.poly({{-19, 1}, {-11, -2}, {-3, 2}, {6, -1}, {13, 2}, {19, 0}, {19, 15}, {-19, 15}});
    p.fill(mix(rgb(tileCols[i]), bisque, 0.3));
    cairo_restore(p.cr);
    p.circle(tx, ty - 12, 3);
    p.fill(rgb(0x7a2a22));
  }
  // Pigment jars on shelves right of it, brushes in jars left of it.
  const Col wood = rgb(0xd8c3a0);
  Rng rng(0x5002);
  for (int s = 0; s < 3; ++s) {
    const double sy = 340 + s * 115;
    shelf(p, kCX + 190, sy, 300, wood);
    double x = kCX + 206;
    for (int j = 0; j < 5; ++j) {
      const double jw = 42, jh = rng.range(52, 76);
      p.roundRect(x, sy - jh, jw, jh, 8);
      p.fill(Col{0.95, 0.97, 0.98, 0.85});
      p.roundRect(x + 4, sy - jh * 0.62, jw - 8, jh * 0.62 - 4, 6);
      p.fill(rgb(tileCols[(s * 5 + j) % 12]));
      p.rect(x + 2, sy - jh - 10, jw - 4, 12);
      p.fill(rgb(0x4a4a4a));
      x += jw + rng.range(10, 16);
    }
  }
  shelf(p, kCX - 470, 540, 300, wood);
  for (int j = 0; j < 3; ++j) {
    const double jx = kCX - 420 + j * 100;
    for (int b = 0; b < 5; ++b) {
      const double a = -kPi / 2 + (b - 2) * 0.12;
      p.line(jx, 510, jx + std::cos(a) * 110, 510 + std::sin(a) * 110);
      p.stroke(rgb(b % 2 ? 0x8a5a2c : 0x2d2d2d), 5);
      p.circle(jx + std::cos(a) * 114, 510 + std::sin(a) * 114, 5);
      p.fill(rgb(tileCols[(j * 5 + b) % 12]));
    }
    p.roundRect(jx - 28, 482, 56, 58, 8);
    p.fill(rgb(0xe7d9c0));
  }
  // Daylight from a tall window further left, a plant far right.
  window(p, 120, 90, 300, 420, rgb(0xf2efe6), [&] {
    sky(p, 120, 90, 300, 420, rgb(0x86b7e0), rgb(0xdcebf2));
    hills(p, 120, 90, 300, 420, rgb(0x6d9a5a), rgb(0x9fbe8c), 0x5001u);
  });
  p.poly({{120, 530}, {420, 530}, {640, 768}, {0, 768}});
  p.fill(Col{1, 1, 0.95, 0.12});
  plant(p, kCX + 330, 740, 150, 0x5003u);
  plant(p, 1400, 740, 130, 0x5005u);
  skirting(p, rgb(0xf0ece2));
  vignette(p, 0.16);
  return p.image(0.035, 0x5004u);
}

// One of the workshop's things standing at (cx, base) in a cabinet niche,
// matte and muted: 0 a stack of books, 1 a house plant, 2 a jar of brushes,
// 3 a lump of clay wrapped in cloth, 4 a candle, 5 a folded cloth.
void prop(Pen& p, double cx, double base, int kind, Rng& rng) {
  const Col muted[] = {rgb(0x5a3a2a), rgb(0x3e4a3a), rgb(0x6a5a3a), rgb(0x3a3a4a), rgb(0x5a4a42)};
  auto col = [&] { return muted[int(rng.unit() * 4.99)]; };
  switch (kind) {
    case 0: {  // books lying on each other
      double y = base;
      for (int i = 0; i < 4; ++i) {
        const double bw = rng.range(90, 130), bh = rng.range(14, 22), off = rng.range(-10, 10);
        p.rect(cx - bw / 2 + off, y - bh, bw, bh);
        p.fill(col());
        p.rect(cx - bw / 2 + off + 4, y - bh + 3, bw - 8, 2);
        p.fill(Col{1, 0.9, 0.7, 0.18});
        y -= bh;
      }
      break;
    }
    case 1: plant(p, cx, base, rng.range(70, 95), 0xC100u + std::uint32_t(rng.unit() * 1000)); break;
    case 2: {  // a tin of brushes and sticks
      const double h = 52, w = 44;
      for (int i = 0; i < 5; ++i) {
        const double tx = cx + rng.range(-14, 14), len = rng.range(50, 80), lean = rng.range(-12, 12);
        p.line(tx, base - h * 0.5, tx + lean, base - h - len * 0.6);
        p.stroke(rgb(0x8a6a44), 4);
        p.ellipse(tx + lean, base - h - len * 0.6, 4, 9);
        p.fill(rgb(0x2a2018));
      }
      p.rect(cx - w / 2, base - h, w, h);
      p.linear(cx - w / 2, 0, cx + w / 2, 0, {{0, rgb(0x4a4a4a)}, {0.4, rgb(0x7a7a74)}, {1, rgb(0x3a3a38)}});
      p.fillSource();
      break;
    }
    case 3: {  // clay in a knotted cloth
      p.ellipse(cx, base - 26, 52, 28);
      p.fill(rgb(0x7a6a58));
      p.poly({{cx - 8, base - 50}, {cx + 8, base - 50}, {cx + 16, base - 70}, {cx - 16, base - 70}});
      p.fill(rgb(0x6a5a48));
      p.line(cx - 40, base - 30, cx + 30, base - 40);
      p.stroke(Col{0, 0, 0, 0.15}, 2);
      break;
    }
    case 4: {  // a candle on a saucer, not lit
      p.ellipse(cx, base - 4, 30, 6);
      p.fill(rgb(0x4a3a30));
      p.rect(cx - 9, base - 70, 18, 66);
      p.fill(rgb(0xc8b898));
      p.line(cx, base - 70, cx, base - 78);
      p.stroke(rgb(0x201810), 2);
      break;
    }
    default: {  // folded cloth
      for (int i = 0; i < 3; ++i) {
        p.rect(cx - 55 + i * 3, base - 12 * (i + 1), 110 - i * 6, 12);
        p.fill(shade(rgb(0x6a5040), 1 - 0.1 * i));
      }
      break;
    }
  }
}

Image collectionShelf() {
  Pen p(kBgW, kBgH, 24, 12);
  const Col walnut = rgb(0x4a2f1f);
  p.rect(0, 0, p.w, p.h);
  p.linear(0, 0, p.w, 0, {{0, shade(walnut, 0.8)}, {0.5, walnut}, {1, shade(walnut, 0.8)}});
  p.fillSource();
  // Wood grain.
  for (int i = 0; i < 120; ++i) {
    const double y = i * 6.4 + 3;
    p.line(0, y, p.w, y + 8 * noise1(i * 0.3, 40, 0xC001u));
    p.stroke(Col{0, 0, 0, 0.06}, 2);
  }
  // Niches: 6 x 3, dimly lit, holding the workshop's things (books, plants,
  // brushes, wrapped clay, a candle, folded cloth) and no pots: the pots on
  // this page are the player's own, on the wheel and on the shelf strip.
  const double nw = 210, nh = 190, gapX = 30, gapY = 34;
  const double x0 = (p.w - (6 * nw + 5 * gapX)) / 2, y0 = 70;
  Rng rng(0xC002);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 6; ++col) {
      const double nx = x0 + col * (nw + gapX), ny = y0 + row * (nh + gapY);
      p.rect(nx - 8, ny - 8, nw + 16, nh + 16);
      p.fill(shade(walnut, 0.65));
      p.rect(nx, ny, nw, nh);
      p.radial(nx + nw / 2, ny, 10, nh * 1.1, {{0, rgb(0xa88c6a)}, {0.5, rgb(0x6a4c34)}, {1, rgb(0x2e1c12)}});
      p.fillSource();
      p.rect(nx, ny + nh - 16, nw, 16);
      p.fill(shade(walnut, 1.1));
      prop(p, nx + nw / 2 + rng.range(-30, 30), ny + nh - 16, (row * 5 + col * 7) % 6, rng);
    }
  vignette(p, 0.3);
  return p.image(0.04, 0xC003u);
}

Image auction() {
  Pen p(kBgW, kBgH, 24, 12);
  // Wood panelling below, deep green silk above with gilt frames.
  p.rect(0, 0, p.w, p.h);
  p.fill(rgb(0x3b2418));
  for (int i = 0; i < 9; ++i) {
    const double px = 20 + i * 170;
    p.rect(px, 440, 150, 270);
    p.linear(px, 0, px + 150, 0, {{0, rgb(0x4e3020)}, {0.5, rgb(0x5e3b27)}, {1, rgb(0x432a1c)}});
    p.fillSource();
    p.rect(px, 440, 150, 270);
    p.stroke(rgb(0x2a1810), 6);
  }
  p.rect(0, 0, p.w, 420);
  p.linear(0, 0, 0, 420, {{0, rgb(0x17301f)}, {1, rgb(0x24432c)}});
  p.fillSource();
  p.rect(0, 416, p.w, 22);
  p.fill(rgb(0xc8a04a));
  auto frame = [&](double x, double y, double w, double h, int skyC, int land) {
    p.rect(x - 12, y - 12, w + 24, h + 24);
    p.linear(0, y - 12, 0, y + h + 12, {{0, rgb(0xe6c46a)}, {1, rgb(0x8e6a26)}});
    p.fillSource();
    sky(p, x, y, w, h, rgb(skyC), shade(rgb(skyC), 1.15));
    hills(p, x, y, w, h, rgb(land), shade(rgb(land), 1.3), 0xA001u + std::uint32_t(x));
  };
  frame(kCX - 75, 280, 150, 110, 0x8ab0c8, 0x3f5a48);  // above the pot
  frame(200, 120, 180, 150, 0xd9a866, 0x5a6a3a);
  frame(1160, 120, 180, 150, 0xe0b890, 0x7a4a30);
  for (double sx : {kCX - 420, kCX + 420}) {
    p.glow(sx, 220, 110, Col{1, 0.8, 0.45, 0.45});
    p.rect(sx - 6, 220, 12, 56);
    p.fill(rgb(0xc8a04a));
    p.ellipse(sx, 210, 15, 22);
    p.fill(rgb(0xfff2c8));
  }
  // Velvet curtains framing the stage where the pot stands. Each is drawn
  // fold by fold and pulled in toward its outer side at the tie-back, where
  // a gold cord wraps it, so the tie sits on the cloth instead of floating
  // in front of it; the cord's tassel hangs at the outer edge.
  auto curtain = [&](double x0, double x1, double tieY, bool outerLeft) {
    const double full = x1 - x0, tieShare = 0.42;
    const int folds = std::max(2, int(full / 28));
    // The curtain's width at height y: full above the tie, pinched at it,
    // flaring out below to most of its width at the floor.
    auto width = [&](double y) {
      if (y <= tieY) {
        const double t = std::clamp((tieY - y) / (tieY * 0.85), 0.0, 1.0);
        return full * (tieShare + (1 - tieShare) * (1 - (1 - t) * (1 - t)));
      }
      const double t = std::clamp((y - tieY) / (p.h - tieY), 0.0, 1.0);
      return full * (tieShare + (0.82 - tieShare) * std::sqrt(t));
    };
    auto edge = [&](double share, double y) {
      const double w = width(y);
      return outerLeft ? x0 + share * w : x1 - share * w;
    };
    for (int i = 0; i < folds; ++i) {
      const double a = double(i) / folds, b = double(i + 1) / folds;
      std::vector<std::pair<double, double>> pts;
      for (double y = 0; y <= p.h; y += 8) pts.push_back({edge(a, y), y});
      for (double y = p.h; y >= 0; y -= 8) pts.push_back({edge(b, y), y});
      p.poly(pts);
      p.fill(rgb(0x8a1a22));
      // The fold's lit ridge and its shadowed valley follow the cloth.
      for (int k = 0; k <= 1; ++k) {
        const double share = k == 0 ? (a + b) / 2 : b;
        std::vector<std::pair<double, double>> line;
        for (double y = 0; y <= p.h; y += 8) line.push_back({edge(share, y), y});
        p.poly(line, false);
        if (k == 0) p.stroke(rgb(0xb4303a, 0.9), 8);
        else p.stroke(rgb(0x3e080c, 0.85), 5);
      }
    }
    // The cord round the gathered cloth: its shadow, then the cord.
    const double l = edge(0, tieY), r = edge(1, tieY);
    const double lo = std::min(l, r) - 4, hi = std::max(l, r) + 4;
    for (int k = 0; k < 2; ++k) {
      p.moveTo(lo, tieY - 6 + k * 5);
      p.curveTo(lo + (hi - lo) * 0.3, tieY + 8 + k * 5, lo + (hi - lo) * 0.7, tieY + 8 + k * 5, hi, tieY - 6 + k * 5);
      if (k == 0) p.stroke(rgb(0x2a0a08, 0.6), 14);
      else p.stroke(rgb(0xd8b25a), 9);
    }
    const double knot = outerLeft ? lo + 6 : hi - 6;
    p.circle(knot, tieY, 9);
    p.fill(rgb(0xc8a04a));
    p.rect(knot - 2, tieY + 6, 4, 26);
    p.fill(rgb(0xb8903a));
    p.moveTo(knot - 4, tieY + 30);
    p.curveTo(knot - 12, tieY + 46, knot - 10, tieY + 62, knot, tieY + 64);
    p.curveTo(knot + 10, tieY + 62, knot + 12, tieY + 46, knot + 4, tieY + 30);
    p.fill(rgb(0xd8b25a));
  };
  curtain(kCX - 330, kCX - 118, 470, true);
  curtain(kCX + 118, kCX + 330, 470, false);
  curtain(0, 60, 470, true);
  curtain(p.w - 60, p.w, 470, false);
  p.rect(0, 0, p.w, 50);
  p.linear(0, 0, 0, 50, {{0, rgb(0x7a1218)}, {1, rgb(0x4a0a0e)}});
  p.fillSource();
  for (int i = 0; i < 24; ++i) {
    p.circle(32 + i * 64, 50, 14);
    p.fill(rgb(0xc8a04a));
  }
  skirting(p, rgb(0x2a1810));
  vignette(p, 0.28);
  return p.image(0.04, 0xA002u);
}

Image photoStudio() {
  Pen p(kBgW, kBgH, 24, 12);
  // The paper sweep: lighter where the lights fall.
  p.rect(0, 0, p.w, p.h);
  p.linear(0, 0, 0, p.h, {{0, rgb(0x8e9296)}, {0.55, rgb(0xc9ccce)}, {1, rgb(0xdfe0e0)}});
  p.fillSource();
  p.rect(0, 0, p.w, p.h);
  p.radial(kCX, p.h * 0.6, 60, p.w * 0.35, {{0, Col{1, 1, 1, 0.4}}, {1, Col{1, 1, 1, 0}}});
  p.fillSource();
  // The paper roll at the top.
  p.rect(kCX - 520, 110, 1040, 36);
  p.linear(0, 110, 0, 146, {{0, rgb(0xb8bcc0)}, {0.5, rgb(0xeeeeee)}, {1, rgb(0x9ea2a6)}});
  p.fillSource();
  // Two softboxes on stands either side of the wheel.
  for (int side = 0; side < 2; ++side) {
    const double cx = side == 0 ? kCX - 230 : kCX + 230;
    p.line(cx, 380, cx, 760);
    p.stroke(rgb(0x2a2a2a), 7);
    for (double leg : {-60.0, 0.0, 60.0}) {
      p.line(cx, 660, cx + leg, 760);
      p.stroke(rgb(0x2a2a2a), 5);
    }
    p.glow(cx, 290, 220, Col{1, 1, 0.98, 0.4});
    p.roundRect(cx - 85, 200, 170, 190, 8);
    p.fill(rgb(0x1f1f1f));
    p.roundRect(cx - 74, 211, 148, 168, 6);
    p.fill(rgb(0xfbfbf8));
  }
  vignette(p, 0.22);
  return p.image(0.02, 0xB001u);
}

// ------------------------------------------------------------ wheel heads

// A disc picture: f(r, angle, u, v) with r = 1 at the rim of the head.
Image disc(const std::function<glm::dvec3(double r, double a, double u, double v)>& f) {
  Image img(kWheel, kWheel, 3);
  forRows(kWheel, [&](int y) {
    for (int x = 0; x < kWheel; ++x) {
      const double u = (x + 0.5) / kWheel, v = 1 - (y + 0.5) / kWheel;
      const double dx = u - 0.5, dy = v - 0.5;
      const double r = std::hypot(dx, dy) * 2, a = std::atan2(dy, dx);
      const glm::dvec3 c = glm::clamp(f(r, a, u, v), glm::dvec3(0), glm::dvec3(1));
      float* p = img.at(x, y);
      p[0] = float(c.r), p[1] = float(c.g), p[2] = float(c.b);
    }
  });
  return img;
}

glm::dvec3 hex3(int h) { return {((h >> 16) & 255) / 255.0, ((h >> 8) & 255) / 255.0, (h & 255) / 255.0}; }

// Thin turning rings: 1 on a ring line, 0 between.
double rings(double r, double count, double width) {
  const double d = std::abs(std::fmod(r * count + 0.5, 1.0) - 0.5);
  return 1 - smoothstep(0, width, d);
}

Image wheelWorkshop() {
  return disc([](double r, double, double u, double v) {
    glm::dvec3 c = hex3(0x8a8580) * (0.92 + 0.08 * fbm(u * 6, v * 6, 6, 6, 3, 0xD001u));  // worn aluminium
    c *= 1 - 0.25 * rings(r, 7, 0.04);
    const double slip = fbm(u * 8, v * 8, 8, 8, 4, 0xD002u) + 0.8 * (1 - smoothstep(0.1, 0.9, r));
    c = glm::mix(c, hex3(0xa9745a), 0.75 * smoothstep(0.35, 0.8, slip));  // wet slip
    return c;
  });
}

Image wheelKiln() {
  return disc([](double r, double, double u, double v) {
    glm::dvec3 c = hex3(0xd9d2c4) * (0.9 + 0.1 * fbm(u * 14, v * 14, 14, 14, 3, 0xD011u));  // kiln shelf
    const double speck = hashUnit(std::uint32_t(u * 512), std::uint32_t(v * 512), 0xD012u);
    if (speck > 0.985) c *= 0.55;
    const double drip = fbm(u * 5, v * 5, 5, 5, 3, 0xD013u);
    c = glm::mix(c, hex3(0x3d6b72), 0.6 * smoothstep(0.55, 0.7, drip));  // old glaze runs
    c = glm::mix(c, hex3(0x6e5a48), 0.5 * smoothstep(0.9, 1.0, r));
    return c;
  });
}

Image wheelBanding() {
  return disc([](double r, double a, double u, double v) {
    glm::dvec3 c = hex3(0xf1efe8) * (0.96 + 0.04 * fbm(u * 8, v * 8, 8, 8, 2, 0xD021u));  // enamel
    const int bands[] = {0xb02a1e, 0x1f3d8f, 0xd09a2c, 0x1f9a94};
    for (int i = 0; i < 4; ++i) {
      const double rr = 0.35 + i * 0.16;
      const double broken = 0.5 + 0.5 * std::sin(a * (3 + i) + i);
      const double on = (1 - smoothstep(0.012, 0.03, std::abs(r - rr))) * smoothstep(0.2, 0.5, broken);
      c = glm::mix(c, hex3(bands[i]), 0.8 * on);
    }
    c *= 1 - 0.15 * rings(r, 2, 0.02);
    return c;
  });
}

Image wheelDisplay() {
  return disc([](double r, double, double u, double v) {
    const double nap = 0.85 + 0.15 * fbm(u * 40, v * 40, 40, 40, 2, 0xD031u);
    glm::dvec3 c = hex3(0x2a4a3a) * nap;  // green velvet
    c = glm::mix(c, hex3(0xc8a04a), 1 - smoothstep(0.015, 0.03, std::abs(r - 0.93)));  // brass ring
    return c;
  });
}

Image wheelPedestal() {
  return disc([](double r, double, double u, double v) {
    const double vein = std::abs(fbm(u * 3 + 0.3 * fbm(u * 6, v * 6, 6, 6, 3, 0xD041u), v * 3, 3, 3, 4, 0xD042u));
    glm::dvec3 c = glm::mix(hex3(0xf2efe9), hex3(0x8f8a84), 1 - smoothstep(0.0, 0.06, vein));  // marble
    c = glm::mix(c, hex3(0xc8a04a), smoothstep(0.9, 0.93, r));  // gilt edge
    return c;
  });
}

Image wheelPhoto() {
  return disc([](double r, double, double u, double v) {
    glm::dvec3 c = hex3(0xe9eaea) * (0.97 + 0.03 * fbm(u * 10, v * 10, 10, 10, 2, 0xD051u));
    c *= 1 - 0.08 * rings(r, 1, 0.01);
    return c;
  });
}

}  // namespace

void runThemeArt(Context& ctx) {
  const nlohmann::json bg = {{"use", "room background (48 x 24 units behind the wheel)"}};
  const nlohmann::json wheel = {{"use", "wheel head top, planar over the disc"}};
  std::vector<Context::PngJob> jobs;
  jobs.push_back({"_themes/bkg_workshop.png", workshop(), bg});
  jobs.push_back({"_themes/bkg_forest.png", forest(), bg});
  jobs.push_back({"_themes/bkg_studio.png", studio(), bg});
  jobs.push_back({"_themes/bkg_shelf.png", collectionShelf(), bg});
  jobs.push_back({"_themes/bkg_auction.png", auction(), bg});
  jobs.push_back({"_themes/bkg_photo.png", photoStudio(), bg});
  jobs.push_back({"_themes/wheel_workshop.png", wheelWorkshop(), wheel});
  jobs.push_back({"_themes/wheel_kiln.png", wheelKiln(), wheel});
  jobs.push_back({"_themes/wheel_banding.png", wheelBanding(), wheel});
  jobs.push_back({"_themes/wheel_display.png", wheelDisplay(), wheel});
  jobs.push_back({"_themes/wheel_pedestal.png", wheelPedestal(), wheel});
  jobs.push_back({"_themes/wheel_photo.png", wheelPhoto(), wheel});
  ctx.writePngs(std::move(jobs));
}

}  // namespace glz::assetgen
