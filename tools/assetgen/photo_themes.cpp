// Module photo_themes: the photo studio's backgrounds under _photothemes/.
//
// Seven backgrounds, three pictures each:
//   _photothemes/bkg_<name>_preview.png         the main wall (walls 2 and 4)
//   _photothemes/bkg_<name>_preview_blue.png    its companion (walls 1 and 3)
//   _photothemes/bkg_<name>_preview_ground.png  the floor
// with <name> cottage, gallery, hall, hangings, japan, neandertal, and the
// plain studio as bkg_preview*.png.
//
// Walls are 1536 x 576 (RGB) on 32 x 12 unit walls, 48 pixels per unit, the
// floor line at the bottom edge; the orbiting camera sees mostly the lower
// two thirds, so that is where the pictures carry their detail. Floors are
// 1024 x 1024 and tile (the studio repeats them twice across its 32 x 32
// floor). Everything is drawn with Cairo from fixed shapes and seeded
// hashes, so every run gives the same bytes.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "assetgen.h"
#include "noise.h"
#include "pen.h"

namespace glz::assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kWallW = 1536, kWallH = 576;
constexpr int kFloor = 1024;
// Rows grow downward, so atHeight subtracts from the bottom: 4.2 units is 201.6 pixels, which
// gives row 576 - 201.6 = 374.4.
constexpr double kUnit = 48;  // wall pixels per world unit


// Rows from the floor line: a wall height in world units as a picture row.
double atHeight(double units) { return kWallH - units * kUnit; }

// A soft floor-line shadow and a skirting board.
void skirting(Pen& p, Col c, double height) {
  // The height is in pixels, not units: 34 covers rows 542 to 576. The board is opaque and hides
  // whatever reaches below its top, so the wall's contents are drawn before it.
  p.rect(0, p.h - height, p.w, height);
  p.linear(0, p.h - height, 0, p.h, {{0, shade(c, 1.12)}, {0.15, c}, {1, shade(c, 0.62)}});
  p.fillSource();
  // The shadow is a 14 pixel strip on the wall above the board, fading in from clear to 0.16 black
  // where it meets the wood.
  p.rect(0, p.h - height - 14, p.w, 14);
  p.linear(0, p.h - height - 14, 0, p.h - height, {{0, Col{0, 0, 0, 0}}, {1, Col{0, 0, 0, 0.16}}});
  p.fillSource();
}

// Darkens the top and the ends a little: the lit middle band reads as lit.
void vignette(Pen& p, double strength) {
  p.rect(0, 0, p.w, p.h);
  // A strength of 0.22 darkens the top row by 0.22, nothing at 0.45 of the height (row 259), and
  // the bottom row by 0.088. It is laid over finished shapes, so it comes after them.
  p.linear(0, 0, 0, p.h, {{0, Col{0, 0, 0, strength}}, {0.45, Col{0, 0, 0, 0}}, {1, Col{0, 0, 0, strength * 0.4}}});
  p.fillSource();
}

// A picture in a frame: `inside` draws into the canvas.
void framed(Pen& p, double x, double y, double fw, double fh, Col frame, double border,
            const std::function<void(double, double, double, double)>& inside) {
  // The shadow goes down first, shifted 8 right and 10 down, so that only its right and lower rims
  // show once the frame covers the rest.
  p.rect(x + 8, y + 10, fw, fh);
  p.fill(Col{0, 0, 0, 0.22});
  p.rect(x, y, fw, fh);
  p.linear(x, y, x + fw, y + fh, {{0, shade(frame, 1.25)}, {0.5, frame}, {1, shade(frame, 0.7)}});
  p.fillSource();
  // A clip can only be widened again by restoring a saved state; without the save and restore
  // pair, everything drawn later would stay confined to this canvas. The path is not part of the
  // saved state, so the callback has to paint or clear what it adds.
  cairo_save(p.cr);
  p.rect(x + border, y + border, fw - 2 * border, fh - 2 * border);
  cairo_clip(p.cr);
  inside(x + border, y + border, fw - 2 * border, fh - 2 * border);
  cairo_restore(p.cr);
  // Outlined after the clip is gone, since the clip would cut off the outer half of the two pixel
  // line.
  p.rect(x + border, y + border, fw - 2 * border, fh - 2 * border);
  p.stroke(shade(frame, 0.55), 2);
}

// A simple landscape for the paintings: sky, two hill bands, a sun.
void landscape(Pen& p, double x, double y, double w, double h, Col sky, Col far, Col near, std::uint32_t seed) {
  p.rect(x, y, w, h);
  p.linear(0, y, 0, y + h, {{0, sky}, {1, mix(sky, rgb(0xffffff), 0.5)}});
  p.fillSource();
  // The seed places the sun between a quarter and three quarters of the width. Its glow can pass
  // the side of a narrow canvas (208 x 218 gives a reach of 54.5 from a centre as near as 52), so
  // this relies on the clip set by framed.
  p.glow(x + w * (0.25 + 0.5 * hashUnit(seed)), y + h * 0.3, h * 0.25, Col{1, 0.95, 0.7, 0.8});
  for (int layer = 0; layer < 2; ++layer) {
    // The far band is painted first and the near one over it. Ridges rise by up to about 0.14 of
    // the height, so the far crest lies near 0.41 to 0.55 and the near one near 0.58 to 0.72,
    // which leaves a strip of the far hills in view.
    const double base = y + h * (layer == 0 ? 0.55 : 0.72);
    cairo_new_sub_path(p.cr);
    cairo_move_to(p.cr, x, y + h);
    for (int i = 0; i <= 24; ++i) {
      const double u = double(i) / 24;
      // Scaling the noise from about [-1, 1] to [0, 1] makes the ridge rise from its base line
      // rather than dip under it. Adding the layer to the seed gives the two bands different
      // outlines.
      cairo_line_to(p.cr, x + u * w, base - h * 0.14 * (0.5 + 0.5 * noise1(u * 3, 3, seed + std::uint32_t(layer))));
    }
    cairo_line_to(p.cr, x + w, y + h);
    cairo_close_path(p.cr);
    p.fill(layer == 0 ? far : near);
  }
}

// ---------------------------------------------------------------- cottage

void timberFrame(Pen& p, Col wood, std::uint32_t seed) {
  Rng rng(seed);
  // Posts every 6 units, a rail at 4.2 units, braces in every other bay.
  for (int i = 0; i <= 5; ++i) {
    // Posts stand 291.2 pixels apart on a 1536 wall, from 40 to 1496, so the outer ones keep the
    // same margin at both ends.
    const double x = 40 + i * (p.w - 80) / 5.0;
    p.rect(x - 16, 0, 32, p.h);
    p.linear(x - 16, 0, x + 16, 0, {{0, shade(wood, 0.8)}, {0.4, shade(wood, 1.1)}, {1, shade(wood, 0.7)}});
    p.fillSource();
    // The last post has no bay to its right, so braces start only at posts 0, 2 and 4 and run down
    // to the next post.
    if (i < 5 && i % 2 == 0) {
      const double x1 = 40 + (i + 1) * (p.w - 80) / 5.0;
      p.line(x + 10, atHeight(4.2) - 10, x1 - 10, atHeight(0.9));
      p.stroke(shade(wood, 0.9 + rng.range(-0.05, 0.05)), 26);
    }
  }
  // The rails are painted after the posts and braces, so they cover the upper ends of the braces.
  for (double hgt : {4.2, 10.6}) {
    p.rect(0, atHeight(hgt) - 14, p.w, 28);
    p.linear(0, atHeight(hgt) - 14, 0, atHeight(hgt) + 14, {{0, shade(wood, 1.1)}, {1, shade(wood, 0.7)}});
    p.fillSource();
  }
}

// Here base is the row the jug stands on, and the other measures are shares of size. At size 58
// the body is about 44 wide and 52 high, and the neck brings the whole to about 61.
void jug(Pen& p, double cx, double base, double size, Col body) {
  p.ellipse(cx, base - size * 0.45, size * 0.38, size * 0.45);
  p.linear(cx - size * 0.4, 0, cx + size * 0.4, 0, {{0, shade(body, 0.6)}, {0.35, shade(body, 1.15)}, {1, shade(body, 0.5)}});
  p.fillSource();
  p.rect(cx - size * 0.17, base - size * 1.05, size * 0.34, size * 0.3);
  p.fill(shade(body, 0.85));
  cairo_new_sub_path(p.cr);
  // Half a circle open to the left, starting at the body's widest point, so only the handle's loop
  // stands out.
  cairo_arc(p.cr, cx + size * 0.38, base - size * 0.62, size * 0.2, -kPi / 2, kPi / 2);
  p.stroke(shade(body, 0.7), size * 0.07);
}

Image cottageMain() {
  // Painted from back to front: wall, timber, window, shelves, herbs, then skirting and vignette.
  // Later shapes cover earlier ones, so moving a step changes what is hidden.
  Pen p(kWallW, kWallH);
  p.wash({{0, rgb(0xe9e1d0)}, {1, rgb(0xd9ccb5)}});
  timberFrame(p, rgb(0x5a3b25), 0xC001u);
  // A small window with curtains, a shelf of jugs beside it.
  const double wx = 610, wy = atHeight(8.6), ww = 300, wh = 170;
  p.rect(wx, wy, ww, wh);
  p.linear(0, wy, 0, wy + wh, {{0, rgb(0xa8d0ec)}, {1, rgb(0xe7f0e6)}});
  p.fillSource();
  p.rect(wx, wy + wh * 0.62, ww, wh * 0.38);
  p.fill(rgb(0x7fa260));
  // Two rectangles share one path. Under the even-odd rule their overlap counts as outside, which
  // leaves a ring 12 pixels wide and the view untouched; the winding rule would fill the opening
  // too. The rule stays set in the context, so it is put back right after.
  p.rect(wx - 12, wy - 12, ww + 24, wh + 24);
  p.rect(wx, wy, ww, wh);
  cairo_set_fill_rule(p.cr, CAIRO_FILL_RULE_EVEN_ODD);
  p.fill(rgb(0x6d4a2e));
  cairo_set_fill_rule(p.cr, CAIRO_FILL_RULE_WINDING);
  p.rect(wx + ww / 2 - 5, wy, 10, wh);
  p.fill(rgb(0x6d4a2e));
  for (int side = 0; side < 2; ++side) {
    // Each curtain is four folds of 20 pixels. The left one covers 590 to 670 and the right one
    // 850 to 930, so both overlap the glass by 60 and the wall by 20.
    const double cx = side == 0 ? wx - 20 : wx + ww - 60;
    for (int f = 0; f < 4; ++f) {
      p.rect(cx + f * 20, wy - 20, 20, wh + 40);
      p.fill(f % 2 ? rgb(0xb84a3b) : rgb(0xc85b47));
    }
  }
  // The sill starts at row 343.2, above the curtains' lower end at 353.2, and is painted after
  // them, so it hides their hems.
  p.rect(wx - 40, wy + wh + 10, ww + 80, 16);
  p.fill(rgb(0x6d4a2e));
  // Shelves with jugs and plates.
  for (int s = 0; s < 2; ++s) {
    const double sx = s == 0 ? 130 : 1080, sy = atHeight(6.0);
    p.rect(sx, sy, 320, 16);
    p.fill(rgb(0x6d4a2e));
    const int bodies[4] = {0x3f6fa0, 0xc8a06a, 0x9a4b33, 0xe8e2d0};
    // The jugs stand on the shelf's top edge, sizes alternating between 58 and 66. Adding s
    // rotates the colours, so the right shelf starts with the second one.
    for (int j = 0; j < 4; ++j) jug(p, sx + 40 + j * 78, sy, 58 + 8 * (j % 2), rgb(bodies[(j + s) % 4]));
  }
  // Hanging herbs.
  for (int k = 0; k < 7; ++k) {
    // Strings start at row 81.2, the lower edge of the upper rail: 67.2 for its centre plus half
    // its 28 pixels.
    const double hx = 180 + k * 190, hy = atHeight(10.6) + 14;
    p.line(hx, hy, hx, hy + 40);
    p.stroke(rgb(0x8a7a5a), 3);
    for (int l = 0; l < 9; ++l) {
      // Nine leaves fan out by up to 0.72 radians either side of straight down. Taking a quarter
      // turn off the angle lines each leaf's long axis up with its direction; the middle one, l =
      // 4, stays upright.
      const double a = kPi / 2 + (l - 4) * 0.18;
      p.ellipse(hx + std::cos(a) * 30, hy + 40 + std::sin(a) * 45, 7, 22, a - kPi / 2);
      p.fill(mix(rgb(0x5c7a3a), rgb(0x9aa860), hashUnit(std::uint32_t(k), std::uint32_t(l), 0xC002u)));
    }
  }
  skirting(p, rgb(0x5a3b25), 34);
  vignette(p, 0.22);
  return p.image(0.05, 0xC003u);
}

Image cottageBlue() {
  Pen p(kWallW, kWallH);
  p.wash({{0, rgb(0xc9d8e2)}, {1, rgb(0xb2c4d0)}});
  timberFrame(p, rgb(0x5a3b25), 0xC011u);
  // A dresser of blue-and-white plates.
  const double dx = 520, dw = 500, top = atHeight(8.2);
  // The 34 taken off is the skirting's height, so the dresser ends where the board begins, at row
  // 542.
  p.rect(dx, top, dw, kWallH - top - 34);
  p.fill(rgb(0x7a5234));
  for (int row = 0; row < 3; ++row) {
    // A plate's centre lies 22 below y with radius 30, so it reaches 2 pixels past the shelf's top
    // edge at y + 50 and seems to rest on it. The shelf has to be painted before the plates.
    const double y = top + 30 + row * 70;
    p.rect(dx + 20, y + 50, dw - 40, 10);
    p.fill(rgb(0x5e3d26));
    for (int k = 0; k < 5; ++k) {
      const double cx = dx + 70 + k * 90;
      p.circle(cx, y + 22, 30);
      p.fill(rgb(0xf3f1ea));
      p.circle(cx, y + 22, 22);
      p.stroke(rgb(0x2f5b9a), 4);
      p.circle(cx, y + 22, 9);
      p.fill(rgb(0x2f5b9a));
    }
  }
  p.rect(dx - 10, atHeight(2.6), dw + 20, 18);
  p.fill(rgb(0x5e3d26));
  for (int k = 0; k < 2; ++k) {
    // Each half of the dresser is 250 wide, and a door takes 190 of it with 30 to spare on both
    // sides. The skirting, painted later, hides the doors below row 542.
    p.rect(dx + 30 + k * (dw / 2), atHeight(2.3), dw / 2 - 60, 120);
    p.stroke(rgb(0x4e321f), 6);
  }
  skirting(p, rgb(0x5a3b25), 34);
  vignette(p, 0.22);
  return p.image(0.05, 0xC012u);
}

// Wide boards running across, in a tiling repeat.
Image floorBoards(Col wood, int boards, std::uint32_t seed) {
  Pen p(kFloor, kFloor);
  // The count must be above zero. Eight boards give 128 pixels each and fill the tile exactly, so
  // the last board meets the first when the floor repeats.
  const double bh = double(kFloor) / boards;
  for (int i = 0; i < boards; ++i) {
    const double y = i * bh;
    const Col c = shade(wood, 0.85 + 0.3 * hashUnit(std::uint32_t(i), seed));
    p.rect(0, y, kFloor, bh);
    p.fill(c);
    // Grain lines, periodic across the board.
    for (int g = 0; g < 7; ++g) {
      // Lines keep to the middle 80 percent of the board. On a 128 pixel board that is at least
      // 12.8 from an edge, more than the roughly 4 pixels of waver added below.
      const double gy = y + bh * (0.1 + 0.8 * hashUnit(std::uint32_t(i), std::uint32_t(g), seed));
      cairo_new_sub_path(p.cr);
      for (int s = 0; s <= 32; ++s) {
        const double u = s / 32.0;
        // The noise repeats after 4 cells and u * 4 runs from 0 to 4, so both ends of the line lie
        // at the same height and join across the tile edge. The seed term i * 7 + g differs for
        // each line.
        const double yy = gy + 4 * noise1(u * 4, 4, seed + std::uint32_t(i * 7 + g));
        if (s == 0) cairo_move_to(p.cr, 0, yy);
        else cairo_line_to(p.cr, u * kFloor, yy);
      }
      p.stroke(alpha(shade(c, 0.75), 0.5), 1.6);
    }
    // Butt joints, staggered.
    const double jx = kFloor * hashUnit(std::uint32_t(i), 99u, seed);
    // The hash slot 99 lies outside the grain lines' 0 to 6, so the joint's place is a draw of its
    // own.
    p.line(jx, y, jx, y + bh);
    p.stroke(shade(c, 0.5), 3);
    // The seam is 3 wide and centred 1.5 above the board's lower edge, so it lies wholly inside
    // this board. The next board's fill does not cover half of it, and the last seam is not cut at
    // the picture's bottom.
    p.line(0, y + bh - 1.5, kFloor, y + bh - 1.5);
    p.stroke(shade(wood, 0.45), 3);
  }
  return p.image(0.06, seed + 1);
}

// --------------------------------------------------------------- gallery

Image galleryMain() {
  Pen p(kWallW, kWallH);
  p.wash({{0, rgb(0xf1f0ec)}, {1, rgb(0xe3e1dc)}});
  const Col skies[3] = {rgb(0x86b6dd), rgb(0xe7a36b), rgb(0x9ec79d)};
  const Col fars[3] = {rgb(0x7d93a8), rgb(0xb0745a), rgb(0x6f9470)};
  const Col nears[3] = {rgb(0x4f6f52), rgb(0x7a4b3a), rgb(0x3c5e45)};
  for (int k = 0; k < 3; ++k) {
    // The pictures are centred at 256, 768 and 1280, thirds of the wall; the middle one is wider
    // and lower than its neighbours.
    const double cx = 256 + k * 512, fw = k == 1 ? 300 : 240, fh = k == 1 ? 210 : 250;
    const double y = atHeight(7.6);
    // Spotlight from above.
    p.glow(cx, y - 40, 300, Col{1, 0.98, 0.9, 0.45});
    // The frame's border of 16 leaves a canvas of 208 x 218 for the outer pictures and 268 x 178
    // for the middle one. Each k has its own seed, hence its own sun and hills.
    framed(p, cx - fw / 2, y, fw, fh, rgb(0xb9924e), 16, [&](double x, double yy, double w, double h) {
      landscape(p, x, yy, w, h, skies[k], fars[k], nears[k], 0x6A00u + std::uint32_t(k));
    });
    // The lamp on its rail.
    p.rect(cx - 6, 0, 12, 60);
    p.fill(rgb(0x333333));
    p.roundRect(cx - 22, 56, 44, 30, 6);
    p.fill(rgb(0x222222));
    // A little caption card.
    p.rect(cx + fw / 2 + 20, y + fh - 40, 46, 30);
    p.fill(rgb(0xfafafa));
    // Two bars of different length go into one path and one fill, standing for lines of text.
    p.rect(cx + fw / 2 + 26, y + fh - 32, 34, 3);
    p.rect(cx + fw / 2 + 26, y + fh - 24, 24, 3);
    p.fill(rgb(0x9a9a9a));
  }
  // The ceiling rail is painted after the loop so that it covers the upper ends of the lamp rods.
  p.rect(0, 0, p.w, 16);
  p.fill(rgb(0x2f2f2f));
  skirting(p, rgb(0xd8d6d0), 22);
  return p.image(0.015, 0x6A10u);
}

Image galleryBlue() {
  Pen p(kWallW, kWallH);
  p.wash({{0, rgb(0x5d6d7c)}, {1, rgb(0x4b5966)}});
  // One large abstract canvas of colour fields.
  const double cx = p.w / 2.0, fw = 620, fh = 300, y = atHeight(8.4);
  p.glow(cx, y + fh / 2, 520, Col{1, 0.97, 0.88, 0.35});
  framed(p, cx - fw / 2, y, fw, fh, rgb(0x1d1d1d), 10, [&](double x, double yy, double w, double h) {
    p.rect(x, yy, w, h);
    p.fill(rgb(0xe9dfc9));
    const int fields[4] = {0xc3452f, 0x2f5d8a, 0xe0b341, 0x2b2b2b};
    Rng rng(0x6A21u);
    for (int i = 0; i < 4; ++i) {
      // The ranges are chosen to stay on the canvas: the left edge is below 0.6 of the width and a
      // field is at most 0.4 wide, the top edge is below 0.55 of the height and a field at most
      // 0.45 high.
      const double fx = x + w * rng.range(0.05, 0.6), fy = yy + h * rng.range(0.05, 0.55);
      p.roundRect(fx, fy, w * rng.range(0.2, 0.4), h * rng.range(0.25, 0.45), 6);
      // At 0.9 opacity an earlier field still shows faintly where a later one overlaps it.
      p.fill(rgb(fields[i], 0.9));
    }
  });
  // A bench along the wall.
  p.rect(cx - 320, atHeight(1.1), 640, 26);
  p.fill(rgb(0x2a2a2a));
  for (double lx : {cx - 290, cx + 270}) {
    // The seat's top is 52.8 pixels above the floor line and the seat is 26 thick, so the legs
    // take the remaining 26.8.
    p.rect(lx, atHeight(1.1) + 26, 20, 1.1 * kUnit - 26);
    p.fill(rgb(0x1f1f1f));
  }
  skirting(p, rgb(0x3a444d), 22);
  return p.image(0.015, 0x6A22u);
}

// Basket-weave parquet in light oak: squares of four planks, turned by a
// quarter in every other square.
Image parquet() {
  Pen p(kFloor, kFloor);
  // The number of squares must be even, or two squares of the same direction would meet where the
  // tile repeats. A square is 128 pixels and a plank 32.
  const int n = 8, planks = 4;
  const double c = double(kFloor) / n, w = c / planks;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i)
      for (int k = 0; k < planks; ++k) {
        const bool across = (i + j) % 2 == 0;
        // In a turned square the planks stand side by side instead of one above another: square i
        // = 1, j = 0, plank 2 starts at x = 128 + 64 = 192, y = 0 and is 32 x 128.
        const double x = i * c + (across ? 0 : k * w), y = j * c + (across ? k * w : 0);
        const double pw = across ? c : w, ph = across ? w : c;
        const Col wood = shade(rgb(0xc79a63), 0.82 + 0.3 * hashUnit(std::uint32_t(i), std::uint32_t(j), std::uint32_t(k)));
        p.rect(x, y, pw, ph);
        // The gradient follows the plank's length, so its direction has to switch together with
        // the plank's.
        if (across) p.linear(x, 0, x + pw, 0, {{0, shade(wood, 0.94)}, {0.5, wood}, {1, shade(wood, 1.05)}});
        else p.linear(0, y, 0, y + ph, {{0, shade(wood, 0.94)}, {0.5, wood}, {1, shade(wood, 1.05)}});
        p.fillSource();
        // Insetting by half the line width puts the line's outer edge exactly on the plank's edge,
        // so neighbouring planks do not paint over it.
        p.rect(x + 0.75, y + 0.75, pw - 1.5, ph - 1.5);
        p.stroke(rgb(0x6e4c2c, 0.7), 1.5);
      }
  return p.image(0.05, 0x6A31u);
}

// ------------------------------------------------------------------ hall

void column(Pen& p, double cx, double width, Col stone) {
  // The shaft starts at row 40, right under the frieze, and runs to the bottom, where the hall's
  // skirting covers its end.
  p.rect(cx - width / 2, 40, width, p.h - 40);
  p.linear(cx - width / 2, 0, cx + width / 2, 0,
           {{0, shade(stone, 0.7)}, {0.3, shade(stone, 1.15)}, {0.6, stone}, {1, shade(stone, 0.6)}});
  p.fillSource();
  // Five grooves split the width into six equal parts, 15 pixels each for a 90 pixel column.
  for (int f = 1; f < 6; ++f) {
    const double x = cx - width / 2 + f * width / 6;
    p.line(x, 80, x, p.h - 70);
    p.stroke(alpha(shade(stone, 0.6), 0.5), 3);
  }
  // One block serves as both capital and foot. On a 576 high wall the foot covers rows 506 to 536,
  // ending where a 40 pixel skirting starts.
  for (double y : {40.0, double(p.h) - 70}) {
    p.rect(cx - width / 2 - 14, y, width + 28, 30);
    p.linear(0, y, 0, y + 30, {{0, shade(stone, 1.2)}, {1, shade(stone, 0.7)}});
    p.fillSource();
  }
}

Image hallMain() {
  Pen p(kWallW, kWallH);
  p.wash({{0, rgb(0x6b1f22)}, {1, rgb(0x8a2d2c)}});
  // Arched niches between the columns, each with a sconce glow.
  for (int k = 0; k < 4; ++k) {
    // Niches are centred at 192, 576, 960 and 1344, midway between the columns, which stand at
    // multiples of 384.
    const double cx = 192 + k * 384, nw = 190, top = atHeight(8.2);
    cairo_new_sub_path(p.cr);
    // With rows growing downward, the arc from pi to 2 pi is the upper half circle, running from
    // the left side to the right. The two lines then go down the right side and back along the
    // floor, and closing the path draws the left side.
    cairo_arc(p.cr, cx, top + nw / 2, nw / 2, kPi, 2 * kPi);
    cairo_line_to(p.cr, cx + nw / 2, atHeight(1.6));
    cairo_line_to(p.cr, cx - nw / 2, atHeight(1.6));
    cairo_close_path(p.cr);
    p.linear(0, top, 0, atHeight(1.6), {{0, rgb(0x3d1013)}, {1, rgb(0x5a1a1c)}});
    p.fillSource();
    p.glow(cx, top + 120, 170, Col{1, 0.8, 0.45, 0.35});
    // A bust on a pedestal in the niche.
    const double floor = atHeight(1.6);
    p.rect(cx - 30, floor - 140, 60, 140);
    p.linear(cx - 30, 0, cx + 30, 0, {{0, rgb(0xbdb4a2)}, {0.4, rgb(0xe2dacb)}, {1, rgb(0xa9a08e)}});
    p.fillSource();
    p.rect(cx - 38, floor - 150, 76, 12);
    p.fill(rgb(0xd0c8b6));
    cairo_new_sub_path(p.cr);
    cairo_move_to(p.cr, cx - 46, floor - 150);
    // The second curve mirrors the first about cx, so both shoulders match: they narrow from 46 to
    // 12 either side over a rise of 38 pixels.
    cairo_curve_to(p.cr, cx - 46, floor - 178, cx - 26, floor - 184, cx - 12, floor - 188);
    cairo_line_to(p.cr, cx + 12, floor - 188);
    cairo_curve_to(p.cr, cx + 26, floor - 184, cx + 46, floor - 178, cx + 46, floor - 150);
    cairo_close_path(p.cr);
    p.fill(rgb(0xd9d1c1));
    // The neck overlaps the shoulders by 4 pixels, and the head, painted next, covers its upper
    // end, so no gap shows between the parts.
    p.rect(cx - 9, floor - 200, 18, 16);
    p.fill(rgb(0xcfc7b6));
    p.ellipse(cx, floor - 218, 20, 25);
    p.linear(cx - 20, 0, cx + 20, 0, {{0, rgb(0xc8c0ae)}, {0.4, rgb(0xeee7da)}, {1, rgb(0xb3aa98)}});
    p.fillSource();
  }
  // Five columns for four niches: the first and last are centred on the picture's edges, so only
  // half of each is seen.
  for (int k = 0; k <= 4; ++k) column(p, k * 384.0, 90, rgb(0xe4dccb));
  // Gilded frieze.
  p.rect(0, 0, p.w, 40);
  p.fill(rgb(0xb48a3c));
  // 48 steps of 32 fill the 1536 pixels exactly; each block is 20 wide with 6 free on both sides,
  // so the gaps are 12.
  for (int k = 0; k < 48; ++k) {
    p.rect(k * 32 + 6, 12, 20, 16);
    p.fill(rgb(0x8a6626));
  }
  skirting(p, rgb(0x2b1a12), 40);
  vignette(p, 0.25);
  return p.image(0.04, 0x4A11u);
}

Image hallBlue() {
  Pen p(kWallW, kWallH);
  // Oak panelling below, a deep green damask above.
  p.wash({{0, rgb(0x23412f)}, {1, rgb(0x2f5340)}});
  for (int j = 0; j < 9; ++j)
    for (int i = 0; i < 24; ++i) {
      // Odd rows move half a step of 64 to the side, which sets the lozenges in a staggered
      // pattern. The last row ends at 368, above the panelling's top at 403.2.
      const double x = i * 64 + (j % 2) * 32, y = j * 44;
      p.poly({{x, y - 16}, {x + 12, y}, {x, y + 16}, {x - 12, y}});
      p.fill(rgb(0x3a6a50, 0.55));
    }
  const double top = atHeight(3.6);
  p.rect(0, top, p.w, kWallH - top);
  p.fill(rgb(0x6e4424));
  for (int k = 0; k < 12; ++k) {
    // A field is 100 wide with 14 on both sides in a step of 128. Its height leaves 46 pixels
    // below it, 6 more than the skirting covers.
    p.rect(k * 128 + 14, top + 24, 100, kWallH - top - 70);
    p.linear(k * 128 + 14, 0, k * 128 + 114, 0, {{0, rgb(0x5b361c)}, {0.5, rgb(0x83552f)}, {1, rgb(0x5b361c)}});
    p.fillSource();
  }
  p.rect(0, top - 14, p.w, 18);
  p.fill(rgb(0x4a2c16));
  // Portraits in gilt frames.
  for (int k = 0; k < 3; ++k) {
    const double cx = 256 + k * 512;
    framed(p, cx - 90, atHeight(8.8), 180, 220, rgb(0xc39a45), 18, [&](double x, double y, double w, double h) {
      p.rect(x, y, w, h);
      p.fill(rgb(0x2a2118));
      p.ellipse(x + w / 2, y + h * 0.38, w * 0.18, h * 0.16);
      p.fill(rgb(0xd8b08a));
      // The shoulders' ellipse reaches well below the canvas, to 1.31 of its height; the clip in
      // framed cuts it off at the frame.
      p.ellipse(x + w / 2, y + h * 0.95, w * 0.42, h * 0.36);
      // Each step adds 16 to red and to green and leaves blue alone: k = 2 turns 0x3b2a4e into
      // 0x5b4a4e. No byte overflows into the next one for these three values.
      p.fill(rgb(0x3b2a4e + k * 0x101000));
    });
  }
  skirting(p, rgb(0x2b1a12), 40);
  vignette(p, 0.25);
  return p.image(0.04, 0x4A12u);
}

// Black and white marble squares set on the diagonal.
Image marble() {
  Pen p(kFloor, kFloor);
  // An even number of squares keeps the colours alternating across the tile edge.
  const int n = 8;
  const double s = double(kFloor) / n;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const bool dark = (i + j) % 2 != 0;
      p.rect(i * s, j * s, s, s);
      p.fill(dark ? rgb(0x1e1e22) : rgb(0xe9e5dc));
    }
  // Veins, drawn so they wrap at the edges.
  Rng rng(0x4A21u);
  for (int v = 0; v < 18; ++v) {
    // All random values are drawn outside the wrapped call, so the shifted copies show the same
    // vein; drawing them inside would give each copy another shape and break the seam.
    const double x0 = rng.range(0, kFloor), y0 = rng.range(0, kFloor), a = rng.range(0, kPi);
    const double len = rng.range(200, 500);
    p.wrapped([&](double dx, double dy) {
      cairo_new_sub_path(p.cr);
      for (int k = 0; k <= 20; ++k) {
        const double t = k / 20.0;
        // A vein is at most 500 long plus 12 of waver, less than the 1024 tile, so copies shifted
        // by one picture are enough to carry it over an edge. Adding v shifts the waver from vein
        // to vein.
        const double x = dx + x0 + std::cos(a) * len * t + 12 * std::sin(t * 9 + v);
        const double y = dy + y0 + std::sin(a) * len * t + 12 * std::cos(t * 7 + v);
        if (k == 0) cairo_move_to(p.cr, x, y);
        else cairo_line_to(p.cr, x, y);
      }
      p.stroke(Col{0.55, 0.55, 0.58, 0.35}, 2.2);
    });
  }
  // Lines lie on both edges, 0 and 1024, and each shows half its width there; the halves make one
  // full joint where two tiles meet.
  for (int i = 0; i <= n; ++i) {
    p.line(i * s, 0, i * s, kFloor);
    p.line(0, i * s, kFloor, i * s);
  }
  p.stroke(rgb(0x77736c), 2);
  return p.image(0.03, 0x4A22u);
}

// -------------------------------------------------------------- hangings

// A woven banner with bands of lozenges and a fringe.
void banner(Pen& p, double x, double top, double w, double h, const std::vector<int>& colours, std::uint32_t seed) {
  // The first colour is the cloth and the rest go to the bands, so at least two colours are
  // needed: the band index is taken modulo the size less one.
  p.rect(x + 8, top + 8, w, h);
  p.fill(Col{0, 0, 0, 0.25});
  p.rect(x, top, w, h);
  p.fill(rgb(colours[0]));
  const int bands = 5;
  for (int b = 0; b < bands; ++b) {
    const double by = top + h * (b + 0.5) / bands;
    // The index starts at 1, so a band does not take the cloth's colour. With four colours and
    // seed 1, band 0 gets 1 + (0 + 1) % 3 = 2.
    const Col c = rgb(colours[size_t(1 + (b + int(seed % 3)) % int(colours.size() - 1))]);
    p.rect(x, by - h / bands * 0.32, w, h / bands * 0.64);
    p.fill(shade(c, 0.8));
    const int n = std::max(2, int(w / 40));
    for (int k = 0; k < n; ++k) {
      // The half height 0.26 of a band's share stays inside the stripe's 0.32, so a rim of the
      // darker stripe shows above and below each lozenge.
      const double cx = x + w * (k + 0.5) / n, r = h / bands * 0.26;
      p.poly({{cx, by - r}, {cx + r * 0.8, by}, {cx, by + r}, {cx - r * 0.8, by}});
      p.fill(c);
      p.poly({{cx, by - r * 0.4}, {cx + r * 0.32, by}, {cx, by + r * 0.4}, {cx - r * 0.32, by}});
      p.fill(rgb(colours[0]));
    }
  }
  for (double fx = x + 3; fx < x + w; fx += 7) {
    p.line(fx, top + h, fx + 1, top + h + 22);
    p.stroke(shade(rgb(colours[0]), 0.8), 2.5);
  }
  // The rod is painted last and overlaps the cloth's top by 2 pixels, so the banner seems to hang
  // from it.
  p.rect(x - 14, top - 10, w + 28, 12);
  p.fill(rgb(0x4a3020));
}

Image hangingsMain() {
  Pen p(kWallW, kWallH);
  p.wash({{0, rgb(0xcdb592)}, {1, rgb(0xb99c74)}});
  const std::vector<std::vector<int>> palettes = {
      {0x8e2a23, 0xe3b24a, 0x2c4f6e, 0xf0e3c4}, {0x27486a, 0xd9a441, 0xa33b2a, 0xeadcb9},
      {0x3d5b35, 0xe0b558, 0x8c2f2a, 0xf1e6c8}, {0x6b2742, 0xe6c06a, 0x2f5566, 0xeee0c0}};
  // There are five banners and four palettes, so the fifth takes the first one's colours again;
  // its seed of 4 shifts the bands by one, which keeps the two from matching.
  for (int k = 0; k < 5; ++k)
    banner(p, 60 + k * 300, atHeight(10.4), 210, 380 + 30 * (k % 2), palettes[size_t(k % 4)], std::uint32_t(k));
  // Draped swags along the top.
  for (int k = 0; k < 12; ++k) {
    cairo_new_sub_path(p.cr);
    cairo_move_to(p.cr, k * 128.0, 0);
    // Control points at 70 pull the curve down to three quarters of that, 52.5 pixels, which
    // leaves the banner rods at row 66.8 clear.
    cairo_curve_to(p.cr, k * 128.0 + 30, 70, k * 128.0 + 98, 70, k * 128.0 + 128, 0);
    cairo_close_path(p.cr);
    p.fill(k % 2 ? rgb(0x7a1f24) : rgb(0x93282c));
  }
  skirting(p, rgb(0x4a3020), 30);
  vignette(p, 0.28);
  return p.image(0.05, 0x4B11u);
}

Image hangingsBlue() {
  Pen p(kWallW, kWallH);
  p.wash({{0, rgb(0x2f3d52)}, {1, rgb(0x3c4b61)}});
  // Long curtains in folds, held back in the middle of each bay.
  for (int k = 0; k < 16; ++k) {
    const double x = k * 96.0;
    p.rect(x, 0, 96, p.h);
    // Each fold starts and ends in the same dark red, so neighbouring folds join in a shadow
    // without a step in colour.
    p.linear(x, 0, x + 96, 0,
             {{0, rgb(0x5a1f2c)}, {0.3, rgb(0x93354a)}, {0.55, rgb(0x7a2a3c)}, {0.8, rgb(0x9d3d52)}, {1, rgb(0x5a1f2c)}});
    p.fillSource();
  }
  for (int k = 0; k < 4; ++k) {
    const double cx = 192 + k * 384;
    // The gap the curtains leave: a glimpse of a patterned hanging behind.
    cairo_save(p.cr);
    cairo_new_sub_path(p.cr);
    cairo_move_to(p.cr, cx - 40, 0);
    cairo_curve_to(p.cr, cx - 40, 200, cx - 130, atHeight(5), cx - 150, p.h);
    cairo_line_to(p.cr, cx + 150, p.h);
    cairo_curve_to(p.cr, cx + 130, atHeight(5), cx + 40, 200, cx + 40, 0);
    cairo_close_path(p.cr);
    // Keeping the path after clipping lets the next fill reuse the gap's outline. The clip then
    // trims the lozenges, whose grid reaches past the gap's 300 pixel foot.
    cairo_clip_preserve(p.cr);
    p.fill(rgb(0xd8b46a));
    for (int j = 0; j < 11; ++j)
      for (int i = -5; i <= 5; ++i) {
        const double x = cx + i * 34 + (j % 2) * 17, y = 40 + j * 48;
        p.poly({{x, y - 12}, {x + 9, y}, {x, y + 12}, {x - 9, y}});
        p.fill(rgb(0x2c4f6e, 0.8));
      }
    cairo_restore(p.cr);
    // Tie-backs gathering the curtains.
    for (double side : {-1.0, 1.0}) {
      // These lie on the curtains, partly outside the gap, so they are drawn after the clip is
      // restored. The side's sign mirrors both place and tilt.
      p.ellipse(cx + side * 118, atHeight(4.2), 30, 12, side * 0.3);
      p.fill(rgb(0xd9a441));
      p.circle(cx + side * 118, atHeight(4.2) + 22, 8);
      p.fill(rgb(0xb8862f));
    }
  }
  skirting(p, rgb(0x2a2420), 30);
  vignette(p, 0.3);
  return p.image(0.05, 0x4B12u);
}

// A large patterned rug over dark boards; the rug's pattern tiles.
Image rug() {
  Pen p(kFloor, kFloor);
  p.rect(0, 0, kFloor, kFloor);
  p.fill(rgb(0x8c2b26));
  const int n = 4;
  const double s = double(kFloor) / n;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const double cx = (i + 0.5) * s, cy = (j + 0.5) * s;
      // Three lozenges are nested from large to small, reaching 0.42, 0.3 and 0.16 of the 256
      // pixel cell from its centre; painting them in another order would bury the small ones.
      p.poly({{cx, cy - s * 0.42}, {cx + s * 0.42, cy}, {cx, cy + s * 0.42}, {cx - s * 0.42, cy}});
      p.fill(rgb(0x23425f));
      p.poly({{cx, cy - s * 0.3}, {cx + s * 0.3, cy}, {cx, cy + s * 0.3}, {cx - s * 0.3, cy}});
      p.fill(rgb(0xe1b451));
      p.poly({{cx, cy - s * 0.16}, {cx + s * 0.16, cy}, {cx, cy + s * 0.16}, {cx - s * 0.16, cy}});
      p.fill(rgb(0x8c2b26));
      for (int c = 0; c < 4; ++c) {
        // The two bits of c pick the corner: c = 1 is right and above, c = 2 left and below. Dots
        // on the picture's edge are cut there, and the opposite edge holds the other part, so they
        // are whole when tiled.
        const double ox = (c % 2 ? 0.5 : -0.5) * s, oy = (c / 2 ? 0.5 : -0.5) * s;
        p.circle(cx + ox, cy + oy, s * 0.08);
        p.fill(rgb(0xf0e2c2));
      }
    }
  for (int i = 0; i <= n; ++i) {
    p.line(i * s, 0, i * s, kFloor);
    p.line(0, i * s, kFloor, i * s);
  }
  p.stroke(rgb(0x5e1a17), 6);
  return p.image(0.08, 0x4B21u);
}

// ----------------------------------------------------------------- japan

void shoji(Pen& p, double x, double top, double w, double h, Col wood, Col paper) {
  p.rect(x, top, w, h);
  p.fill(paper);
  // The same area is painted a second time with a faint white glow, strongest at 0.4 of the
  // height, as if light came through the paper.
  p.rect(x, top, w, h);
  p.radial(x + w / 2, top + h * 0.4, 10, h, {{0, Col{1, 1, 0.94, 0.35}}, {1, Col{1, 1, 1, 0}}});
  p.fillSource();
  const int cols = 4, rows = 6;
  // Three upright and five level bars go into one path and are filled together under the winding
  // rule, which keeps their crossings solid; even-odd would leave holes there.
  for (int c = 1; c < cols; ++c) p.rect(x + c * w / cols - 3, top, 6, h);
  for (int r = 1; r < rows; ++r) p.rect(x, top + r * h / rows - 3, w, 6);
  p.fill(wood);
  // Another even-odd ring: the frame lies 10 pixels outside the panel, so a caller has to leave
  // that much room around it.
  p.rect(x - 10, top - 10, w + 20, h + 20);
  p.rect(x, top, w, h);
  cairo_set_fill_rule(p.cr, CAIRO_FILL_RULE_EVEN_ODD);
  p.fill(shade(wood, 0.85));
  cairo_set_fill_rule(p.cr, CAIRO_FILL_RULE_WINDING);
}

Image japanMain() {
  Pen p(kWallW, kWallH);
  p.wash({{0, rgb(0xd9c9a8)}, {1, rgb(0xcbb891)}});
  const Col wood = rgb(0x5b3f2a), paper = rgb(0xf2ead6);
  // The screens cover 40 to 420 and 1116 to 1496, mirrored about the middle of the wall, and end
  // at row 536.
  shoji(p, 40, atHeight(9.6), 380, 9.6 * kUnit - 40, wood, paper);
  shoji(p, 1116, atHeight(9.6), 380, 9.6 * kUnit - 40, wood, paper);
  // The alcove with a hanging scroll and an ikebana.
  const double ax = 520, aw = 496, top = atHeight(9.2);
  p.rect(ax, top, aw, kWallH - top - 40);
  p.fill(rgb(0xb8a17a));
  p.rect(ax - 16, top - 16, 16, kWallH - top);
  p.rect(ax + aw, top - 16, 16, kWallH - top);
  p.fill(rgb(0x3c2819));
  p.rect(ax + aw / 2 - 80, top + 24, 160, 300);
  p.fill(rgb(0xf4eedd));
  // Both rods overlap the scroll, by 4 pixels at the top and 2 at the bottom, and are painted
  // after it so they hide its ends.
  p.rect(ax + aw / 2 - 90, top + 14, 180, 14);
  p.rect(ax + aw / 2 - 90, top + 322, 180, 14);
  p.fill(rgb(0x3c2819));
  // Brush painting: a branch and a moon.
  p.circle(ax + aw / 2 + 30, top + 110, 36);
  p.fill(rgb(0xc94a3a, 0.85));
  cairo_new_sub_path(p.cr);
  cairo_move_to(p.cr, ax + aw / 2 - 70, top + 250);
  cairo_curve_to(p.cr, ax + aw / 2 - 20, top + 200, ax + aw / 2, top + 170, ax + aw / 2 + 60, top + 150);
  p.stroke(rgb(0x2a2a2a), 7);
  for (int k = 0; k < 6; ++k) {
    // The blossoms climb 14 pixels for every 20 to the right, roughly following the branch as it
    // rises.
    p.circle(ax + aw / 2 - 50 + k * 20, top + 230 - k * 14, 6);
    p.fill(rgb(0xe7a6b4));
  }
  // The alcove's raised floor board, and a vase of branches on it.
  p.rect(ax, kWallH - 70, aw, 30);
  p.fill(rgb(0x4a3120));
  const double vx = ax + aw * 0.8, vb = kWallH - 70;
  for (int k = 0; k < 3; ++k) {
    cairo_new_sub_path(p.cr);
    cairo_move_to(p.cr, vx, vb - 60);
    // The factor k - 1 is -1, 0 and 1, so the branches lean left, stand straight and lean right.
    // They begin 60 above the board, within the vase painted afterwards, which hides their lower
    // ends.
    cairo_curve_to(p.cr, vx + (k - 1) * 30, vb - 120, vx + (k - 1) * 70, vb - 150, vx + (k - 1) * 90, vb - 190 + k * 12);
    p.stroke(rgb(0x3a2a1c), 4);
    p.circle(vx + (k - 1) * 90, vb - 190 + k * 12, 9);
    p.fill(rgb(0xe7a6b4));
  }
  p.ellipse(vx, vb - 30, 28, 32);
  p.linear(vx - 28, 0, vx + 28, 0, {{0, rgb(0x1f3a4a)}, {0.4, rgb(0x3f6d86)}, {1, rgb(0x16303e)}});
  p.fillSource();
  p.rect(vx - 9, vb - 72, 18, 16);
  p.fill(rgb(0x2a4d60));
  p.rect(0, 0, p.w, 30);
  p.fill(wood);
  skirting(p, wood, 24);
  vignette(p, 0.2);
  return p.image(0.03, 0x1A11u);
}

Image japanBlue() {
  Pen p(kWallW, kWallH);
  p.wash({{0, rgb(0xcfd7cf)}, {1, rgb(0xbfc9bf)}});
  const Col wood = rgb(0x4e3826), paper = rgb(0xeef0e6);
  // Panels are 340 wide in steps of 380, and with the 10 pixel frames 20 pixels of wall stay
  // visible between them. The frames end at row 552, where the skirting starts.
  for (int k = 0; k < 4; ++k) shoji(p, 24 + k * 380, atHeight(10.2), 340, 10.2 * kUnit - 34, wood, paper);
  // Bamboo stalks casting onto the paper from outside.
  for (int k = 0; k < 9; ++k) {
    // The hash moves each stalk by less than 40 pixels in a step of 170, so the spacing looks
    // uneven but stalks cannot touch.
    const double x = 90 + k * 170 + 40 * hashUnit(std::uint32_t(k), 0x1A21u);
    p.rect(x, atHeight(10.2), 16, 10.2 * kUnit - 34);
    // At low opacity the paper and bars show through, so the stalks read as shadows. They have to
    // be drawn after the screens.
    p.fill(rgb(0x6d7f5a, 0.35));
    for (double y = atHeight(10.2) + 40; y < kWallH - 40; y += 90) {
      p.rect(x - 2, y, 20, 5);
      p.fill(rgb(0x556446, 0.4));
      p.ellipse(x + 40, y + 20, 30, 6, -0.4);
      p.fill(rgb(0x6d7f5a, 0.3));
    }
  }
  p.rect(0, 0, p.w, 30);
  p.fill(wood);
  skirting(p, wood, 24);
  vignette(p, 0.2);
  return p.image(0.03, 0x1A22u);
}

// Tatami mats in the usual offset layout with dark cloth borders.
Image tatami() {
  Pen p(kFloor, kFloor);
  const double u = kFloor / 4.0;  // a mat is u x 2u
  auto mat = [&](double x, double y, double w, double h) {
    p.rect(x, y, w, h);
    p.fill(rgb(0xc8c088));
    // Weave lines along the long side.
    const bool across = w > h;
    for (double t = 3; t < (across ? h : w); t += 6) {
      if (across) p.line(x, y + t, x + w, y + t);
      else p.line(x + t, y, x + t, y + h);
    }
    // The weave lines are gathered in one path and stroked once. The loop stops short of the mat's
    // far side, so no line falls on the next mat.
    p.stroke(rgb(0xa9a06a, 0.6), 1.5);
    p.rect(x + 2, y + 2, w - 4, h - 4);
    p.stroke(rgb(0x2b3a2a), 10);
  };
  for (int j = 0; j < 4; j += 2)
    for (int i = 0; i < 4; ++i) {
      // Full mats and pairs of half mats swap places between the two bands: columns 0 and 2 hold
      // full mats in the upper band, columns 1 and 3 in the lower. Both directions repeat after
      // four units, so the floor tiles.
      if ((i + j / 2) % 2 == 0) mat(i * u, j * u, u, 2 * u);
      else {
        mat(i * u, j * u, u, u);
        mat(i * u, (j + 1) * u, u, u);
      }
    }
  return p.image(0.04, 0x1A31u);
}

// ------------------------------------------------------------ neandertal

// Rough rock: dark cracks and lighter bulges over a base colour.
void rock(Pen& p, Col base, std::uint32_t seed) {
  p.rect(0, 0, p.w, p.h);
  p.fill(base);
  // One generator feeds both loops, so adding or removing a draw changes each shape that comes
  // after it.
  Rng rng(seed);
  for (int k = 0; k < 90; ++k) {
    const double x = rng.range(0, p.w), y = rng.range(0, p.h), r = rng.range(30, 120);
    p.ellipse(x, y, r, r * rng.range(0.4, 0.8), rng.range(0, kPi));
    // The tone lies between 0.8 and 1.25 of the base, so patches come out darker or lighter, and
    // they fade to the clear base colour.
    p.radial(x, y, 0, r, {{0, alpha(shade(base, rng.range(0.8, 1.25)), 0.6)}, {1, alpha(base, 0)}});
    p.fillSource();
  }
  for (int k = 0; k < 24; ++k) {
    double x = rng.range(0, p.w), y = rng.range(0, p.h);
    cairo_new_sub_path(p.cr);
    cairo_move_to(p.cr, x, y);
    for (int s = 0; s < 6; ++s) {
      x += rng.range(-40, 40);
      // The step down is at least 10, so a crack keeps falling while it sways sideways: 60 to 240
      // pixels over its six steps.
      y += rng.range(10, 40);
      cairo_line_to(p.cr, x, y);
    }
    p.stroke(alpha(shade(base, 0.45), 0.6), rng.range(1.5, 3.5));
  }
}

// A bison facing right: a low rump, the great hump, the head held low.
void bison(Pen& p, double cx, double cy, double s, Col ochre) {
  // The outline is given in units of s around the centre, with negative values upward, so one set
  // of numbers serves each size: at s = 120 the point (0.35, -0.95) lies 42 right of and 114 above
  // the centre.
  auto X = [&](double f) { return cx + f * s; };
  auto Y = [&](double f) { return cy + f * s; };
  // Legs come first, so the body painted over them covers their upper ends.
  for (double lx : {-0.62, -0.4, 0.42, 0.66}) {
    p.line(X(lx), Y(0.2), X(lx + 0.04), Y(0.78));
    p.stroke(alpha(shade(ochre, 0.55), 0.9), s * 0.1);
  }
  cairo_new_sub_path(p.cr);
  cairo_move_to(p.cr, X(-1), Y(-0.35));
  cairo_curve_to(p.cr, X(-0.5), Y(-0.55), X(0), Y(-1.0), X(0.35), Y(-0.95));
  cairo_curve_to(p.cr, X(0.7), Y(-0.9), X(0.95), Y(-0.6), X(1.05), Y(-0.25));
  cairo_line_to(p.cr, X(1.1), Y(0.05));
  cairo_curve_to(p.cr, X(1.0), Y(0.2), X(0.9), Y(0.3), X(0.85), Y(0.35));
  cairo_curve_to(p.cr, X(0.3), Y(0.45), X(-0.3), Y(0.35), X(-0.7), Y(0.25));
  cairo_curve_to(p.cr, X(-1.05), Y(0.15), X(-1.1), Y(-0.1), X(-1), Y(-0.35));
  cairo_close_path(p.cr);
  p.fill(alpha(ochre, 0.88));
  p.ellipse(X(0.35), Y(-0.55), s * 0.42, s * 0.3, -0.3);
  p.fill(alpha(rgb(0x2a1a12), 0.6));
  cairo_new_sub_path(p.cr);
  // With rows growing downward, angles from 1.1 to 1.85 pi run over the top of the circle, which
  // makes the horn curve upward.
  cairo_arc(p.cr, X(0.82), Y(-0.72), s * 0.16, kPi * 1.1, kPi * 1.85);
  p.stroke(alpha(rgb(0x1e1410), 0.9), s * 0.06);
  p.line(X(-1), Y(-0.3), X(-1.2), Y(0.05));
  p.stroke(alpha(shade(ochre, 0.55), 0.9), s * 0.05);
}

void hand(Pen& p, double cx, double cy, double s, Col c) {
  // The coloured halo is laid down first and the hand then painted over it at a quarter of the
  // brightness, so it looks like a stencil.
  p.glow(cx, cy, s * 1.6, alpha(c, 0.55));
  p.ellipse(cx, cy + s * 0.3, s * 0.42, s * 0.5);
  p.fill(shade(c, 0.25));
  for (int f = 0; f < 5; ++f) {
    // Fingers spread by 0.32 radians around straight up. The first gets 0.35 more and ends 0.99
    // radians to the left, as a thumb.
    const double a = -kPi / 2 + (f - 2) * 0.32 + (f == 0 ? -0.35 : 0);
    p.ellipse(cx + std::cos(a) * s * 0.75, cy + std::sin(a) * s * 0.75, s * 0.1, s * 0.32, a + kPi / 2);
    p.fill(shade(c, 0.25));
  }
}

Image neandertalMain() {
  Pen p(kWallW, kWallH);
  rock(p, rgb(0x9a7a5a), 0x5E11u);
  const Col ochre = rgb(0xa8452a);
  bison(p, 300, atHeight(6.4), 90, ochre);
  bison(p, 820, atHeight(7.4), 120, rgb(0x7a3b22));
  bison(p, 1250, atHeight(5.8), 80, ochre);
  // Running figures and dots.
  for (int k = 0; k < 5; ++k) {
    const double x = 560 + k * 46, y = atHeight(4.0);
    // Two legs and an arm share one stroke, so the translucent paint does not darken where they
    // meet.
    p.line(x, y, x + 10, y - 40);
    p.line(x + 10, y - 40, x + 24, y);
    p.line(x + 10, y - 30, x + 30, y - 44);
    p.stroke(rgb(0x2a1a12, 0.85), 5);
    p.circle(x + 10, y - 48, 7);
    p.fill(rgb(0x2a1a12, 0.85));
  }
  for (int k = 0; k < 20; ++k) {
    // The phase grows by 0.8 radians per dot, so a wave takes about eight dots and the row shows
    // some two and a half waves, 10 pixels up and down.
    p.circle(1000 + k * 18, atHeight(3.4) + 10 * std::sin(k * 0.8), 6);
    p.fill(rgb(0xb5522e, 0.8));
  }
  hand(p, 140, atHeight(3.8), 40, rgb(0xc0603a));
  hand(p, 1440, atHeight(7.6), 36, rgb(0xc0603a));
  // Torch light: warm in the middle, dark towards the ends and the top.
  p.rect(0, 0, p.w, p.h);
  // Painted last so that it lights the drawings as well as the rock. The corners are about 859
  // pixels from the centre and the gradient ends at 1075, so the darkening there reaches about
  // 0.47 rather than the full 0.55.
  p.radial(p.w / 2.0, atHeight(4), 100, p.w * 0.7, {{0, Col{1, 0.7, 0.35, 0.18}}, {1, Col{0, 0, 0, 0.55}}});
  p.fillSource();
  return p.image(0.1, 0x5E12u);
}

Image neandertalBlue() {
  Pen p(kWallW, kWallH);
  rock(p, rgb(0x7d6a58), 0x5E21u);
  // Handprints and a row of ochre marks by the cave mouth.
  for (int k = 0; k < 6; ++k) hand(p, 200 + k * 230, atHeight(4.5 + (k % 3) * 1.2), 34, rgb(k % 2 ? 0xc0603a : 0xe2d2b8));
  for (int k = 0; k < 14; ++k) {
    p.rect(380 + k * 60, atHeight(7.8), 14, 48);
    p.fill(rgb(0x9a3a22, 0.8));
  }
  p.rect(0, 0, p.w, p.h);
  p.radial(p.w * 0.4, atHeight(4), 100, p.w * 0.75, {{0, Col{1, 0.65, 0.3, 0.14}}, {1, Col{0, 0, 0, 0.6}}});
  p.fillSource();
  return p.image(0.1, 0x5E22u);
}

// Trodden earth with pebbles and a little straw.
Image caveFloor() {
  Pen p(kFloor, kFloor);
  p.rect(0, 0, kFloor, kFloor);
  p.fill(rgb(0x6e563f));
  Rng rng(0x5E31u);
  for (int k = 0; k < 400; ++k) {
    // Place, size, tone and angle are fixed before wrapped, so a pebble cut by one edge continues
    // unchanged at the opposite one.
    const double x = rng.range(0, kFloor), y = rng.range(0, kFloor), r = rng.range(3, 14);
    const Col c = mix(rgb(0x9a8a78), rgb(0x4e4036), rng.unit());
    const double a = rng.range(0, kPi);
    p.wrapped([&](double dx, double dy) {
      // Copies too far out to be seen are skipped. A pebble reaches at most 14 pixels, 16 with its
      // shadow, so the margin of 20 drops nothing visible.
      if (x + dx < -20 || x + dx > kFloor + 20 || y + dy < -20 || y + dy > kFloor + 20) return;
      p.ellipse(x + dx + 2, y + dy + 2, r, r * 0.7, a);
      p.fill(Col{0, 0, 0, 0.3});
      p.ellipse(x + dx, y + dy, r, r * 0.7, a);
      p.fill(c);
    });
  }
  for (int k = 0; k < 160; ++k) {
    const double x = rng.range(0, kFloor), y = rng.range(0, kFloor), a = rng.range(0, kPi), l = rng.range(12, 30);
    p.wrapped([&](double dx, double dy) {
      // Straws are up to 30 long, hence the wider margin of 40.
      if (x + dx < -40 || x + dx > kFloor + 40 || y + dy < -40 || y + dy > kFloor + 40) return;
      p.line(x + dx, y + dy, x + dx + std::cos(a) * l, y + dy + std::sin(a) * l);
      p.stroke(rgb(0xc9a85c, 0.7), 2);
    });
  }
  return p.image(0.12, 0x5E32u);
}

// ----------------------------------------------------------------- plain

Image plainMain() {
  Pen p(kWallW, kWallH);
  p.wash({{0, rgb(0x9a9ea3)}, {0.6, rgb(0xc9ccd0)}, {1, rgb(0xdcdee0)}});
  p.rect(0, 0, p.w, p.h);
  // The glow lies 3.5 units above the floor line and fades out 845 pixels from its centre, so it
  // brightens most of the wall without a visible rim.
  p.radial(p.w / 2.0, atHeight(3.5), 60, p.w * 0.55, {{0, Col{1, 1, 1, 0.3}}, {1, Col{1, 1, 1, 0}}});
  p.fillSource();
  return p.image(0.015, 0x9A11u);
}

Image plainBlue() {
  Pen p(kWallW, kWallH);
  p.wash({{0, rgb(0x8f98a3)}, {0.6, rgb(0xb8c0c9)}, {1, rgb(0xcad0d6)}});
  return p.image(0.015, 0x9A12u);
}

Image plainFloor() {
  Pen p(kFloor, kFloor);
  p.rect(0, 0, kFloor, kFloor);
  p.fill(rgb(0xd4d6d8));
  // The colour is flat, so the mottle is the floor's only texture.
  return p.image(0.02, 0x9A21u);
}

}  // namespace

// Paints the 21 pictures one set at a time, collects them as jobs and hands them to the context in
// a single call, so they are in memory together until then. Each picture has its own pen and its
// own seeds, so changing or reordering one does not alter the others.
void runPhotoThemes(Context& ctx) {
  const nlohmann::json wall = {{"use", "photo studio wall (32 x 12 units, floor line at the bottom)"}};
  const nlohmann::json floor = {{"use", "photo studio floor (tiles twice across 32 units)"}};
  std::vector<Context::PngJob> jobs;
  auto add = [&](const std::string& name, Image main, Image blue, Image ground) {
    // An empty name also drops its underscore: "hall" gives bkg_hall_preview, while the empty one
    // gives bkg_preview.
    const std::string base = "_photothemes/bkg_" + (name.empty() ? std::string() : name + "_") + "preview";
    // The pictures arrive by value and are moved into the jobs; main, blue and ground must not be
    // used after this.
    jobs.push_back({base + ".png", std::move(main), wall});
    jobs.push_back({base + "_blue.png", std::move(blue), wall});
    jobs.push_back({base + "_ground.png", std::move(ground), floor});
  };
  add("cottage", cottageMain(), cottageBlue(), floorBoards(rgb(0x8a5a34), 8, 0xC021u));
  add("gallery", galleryMain(), galleryBlue(), parquet());
  add("hall", hallMain(), hallBlue(), marble());
  add("hangings", hangingsMain(), hangingsBlue(), rug());
  add("japan", japanMain(), japanBlue(), tatami());
  add("neandertal", neandertalMain(), neandertalBlue(), caveFloor());
  add("", plainMain(), plainBlue(), plainFloor());
  ctx.writePngs(std::move(jobs));
}

}  // namespace glz::assetgen
