// Module catalogue_art: the pictures of the catalogue (assets/prefabs/catalogue),
// all under _brushes/, named as the catalogue items name them:
//   clay_<key>               unfired clay surface (512², RGB, tiles)
//                            (the fired surfaces and their relief come from glaze_textures)
//   paint_<key>              paint swatch: 8 x 8 of the one colour (its first pixel is the paint)
//   pattern_<family>_<motif> pattern stamp, RGBA on transparent: 64 pixels per strip of
//                            height, so the picture is 64 x Height high; W wide, and the
//                            item's TilingX is 2048 / W (what UpdateSizeN gives)
//   pattern_empty            the empty stamp (fully transparent)
//   *_icon, category_*       selector and shop icons (128², RGBA)
// Everything is drawn with Cairo (patterns, icons) or from the seeded noise
// helpers (unfired clay); pattern pictures repeat seamlessly left to right.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assetgen.h"
#include "noise.h"

namespace glz::assetgen {

namespace {

// Draws pattern stamps, paint swatches, clay surfaces and their icons, and writes them as PNG
// files. The entry function at the end walks the tables of patterns, paints and clays. A pattern
// row carries a function that draws into a Pen, which wraps one Cairo context, and the finished
// Pen then serves both the full picture and its icons. Path helpers only add to the current path;
// a fill or stroke paints and clears it, so later paint covers earlier paint. Pictures gather in a
// list that is encoded and written in batches, and clay icons use a fired surface if the context
// already holds one.
constexpr double kPi = 3.14159265358979323846;
constexpr int kStrip = 64;     // picture pixels per strip of height
constexpr int kIcon = 128;     // icon size
constexpr int kClaySize = 512;

// ---------------------------------------------------------------- drawing

struct Col {
  // Channels run from 0 to 1 and are not multiplied by alpha. A default Col is opaque black.
  double r = 0, g = 0, b = 0, a = 1;
};
// Splits a packed red, green, blue number into fractions: 0xd4a63a gives 212, 166 and 58 out of
// 255, about 0.83, 0.65 and 0.23. Alpha is passed apart from the number.
Col rgb(int hex, double a = 1) { return {((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0, (hex & 255) / 255.0, a}; }
// Blends alpha along with the colour. t is not clamped: 0 gives x, 1 gives y, and a value outside
// that range runs past the two colours.
Col mix(Col x, Col y, double t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
// Replaces the alpha instead of multiplying it, so a colour that was already translucent loses its
// old value.
Col withAlpha(Col c, double a) { return {c.r, c.g, c.b, a}; }

// A palette that several families share.
const Col kInk = rgb(0x1c1714), kCream = rgb(0xf4ecd8), kWhite = rgb(0xfbf8f0);
// These constants are shared across the families, so a change to one recolours many stamps and the
// icons made from them.
const Col kCobalt = rgb(0x1f3d8f), kIndigo = rgb(0x1d2b55), kSky = rgb(0x5d9bd0);
const Col kRed = rgb(0xb02a1e), kOchreRed = rgb(0x9c3b1f), kOchre = rgb(0xd09a2c), kGold = rgb(0xd4a63a);
const Col kGreen = rgb(0x2f6b34), kLeaf = rgb(0x5c9a3c), kTurquoise = rgb(0x1f9a94), kJade = rgb(0x69a98c);
const Col kPink = rgb(0xf1a7b5), kMagenta = rgb(0xc2266e), kOrange = rgb(0xe9772a), kYellow = rgb(0xf2c531);
const Col kBrown = rgb(0x5b3820), kTerracotta = rgb(0xb85a34), kLapis = rgb(0x234b9b), kPurple = rgb(0x6b3a8c);

// Owns one Cairo surface and the context that draws on it. Colour, line width, operator, clip and
// path live in the context and carry over from one call to the next, so a function that changes an
// unusual setting has to put it back.
class Pen {
 public:
  Pen(int width, int height) : w(width), h(height) {
    // A new ARGB32 surface starts out fully transparent, which is why a stamp needs no clearing
    // and why an untouched Pen can serve as the empty stamp.
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr = cairo_create(surface_);
    // Round joins and caps are the resting state that the drawing functions rely on; squareStroke
    // switches away from them and returns to them.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  }
  ~Pen() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface_);
  }
  // A copy would hold the same two handles and destroy them a second time.
  Pen(const Pen&) = delete;
  Pen& operator=(const Pen&) = delete;

  // Flushes first so that finished drawing is in the pixels before another context reads them. The
  // pointer is borrowed: the Pen still owns the surface.
  cairo_surface_t* surface() {
    cairo_surface_flush(surface_);
    return surface_;
  }

  // The picture as straight (not premultiplied) colour, top row first.
  Image image(int channels) {
    // Reads the pixels directly, so pending drawing has to be flushed first. channels is 3 or 4;
    // with 3 the alpha is dropped after the colour has been divided by it.
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    Image img(w, h, channels);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // An ARGB32 pixel is one native 32-bit word with alpha in the top byte. Rows are found
        // through the stride, which may be wider than four bytes times the width.
        const auto px = *reinterpret_cast<const std::uint32_t*>(data + size_t(y) * size_t(stride) + size_t(x) * 4);
        const double a = ((px >> 24) & 255) / 255.0;
        const double r = ((px >> 16) & 255) / 255.0, g = ((px >> 8) & 255) / 255.0, b = (px & 255) / 255.0;
        float* p = img.at(x, y);
        // Undoes the premultiplication: alpha 128 with stored red 64 gives 0.251 / 0.502, or 0.5.
        // A fully transparent pixel takes the factor 0 and becomes black, which avoids a division
        // by zero, and the cap at 1 below absorbs rounding.
        const double inv = a > 0 ? 1.0 / a : 0.0;
        p[0] = float(std::min(1.0, r * inv));
        p[1] = float(std::min(1.0, g * inv));
        p[2] = float(std::min(1.0, b * inv));
        if (channels == 4) p[3] = float(a);
      }
    return img;
  }

  // ---- paths and paint
  void color(Col c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }
  // Fills what has been added since the last paint and clears the path. Shapes added together are
  // therefore painted once, with no double darkening where translucent ones overlap.
  void fill(Col c) {
    color(c);
    cairo_fill(cr);
  }
  // Leaves the path in place so that a stroke can outline the same shape. Something must consume
  // the path afterwards, or it joins the next shape.
  void fillKeep(Col c) {
    color(c);
    cairo_fill_preserve(cr);
  }
  // The line is centred on the path, so a stroke after fillKeep covers half its width of the fill
  // and reaches the other half outside.
  void stroke(Col c, double width) {
    color(c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
  }
  // Starting a new sub-path stops Cairo from drawing a line from the previous point to the start
  // of the arc, so circles can be gathered in one path.
  void circle(double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
  }
  // Draws a unit circle through a moved, turned and stretched coordinate system. The angle is in
  // radians and turns clockwise on screen, since y points down.
  void ellipse(double x, double y, double rx, double ry, double angle = 0) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // The path keeps its shape when the transform is undone. Undoing it here lets a later stroke
    // have the same thickness all round instead of being stretched with the ellipse.
    cairo_restore(cr);
  }
  void rect(double x, double y, double rw, double rh) { cairo_rectangle(cr, x, y, rw, rh); }
  // Only builds the path. An open polyline is meant for stroking; an empty list adds no points.
  void poly(const std::vector<std::pair<double, double>>& pts, bool closed = true) {
    cairo_new_sub_path(cr);
    for (size_t i = 0; i < pts.size(); ++i)
      if (i == 0) cairo_move_to(cr, pts[i].first, pts[i].second);
      else cairo_line_to(cr, pts[i].first, pts[i].second);
    if (closed) cairo_close_path(cr);
  }
  void line(double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
  }
  void moveTo(double x, double y) { cairo_move_to(cr, x, y); }
  void lineTo(double x, double y) { cairo_line_to(cr, x, y); }
  void curveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
    cairo_curve_to(cr, x1, y1, x2, y2, x3, y3);
  }
  // A regular star (inner radius ri) or polygon (ri = 0) of n points.
  void star(double x, double y, int n, double ro, double ri, double rot = -kPi / 2) {
    std::vector<std::pair<double, double>> pts;
    // With an inner radius there are 2n points, alternating outer and inner. Without one there are
    // n points on the outer circle.
    for (int i = 0; i < (ri > 0 ? 2 * n : n); ++i) {
      const double r = (ri > 0 && (i & 1)) ? ri : ro;
      // The step is half a turn over n for a star and a full turn over n for a polygon. Dividing n
      // by 2.0 keeps odd counts exact: five points step by 72 degrees, where integer division
      // would give 90. The default start of minus a quarter turn puts the first point at the top.
      const double a = rot + i * kPi / (ri > 0 ? n : n / 2.0);
      pts.push_back({x + r * std::cos(a), y + r * std::sin(a)});
    }
    poly(pts);
  }
  // A leaf or petal: a pointed lens from (x0, y0) to (x1, y1), `bulge` wide.
  void petal(double x0, double y0, double x1, double y1, double bulge) {
    const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    // A lens of no length has no direction, and the division below would fail, so it adds nothing
    // to the path.
    if (len <= 0) return;
    // A vector at right angles to the axis, bulge long. Both middle control points are pushed out
    // by it, so the curve itself reaches three quarters of bulge on its side: a bulge of 10 gives
    // a petal 15 pixels across at its middle.
    const double nx = -dy / len * bulge, ny = dx / len * bulge;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x0 + dx * 0.25 + nx, y0 + dy * 0.25 + ny, x0 + dx * 0.75 + nx, y0 + dy * 0.75 + ny, x1, y1);
    cairo_curve_to(cr, x0 + dx * 0.75 - nx, y0 + dy * 0.75 - ny, x0 + dx * 0.25 - nx, y0 + dy * 0.25 - ny, x0, y0);
    cairo_close_path(cr);
  }
  // The point lies 0.9 s below y and the notch 0.35 s above it, so y is near the middle of the
  // shape and not its top.
  void heart(double x, double y, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y + s * 0.9);
    cairo_curve_to(cr, x - s * 1.2, y + s * 0.1, x - s * 0.8, y - s * 0.95, x, y - s * 0.35);
    cairo_curve_to(cr, x + s * 0.8, y - s * 0.95, x + s * 1.2, y + s * 0.1, x, y + s * 0.9);
    cairo_close_path(cr);
  }
  // An Archimedean spiral from radius r0 to r1 over `turns`.
  void spiral(double x, double y, double r0, double r1, double turns, double start = 0, bool clockwise = true) {
    // Uses 48 straight segments to a turn and at least 16 in total, so 1.5 turns give 72. Short
    // curls stay smooth without a special case.
    const int n = int(std::max(16.0, turns * 48));
    for (int i = 0; i <= n; ++i) {
      // Angle and radius both grow evenly with t. Adding to the angle goes clockwise on screen
      // because y points down. Passing r0 larger than r1 winds the line inward.
      const double t = double(i) / n, a = start + (clockwise ? 1 : -1) * t * turns * 2 * kPi, r = r0 + (r1 - r0) * t;
      const double px = x + r * std::cos(a), py = y + r * std::sin(a);
      if (i == 0) cairo_move_to(cr, px, py);
      else cairo_line_to(cr, px, py);
    }
  }
  // A sine line across the whole picture: y = y0 + amp * sin(2π x / period + phase).
  void sine(double y0, double amp, double period, double phase = 0) {
    // Starts and ends four pixels outside the picture so that the line's ends are cut off. The
    // period has to divide the picture's width, or the height at the right edge will not meet that
    // at the left.
    for (int x = -4; x <= w + 4; x += 2) {
      const double y = y0 + amp * std::sin(2 * kPi * x / period + phase);
      if (x == -4) cairo_move_to(cr, x, y);
      else cairo_line_to(cr, x, y);
    }
  }
  // Calls unit(x0) at every repeat of `period` that can touch the picture, so
  // a motif cut by one edge continues at the other.
  void repeat(double period, const std::function<void(double)>& unit, double offset = 0) {
    // For a width of 256 and a period of 64, x0 runs from -128 to 320, so two spare repeats on
    // either side supply whatever reaches over an edge. The stamp tiles only if the period divides
    // the width. Units may paint for themselves, or just add shapes for one fill after the loop.
    for (double x0 = offset - 2 * period; x0 < w + 2 * period; x0 += period) unit(x0);
  }
  void save() { cairo_save(cr); }
  void restore() { cairo_restore(cr); }

  // Width and height in pixels, read by the patterns to place lines and borders. The context is
  // public because patterns also call Cairo directly for arcs, clips and operators.
  int w, h;
  cairo_t* cr;

 private:
  cairo_surface_t* surface_;
};

// Deterministic scatter of n points over one period of the picture.
std::vector<std::pair<double, double>> scatter(int n, double width, double y0, double y1, std::uint64_t seed) {
  Rng rng(seed);
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < n; ++i) {
    // Gives point i its own column of width / n and keeps it in the middle 70 percent, so
    // neighbours stay apart sideways. Fourteen points over 512 pixels get columns about 36.6 wide.
    // The height is free between y0 and y1.
    const double x = (i + rng.range(0.15, 0.85)) * width / n;
    pts.push_back({x, rng.range(y0, y1)});
  }
  return pts;
}

// ---------------------------------------------------------------- patterns
// Each pattern draws into a Pen of its picture's size (W x 64·Height),
// transparent outside its motif, repeating seamlessly every `period`.

void rules(Pen& p, Col c, double width, double inset) {
  // Two horizontal lines, inset from the top and bottom edges. They run past both sides to hide
  // their round caps. An inset of at least half the width keeps the full thickness inside the
  // picture: width 3 with inset 1.5 just touches the edge.
  p.line(-4, inset, p.w + 4, inset);
  p.line(-4, p.h - inset, p.w + 4, p.h - inset);
  p.stroke(c, width);
}
// Runs four pixels past both sides so that the ground has no soft edge at the seam. It covers what
// is below it, so patterns call it first.
void band(Pen& p, Col c, double y0, double y1) {
  p.rect(-4, y0, p.w + 8, y1 - y0);
  p.fill(c);
}
// Index of a repeat within the picture (x0 may lie left of it).
int unitIndex(double x0, double period, int count) {
  // Rounding, not truncation, is needed because x0 is built by repeated addition and may land just
  // under a whole number of periods.
  const int i = int(std::lround(x0 / period));
  // The second modulo lifts negative results: x0 = -64 with period 64 and count 8 gives -1, then
  // 7. The unit left of the picture thus matches the last one inside. For this to close at the
  // seam, count times period should divide the width.
  return ((i % count) + count) % count;
}
// A polyline on a grid: cells of `g` pixels from the origin (ox, oy).
void gridLine(Pen& p, double ox, double oy, double g, const std::vector<std::pair<double, double>>& pts) {
  // Scales cell coordinates to pixels and adds an open path without painting it. Callers can
  // gather several pieces and stroke them together.
  std::vector<std::pair<double, double>> px;
  for (auto [x, y] : pts) px.push_back({ox + x * g, oy + y * g});
  p.poly(px, false);
}
// Square caps and mitred joins give crisp corners to frets and lattices. The round settings are
// restored at the end because the other strokes count on them.
void squareStroke(Pen& p, Col c, double width) {
  cairo_set_line_cap(p.cr, CAIRO_LINE_CAP_SQUARE);
  cairo_set_line_join(p.cr, CAIRO_LINE_JOIN_MITER);
  p.stroke(c, width);
  cairo_set_line_cap(p.cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(p.cr, CAIRO_LINE_JOIN_ROUND);
}

void steppedTriangle(Pen& p, double x, double base, double peak, double width, int steps) {
  std::vector<std::pair<double, double>> pts;
  // sh and sw are the height and width of one step. For base 122, peak 92, width 36 and two steps
  // they are 15 and 9, so the left side climbs 122, 107, 92 and the flat top is 18 wide.
  const double sh = (base - peak) / steps, sw = width / 2 / steps, left = x - width / 2, right = x + width / 2;
  pts.push_back({left, base});
  for (int k = 0; k < steps; ++k) {
    pts.push_back({left + k * sw, base - (k + 1) * sh});
    pts.push_back({left + (k + 1) * sw, base - (k + 1) * sh});
  }
  // Walks the same steps back down the right side in reverse order, so the outline does not cross
  // itself.
  for (int k = steps - 1; k >= 0; --k) {
    pts.push_back({right - (k + 1) * sw, base - (k + 1) * sh});
    pts.push_back({right - k * sw, base - (k + 1) * sh});
  }
  pts.push_back({right, base});
  p.poly(pts);
}
// --- Basic
void basicDots(Pen& p) {
  p.repeat(32, [&](double x) { p.circle(x + 16, 32, 9); });
  p.fill(kInk);
}
void basicLines(Pen& p) {
  p.line(-4, 20, p.w + 4, 20);
  p.stroke(kInk, 8);
  p.line(-4, 42, p.w + 4, 42);
  p.stroke(kInk, 3.5);
}
void basicZigzag(Pen& p) {
  std::vector<std::pair<double, double>> pts;
  // Runs two points beyond either side. Testing the lowest bit also works for negative i, so the
  // points go on alternating between y 14 and y 50 across the left edge. One full zigzag takes 64
  // pixels.
  for (int i = -2; i * 32 <= p.w + 64; ++i) pts.push_back({i * 32.0, (i & 1) ? 50.0 : 14.0});
  p.poly(pts, false);
  p.stroke(kInk, 7);
}
void basicWaves(Pen& p) {
  p.sine(32, 15, 128);
  p.stroke(kCobalt, 7);
}
void basicChecks(Pen& p) {
  p.repeat(64, [&](double x) {
    p.rect(x, 0, 32, 32);
    p.rect(x + 32, 32, 32, 32);
  });
  p.fill(kInk);
}
void basicScallops(Pen& p) {
  for (int row = 0; row < 2; ++row) {
    // The second row is shifted by half a unit, so its arcs hang between those of the first.
    const double y = 36 + row * 56, off = row * 32;
    p.repeat(64, [&](double x) {
      cairo_new_sub_path(p.cr);
      // Going from half a turn down to zero in the negative direction passes through the bottom of
      // the circle, since y points down. The arc therefore hangs like a cup.
      cairo_arc_negative(p.cr, x + 32, y, 30, kPi, 0);
      p.circle(x + 32, y + 14, 5);
    }, off);
    p.stroke(row ? kOchreRed : kInk, 6);
  }
}

// --- African
void africanKente(Pen& p) {
  const Col stripes[] = {kGold, kGreen, kRed, kInk};
  p.repeat(64, [&](double x) {
    // Eight strips of 64 pixels fill the 512 wide picture, and the index alternates two kinds of
    // strip: odd ones have horizontal bars and even ones have vertical threads.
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
        // The threads take the one or two colours after the ground's, so they do not vanish into
        // it: strip 0 has a gold ground with green and red threads.
        p.fill(stripes[(i / 2 + 1 + (k & 1)) % 4]);
      }
    }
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
      // The lower half is two motifs ahead of the upper one, so a column does not show the same
      // motif twice. Column 0 has dots above and the nested squares below.
      switch ((i + half * 2) % 4) {
        case 0:
          for (int k = 0; k < 4; ++k) p.circle(cx, y + 10 + k * 14.5, 3.5);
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
    p.stroke(withAlpha(kCream, 0.6), 2);
  });
  rules(p, kCream, 3, 1.5);
}
void africanTriangles(Pen& p) {
  p.repeat(32, [&](double x) {
    const int i = unitIndex(x, 32, 8);
    p.poly({{x, 56}, {x + 16, 10}, {x + 32, 56}});
    p.fill(i & 1 ? kInk : kOchreRed);
    p.poly({{x + 10, 56}, {x + 16, 40}, {x + 22, 56}});
    p.fill(kCream);
  });
  rules(p, kInk, 4, 3);
}
void africanFence(Pen& p) {
  // The rails are stroked before the posts so that the posts cover them.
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
    // Two colours alternate, so the true repeat is 128 pixels, which still divides the 256 wide
    // picture.
    p.fill(unitIndex(x, 64, 2) ? kOchre : kOchreRed);
    p.line(x, 4, x + 64, 60);
    p.line(x, 60, x + 64, 4);
    p.stroke(withAlpha(kInk, 0.5), 2);
  });
  rules(p, kInk, 3, 2);
}

// --- Aztec
void aztecFret(Pen& p, double x, double y, double g, bool flip) {
  // Corners of one open line on a grid of eight cells: three steps up from the left, then a square
  // hook turning inward. At 16 pixels a cell it takes one 128 pixel repeat.
  std::vector<std::pair<double, double>> pts = {{0, 7}, {1, 7}, {1, 6}, {2, 6}, {2, 5}, {3, 5},
                                                {3, 1}, {7, 1}, {7, 5}, {5, 5}, {5, 3}};
  if (flip)
    for (auto& q : pts) q = {8 - q.first, 8 - q.second};
  gridLine(p, x, y, g, pts);
}
void aztecStepfret(Pen& p) {
  p.repeat(128, [&](double x) {
    aztecFret(p, x, 0, 16, false);
    squareStroke(p, kOchreRed, 10);
    steppedTriangle(p, x + 104, 122, 92, 36, 2);
    p.fill(kTurquoise);
    p.rect(x + 12, 14, 20, 20);
    p.fill(kTurquoise);
  });
  rules(p, kInk, 4, 2);
}
void aztecPyramids(Pen& p) {
  p.repeat(128, [&](double x) {
    std::vector<std::pair<double, double>> up;
    // Climbs the left side in four steps, 14 wide and 24 high, from y 122 to 26. The second loop
    // comes back down the mirrored side and leaves a flat top 28 pixels wide.
    for (int k = 0; k < 4; ++k) {
      up.push_back({x + 8 + k * 14, 122 - k * 24});
      up.push_back({x + 8 + k * 14, 122 - (k + 1) * 24});
    }
    for (int k = 3; k >= 0; --k) {
      up.push_back({x + 120 - k * 14, 122 - (k + 1) * 24});
      up.push_back({x + 120 - k * 14, 122 - k * 24});
    }
    p.poly(up);
    p.fillKeep(unitIndex(x, 128, 2) ? kTurquoise : kOchreRed);
    p.stroke(kInk, 3);
    p.poly({{x + 52, 40}, {x + 64, 28}, {x + 76, 40}, {x + 64, 52}});
    p.fill(kCream);
    // This triangle hangs across the boundary between two repeats. The spare repeat on the left
    // draws the half that shows at the picture's left edge.
    p.poly({{x + 116, 4}, {x + 140, 4}, {x + 128, 22}});
    p.fill(kInk);
  });
  rules(p, kInk, 4, 2);
}
void aztecSun(Pen& p) {
  p.repeat(256, [&](double x) {
    const double cx = x + 128, cy = 96;
    for (int k = 0; k < 16; ++k) {
      // Rays lie every 22.5 degrees. b is halfway to the next ray and places a dot in the gap.
      const double a = k * kPi / 8, b = a + kPi / 16;
      p.poly({{cx + 60 * std::cos(a - 0.18), cy + 60 * std::sin(a - 0.18)},
              {cx + 90 * std::cos(a), cy + 90 * std::sin(a)},
              {cx + 60 * std::cos(a + 0.18), cy + 60 * std::sin(a + 0.18)}});
      p.fill(kOchreRed);
      p.circle(cx + 66 * std::cos(b), cy + 66 * std::sin(b), 3.5);
      p.fill(kInk);
    }
    // The disc is painted after the rays and, with a radius of 58 and an outline of 4, covers
    // their bases at radius 60 closely.
    p.circle(cx, cy, 58);
    p.fillKeep(kOchre);
    p.stroke(kInk, 4);
    p.circle(cx, cy, 40);
    p.stroke(kInk, 4);
    for (int k = 0; k < 8; ++k) {
      const double a = k * kPi / 4;
      p.circle(cx + 49 * std::cos(a), cy + 49 * std::sin(a), 4);
    }
    p.fill(kInk);
    p.star(cx, cy, 4, 30, 12, 0);
    p.fill(kTurquoise);
    p.circle(cx, cy, 9);
    p.fill(kInk);
    p.poly({{x, 60}, {x + 22, 96}, {x, 132}, {x - 22, 96}});
    p.fill(kTurquoise);
  });
}
void aztecSerpent(Pen& p) {
  // The same curve is stroked twice, 26 wide in ink and then 18 wide in jade, which leaves an ink
  // edge of 4 pixels on both sides.
  p.sine(32, 10, 256);
  p.stroke(kInk, 26);
  p.sine(32, 10, 256);
  p.stroke(kJade, 18);
  // Scales sit every 16 pixels on the same sine as the body. Going on past the right edge draws
  // the other half of the scale that is cut at x = 0.
  for (int x = 0; x < p.w + 32; x += 16) {
    const double y = 32 + 10 * std::sin(2 * kPi * x / 256);
    p.poly({{x - 6.0, y}, {x + 0.0, y - 6}, {x + 6.0, y}, {x + 0.0, y + 6}});
  }
  p.fill(kOchre);
}
void aztecEyes(Pen& p) {
  p.repeat(64, [&](double x) {
    const double cx = x + 32;
    p.poly({{cx - 26, 32}, {cx, 6}, {cx + 26, 32}, {cx, 58}});
    p.fill(kOchreRed);
    p.poly({{cx - 15, 32}, {cx, 17}, {cx + 15, 32}, {cx, 47}});
    p.fill(kInk);
    p.circle(cx, 32, 5);
    p.fill(kCream);
    p.rect(x - 2, 8, 4, 48);
    p.fill(kTurquoise);
  });
}

// --- Celtic
double twistY(double x, int strand) { return 64 + (strand ? -1 : 1) * 34 * std::sin(2 * kPi * x / 128); }
// Adds the strand between two x values in steps of two pixels. Starting from x0 as its own first
// point lets the plait redraw a short piece that lies exactly on the full curve.
void celticStrand(Pen& p, int strand, double x0, double x1) {
  for (double x = x0; x <= x1; x += 2) {
    if (x == x0) p.moveTo(x, twistY(x, strand));
    else p.lineTo(x, twistY(x, strand));
  }
}
void celticPlait(Pen& p) {
  // The strands are painted whole, one after the other, so after this loop the second lies on top
  // at each crossing.
  for (int s = 0; s < 2; ++s) {
    celticStrand(p, s, -8, p.w + 8);
    p.stroke(kInk, 20);
    celticStrand(p, s, -8, p.w + 8);
    p.stroke(kGreen, 12);
  }
  // Over and under: at every other crossing the first strand passes on top.
  p.repeat(128, [&](double x) {
    // Redraws a short piece of the first strand around multiples of 128 and puts it on top there.
    // The crossings halfway between are left alone, which makes the weave alternate. Ink has to
    // come before green, as in the full strands.
    celticStrand(p, 0, x - 22, x + 22);
    p.stroke(kInk, 20);
    celticStrand(p, 0, x - 24, x + 24);
    p.stroke(kGreen, 12);
  });
  rules(p, kInk, 4, 4);
}
void celticTriskele(Pen& p) {
  p.repeat(128, [&](double x) {
    const double cx = x + 64, cy = 64;
    p.circle(cx, cy, 54);
    p.stroke(kInk, 5);
    for (int k = 0; k < 3; ++k) {
      const double a = k * 2 * kPi / 3 - kPi / 2;
      p.spiral(cx + 22 * std::cos(a), cy + 22 * std::sin(a), 1, 22, 1.6, a + kPi);
      p.stroke(kGreen, 6);
    }
    p.circle(cx, cy, 5);
    p.fill(kInk);
  });
}
void celticKey(Pen& p) {
  p.repeat(32, [&](double x) {
    p.poly({{x, 8}, {x + 12, 8}, {x + 28, 56}, {x + 40, 56}}, false);
    squareStroke(p, kGreen, 6);
    p.poly({{x + 14, 30}, {x + 20, 30}, {x + 23, 40}}, false);
    squareStroke(p, kInk, 3);
  });
  rules(p, kInk, 4, 2);
}
void celticTwist(Pen& p) {
  p.repeat(32, [&](double x) {
    // The leaf is 36 wide on a pitch of 32, so it overlaps its neighbour. Filling and outlining
    // inside the repeat lets each later leaf lie over the one before, like the turns of a rope.
    p.petal(x, 56, x + 36, 8, 9);
    p.fillKeep(kLeaf);
    p.stroke(kInk, 3);
  });
  rules(p, kInk, 3, 2);
}

// --- Chinese
void chineseCurl(Pen& p, double x, double y, double r, bool clockwise) {
  // The two directions start on opposite sides, which makes the curls mirror images of each other.
  p.spiral(x, y, 2, r, 1.5, clockwise ? kPi : 0, clockwise);
}
void chineseClouds(Pen& p) {
  p.repeat(128, [&](double x) {
    chineseCurl(p, x + 42, 72, 20, true);
    p.stroke(kCobalt, 6);
    chineseCurl(p, x + 86, 72, 20, false);
    p.stroke(kCobalt, 6);
    p.moveTo(x + 22, 72);
    p.curveTo(x + 22, 26, x + 106, 26, x + 106, 72);
    p.stroke(kCobalt, 6);
    p.moveTo(x + 64, 98);
    p.curveTo(x + 80, 118, x + 110, 110, x + 128, 100);
    p.stroke(kSky, 5);
    chineseCurl(p, x + 64, 34, 9, true);
    p.stroke(kSky, 4);
  });
}
void chineseLattice(Pen& p) {
  p.repeat(64, [&](double x) {
    p.rect(x + 4, 6, 56, 52);
    p.line(x + 32, 6, x + 32, 24);
    p.line(x + 32, 40, x + 32, 58);
    p.line(x + 4, 32, x + 16, 32);
    p.line(x + 48, 32, x + 60, 32);
    p.rect(x + 16, 24, 32, 16);
    squareStroke(p, kRed, 5);
  });
}
void chineseCoins(Pen& p) {
  p.repeat(32, [&](double x) {
    p.circle(x + 16, 32, 24);
    p.stroke(kGold, 5);
    p.rect(x + 10, 26, 12, 12);
    p.fill(kRed);
  });
}
void chineseShou(Pen& p) {
  p.repeat(128, [&](double x) {
    const double cx = x + 64, cy = 64;
    p.circle(cx, cy, 50);
    p.fill(kRed);
    p.circle(cx, cy, 44);
    p.stroke(kGold, 3);
    p.rect(cx - 4, cy - 36, 8, 72);
    // Four bars, 17 pixels apart and alternately 44 and 60 wide, cross the upright. They share one
    // fill with it, so no seams show where they meet.
    for (int k = 0; k < 4; ++k) {
      const double y = cy - 26 + k * 17, half = k % 2 ? 30 : 22;
      p.rect(cx - half, y, 2 * half, 6);
    }
    p.fill(kGold);
    for (int s = -1; s <= 1; s += 2) {
      p.poly({{cx + s * 30, cy - 20}, {cx + s * 36, cy - 20}, {cx + s * 36, cy + 20}, {cx + s * 30, cy + 20}});
      p.fill(kGold);
    }
    p.circle(x, 64, 8);
    p.fill(kRed);
  });
}
void chineseSeawaves(Pen& p) {
  for (int row = 0; row < 3; ++row) {
    // Rows are 44 pixels apart, and the middle row is shifted by half a unit so that its crests
    // sit between those of its neighbours.
    const double y = 24 + row * 44, off = (row & 1) * 32;
    p.repeat(64, [&](double x) {
      for (int k = 0; k < 3; ++k) {
        cairo_new_sub_path(p.cr);
        cairo_arc(p.cr, x + 32, y + 20, 30 - k * 10, kPi, 2 * kPi);
        p.stroke(kCobalt, 4);
      }
    }, off);
  }
}
void chineseThunder(Pen& p) {
  // A square spiral in cells, listed from the outer end to the inner one. It spans six of the
  // eight cells in a unit, so a gap separates it from the next.
  const std::vector<std::pair<double, double>> sp = {{0, 0}, {6, 0}, {6, 6}, {1, 6}, {1, 1}, {5, 1},
                                                     {5, 5}, {2, 5}, {2, 2}, {4, 2}, {4, 4}, {3, 4}};
  p.repeat(64, [&](double x) {
    std::vector<std::pair<double, double>> pts = sp;
    // Other units are mirrored about the spiral's own width, so it stays in the same place within
    // the unit and only the turning direction changes. The copy is needed because the list is
    // shared.
    if (unitIndex(x, 64, 2))
      for (auto& q : pts) q.first = 6 - q.first;
    gridLine(p, x + 8, 8, 8, pts);
    squareStroke(p, kCobalt, 4);
  });
}

// --- Egyptian
void egyptianLotus(Pen& p) {
  p.line(-4, 118, p.w + 4, 118);
  p.stroke(kGold, 6);
  p.repeat(128, [&](double x) {
    const double cx = x + 36;
    p.petal(cx, 112, cx - 26, 40, 9);
    p.petal(cx, 112, cx + 26, 40, 9);
    p.fill(kGreen);
    // The long middle petal is painted after the green leaves so that it covers their inner edges;
    // the red petals then go over it.
    p.petal(cx, 112, cx, 22, 13);
    p.fillKeep(kLapis);
    p.stroke(kInk, 2);
    p.petal(cx, 112, cx - 13, 36, 7);
    p.petal(cx, 112, cx + 13, 36, 7);
    p.fill(kRed);
    const double bx = x + 100;
    p.moveTo(bx, 116);
    p.lineTo(bx, 70);
    p.stroke(kGreen, 4);
    p.petal(bx, 76, bx, 40, 10);
    p.fillKeep(kLapis);
    p.stroke(kInk, 2);
    p.moveTo(cx + 4, 116);
    p.curveTo(cx + 20, 96, bx - 20, 96, bx, 110);
    p.stroke(kGreen, 3);
  });
}
void egyptianPapyrus(Pen& p) {
  p.repeat(64, [&](double x) {
    const double cx = x + 32;
    p.moveTo(cx, 122);
    p.lineTo(cx, 58);
    p.stroke(kGreen, 5);
    p.moveTo(cx, 62);
    p.lineTo(cx - 22, 16);
    cairo_curve_to(p.cr, cx - 10, 6, cx + 10, 6, cx + 22, 16);
    p.lineTo(cx, 62);
    p.fillKeep(kLeaf);
    p.stroke(kInk, 2.5);
    // Five lines fan out from the stalk and are stroked together. They come after the fill of the
    // head, which would hide them.
    for (int k = -2; k <= 2; ++k) p.line(cx, 60, cx + k * 8, 14);
    p.stroke(kInk, 1.5);
    p.poly({{cx - 10, 60}, {cx + 10, 60}, {cx + 6, 70}, {cx - 6, 70}});
    p.fill(kGold);
  });
  rules(p, kLapis, 5, 2.5);
}
void egyptianAnkh(Pen& p) {
  p.repeat(64, [&](double x) {
    const double cx = x + 32;
    // The loop is stroked 11 wide in ink and then 6 wide in gold, leaving 2.5 pixels of ink on
    // both sides of the ring. Filling would close the hole.
    p.ellipse(cx, 34, 11, 16);
    p.stroke(kInk, 11);
    p.ellipse(cx, 34, 11, 16);
    p.stroke(kGold, 6);
    p.rect(cx - 20, 50, 40, 9);
    p.poly({{cx - 4, 50}, {cx + 4, 50}, {cx + 8, 118}, {cx - 8, 118}});
    p.fillKeep(kGold);
    p.stroke(kInk, 2.5);
    p.rect(x - 3, 10, 6, 108);
    p.fill(kLapis);
  });
}
void egyptianEye(Pen& p) {
  p.repeat(256, [&](double x) {
    const double cx = x + 128;
    p.moveTo(cx - 64, 62);
    p.curveTo(cx - 30, 28, cx + 40, 28, cx + 72, 60);
    p.curveTo(cx + 40, 84, cx - 30, 86, cx - 64, 62);
    p.fillKeep(kWhite);
    p.stroke(kInk, 6);
    p.circle(cx, 58, 17);
    p.fill(kInk);
    p.moveTo(cx - 66, 30);
    p.curveTo(cx - 30, 8, cx + 40, 8, cx + 80, 30);
    p.stroke(kLapis, 10);
    p.moveTo(cx + 72, 60);
    p.lineTo(cx + 104, 60);
    p.stroke(kInk, 6);
    p.moveTo(cx - 10, 80);
    p.lineTo(cx - 24, 118);
    p.stroke(kInk, 6);
    p.moveTo(cx + 18, 80);
    p.curveTo(cx + 24, 104, cx + 50, 116, cx + 56, 100);
    p.spiral(cx + 48, 100, 8, 1, 1, 0, false);
    p.stroke(kInk, 5);
  });
}
void egyptianKhekher(Pen& p) {
  const Col cs[] = {kLapis, kRed, kGreen, kGold};
  p.repeat(32, [&](double x) {
    const int i = unitIndex(x, 32, 8);
    // An open-bottomed column: two sides joined by a curve at the top. The fill closes it along
    // the bottom, but the stroke leaves that edge without a line.
    p.moveTo(x + 6, 120);
    p.lineTo(x + 6, 30);
    cairo_curve_to(p.cr, x + 6, 8, x + 26, 8, x + 26, 30);
    p.lineTo(x + 26, 120);
    p.fillKeep(cs[i % 4]);
    p.stroke(kInk, 2.5);
    p.circle(x + 16, 36, 6);
    p.fill(kInk);
    p.rect(x + 10, 60, 12, 5);
    p.fill(kGold);
  });
  rules(p, kInk, 4, 2);
}

// --- Greek
void meanderPath(Pen& p, double x, double g) {
  // One turn of the key in cells of g pixels. At g = 16 it is 96 wide, and the next turn starts
  // 128 further on. The path is not painted here, so a caller can stroke a whole row at once.
  gridLine(p, x, 0, g, {{0, 7}, {0, 1}, {6, 1}, {6, 5}, {2, 5}, {2, 3}, {4, 3}});
}
void greekMeander(Pen& p) {
  p.repeat(128, [&](double x) { meanderPath(p, x, 16); });
  squareStroke(p, kInk, 10);
  // This base line runs along row 7 of the grid, where each turn starts, and so ties the separate
  // turns into one band.
  p.line(-4, 7 * 16, p.w + 4, 7 * 16);
  p.line(-4, 3, p.w + 4, 3);
  squareStroke(p, kInk, 8);
}
void greekWave(Pen& p) {
  p.repeat(64, [&](double x) {
    p.moveTo(x, 54);
    p.curveTo(x + 22, 54, x + 26, 12, x + 42, 14);
    // The arc begins at (x + 42, 14), which is where the curve above ends, so Cairo joins them
    // without a visible link.
    cairo_arc(p.cr, x + 42, 30, 16, -kPi / 2, kPi * 0.6);
    p.spiral(x + 42, 30, 11, 3, 0.8, kPi * 0.6, true);
    p.stroke(kInk, 6);
  });
  p.line(-4, 58, p.w + 4, 58);
  p.stroke(kInk, 5);
}
void greekPalmette(Pen& p) {
  p.repeat(128, [&](double x) {
    const double cx = x + 36, by = 100;
    for (int k = -3; k <= 3; ++k) {
      const double a = -kPi / 2 + k * 0.36;
      // The middle petal is 62 long and those beside it lose 6 for each place outward, so the
      // outermost are 44.
      const double len = 62 - std::abs(k) * 6;
      p.petal(cx, by, cx + len * std::cos(a), by + len * std::sin(a), 6);
    }
    p.fill(kInk);
    p.spiral(cx - 14, by + 6, 1, 9, 1.2, 0, false);
    p.spiral(cx + 14, by + 6, 1, 9, 1.2, kPi, true);
    p.stroke(kInk, 3.5);
    const double lx = x + 100;
    p.petal(lx, 30, lx, 100, 10);
    p.petal(lx, 30, lx - 18, 84, 6);
    p.petal(lx, 30, lx + 18, 84, 6);
    p.fill(kOchreRed);
    p.moveTo(cx + 16, by + 8);
    p.curveTo(cx + 40, by + 20, lx - 30, 20, lx - 4, 30);
    p.stroke(kInk, 3);
  });
  rules(p, kInk, 4, 2);
}
void greekEggdart(Pen& p) {
  p.repeat(64, [&](double x) {
    const double cx = x + 32;
    p.ellipse(cx, 32, 22, 25);
    p.stroke(kInk, 4);
    p.ellipse(cx, 32, 14, 18);
    p.fill(kOchreRed);
    p.moveTo(x, 6);
    p.lineTo(x, 46);
    p.stroke(kInk, 4);
    p.poly({{x - 6, 42}, {x + 6, 42}, {x, 56}});
    p.fill(kInk);
  });
  rules(p, kInk, 4, 2);
}
void greekLaurel(Pen& p) {
  p.line(-4, 32, p.w + 4, 32);
  p.stroke(kGreen, 4);
  p.repeat(32, [&](double x) {
    p.petal(x, 32, x + 24, 12, 6);
    p.petal(x + 8, 32, x + 32, 52, 6);
    p.fill(kGreen);
  });
  p.repeat(64, [&](double x) { p.circle(x + 40, 32, 4); });
  p.fill(kOchreRed);
}

// --- Indian
void paisleyShape(Pen& p, double x, double y, double s) {
  // A closed teardrop whose tip leans right, scaled by s around (x, y). The path is left
  // unpainted, and the pattern draws a smaller one inside the first.
  p.moveTo(x, y + 30 * s);
  p.curveTo(x - 40 * s, y + 30 * s, x - 40 * s, y - 30 * s, x, y - 34 * s);
  p.curveTo(x + 22 * s, y - 36 * s, x + 40 * s, y - 46 * s, x + 36 * s, y - 62 * s);
  p.curveTo(x + 62 * s, y - 36 * s, x + 46 * s, y + 30 * s, x, y + 30 * s);
  cairo_close_path(p.cr);
}
void indianPaisley(Pen& p) {
  p.repeat(128, [&](double x) {
    paisleyShape(p, x + 54, 80, 1.0);
    p.fillKeep(kOrange);
    p.stroke(kRed, 4);
    paisleyShape(p, x + 52, 84, 0.6);
    p.stroke(kGreen, 3);
    p.circle(x + 50, 86, 8);
    p.fill(kRed);
    for (int k = 0; k < 9; ++k) {
      const double a = kPi * 0.5 + k * 0.38;
      p.circle(x + 54 + 44 * std::cos(a), 80 + 38 * std::sin(a) * 0.9, 2.8);
    }
    p.fill(kGold);
  });
}
// Paints the petals in one fill and then the centre over their shared root. rot turns the first
// petal away from pointing right. The path must be empty on entry, or pending shapes take the
// petal colour.
void flower(Pen& p, double x, double y, int n, double r, double bulge, Col petal, Col centre, double rot = 0) {
  for (int k = 0; k < n; ++k) {
    const double a = rot + k * 2 * kPi / n;
    p.petal(x, y, x + r * std::cos(a), y + r * std::sin(a), bulge);
  }
  p.fill(petal);
  p.circle(x, y, r * 0.28);
  p.fill(centre);
}
void indianRosettes(Pen& p) {
  for (int row = 0; row < 2; ++row)
    p.repeat(64, [&](double x) {
      // The second row is shifted by half a unit through the repeat's offset, so its rosettes
      // stand between those of the first row.
      flower(p, x + 32, 34 + row * 60, 8, 24, 7, row ? kRed : kMagenta, kGold);
      for (int k = 0; k < 8; ++k) {
        const double a = kPi / 8 + k * kPi / 4;
        p.circle(x + 32 + 26 * std::cos(a), 34 + row * 60 + 26 * std::sin(a), 2.5);
      }
      p.fill(kGreen);
    }, row * 32);
}
void indianVine(Pen& p) {
  p.sine(32, 12, 128);
  p.stroke(kGreen, 4);
  p.repeat(128, [&](double x) {
    p.petal(x + 32, 20, x + 52, 6, 6);
    p.petal(x + 96, 44, x + 116, 58, 6);
    p.fill(kLeaf);
    // Flowers sit at x and x + 64, where the stem's sine is zero and the stem passes through y =
    // 32.
    flower(p, x, 32, 5, 12, 5, kRed, kGold);
    flower(p, x + 64, 32, 5, 12, 5, kOrange, kRed);
  });
}
void indianButi(Pen& p) {
  p.repeat(64, [&](double x) {
    // Sprigs alternate between two heights, 24 and 40, so two units make one true repeat of 128
    // pixels.
    const double cx = x + 32, y = unitIndex(x, 64, 2) ? 24 : 40;
    p.moveTo(cx, y + 18);
    p.lineTo(cx, y);
    p.stroke(kGreen, 3);
    p.petal(cx, y + 12, cx - 12, y + 4, 4);
    p.petal(cx, y + 12, cx + 12, y + 4, 4);
    p.fill(kGreen);
    for (int k = -1; k <= 1; ++k) p.petal(cx, y, cx + k * 9, y - 16, 5);
    p.fill(kRed);
  });
  rules(p, kOrange, 3, 2);
}

// --- Japanese
void japaneseSeigaiha(Pen& p) {
  // Rows go from top to bottom and cover part of the row above, which turns full discs into
  // overlapping scales. Reversing the order would turn the scales over. The range starts above the
  // picture and ends below it so that no gap is left at either edge.
  for (int row = -1; row <= p.h / 16 + 2; ++row) {
    const double y = row * 16.0, off = (row & 1) * 32;
    p.repeat(64, [&](double x) {
      const double cx = x + 32;
      // Five discs from large to small, radii 32 down to 6, leave rings of alternating indigo and
      // cream. The outer radius is half the pitch, so neighbours in a row just touch.
      for (int k = 0; k < 5; ++k) {
        p.circle(cx, y, 32 - k * 6.5);
        p.fill(k % 2 ? kCream : kIndigo);
      }
    }, off);
  }
}
void japaneseAsanoha(Pen& p) {
  // Seven triangle sides span 256 pixels, so the lattice meets itself at the picture's edge. th is
  // the height of an equilateral triangle of side s, about 31.7.
  const double s = 256.0 / 7, th = s * std::sqrt(3.0) / 2;
  for (int row = -1; row * th < p.h + th; ++row)
    for (int i = -2; i * s < p.w + 2 * s; ++i) {
      const double xo = i * s + (row & 1) * s / 2, y0 = row * th, y1 = y0 + th;
      // Upward triangle and downward triangle of this cell, with lines to their centres.
      const double ax = xo, bx = xo + s, cx = xo + s / 2;
      const double gx = (ax + bx + cx) / 3, gy = (2 * y1 + y0) / 3;
      p.poly({{ax, y1}, {bx, y1}, {cx, y0}});
      p.line(ax, y1, gx, gy);
      p.line(bx, y1, gx, gy);
      p.line(cx, y0, gx, gy);
      const double dx = xo + s / 2 + s / 2, hx = (cx + dx + bx) / 3, hy = (2 * y0 + y1) / 3;
      p.line(cx, y0, hx, hy);
      p.line(xo + 1.5 * s, y0, hx, hy);
      p.line(bx, y1, hx, hy);
    }
  p.stroke(kIndigo, 2.5);
}
void blossom(Pen& p, double x, double y, double r, double rot) {
  for (int k = 0; k < 5; ++k) {
    const double a = rot + k * 2 * kPi / 5;
    p.petal(x, y, x + r * std::cos(a), y + r * std::sin(a), r * 0.42);
  }
  p.fill(kPink);
  for (int k = 0; k < 5; ++k) {
    const double a = rot + k * 2 * kPi / 5;
    p.circle(x + r * 0.95 * std::cos(a), y + r * 0.95 * std::sin(a), r * 0.14);
  }
  // The clear operator ignores colour and makes the five tip circles transparent, which notches
  // the petals. It also cuts through any blossom already painted underneath. The normal operator
  // has to come back before the next fill, or that fill would erase too.
  cairo_set_operator(p.cr, CAIRO_OPERATOR_CLEAR);
  cairo_fill(p.cr);
  cairo_set_operator(p.cr, CAIRO_OPERATOR_OVER);
  p.circle(x, y, r * 0.22);
  p.fill(kWhite);
  for (int k = 0; k < 5; ++k) {
    const double a = rot + kPi / 5 + k * 2 * kPi / 5;
    p.circle(x + r * 0.35 * std::cos(a), y + r * 0.35 * std::sin(a), r * 0.06);
  }
  p.fill(kMagenta);
}
void japaneseSakura(Pen& p) {
  Rng rng(0x5A4u);
  for (auto [x, y] : scatter(14, p.w, 24, p.h - 24, 0x5A40u)) {
    // Size and angle are taken once for a blossom, before its copies are drawn. The copies a full
    // width to the left and right are therefore identical, and a blossom cut by one edge goes on
    // at the other.
    const double r = rng.range(16, 26), rot = rng.range(0, 2 * kPi);
    for (double dx : {-double(p.w), 0.0, double(p.w)}) blossom(p, x + dx, y, r, rot);
  }
  for (auto [x, y] : scatter(7, p.w, 10, p.h - 10, 0x5A41u))
    for (double dx : {-double(p.w), 0.0, double(p.w)}) {
      p.petal(x + dx, y, x + dx + 9, y + 5, 4);
      p.fill(kPink);
    }
}
void japaneseShippo(Pen& p) {
  // 32 times the square root of 2 is the distance from a corner circle's centre to that of the
  // circle in the middle. Each circle therefore passes through the centres of its diagonal
  // neighbours, which forms the four-petal lattice.
  const double r = 32 * std::sqrt(2.0);
  p.repeat(64, [&](double x) {
    p.circle(x, 0, r);
    p.circle(x, 64, r);
    p.circle(x + 32, 32, r);
  });
  p.stroke(kIndigo, 3);
}
void japaneseKikko(Pen& p) {
  const double sp = 256.0 / 6, r = sp / std::sqrt(3.0);
  p.repeat(sp, [&](double x) {
    p.star(x + sp / 2, 32, 6, r, 0, kPi / 6 + kPi / 2);
    p.stroke(kIndigo, 3);
    p.star(x + sp / 2, 32, 6, r * 0.55, 0, kPi / 6 + kPi / 2);
    p.fill(unitIndex(x, sp, 2) ? kRed : kIndigo);
  });
}
void japaneseYagasuri(Pen& p) {
  p.repeat(32, [&](double x) {
    const bool odd = unitIndex(x, 32, 2);
    for (int k = -1; k < 3; ++k) {
      // Odd columns drop by half of the 32 pixel pitch. The loop starts one arrow above the
      // picture so that the top is covered in both kinds of column.
      const double y = k * 32 + (odd ? 16 : 0);
      p.poly({{x, y}, {x + 16, y + 14}, {x + 32, y}, {x + 32, y + 18}, {x + 16, y + 32}, {x, y + 18}});
      p.fill(((k & 1) ^ odd) ? kIndigo : kMagenta);
    }
  });
}

// --- Medieval
void fleurDeLis(Pen& p, double cx, double cy, double s) {
  p.petal(cx, cy + 14 * s, cx, cy - 46 * s, 10 * s);
  for (int side = -1; side <= 1; side += 2) {
    p.moveTo(cx + side * 3 * s, cy + 10 * s);
    p.curveTo(cx + side * 30 * s, cy + 8 * s, cx + side * 34 * s, cy - 26 * s, cx + side * 18 * s, cy - 30 * s);
    p.curveTo(cx + side * 26 * s, cy - 14 * s, cx + side * 16 * s, cy - 2 * s, cx + side * 3 * s, cy - 2 * s);
    cairo_close_path(p.cr);
    p.moveTo(cx + side * 3 * s, cy + 18 * s);
    p.curveTo(cx + side * 14 * s, cy + 20 * s, cx + side * 20 * s, cy + 30 * s, cx + side * 14 * s, cy + 40 * s);
    p.curveTo(cx + side * 10 * s, cy + 30 * s, cx + side * 6 * s, cy + 26 * s, cx, cy + 26 * s);
    cairo_close_path(p.cr);
  }
  p.fillKeep(kGold);
  p.stroke(kInk, 2);
  p.rect(cx - 16 * s, cy + 8 * s, 32 * s, 8 * s);
  p.fillKeep(kGold);
  p.stroke(kInk, 2);
}
void medievalFleur(Pen& p) {
  p.repeat(64, [&](double x) { fleurDeLis(p, x + 32, 62, 1.15); });
  rules(p, kLapis, 5, 2.5);
}
void medievalBattlements(Pen& p) {
  std::vector<std::pair<double, double>> top;
  // Each unit has a raised part 18 wide at y 8 and a gap 14 wide at y 24. The units run well past
  // both edges.
  for (int i = -2; i * 32 <= p.w + 64; ++i) {
    const double x = i * 32.0;
    top.push_back({x, 8});
    top.push_back({x + 18, 8});
    top.push_back({x + 18, 24});
    top.push_back({x + 32, 24});
  }
  // Closes the wall along y = 60. The closing edge on the left is slanted, but it lies outside the
  // picture.
  top.push_back({p.w + 96.0, 60});
  top.push_back({-96.0, 60});
  p.poly(top);
  p.fill(rgb(0x6d6a66));
  for (int row = 0; row < 2; ++row) {
    p.line(-4, 24 + row * 18 + 18, p.w + 4, 24 + row * 18 + 18);
    // The upright joints of the lower course move by 16, half a stone, as in laid masonry.
    p.repeat(32, [&](double x) { p.line(x, 24 + row * 18, x, 42 + row * 18); }, row * 16);
  }
  p.stroke(kCream, 2);
}
void medievalLozenges(Pen& p) {
  p.repeat(32, [&](double x) {
    p.poly({{x, 32}, {x + 16, 2}, {x + 32, 32}, {x + 16, 62}});
    p.fill(unitIndex(x, 32, 2) ? kRed : kLapis);
    p.circle(x, 4, 4);
    p.circle(x, 60, 4);
    p.circle(x + 16, 32, 3);
    p.fill(kGold);
  });
}
void medievalGothicvine(Pen& p) {
  p.sine(64, 28, 256);
  p.stroke(kGreen, 5);
  p.repeat(128, [&](double x) {
    const bool up = unitIndex(x, 128, 2) == 0;
    const double lx = x + 64, ly = up ? 22 : 106, d = up ? 1 : -1;
    p.moveTo(x + 64, up ? 44 : 84);
    p.lineTo(lx, ly + 10 * d);
    p.stroke(kGreen, 3);
    p.circle(lx, ly, 9);
    p.circle(lx - 9, ly + 10 * d, 9);
    p.circle(lx + 9, ly + 10 * d, 9);
    p.fill(kGreen);
    p.spiral(x + 16, up ? 92 : 36, 12, 2, 1.2, 0, up);
    p.stroke(kLeaf, 3);
    p.circle(x + 100, up ? 96 : 32, 6);
    p.fill(kRed);
  });
}

// --- Moorish
void moorishArches(Pen& p) {
  p.repeat(128, [&](double x) {
    const double cx = x + 64, cy = 88;
    for (int k = 0; k < 14; ++k) {
      // Fourteen equal wedges share 1.3 half-turns, starting at 0.85. The arch is thus more than a
      // half circle and curves in again at its feet.
      const double a0 = kPi * 0.85 + k * (kPi * 1.3 / 14), a1 = a0 + kPi * 1.3 / 14;
      cairo_new_sub_path(p.cr);
      cairo_arc(p.cr, cx, cy, 58, a0, a1);
      // The inner arc runs backwards from a1 to a0, so the outline goes round a ring segment.
      // Running it forwards would cross the two ends.
      cairo_arc_negative(p.cr, cx, cy, 42, a1, a0);
      cairo_close_path(p.cr);
      p.fill(k % 2 ? kCream : kRed);
    }
    cairo_new_sub_path(p.cr);
    cairo_arc(p.cr, cx, cy, 58, kPi * 0.85, kPi * 2.15);
    p.stroke(kInk, 3);
    p.rect(x + 2, 112, 12, 80);
    p.rect(x + 114, 112, 12, 80);
    p.fillKeep(kCream);
    p.stroke(kInk, 2.5);
  });
  p.line(-4, 12, p.w + 4, 12);
  p.stroke(kGreen, 8);
}
void eightStar(Pen& p, double x, double y, double r) {
  // Two squares, one turned by 45 degrees, go into one path, and a single fill merges them into an
  // eight-pointed star. Their corners lie about 0.99 r from the centre. Nothing is painted here.
  p.rect(x - r * 0.7, y - r * 0.7, r * 1.4, r * 1.4);
  cairo_save(p.cr);
  cairo_translate(p.cr, x, y);
  cairo_rotate(p.cr, kPi / 4);
  p.rect(-r * 0.7, -r * 0.7, r * 1.4, r * 1.4);
  cairo_restore(p.cr);
}
void moorishStartiles(Pen& p) {
  for (int row = 0; row < 2; ++row)
    p.repeat(64, [&](double x) {
      const double cx = x + 32, cy = 32 + row * 64;
      eightStar(p, cx, cy, 28);
      p.fill(kCobalt);
      p.star(cx, cy, 8, 17, 10, 0);
      p.fill(kWhite);
      p.circle(cx, cy, 6);
      p.fill(kGreen);
      // For both rows this comes to y = 64: 32 - 32 + 64 and 96 - 32 + 0. The small star therefore
      // sits in the gap where four tiles meet.
      p.star(x, cy - 32 + (row ? 0 : 64), 4, 12, 5, 0);
      p.fill(kOchre);
    });
}
void moorishArabesque(Pen& p) {
  p.sine(64, 30, 256);
  p.stroke(kGold, 5);
  p.repeat(128, [&](double x) {
    const bool up = unitIndex(x, 128, 2) == 0;
    const double px = x + 64, py = up ? 34 : 94, d = up ? -1 : 1;
    p.spiral(px + 14, py - 8 * d, 18, 3, 1.3, up ? 0 : kPi, up);
    p.stroke(kGold, 4);
    p.petal(px - 6, py, px - 34, py - 20 * d, 9);
    p.petal(px - 6, py, px - 30, py + 24 * d, 7);
    p.fill(kTurquoise);
    p.circle(x, 64, 6);
    p.fill(kCobalt);
  });
}
void moorishRosette(Pen& p) {
  p.repeat(128, [&](double x) {
    const double cx = x + 64, cy = 64;
    p.star(cx, cy, 16, 58, 44, 0);
    p.fill(kCobalt);
    p.star(cx, cy, 8, 40, 24, kPi / 8);
    p.fill(kTurquoise);
    flower(p, cx, cy, 8, 20, 6, kWhite, kOchre, 0);
    p.star(x, 16, 4, 14, 6, 0);
    p.star(x, 112, 4, 14, 6, 0);
    p.fill(kGreen);
  });
}

// --- Kids
void kidsHearts(Pen& p) {
  p.repeat(32, [&](double x) {
    const int i = unitIndex(x, 32, 2);
    p.heart(x + 16, i ? 26 : 38, 12);
    p.fill(i ? kRed : kPink);
  });
}
void kidsStars(Pen& p) {
  p.repeat(32, [&](double x) {
    const int i = unitIndex(x, 32, 2);
    p.star(x + 16, 32, 5, i ? 15 : 11, i ? 6.5 : 4.8);
    p.fill(i ? kYellow : kOrange);
  });
}
void kidsFish(Pen& p) {
  const Col cs[] = {kOrange, kSky, kLeaf, kMagenta};
  p.repeat(128, [&](double x) {
    const int i = unitIndex(x, 128, 4);
    // Four fish of 128 pixels fill the width and swim alternately 14 above and 14 below the
    // middle. The tail takes the colour after the body's.
    const double cx = x + 60, cy = 64 + (i & 1 ? -14 : 14);
    p.poly({{cx + 30, cy}, {cx + 52, cy - 18}, {cx + 52, cy + 18}});
    p.fill(cs[(i + 1) % 4]);
    p.ellipse(cx, cy, 36, 22);
    p.fill(cs[i]);
    for (int k = 0; k < 3; ++k) {
      cairo_new_sub_path(p.cr);
      cairo_arc(p.cr, cx + 4 + k * 9, cy, 14, -0.9, 0.9);
    }
    p.stroke(withAlpha(kWhite, 0.8), 3);
    p.circle(cx - 20, cy - 5, 6);
    p.fill(kWhite);
    p.circle(cx - 21, cy - 5, 3);
    p.fill(kInk);
    p.circle(x + 18, cy - 30, 5);
    p.circle(x + 10, cy - 44, 3);
    p.stroke(kSky, 2);
  });
}
void kidsDaisies(Pen& p) {
  for (int row = 0; row < 2; ++row)
    p.repeat(64, [&](double x) {
      const double cx = x + 32, cy = 36 + row * 58;
      for (int k = 0; k < 10; ++k) {
        const double a = k * kPi / 5;
        p.ellipse(cx + 14 * std::cos(a), cy + 14 * std::sin(a), 10, 5, a);
      }
      p.fillKeep(kWhite);
      p.stroke(rgb(0xb9b2a4), 1.5);
      p.circle(cx, cy, 8);
      p.fill(kYellow);
    }, row * 32);
}
void kidsRainbow(Pen& p) {
  const Col cs[] = {kRed, kOrange, kYellow, kLeaf, kSky, kCobalt, kPurple};
  p.repeat(256, [&](double x) {
    const double cx = x + 128;
    for (int k = 0; k < 7; ++k) {
      cairo_new_sub_path(p.cr);
      // Radii fall by 11, which is also the line width, so the seven bands touch without gaps.
      // From half a turn to a full turn is the upper half of the circle.
      cairo_arc(p.cr, cx, 178, 108 - k * 11, kPi, 2 * kPi);
      p.stroke(cs[k], 11);
    }
    for (double s : {-1.0, 1.0}) {
      const double bx = cx + s * 92;
      p.circle(bx - 14, 176, 14);
      p.circle(bx + 14, 176, 14);
      p.circle(bx, 166, 16);
      p.fill(kWhite);
    }
  });
}
void kidsBalloons(Pen& p) {
  const Col cs[] = {kRed, kYellow, kSky, kMagenta, kLeaf, kOrange, kCobalt, kPink};
  p.repeat(64, [&](double x) {
    const int i = unitIndex(x, 64, 8);
    // Three heights, 30, 42 and 54, are spread over eight balloons, while the colours use all
    // eight places of their list.
    const double cx = x + 32, cy = 30 + (i % 3) * 12;
    p.moveTo(cx, cy + 24);
    p.curveTo(cx - 8, cy + 44, cx + 8, cy + 60, cx - 2, 124);
    p.stroke(kInk, 1.5);
    p.ellipse(cx, cy, 18, 23);
    p.fill(cs[i]);
    p.poly({{cx - 4, cy + 26}, {cx + 4, cy + 26}, {cx, cy + 21}});
    p.fill(cs[i]);
    p.ellipse(cx - 7, cy - 9, 4, 7, 0.5);
    p.fill(withAlpha(kWhite, 0.6));
  });
}

// --- Native American
void nativeArrows(Pen& p) {
  p.repeat(128, [&](double x) {
    p.line(x + 10, 32, x + 100, 32);
    p.stroke(kInk, 4);
    p.poly({{x + 96, 20}, {x + 120, 32}, {x + 96, 44}});
    p.fill(kTerracotta);
    for (int k = 0; k < 3; ++k) {
      p.line(x + 12 + k * 8, 32, x + 4 + k * 8, 18);
      p.line(x + 12 + k * 8, 32, x + 4 + k * 8, 46);
    }
    p.stroke(kTurquoise, 3);
  });
}
void nativeFeathers(Pen& p) {
  const Col tips[] = {kTerracotta, kInk, kTurquoise};
  p.repeat(32, [&](double x) {
    const double cx = x + 16;
    p.petal(cx, 124, cx, 8, 11);
    p.fillKeep(kCream);
    p.stroke(kInk, 2);
    // The clip limits the second fill to the top 34 pixels, so repainting the whole feather
    // colours only its tip. Without the restore, the clip would stay and cut off the shaft and the
    // feathers that follow.
    p.save();
    p.rect(x, 0, 32, 34);
    cairo_clip(p.cr);
    p.petal(cx, 124, cx, 8, 11);
    p.fill(tips[unitIndex(x, 32, 3)]);
    p.restore();
    p.line(cx, 124, cx, 14);
    p.stroke(kInk, 2);
  });
}
void nativeMountains(Pen& p) {
  p.repeat(64, [&](double x) {
    steppedTriangle(p, x + 32, 58, 8, 60, 4);
    p.fill(kTurquoise);
    p.poly({{x + 18, 50}, {x + 25, 40}, {x + 32, 50}, {x + 39, 40}, {x + 46, 50}}, false);
    p.stroke(kCream, 3);
    p.poly({{x - 8, 6}, {x + 8, 6}, {x, 18}});
    p.fill(kTerracotta);
  });
  p.line(-4, 60, p.w + 4, 60);
  p.stroke(kInk, 4);
}
void nativeZia(Pen& p) {
  p.repeat(128, [&](double x) {
    const double cx = x + 64, cy = 64;
    for (int d = 0; d < 4; ++d) {
      const double a = d * kPi / 2;
      const double ca = std::cos(a), sa = std::sin(a);
      for (int k = 0; k < 4; ++k) {
        // Four parallel rays lie 13.5 and 4.5 pixels on both sides of the axis, and the outer two
        // are shorter. The sine and cosine below turn this group through the four directions.
        const double off = (k - 1.5) * 9, len = (k == 0 || k == 3) ? 30 : 40;
        p.line(cx + ca * 26 - sa * off, cy + sa * 26 + ca * off, cx + ca * (26 + len) - sa * off,
               cy + sa * (26 + len) + ca * off);
      }
    }
    squareStroke(p, kTerracotta, 5);
    p.circle(cx, cy, 20);
    p.fillKeep(kTerracotta);
    p.stroke(kInk, 3);
    p.poly({{x, 50}, {x + 12, 64}, {x, 78}, {x - 12, 64}});
    p.fill(kTurquoise);
  });
}
void steppedDiamond(Pen& p, double cx, double cy, double r, double step) {
  std::vector<std::pair<double, double>> pts;
  // The number of steps on one side; at least one, so a radius smaller than the step still gives
  // an outline. Radius 60 with step 6 gives ten.
  const int n = std::max(1, int(r / step));
  for (int q = 0; q < 4; ++q)
    for (int k = 0; k < n; ++k) {
      const double a = k * step, b = (k + 1) * step;
      std::pair<double, double> p0, p1;
      switch (q) {
        // Two points for a step, so the edge moves first down and then across instead of along the
        // diagonal. From the top it goes (0, -60), (0, -54), (6, -54). The other cases do the same
        // for the remaining quarters in clockwise order.
        case 0: p0 = {cx + a, cy - r + a}; p1 = {cx + a, cy - r + b}; break;
        case 1: p0 = {cx + r - a, cy + a}; p1 = {cx + r - b, cy + a}; break;
        case 2: p0 = {cx - a, cy + r - a}; p1 = {cx - a, cy + r - b}; break;
        default: p0 = {cx - r + a, cy - a}; p1 = {cx - r + b, cy - a}; break;
      }
      pts.push_back(p0);
      pts.push_back(p1);
    }
  p.poly(pts);
}
void nativeDazzler(Pen& p) {
  const Col cs[] = {kRed, kInk, kCream, kTurquoise, kOchre};
  p.repeat(128, [&](double x) {
    // Diamonds of radius 60, 48, 36, 24 and 12 are painted from large to small, so each leaves a
    // stepped ring of its colour.
    for (int k = 0; k < 5; ++k) {
      steppedDiamond(p, x + 64, 64, 60 - k * 12, 6);
      p.fill(cs[k]);
    }
    steppedDiamond(p, x, 64, 18, 6);
    p.fill(kInk);
  });
}

// --- Neanderthal
void handShape(Pen& p, double x, double y, double s, double rot) {
  p.save();
  cairo_translate(p.cr, x, y);
  cairo_rotate(p.cr, rot);
  cairo_scale(p.cr, s, s);
  p.ellipse(0, 8, 15, 17);
  cairo_fill(p.cr);
  const double fingers[5][3] = {{-22, -2, -1.1}, {-9, -14, -0.25}, {0, -16, 0}, {9, -14, 0.2}, {16, -10, 0.45}};
  const double lens[5] = {16, 20, 23, 21, 16};
  for (int k = 0; k < 5; ++k) {
    const double a = fingers[k][2];
    const double fx = fingers[k][0] * 0.6, fy = fingers[k][1] * 0.6 + 4;
    // An angle of 0 points straight up, since sine drives x and minus cosine drives y. Positive
    // angles lean right.
    p.line(fx, fy, fx + lens[k] * std::sin(a), fy - lens[k] * std::cos(a));
  }
  // The width is set while the scaling is active, so fingers thicken along with the palm: 8.5 at
  // scale 1.45 strokes about 12.3 pixels. Colour is not set here; the caller's operator decides
  // what the shape does.
  cairo_set_line_width(p.cr, 8.5);
  cairo_stroke(p.cr);
  p.restore();
}
void neanderthalHands(Pen& p) {
  p.repeat(128, [&](double x) {
    const int i = unitIndex(x, 128, 4);
    // Seeding by the repeat's index gives a unit outside the picture the same spray as its twin
    // inside.
    Rng rng(0x4A0Du + std::uint64_t(i));
    const double cx = x + 64, cy = 66;
    for (int k = 0; k < 900; ++k) {
      // The square root spreads the dots evenly over the disc; without it they would crowd the
      // centre. The alpha below falls from 0.5 in the middle to about 0.03 at radius 58, which
      // makes a soft rim.
      const double a = rng.range(0, 2 * kPi), r = 58 * std::sqrt(rng.unit());
      p.circle(cx + r * std::cos(a), cy + r * std::sin(a) * 0.95, rng.range(1.5, 4.5));
      p.fill(withAlpha(kOchreRed, 0.5 * (1 - r / 62)));
    }
    // The hand is erased out of the finished spray and leaves a transparent stencil. It has to
    // come after the dots, and the normal operator must be restored for the next unit.
    cairo_set_operator(p.cr, CAIRO_OPERATOR_CLEAR);
    handShape(p, cx, cy + 4, 1.45, (i - 1.5) * 0.25);
    cairo_set_operator(p.cr, CAIRO_OPERATOR_OVER);
  });
}
void neanderthalOchredots(Pen& p) {
  Rng rng(0x0C4Eu);
  for (int i = 0; i < 16; ++i) {
    // One dot to a 16 pixel column, and 16 columns make the 256 pixel width. The dots alternate
    // between a lower and an upper row, with up to 6 pixels of scatter.
    const double x = i * 16 + rng.range(3, 13), y = (i & 1 ? 22 : 42) + rng.range(-6, 6), r = rng.range(5, 8.5);
    const double a = rng.range(0.55, 0.9);
    for (double dx : {-double(p.w), 0.0, double(p.w)}) {
      p.ellipse(x + dx, y, r, r * rng.range(0.8, 1.0), rng.range(0, kPi));
      p.fill(withAlpha(kOchreRed, a));
    }
  }
}
void neanderthalScratches(Pen& p) {
  p.repeat(64, [&](double x) {
    // Four differently seeded groups fill the 256 pixel width. The index wraps, so the spare units
    // at the sides repeat the marks of those inside.
    Rng rng(0x5C7u + std::uint64_t(unitIndex(x, 64, 4)));
    for (int k = 0; k < 5; ++k) {
      const double bx = x + 8 + k * 8 + rng.range(-1.5, 1.5);
      p.line(bx, 10 + rng.range(0, 4), bx + 6, 54 - rng.range(0, 4));
    }
    p.line(x + 4, 40, x + 50, 22);
    p.stroke(withAlpha(kInk, 0.85), 3);
  });
}
void deerShape(Pen& p, double x, double y, double s) {
  // The transform stays active through fills and strokes, so the legs and antlers of the smaller
  // deer are thinner in proportion.
  p.save();
  cairo_translate(p.cr, x, y);
  cairo_scale(p.cr, s, s);
  p.ellipse(0, 0, 44, 17);
  p.petal(30, -6, 60, -34, 8);
  p.ellipse(64, -38, 12, 7, -0.3);
  p.fill(withAlpha(kOchreRed, 0.9));
  for (double lx : {-30.0, -20.0, 24.0, 34.0}) p.line(lx, 10, lx + (lx < 0 ? -4 : 4), 46);
  p.line(-42, -4, -54, -14);
  p.stroke(kInk, 4);
  p.moveTo(60, -44);
  p.lineTo(50, -70);
  p.moveTo(54, -58);
  p.lineTo(40, -66);
  p.moveTo(64, -44);
  p.lineTo(74, -70);
  p.moveTo(70, -60);
  p.lineTo(84, -66);
  p.stroke(kInk, 3);
  p.restore();
}
void neanderthalDeer(Pen& p) {
  p.repeat(256, [&](double x) {
    deerShape(p, x + 80, 78, 1.0);
    deerShape(p, x + 196, 86, 0.7);
  });
}
void neanderthalSpirals(Pen& p) {
  p.repeat(64, [&](double x) {
    p.spiral(x + 32, 32, 2, 24, 2.5, 0, unitIndex(x, 64, 2) == 0);
    p.stroke(withAlpha(kInk, 0.9), 4);
  });
}

// --- Polish
void tulipHead(Pen& p, double x, double y, double s, Col outer, Col inner) {
  p.petal(x, y, x - 14 * s, y - 26 * s, 8 * s);
  p.petal(x, y, x + 14 * s, y - 26 * s, 8 * s);
  p.fill(outer);
  // The inner petal is painted last and starts slightly lower, which hides where the two outer
  // ones meet.
  p.petal(x, y + 2 * s, x, y - 30 * s, 9 * s);
  p.fill(inner);
}
void polishWycinanki(Pen& p) {
  p.repeat(128, [&](double x) {
    const double cx = x + 64;
    p.line(cx, 186, cx, 44);
    p.stroke(kGreen, 6);
    for (int k = 0; k < 3; ++k) {
      // Three pairs of branches at y 160, 124 and 88, shorter toward the top, each with a
      // two-colour flower at its end.
      const double y = 160 - k * 36;
      for (int s = -1; s <= 1; s += 2) {
        p.petal(cx, y, cx + s * (40 - k * 6), y - 22, 9);
        p.fill(kGreen);
        p.circle(cx + s * (44 - k * 6), y - 26, 9 - k);
        p.fill(k == 1 ? kYellow : kMagenta);
        p.circle(cx + s * (44 - k * 6), y - 26, 4);
        p.fill(kCobalt);
      }
    }
    tulipHead(p, cx, 58, 1.6, kRed, kOrange);
    p.circle(cx, 50, 6);
    p.fill(kYellow);
    p.heart(cx, 176, 10);
    p.fill(kRed);
    p.star(x, 96, 8, 12, 6, 0);
    p.fill(kCobalt);
  });
}
void polishPeacock(Pen& p) {
  p.repeat(32, [&](double x) {
    const double cx = x + 16, cy = 32;
    for (int k = 0; k < 10; ++k) {
      const double a = k * kPi / 5;
      p.circle(cx + 13 * std::cos(a), cy + 13 * std::sin(a), 2.2);
    }
    p.fill(kCobalt);
    p.circle(cx, cy, 8);
    p.fill(kCobalt);
    p.circle(cx, cy, 3.5);
    p.fill(kLeaf);
  });
  rules(p, kCobalt, 4, 3);
}
void polishTulips(Pen& p) {
  p.repeat(128, [&](double x) {
    const double cx = x + 64;
    p.moveTo(cx, 124);
    p.curveTo(cx - 4, 100, cx + 4, 80, cx, 62);
    p.stroke(kGreen, 4);
    p.petal(cx, 118, cx - 30, 80, 9);
    p.petal(cx, 118, cx + 30, 80, 9);
    p.fill(kGreen);
    tulipHead(p, cx, 64, 1.5, kCobalt, kSky);
    p.circle(cx, 56, 4);
    p.fill(kYellow);
    for (int s = -1; s <= 1; s += 2) {
      flower(p, cx + s * 40, 40, 6, 11, 4, kRed, kYellow);
      p.circle(cx + s * 46, 104, 5);
      p.fill(kOchre);
    }
  });
}
void polishLowicz(Pen& p) {
  const Col cs[] = {kOrange, kGreen, kInk, kMagenta, kYellow, kCobalt, kRed, kLeaf};
  // The eight widths add up to 64, and four rounds make the 256 pixel picture. A new width has to
  // keep that sum.
  const int widths[] = {12, 6, 4, 10, 6, 8, 4, 14};  // 64 pixels, repeated four times
  double x = 0;
  for (int rep = 0; rep < 4; ++rep)
    for (int k = 0; k < 8; ++k) {
      p.rect(x, 0, widths[k], 128);
      // The colours move on by three places in each round, so the stripes keep their rhythm of
      // widths while the colours differ over the whole picture.
      p.fill(cs[(k + rep * 3) % 8]);
      x += widths[k];
    }
}
void polishFolkhearts(Pen& p) {
  p.repeat(64, [&](double x) {
    p.heart(x + 16, 32, 14);
    p.fill(kRed);
    flower(p, x + 48, 32, 5, 10, 4, kCobalt, kYellow);
    p.petal(x + 32, 40, x + 38, 52, 3);
    p.petal(x + 32, 24, x + 38, 12, 3);
    p.fill(kGreen);
  });
}

// --- Islamic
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
    // These stars are painted after both rows and lie over the points where the tiles meet, at y =
    // 64.
    p.star(x, 64, 4, 16, 8, 0);
    p.fillKeep(kCobalt);
    p.stroke(kWhite, 2);
  });
}
void islamicHexagram(Pen& p) {
  for (int row = 0; row < 2; ++row)
    p.repeat(64, [&](double x) {
      const double cx = x + 32, cy = 34 + row * 60;
      // An inner radius of 0 asks for a plain hexagon. The star inside uses the default start and
      // points upward.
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
    // Both arcs have the radius of the full opening, 96, and are centred on the opposite foot.
    // They meet at x + 112 - 48 = x + 16 + 48 = x + 64, about 83 pixels above the springing line,
    // which gives a pointed arch.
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
  // The block is 32 cells of 8 pixels by 8 cells, exactly the 256 by 64 picture, so it needs no
  // repeat. The cells lie on whole pixels and share one fill, so no hairlines show between them.
  for (int y = 0; y < 8; ++y)
    for (int c = 0; c < 32; ++c)
      if (rows[y][c] == '#') p.rect(c * 8, y * 8, 8, 8);
  p.fill(kCobalt);
}

// --- Hindi
void hindiMandala(Pen& p) {
  p.repeat(128, [&](double x) {
    const double cx = x + 64, cy = 64;
    for (int k = 0; k < 16; ++k) {
      const double a = k * kPi / 8;
      // This outer ring of sixteen petals is filled before the flower, whose eight petals reach to
      // radius 36 and cover the inner tips.
      p.petal(cx + 34 * std::cos(a), cy + 34 * std::sin(a), cx + 58 * std::cos(a), cy + 58 * std::sin(a), 7);
    }
    p.fill(kOrange);
    flower(p, cx, cy, 8, 36, 11, kMagenta, kGold, kPi / 8);
    p.circle(cx, cy, 12);
    p.stroke(kWhite, 3);
    for (int k = 0; k < 8; ++k) {
      const double a = k * kPi / 4;
      p.circle(cx + 22 * std::cos(a), cy + 22 * std::sin(a), 2.5);
    }
    p.fill(kWhite);
  });
}
void hindiRangoli(Pen& p) {
  const Col cs[] = {kMagenta, kOrange, kYellow, kLeaf, kSky};
  p.repeat(128, [&](double x) {
    const double cx = x + 64, cy = 64;
    for (int k = 0; k < 8; ++k) {
      const double a = k * kPi / 4;
      p.petal(cx, cy, cx + 56 * std::cos(a), cy + 56 * std::sin(a), 15);
      // Petals are filled one by one, so each overlaps the one before it near the centre. The
      // small white petals and the red disc cover that area afterwards.
      p.fill(cs[k % 5]);
    }
    for (int k = 0; k < 8; ++k) {
      const double a = k * kPi / 4 + kPi / 8;
      p.petal(cx, cy, cx + 34 * std::cos(a), cy + 34 * std::sin(a), 8);
    }
    p.fill(kWhite);
    p.circle(cx, cy, 10);
    p.fill(kRed);
    for (int k = 0; k < 16; ++k) {
      const double a = k * kPi / 8;
      p.circle(cx + 60 * std::cos(a), cy + 60 * std::sin(a), 2.5);
    }
    p.fill(kWhite);
  });
}
void hindiFeather(Pen& p) {
  p.line(-4, 64, p.w + 4, 64);
  p.stroke(rgb(0x6b7a3c), 3);
  p.repeat(128, [&](double x) {
    for (int k = -7; k <= 7; ++k) {
      // Barbs further from the middle start a little later along the shaft, two pixels for each
      // place, which gives the base of the feather a pointed shape.
      const double bx = x + 14 + std::abs(k) * 2.0;
      p.moveTo(bx, 64);
      p.curveTo(bx + 20, 64 + k * 3.0, bx + 50, 64 + k * 6.5, bx + 70, 64 + k * 7.5);
    }
    p.stroke(withAlpha(rgb(0x7d9a3a), 0.9), 1.6);
    const double cx = x + 84;
    p.ellipse(cx, 64, 30, 24);
    p.fill(rgb(0x9bb33c));
    p.ellipse(cx, 64, 22, 18);
    p.fill(kGold);
    p.ellipse(cx - 2, 64, 16, 13);
    p.fill(kTurquoise);
    p.ellipse(cx - 4, 64, 10, 9);
    p.fill(kCobalt);
    p.heart(cx - 5, 64, 5);
    p.fill(kIndigo);
  });
}
void hindiKolam(Pen& p) {
  p.sine(32, 16, 64);
  p.stroke(kTerracotta, 3.5);
  // The second line is the first shifted by half a period, so the two mirror each other and
  // enclose a row of eyes for the dots.
  p.sine(32, 16, 64, kPi);
  p.stroke(kTerracotta, 3.5);
  p.repeat(32, [&](double x) { p.circle(x + 16, 32, 3.5); });
  p.repeat(64, [&](double x) {
    p.circle(x, 10, 3);
    p.circle(x, 54, 3);
  }, 32);
  p.fill(kInk);
}
void hindiBandhani(Pen& p) {
  band(p, kRed, 0, 64);
  for (int row = 0; row < 4; ++row)
    p.repeat(16, [&](double x) {
      // Four rows at a pitch of 16 fill the 64 pixel height. Odd rows move by 8, which sets the
      // knots in a diagonal grid.
      const double cx = x + 8, cy = 8 + row * 16;
      p.rect(cx - 3, cy - 3, 6, 6);
      p.fill(kWhite);
      p.circle(cx, cy, 1.2);
      p.fill(kRed);
    }, (row & 1) * 8);
  p.repeat(64, [&](double x) {
    for (int k = 0; k < 8; ++k) {
      const double a = k * kPi / 4;
      p.circle(x + 32 + 14 * std::cos(a), 32 + 14 * std::sin(a), 3.5);
    }
    p.fill(kYellow);
  });
}

// --- Basic II
void basic2Doublezigzag(Pen& p) {
  for (int r = 0; r < 2; ++r) {
    std::vector<std::pair<double, double>> pts;
    // The first line swings between y 18 and 52 and the second between 78 and 112.
    for (int i = -2; i * 32 <= p.w + 64; ++i) pts.push_back({i * 32.0, 18 + r * 60 + ((i & 1) ? 34 : 0)});
    p.poly(pts, false);
    p.stroke(r ? kOchreRed : kInk, 7);
  }
}
void basic2Teeth(Pen& p) {
  p.repeat(32, [&](double x) {
    p.poly({{x, 0}, {x + 32, 0}, {x + 16, 24}});
    p.poly({{x + 16, 64}, {x + 48, 64}, {x + 32, 40}});
  });
  p.fill(kInk);
}
void basic2Rings(Pen& p) {
  p.repeat(32, [&](double x) {
    p.circle(x + 16, 32, 11);
    p.stroke(kInk, unitIndex(x, 32, 2) ? 6 : 3);
  });
}
void basic2Crosshatch(Pen& p) {
  // Lines start every 16 pixels and cross 64 pixels while falling 64, so they lie at 45 degrees.
  // Starting at -64 brings in the diagonals that enter from the left side.
  for (int x = -64; x < p.w + 64; x += 16) {
    p.line(x, 0, x + 64, 64);
    p.line(x + 64, 0, x, 64);
  }
  p.stroke(kInk, 2.5);
}
void basic2Diamonds(Pen& p) {
  p.repeat(32, [&](double x) {
    p.poly({{x + 2, 32}, {x + 16, 8}, {x + 30, 32}, {x + 16, 56}});
    p.stroke(kInk, 4);
    p.circle(x, 32, 3);
    p.fill(kOchreRed);
  });
}
void basic2Bubbles(Pen& p) {
  Rng rng(0xB0B1u);
  for (auto [x, y] : scatter(16, p.w, 16, p.h - 16, 0xB0B2u)) {
    // The radius is fixed before the three copies are drawn, so a bubble cut by one side edge is
    // completed at the other.
    const double r = rng.range(6, 16);
    for (double dx : {-double(p.w), 0.0, double(p.w)}) {
      p.circle(x + dx, y, r);
      p.stroke(kSky, 3);
      p.circle(x + dx - r * 0.35, y - r * 0.35, r * 0.2);
      p.fill(kCobalt);
    }
  }
}

// --- Gradient
void verticalGradient(Pen& p, const std::vector<std::pair<double, Col>>& stops) {
  // The gradient runs from the top edge to the bottom one, and the stops are fractions of that
  // height. Every column is the same, so the picture tiles sideways at any width.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, p.h);
  for (auto& [t, c] : stops) cairo_pattern_add_color_stop_rgba(g, t, c.r, c.g, c.b, c.a);
  p.rect(0, 0, p.w, p.h);
  cairo_set_source(p.cr, g);
  cairo_fill(p.cr);
  // The context holds its own reference while the pattern is its source, so this gives up only the
  // local one.
  cairo_pattern_destroy(g);
}
// The lower stop keeps the cobalt colour and changes only its alpha, so the fade does not turn
// dark on the way.
void gradientFade(Pen& p) { verticalGradient(p, {{0, kCobalt}, {1, withAlpha(kCobalt, 0)}}); }
void gradientSunset(Pen& p) {
  verticalGradient(p, {{0, kYellow}, {0.35, kOrange}, {0.7, kRed}, {1, kPurple}});
}
void gradientOcean(Pen& p) { verticalGradient(p, {{0, rgb(0x8fd3d0)}, {0.5, kTurquoise}, {1, kIndigo}}); }
void gradientSpectrum(Pen& p) {
  verticalGradient(p, {{0, kRed}, {0.2, kOrange}, {0.4, kYellow}, {0.6, kLeaf}, {0.8, kCobalt}, {1, kPurple}});
}
void gradientSmoke(Pen& p) {
  Rng rng(0x5307u);
  for (int k = 0; k < 260; ++k) {
    // Squaring t crowds the puffs toward the top: t = 0.5 lands at a quarter of the height. Lower
    // puffs are also smaller and fainter, with alpha falling from 0.077 to 0.007.
    const double x = rng.range(0, p.w), t = rng.unit(), y = t * t * p.h, r = rng.range(10, 34) * (1.2 - t * 0.6);
    for (double dx : {-double(p.w), 0.0, double(p.w)}) {
      p.circle(x + dx, y, r);
      p.fill(withAlpha(kInk, 0.07 * (1.1 - t)));
    }
  }
}

// --- Modern
void modernTerrazzo(Pen& p) {
  const Col cs[] = {kTerracotta, rgb(0x8aa58a), kInk, kOchre, kPink, rgb(0x9aa7b8)};
  Rng rng(0x7E22u);
  for (int k = 0; k < 90; ++k) {
    const double x = rng.range(0, p.w), y = rng.range(6, p.h - 6), r = rng.range(3, 11);
    const int n = 4 + int(rng.unit() * 3);
    std::vector<double> ang, rad;
    for (int i = 0; i < n; ++i) {
      // Corner i stays within the first 60 percent of its share of the circle, so angles rise
      // steadily and the chip's outline does not cross itself.
      ang.push_back((i + rng.range(0, 0.6)) * 2 * kPi / n);
      rad.push_back(r * rng.range(0.6, 1.0));
    }
    // The modulo keeps the index inside the six colours even if the random value were to reach 1.
    const Col c = cs[int(rng.unit() * 6) % 6];
    // Angles, radii and colour are already fixed here, so the copies on both sides match the
    // original.
    for (double dx : {-double(p.w), 0.0, double(p.w)}) {
      std::vector<std::pair<double, double>> pts;
      for (int i = 0; i < n; ++i) pts.push_back({x + dx + rad[i] * std::cos(ang[i]), y + rad[i] * std::sin(ang[i])});
      p.poly(pts);
      p.fill(c);
    }
  }
}
void modernMemphis(Pen& p) {
  p.repeat(128, [&](double x) {
    const int i = unitIndex(x, 128, 4);
    p.moveTo(x + 6, 30);
    for (int k = 1; k <= 8; ++k) p.lineTo(x + 6 + k * 6, k & 1 ? 20 : 30);
    p.stroke(kInk, 3.5);
    p.poly({{x + 70, 46}, {x + 96, 14}, {x + 110, 52}});
    p.stroke(kMagenta, 4);
    p.circle(x + 30, 90, 15);
    p.fill(i & 1 ? kYellow : kTurquoise);
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b) p.circle(x + 80 + a * 8, 82 + b * 8, 2);
    p.fill(kInk);
    p.moveTo(x + 56, 118);
    p.curveTo(x + 70, 100, x + 84, 124, x + 100, 108);
    p.curveTo(x + 110, 98, x + 118, 110, x + 124, 100);
    p.stroke(kCobalt, 4);
    p.rect(x + 52, 62, 12, 12);
    p.fill(kPink);
  });
}
void modernBauhaus(Pen& p) {
  const Col cs[] = {kRed, kYellow, kCobalt, kInk};
  p.repeat(64, [&](double x) {
    const int i = unitIndex(x, 64, 8);
    for (int row = 0; row < 2; ++row) {
      const double y = row * 64;
      const int kind = (i * 3 + row * 5) % 5;
      const Col c = cs[(i + row * 2) % 4];
      switch (kind) {
        case 0: p.circle(x + 32, y + 32, 26); break;
        case 1:
          cairo_new_sub_path(p.cr);
          cairo_arc(p.cr, x + 32, y + 58, 28, kPi, 2 * kPi);
          break;
        case 2: p.rect(x + 8, y + 8, 48, 48); break;
        case 3: p.poly({{x + 6, y + 58}, {x + 32, y + 6}, {x + 58, y + 58}}); break;
        default:
          cairo_new_sub_path(p.cr);
          cairo_move_to(p.cr, x + 6, y + 6);
          // The path starts at the corner, so Cairo adds a straight line to the start of the arc
          // and the closed shape becomes a quarter disc.
          cairo_arc(p.cr, x + 6, y + 6, 52, 0, kPi / 2);
          cairo_close_path(p.cr);
      }
      p.fill(c);
    }
  });
}
void modernOpart(Pen& p) {
  for (int k = 0; k < 13; ++k) {
    const double y0 = 4 + k * 10;
    for (int x = -4; x <= p.w + 4; x += 2) {
      const double bulge = std::sin(kPi * (y0 / p.h));
      // The bulge is greatest at half height, where the waves swing by 7 pixels, and shrinks to
      // almost nothing at the top and bottom lines. The phase moves by 0.45 from line to line,
      // which makes the waves drift sideways.
      const double y = y0 + 7 * bulge * std::sin(2 * kPi * x / 128 + k * 0.45);
      if (x == -4) p.moveTo(x, y);
      else p.lineTo(x, y);
    }
    p.stroke(kInk, 3.5);
  }
}
void modernStrokes(Pen& p) {
  const Col cs[] = {kInk, kCobalt, kTerracotta};
  Rng rng(0x57E0u);
  for (int k = 0; k < 9; ++k) {
    const double x = k * p.w / 9.0 + rng.range(0, 20), y = rng.range(20, 44), len = rng.range(36, 62);
    const double a = rng.range(-0.25, 0.25), wdt = rng.range(12, 18);
    const Col c = cs[k % 3];
    for (double dx : {-double(p.w), 0.0, double(p.w)}) {
      p.line(x + dx, y, x + dx + len * std::cos(a), y + len * std::sin(a));
      p.stroke(withAlpha(c, 0.85), wdt);
      for (int b = -2; b <= 2; ++b) {
        const double o = b * wdt * 0.18;
        p.line(x + dx + len * 0.5, y + o, x + dx + len * std::cos(a) + 6, y + len * std::sin(a) + o);
      }
      p.stroke(withAlpha(c, 0.5), 1.5);
    }
  }
}
void modernPixels(Pen& p) {
  const Col cs[] = {kMagenta, kTurquoise, kYellow, kCobalt};
  for (int s = 0; s < 4; ++s) {
    // Each of the four figures has its own seed, so changing one seed leaves the other three as
    // they are.
    Rng rng(0x81C5u + std::uint64_t(s));
    bool cell[8][4];
    for (auto& row : cell)
      for (bool& c : row) c = rng.unit() < 0.55;
    for (int y = 0; y < 8; ++y)
      for (int c = 0; c < 4; ++c)
        if (cell[y][c]) {
          p.rect(s * 64 + 4 + c * 7, y * 8, 7, 8);
          // Only the left four columns are random; this draws column c again as column 7 - c.
          // Eight columns of 7 pixels leave a margin of 4 on both sides of a 64 pixel cell.
          p.rect(s * 64 + 4 + (7 - c) * 7, y * 8, 7, 8);
        }
    p.fill(cs[s]);
  }
}

// --- Pro
void proGoldmeander(Pen& p) {
  band(p, kCobalt, 0, 128);
  // The cells are 14 pixels here, so a turn is 84 wide on the same 128 pixel pitch and stands
  // within the borders. The line below ties the turns together.
  p.repeat(128, [&](double x) { meanderPath(p, x + 8, 14); });
  squareStroke(p, kGold, 9);
  p.line(-4, 7 * 14 + 10, p.w + 4, 7 * 14 + 10);
  squareStroke(p, kGold, 6);
  rules(p, kCream, 2, 3);
}
void lotusFan(Pen& p, double x, double y, double s, Col c) {
  for (int k = -2; k <= 2; ++k) {
    const double a = -kPi / 2 + k * 0.42;
    // The outer petals rise less, since the vertical part is cut by 12 percent for each place from
    // the middle. This flattens the fan.
    p.petal(x, y, x + 30 * s * std::cos(a), y + 30 * s * std::sin(a) * (1 - std::abs(k) * 0.12), 8 * s);
  }
  p.fillKeep(withAlpha(c, 0.35));
  p.stroke(c, 2.5);
}
void proCobaltscroll(Pen& p) {
  band(p, kWhite, 0, 192);
  p.sine(100, 34, 256);
  p.stroke(kCobalt, 5);
  p.repeat(128, [&](double x) {
    const bool up = unitIndex(x, 128, 2) == 0;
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
    // The two lines nearest the edges are heavier, 5 against 2.5. Comparing the doubles for
    // equality works because they are the same literals as in the list.
    p.line(-4, y, p.w + 4, y);
    p.stroke(kCobalt, y == 10.0 || y == 182.0 ? 5 : 2.5);
  }
}
void carnation(Pen& p, double x, double y, double s) {
  p.moveTo(x, y);
  for (int k = 0; k <= 8; ++k) {
    // Nine points over the upper half circle alternate between radius 28 and 22, both times s,
    // which gives the flower a toothed edge. The path started at the base and closes there.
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
    // Tulips and carnations alternate, so the true repeat is 256 pixels, half of the picture.
    const bool tulip = unitIndex(x, 128, 2) == 0;
    const double cx = x + 64;
    p.moveTo(cx, 186);
    p.curveTo(cx - 10, 150, cx + 10, 120, cx, 96);
    p.stroke(kGreen, 4);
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
          // The three rays must point into the tile from whichever corner they start. From the top
          // left they go at 0, 45 and 90 degrees; from the top right the same fan is mirrored to
          // 180, 135 and 90; the lower corners negate the turn and point up.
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
  p.circle(x, y, r * 0.22);
  p.fill(line);
}
void proImari(Pen& p) {
  p.repeat(128, [&](double x) {
    // Red and blue panels alternate and cover the full height, so this stamp has no transparent
    // ground.
    const bool red = unitIndex(x, 128, 2) == 0;
    p.rect(x, 0, 128, 192);
    p.fill(red ? rgb(0xc0452c) : kCobalt);
    if (red) {
      chrysanthemum(p, x + 64, 96, 44, kGold, rgb(0x7a2a18));
      for (int k = 0; k < 4; ++k) p.circle(x + 16 + (k & 1) * 96, 24 + (k / 2) * 144, 8);
      p.fill(kGold);
    } else {
      // The sine helper draws across the whole picture, so the panel is clipped first to keep the
      // wave out of its neighbours. The restore lifts the clip before the flowers.
      p.save();
      p.rect(x, 0, 128, 192);
      cairo_clip(p.cr);
      p.sine(96, 30, 128);
      p.stroke(kWhite, 3);
      p.restore();
      flower(p, x + 32, 66, 5, 18, 7, kWhite, kRed);
      flower(p, x + 96, 126, 5, 18, 7, kWhite, kRed);
      p.petal(x + 64, 96, x + 84, 70, 6);
      p.fill(kWhite);
    }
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
  // The ramp is only 64 pixels long, and reflecting it carries the sheen over the rest of the
  // picture. It is light at both ends and dark in the middle, so it reads the same in either
  // direction and meets itself at the seam.
  cairo_pattern_set_extend(g, CAIRO_EXTEND_REFLECT);
  cairo_set_source(p.cr, g);
  cairo_set_line_width(p.cr, 5);
  p.sine(64, 26, 256);
  cairo_stroke(p.cr);
  p.sine(64, 26, 256, kPi);
  cairo_stroke(p.cr);
  p.repeat(128, [&](double x) {
    p.spiral(x + 64, 64, 16, 2, 1.4, 0, true);
    cairo_set_source(p.cr, g);
    cairo_stroke(p.cr);
    // Four leaves are gathered above and below the spiral and filled together once, after the
    // source is set.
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
  cairo_pattern_destroy(g);
}

// ---------------------------------------------------------------- the table

struct PatternArt {
  const char* name;  // picture name under _brushes/
  int strips;        // Height of the item
  int width;         // picture width; TilingX = 2048 / width
  void (*draw)(Pen&);
};

// Families in catalogue order; the first priced pattern of each also makes
// the family's category icon.
const std::vector<std::pair<const char*, std::vector<PatternArt>>>& patternFamilies() {
  // Built once, on the first call, and kept for the program's life, so callers may hold pointers
  // to its rows. The order matters: the first pattern of a family becomes its category icon, and
  // the icon for the whole catalogue picks families by number.
  static const std::vector<std::pair<const char*, std::vector<PatternArt>>> families = {
      {"basic",
       {{"pattern_basic_dots", 1, 256, basicDots}, {"pattern_basic_lines", 1, 128, basicLines},
        {"pattern_basic_zigzag", 1, 256, basicZigzag}, {"pattern_basic_waves", 1, 256, basicWaves},
        {"pattern_basic_checks", 1, 256, basicChecks}, {"pattern_basic_scallops", 2, 256, basicScallops}}},
      {"african",
       {{"pattern_african_kente", 2, 512, africanKente}, {"pattern_african_mudcloth", 2, 512, africanMudcloth},
        {"pattern_african_triangles", 1, 256, africanTriangles}, {"pattern_african_fence", 2, 256, africanFence},
        {"pattern_african_kuba", 1, 256, africanKuba}}},
      {"aztec",
       {{"pattern_aztec_stepfret", 2, 512, aztecStepfret}, {"pattern_aztec_pyramids", 2, 512, aztecPyramids},
        {"pattern_aztec_sun", 3, 512, aztecSun}, {"pattern_aztec_serpent", 1, 512, aztecSerpent},
        {"pattern_aztec_eyes", 1, 256, aztecEyes}}},
      {"celtic",
       {{"pattern_celtic_plait", 2, 256, celticPlait}, {"pattern_celtic_triskele", 2, 256, celticTriskele},
        {"pattern_celtic_key", 1, 256, celticKey}, {"pattern_celtic_twist", 1, 256, celticTwist}}},
      {"chinese",
       {{"pattern_chinese_clouds", 2, 512, chineseClouds}, {"pattern_chinese_lattice", 1, 256, chineseLattice},
        {"pattern_chinese_coins", 1, 256, chineseCoins}, {"pattern_chinese_shou", 2, 256, chineseShou},
        {"pattern_chinese_seawaves", 2, 512, chineseSeawaves}, {"pattern_chinese_thunder", 1, 256, chineseThunder}}},
      {"egyptian",
       {{"pattern_egyptian_lotus", 2, 512, egyptianLotus}, {"pattern_egyptian_papyrus", 2, 256, egyptianPapyrus},
        {"pattern_egyptian_ankh", 2, 256, egyptianAnkh}, {"pattern_egyptian_eye", 2, 512, egyptianEye},
        {"pattern_egyptian_khekher", 2, 256, egyptianKhekher}}},
      {"greek",
       {{"pattern_greek_meander", 2, 256, greekMeander}, {"pattern_greek_wave", 1, 256, greekWave},
        {"pattern_greek_palmette", 2, 512, greekPalmette}, {"pattern_greek_eggdart", 1, 256, greekEggdart},
        {"pattern_greek_laurel", 1, 512, greekLaurel}}},
      {"indian",
       {{"pattern_indian_paisley", 2, 512, indianPaisley}, {"pattern_indian_rosettes", 2, 256, indianRosettes},
        {"pattern_indian_vine", 1, 512, indianVine}, {"pattern_indian_buti", 1, 256, indianButi}}},
      {"japanese",
       {{"pattern_japanese_seigaiha", 2, 256, japaneseSeigaiha}, {"pattern_japanese_asanoha", 1, 256, japaneseAsanoha},
        {"pattern_japanese_sakura", 2, 512, japaneseSakura}, {"pattern_japanese_shippo", 1, 256, japaneseShippo},
        {"pattern_japanese_kikko", 1, 256, japaneseKikko}, {"pattern_japanese_yagasuri", 1, 256, japaneseYagasuri}}},
      {"medieval",
       {{"pattern_medieval_fleur", 2, 256, medievalFleur}, {"pattern_medieval_battlements", 1, 256, medievalBattlements},
        {"pattern_medieval_lozenges", 1, 256, medievalLozenges},
        {"pattern_medieval_gothicvine", 2, 512, medievalGothicvine}}},
      {"moorish",
       {{"pattern_moorish_arches", 3, 512, moorishArches}, {"pattern_moorish_startiles", 2, 256, moorishStartiles},
        {"pattern_moorish_arabesque", 2, 512, moorishArabesque}, {"pattern_moorish_rosette", 2, 256, moorishRosette}}},
      {"kids",
       {{"pattern_kids_hearts", 1, 256, kidsHearts}, {"pattern_kids_stars", 1, 256, kidsStars},
        {"pattern_kids_fish", 2, 512, kidsFish}, {"pattern_kids_daisies", 2, 256, kidsDaisies},
        {"pattern_kids_rainbow", 3, 512, kidsRainbow}, {"pattern_kids_balloons", 2, 512, kidsBalloons}}},
      {"native",
       {{"pattern_native_arrows", 1, 512, nativeArrows}, {"pattern_native_feathers", 2, 256, nativeFeathers},
        {"pattern_native_mountains", 1, 256, nativeMountains}, {"pattern_native_zia", 2, 256, nativeZia},
        {"pattern_native_dazzler", 2, 256, nativeDazzler}}},
      {"neanderthal",
       {{"pattern_neanderthal_hands", 2, 512, neanderthalHands},
        {"pattern_neanderthal_ochredots", 1, 256, neanderthalOchredots},
        {"pattern_neanderthal_scratches", 1, 256, neanderthalScratches},
        {"pattern_neanderthal_deer", 2, 512, neanderthalDeer},
        {"pattern_neanderthal_spirals", 1, 256, neanderthalSpirals}}},
      {"polish",
       {{"pattern_polish_wycinanki", 3, 512, polishWycinanki}, {"pattern_polish_peacock", 1, 256, polishPeacock},
        {"pattern_polish_tulips", 2, 512, polishTulips}, {"pattern_polish_lowicz", 2, 256, polishLowicz},
        {"pattern_polish_folkhearts", 1, 256, polishFolkhearts}}},
      {"islamic",
       {{"pattern_islamic_khatam", 2, 256, islamicKhatam}, {"pattern_islamic_hexagram", 2, 256, islamicHexagram},
        {"pattern_islamic_girih", 2, 512, islamicGirih}, {"pattern_islamic_mihrab", 3, 512, islamicMihrab},
        {"pattern_islamic_kufic", 1, 256, islamicKufic}}},
      {"hindi",
       {{"pattern_hindi_mandala", 2, 256, hindiMandala}, {"pattern_hindi_rangoli", 2, 256, hindiRangoli},
        {"pattern_hindi_feather", 2, 512, hindiFeather}, {"pattern_hindi_kolam", 1, 256, hindiKolam},
        {"pattern_hindi_bandhani", 1, 256, hindiBandhani}}},
      {"basic2",
       {{"pattern_basic2_doublezigzag", 2, 256, basic2Doublezigzag}, {"pattern_basic2_teeth", 1, 256, basic2Teeth},
        {"pattern_basic2_rings", 1, 256, basic2Rings}, {"pattern_basic2_crosshatch", 1, 128, basic2Crosshatch},
        {"pattern_basic2_diamonds", 1, 256, basic2Diamonds}, {"pattern_basic2_bubbles", 2, 512, basic2Bubbles}}},
      {"gradient",
       {{"pattern_gradient_fade", 4, 128, gradientFade}, {"pattern_gradient_sunset", 4, 128, gradientSunset},
        {"pattern_gradient_ocean", 4, 128, gradientOcean}, {"pattern_gradient_spectrum", 4, 128, gradientSpectrum},
        {"pattern_gradient_smoke", 3, 512, gradientSmoke}}},
      {"modern",
       {{"pattern_modern_terrazzo", 2, 512, modernTerrazzo}, {"pattern_modern_memphis", 2, 512, modernMemphis},
        {"pattern_modern_bauhaus", 2, 512, modernBauhaus}, {"pattern_modern_opart", 2, 256, modernOpart},
        {"pattern_modern_strokes", 1, 512, modernStrokes}, {"pattern_modern_pixels", 1, 256, modernPixels}}},
      {"pro",
       {{"pattern_pro_goldmeander", 2, 256, proGoldmeander}, {"pattern_pro_cobaltscroll", 3, 512, proCobaltscroll},
        {"pattern_pro_iznik", 3, 512, proIznik}, {"pattern_pro_delft", 2, 256, proDelft},
        {"pattern_pro_imari", 3, 512, proImari}, {"pattern_pro_lustre", 2, 512, proLustre}}},
  };
  return families;
}

// The key becomes part of the file names, so renaming one renames both the swatch and its icon.
// The colour is a packed number as taken by rgb.
struct PaintArt {
  const char* key;
  int colour;
};
const PaintArt kPaints[] = {
    {"white", 0xf7f5ef},     {"cobalt", 0x1f3d8f},   {"brick", 0xa63d26},   {"black", 0x000000},
    {"ochre", 0xcf9a2e},     {"sand", 0xdcc594},     {"slate", 0x6f7780},   {"leaf", 0x5c9a3c},
    {"sky", 0x78b4e3},       {"orange", 0xe9772a},   {"chocolate", 0x5a3420}, {"ivory", 0xf1e7cc},
    {"olive", 0x7c7a33},     {"rose", 0xe58aa3},     {"lemon", 0xf2dd4a},   {"violet", 0x6b3a8c},
    {"navy", 0x1b2650},      {"turquoise", 0x1f9a94}, {"mint", 0x9fd8b8},   {"coral", 0xef7f68},
    {"crimson", 0xa8152f},   {"lavender", 0xb5a2d8}, {"plum", 0x6e2a4f},    {"emerald", 0x0f7a4a},
    {"copper", 0xb66a3c},    {"gold", 0xd4a63a},
};

// Unfired bodies (the fired surfaces come from the glaze_textures module).
struct ClayArt {
  const char* key;
  // The base colour of the body and the colour its specks blend toward. The speck may be lighter
  // than the body, as it is for the black clay.
  int unfired, speck;
  double speckle;  // iron spots
  double grain;    // grain of an open body
};
const ClayArt kClays[] = {
    {"terracotta", 0x9c5c40, 0x5a2a18, 0.15, 0.8}, {"buff", 0xb39a78, 0x5b3a22, 0.45, 0.6},
    {"speckled", 0xa39e94, 0x3e2a1c, 1.0, 0.3},    {"majolica", 0xcdc2ae, 0x8a6a40, 0.05, 0.2},
    {"raku", 0x9e9a92, 0x2a2624, 0.1, 0.5},         {"black", 0x4d4845, 0x6a5a4a, 0.2, 0.4},
    {"celadon", 0xa9a8a2, 0x40604e, 0.05, 0.2},     {"porcelain", 0xe6e3dc, 0x9aa4b4, 0.0, 0.0},
};

// ---------------------------------------------------------------- icons

void roundedRect(Pen& p, double x, double y, double w, double h, double r) {
  // Four corner arcs in clockwise order; Cairo adds the straight sides between them. r should not
  // exceed half of the shorter side, or the arcs would overlap.
  cairo_new_sub_path(p.cr);
  cairo_arc(p.cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(p.cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(p.cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(p.cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(p.cr);
}

// Fills the current clip with `pattern` scaled to `height`, repeated sideways, centred on y.
void paintPattern(Pen& icon, Pen& pattern, double y, double height) {
  // The caller sets the clip before calling. Saving and restoring confines the scaling and the
  // source to this function and leaves that clip in place.
  cairo_save(icon.cr);
  const double s = height / pattern.h;
  // The source is placed after moving and scaling, so both apply to it. This sets the top of one
  // copy at y - height / 2.
  cairo_translate(icon.cr, 0, y - height / 2);
  cairo_scale(icon.cr, s, s);
  cairo_set_source_surface(icon.cr, pattern.surface(), 0, 0);
  // The repeat works in both directions, so the paint covers the whole clip and not just a band.
  // height sets the scale and y which part of the pattern falls in the middle.
  cairo_pattern_set_extend(cairo_get_source(icon.cr), CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(cairo_get_source(icon.cr), CAIRO_FILTER_GOOD);
  cairo_paint(icon.cr);
  cairo_restore(icon.cr);
}

// Taller stamps are shown larger, but not in proportion: one strip gives 54 pixels, two 80 and
// three 106. Four would give 132 and are held at 108, which stays inside the 116 pixel frame.
double iconBandHeight(int strips) { return std::min(108.0, 28.0 + 26.0 * strips); }

Image patternIcon(Pen& pattern, int strips) {
  Pen icon(kIcon, kIcon);
  roundedRect(icon, 6, 6, 116, 116, 18);
  icon.fillKeep(kCream);
  // Turning the path into a clip uses it up, which is why the frame is built again for the
  // outline. The outline comes after the clip is lifted, or its outer half would be cut away.
  cairo_clip(icon.cr);
  paintPattern(icon, pattern, 64, iconBandHeight(strips));
  cairo_reset_clip(icon.cr);
  roundedRect(icon, 6, 6, 116, 116, 18);
  icon.stroke(rgb(0x8a7a66), 3);
  return icon.image(4);
}

Image familyIcon(Pen& pattern, int strips) {
  Pen icon(kIcon, kIcon);
  icon.circle(64, 64, 58);
  icon.fillKeep(kCream);
  cairo_clip(icon.cr);
  // Slightly smaller than in the pattern's own icon, so a one-strip stamp comes out 51.3 pixels
  // high instead of 54.
  paintPattern(icon, pattern, 64, iconBandHeight(strips) * 0.95);
  cairo_reset_clip(icon.cr);
  icon.circle(64, 64, 58);
  icon.stroke(rgb(0x6b4a34), 5);
  return icon.image(4);
}

Image emptyPatternIcon() {
  Pen icon(kIcon, kIcon);
  roundedRect(icon, 6, 6, 116, 116, 18);
  icon.fill(kCream);
  roundedRect(icon, 24, 24, 80, 80, 10);
  // Cairo copies the dash lengths, so the temporary list may end with this statement. The dashes
  // are switched off again below, before the red stroke is drawn.
  cairo_set_dash(icon.cr, std::vector<double>{8, 6}.data(), 2, 0);
  icon.stroke(rgb(0x8a7a66), 4);
  cairo_set_dash(icon.cr, nullptr, 0, 0);
  icon.line(40, 88, 88, 40);
  icon.stroke(kRed, 7);
  roundedRect(icon, 6, 6, 116, 116, 18);
  icon.stroke(rgb(0x8a7a66), 3);
  return icon.image(4);
}

Image paintIcon(Col c) {
  Pen icon(kIcon, kIcon);
  // A dollop of paint in a small dish.
  icon.ellipse(64, 96, 52, 18);
  icon.fillKeep(rgb(0xe9e2d4));
  icon.stroke(rgb(0x8a7a66), 3);
  icon.moveTo(22, 86);
  icon.curveTo(18, 40, 44, 18, 64, 18);
  icon.curveTo(84, 18, 110, 40, 106, 86);
  icon.curveTo(90, 100, 38, 100, 22, 86);
  cairo_close_path(icon.cr);
  icon.fillKeep(c);
  // The outline is the paint itself moved 45 percent toward ink, so it suits light and dark paints
  // without a colour of its own in the table.
  icon.stroke(mix(c, kInk, 0.45), 3);
  icon.ellipse(48, 44, 10, 16, 0.5);
  icon.fill(withAlpha(kWhite, 0.35));
  return icon.image(4);
}

// A pot's outline for the handle shape icons: body (y from 24 to 112) and handles.
void potBody(Pen& p, bool egg) {
  cairo_new_sub_path(p.cr);
  // Both bodies stand on y = 112. The egg narrows to a 16 pixel opening, while the plain pot has a
  // rim 48 pixels wide and a neck below it.
  if (egg) {
    p.moveTo(56, 24);
    p.curveTo(40, 30, 22, 56, 24, 78);
    p.curveTo(26, 104, 46, 112, 52, 112);
    p.lineTo(76, 112);
    p.curveTo(82, 112, 102, 104, 104, 78);
    p.curveTo(106, 56, 88, 30, 72, 24);
  } else {
    p.moveTo(40, 22);
    p.lineTo(88, 22);
    p.curveTo(86, 34, 80, 38, 82, 44);
    p.curveTo(102, 56, 106, 84, 88, 112);
    p.lineTo(40, 112);
    p.curveTo(22, 84, 26, 56, 46, 44);
    p.curveTo(48, 38, 42, 34, 40, 22);
  }
  cairo_close_path(p.cr);
}
Image ornamentIcon(const std::string& key) {
  Pen icon(kIcon, kIcon);
  const Col clay = rgb(0xc9835a), outline = rgb(0x5b3820);
  // The path is built twice because a stroke uses it up. A 7 pixel clay line over a 13 pixel
  // outline leaves 3 pixels of outline on both sides.
  auto handle = [&](std::function<void()> path) {
    path();
    icon.stroke(outline, 13);
    path();
    icon.stroke(clay, 7);
  };
  if (key == "side") handle([&] { icon.moveTo(90, 46); icon.curveTo(122, 44, 122, 92, 96, 90); });
  if (key == "ears")
    for (double s : {-1.0, 1.0})
      handle([&] { icon.moveTo(64 + s * 18, 36); icon.curveTo(64 + s * 44, 26, 64 + s * 48, 50, 64 + s * 28, 50); });
  if (key == "jug") handle([&] { icon.moveTo(86, 28); icon.curveTo(126, 24, 124, 86, 98, 94); });
  if (key == "stick") handle([&] { icon.moveTo(96, 66); icon.lineTo(122, 52); });
  if (key == "amphora")
    for (double s : {-1.0, 1.0})
      handle([&] { icon.moveTo(64 + s * 20, 30); icon.curveTo(64 + s * 20, 6, 64 + s * 46, 10, 64 + s * 34, 50); });
  if (key == "basket") handle([&] { icon.moveTo(44, 26); icon.curveTo(44, -14, 84, -14, 84, 26); });
  // The handles are already drawn, so the body covers their ends and they seem to grow out of the
  // wall. A key with no handle above, such as plain, just gets the body.
  potBody(icon, key == "egg");
  icon.fillKeep(clay);
  icon.stroke(outline, 3);
  // The knob is painted over the end of the stick, hiding the stick's cap.
  if (key == "stick") {
    icon.circle(122, 52, 6);
    icon.fillKeep(clay);
    icon.stroke(outline, 3);
  }
  icon.ellipse(key == "egg" ? 64 : 64, key == "egg" ? 25 : 22, key == "egg" ? 8 : 24, 4);
  icon.fill(mix(clay, kInk, 0.45));
  icon.ellipse(50, 72, 6, 18, 0.15);
  icon.fill(withAlpha(kWhite, 0.25));
  return icon.image(4);
}

Image paletteIcon() {
  Pen icon(kIcon, kIcon);
  icon.ellipse(64, 66, 56, 44, -0.2);
  icon.fillKeep(rgb(0xe0c9a0));
  icon.stroke(rgb(0x7a5a3a), 3);
  icon.circle(86, 86, 9);
  icon.fillKeep(kWhite);
  icon.stroke(rgb(0x7a5a3a), 3);
  const Col dots[] = {kRed, kYellow, kCobalt, kLeaf, kInk};
  for (int k = 0; k < 5; ++k) {
    // The dots run from 0.95 to 2.03 half-turns. Those angles lie above the middle on screen,
    // which keeps the paint clear of the thumb hole at the lower right.
    const double a = kPi * (0.95 + k * 0.27);
    icon.circle(64 + 36 * std::cos(a), 62 + 26 * std::sin(a), 10);
    icon.fill(dots[k]);
  }
  return icon.image(4);
}

Image claysIcon() {
  Pen icon(kIcon, kIcon);
  const int colours[] = {0xb8603a, 0xdcbd8e, 0xf3eee0};
  for (int k = 0; k < 3; ++k) {
    // Three slabs are stacked from the bottom up, each 24 higher and 6 narrower at the sides, and
    // each covers the back of the one below.
    icon.ellipse(64, 92 - k * 24, 48 - k * 6, 16);
    icon.fillKeep(rgb(colours[k]));
    icon.stroke(rgb(0x5b3820), 3);
  }
  return icon.image(4);
}

Image allPatternsIcon(std::vector<std::unique_ptr<Pen>>& samples) {
  Pen icon(kIcon, kIcon);
  icon.circle(64, 64, 58);
  icon.fillKeep(kCream);
  cairo_clip(icon.cr);
  for (size_t k = 0; k < samples.size(); ++k) {
    // Rows of 29 pixels start at 6, so four of them end at 122, exactly the span of the circle. A
    // different number of samples would need another row height.
    const double y0 = 6 + k * 29.0;
    icon.save();
    icon.rect(0, y0, kIcon, 29);
    // This clip narrows the circle's clip to one row. The restore at the end of the loop returns
    // to the circle alone for the next row.
    cairo_clip(icon.cr);
    // Scales the pattern so that 64 of its pixels fill a row. A one-strip stamp is shown whole; a
    // two-strip one is 58 high and shows its middle half.
    paintPattern(icon, *samples[k], y0 + 14.5, 29 * samples[k]->h / 64.0);
    icon.restore();
  }
  cairo_reset_clip(icon.cr);
  icon.circle(64, 64, 58);
  icon.stroke(rgb(0x6b4a34), 5);
  return icon.image(4);
}

// A picture as a Cairo source (for the clay swatch icons).
Image clayIcon(const Image& fired) {
  Pen icon(kIcon, kIcon);
  // Cairo needs its own pixel layout, so the picture is copied into a surface first. It is written
  // as opaque, where straight and premultiplied colour are the same.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, fired.width, fired.height);
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < fired.height; ++y)
    for (int x = 0; x < fired.width; ++x) {
      const float* px = fired.at(x, y);
      auto c = [](float v) { return std::uint32_t(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
      *reinterpret_cast<std::uint32_t*>(data + size_t(y) * size_t(stride) + size_t(x) * 4) =
          0xff000000u | (c(px[0]) << 16) | (c(px[1]) << 8) | c(px[2]);
    }
  // Cairo has to be told that the pixels were written behind its back before it uses the surface
  // as a source.
  cairo_surface_mark_dirty(s);
  icon.circle(64, 64, 56);
  icon.save();
  cairo_clip(icon.cr);
  // Scales a 512 pixel surface to about 154, which covers the icon. The source does not repeat, so
  // a picture smaller than about 400 pixels would leave part of the disc empty.
  cairo_scale(icon.cr, 0.3, 0.3);
  cairo_set_source_surface(icon.cr, s, 0, 0);
  cairo_paint(icon.cr);
  icon.restore();
  // The gradient starts from a small circle at the upper left, white and fading out by half way,
  // then darkens toward the rim. This makes the flat disc look like a ball.
  cairo_pattern_t* g = cairo_pattern_create_radial(44, 40, 4, 64, 64, 64);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.45);
  cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0.0);
  cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.3);
  icon.circle(64, 64, 56);
  cairo_set_source(icon.cr, g);
  cairo_fill(icon.cr);
  cairo_pattern_destroy(g);
  icon.circle(64, 64, 56);
  icon.stroke(rgb(0x5b3820), 3);
  // Drawing with the surface is finished here, and the icon has its own pixels, so the copy can be
  // released.
  cairo_surface_destroy(s);
  return icon.image(4);
}

// ---------------------------------------------------------------- clay surfaces

glm::dvec3 toVec(int hex) { return {((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0, (hex & 255) / 255.0}; }

// The unfired body of one clay at (u, v): dry, matte, with throwing rings,
// fine grain and the clay's iron specks.
glm::dvec3 unfiredClay(const ClayArt& c, double u, double v, std::uint32_t seed) {
  const double wobble = 0.3 * fbm(u * 6, v * 3, 6, 3, 2, seed + 1);
  // The phase grows by 30 turns over v and by one whole turn over u. The rings therefore form a
  // spiral, and the whole turn makes them meet at the left and right edges.
  const double ring = 0.5 + 0.5 * std::cos(2 * kPi * (v * 30 + u + wobble));
  const double tone = fbm(u * 5, v * 2, 5, 2, 3, seed + 2);
  // As in the other noise calls, the coordinate scales 96 and 42 are passed again as the next two
  // arguments. Change both pairs together.
  const double grain = fbm(u * 96, v * 42, 96, 42, 2, seed + 4);
  double f1, f2;
  std::uint32_t cell;
  worley(u * 140, v * 60, 140, 60, seed + 3, f1, f2, cell);
  // Only cells whose number divides by five carry a speck. It is full within 0.06 of the cell's
  // point and gone at 0.2. A speckle of 0, as for porcelain, removes them.
  const double spot = ((cell % 5) == 0 ? 1 - smoothstep(0.06, 0.2, f1) : 0.0) * c.speckle;
  // Works as a factor on the base colour, so the hue stays and only brightness moves. The rings
  // add at most 2 percent either way, and grain counts for more on bodies with a high grain value.
  glm::dvec3 colour = toVec(c.unfired) * (1 + 0.07 * tone + 0.05 * grain * (0.4 + c.grain) + 0.04 * (ring - 0.5));
  // A full speck blends half way to the speck colour, so the clay still shows through it.
  return colour + (toVec(c.speck) - colour) * (0.5 * spot);
}

}  // namespace

// ---------------------------------------------------------------- module

void runCatalogueArt(Context& ctx) {
  // A picture waiting to be written: its path without folder or ending, its pixels and its facts
  // for the manifest.
  struct Out {
    std::string path;
    Image img;
    nlohmann::json info;
  };
  auto writeAll = [&](std::vector<Out>& outs) {
    std::vector<std::vector<std::uint8_t>> png(outs.size());
    // Encoding writes only to the slot of its own index, so the order in which the pictures finish
    // does not matter. The files are then written one by one in list order, since the context
    // keeps a single list of records.
    forRows(int(outs.size()), [&](int i) { png[size_t(i)] = encodePng(outs[size_t(i)].img); });
    for (size_t i = 0; i < outs.size(); ++i) {
      nlohmann::json info = outs[i].info;
      // Size and channel count come from the picture itself, so the callers do not have to state
      // them.
      info["width"] = outs[i].img.width;
      info["height"] = outs[i].img.height;
      info["channels"] = outs[i].img.channels;
      ctx.write("_brushes/" + outs[i].path + ".png", png[i], "texture", std::move(info));
    }
    // Empties the list for the next batch and frees the pictures that have just been written.
    outs.clear();
  };

  // Patterns, their icons and the family icons.
  const auto& families = patternFamilies();
  // Flattens the families into one list. The second value names the family for its first pattern
  // and is null for the rest, which tells the loop below who makes the category icon.
  std::vector<std::pair<const PatternArt*, const char*>> patterns;
  for (const auto& [family, list] : families)
    for (const PatternArt& a : list) patterns.push_back({&a, &a == &list.front() ? family : nullptr});
  std::vector<std::vector<Out>> made(patterns.size());
  // Each index draws with its own Pen and stores results in its own slot, so patterns share no
  // state. The table is only read.
  forRows(int(patterns.size()), [&](int i) {
    const PatternArt& a = *patterns[size_t(i)].first;
    // The height comes from the strip count, so a function that draws for a fixed height, such as
    // 128, depends on its row saying 2.
    Pen pen(a.width, kStrip * a.strips);
    a.draw(pen);
    auto& out = made[size_t(i)];
    out.push_back({a.name, pen.image(4),
                   {{"use", "pattern stamp"}, {"strips", a.strips}, {"tiling_x", 2048 / a.width}}});
    out.push_back({std::string(a.name) + "_icon", patternIcon(pen, a.strips), {{"use", "pattern icon"}}});
    if (const char* family = patterns[size_t(i)].second)
      out.push_back({std::string("category_") + family, familyIcon(pen, a.strips), {{"use", "category icon"}}});
  });
  std::vector<Out> outs;
  // Joins the results in table order, whatever order they were drawn in. The pictures are moved,
  // not copied.
  for (auto& m : made)
    for (auto& o : m) outs.push_back(std::move(o));
  made.clear();
  {
    // Nothing is drawn, so the stamp stays transparent. Its tiling of 4 is 2048 / 512, the same
    // rule as for the others.
    Pen empty(512, kStrip);
    outs.push_back({"pattern_empty", empty.image(4), {{"use", "empty pattern stamp"}, {"strips", 1}, {"tiling_x", 4}}});
    outs.push_back({"pattern_empty_icon", emptyPatternIcon(), {{"use", "pattern icon"}}});
    std::vector<std::unique_ptr<Pen>> samples;
    // Picks by position in the table: the Greek meander, the Japanese scales, the Polish peacock
    // pattern and the Aztec stepped fret. Inserting or moving a family changes this choice without
    // an error.
    for (const PatternArt* a : {&families[6].second[0], &families[8].second[0], &families[14].second[1],
                                &families[2].second[0]}) {
      // The samples are drawn afresh because the Pens of the loop above are gone. They are held by
      // pointer since a Pen cannot be copied or moved.
      samples.push_back(std::make_unique<Pen>(a->width, kStrip * a->strips));
      a->draw(*samples.back());
    }
    outs.push_back({"category_all", allPatternsIcon(samples), {{"use", "category icon"}}});
  }
  writeAll(outs);

  // Paints: a plain swatch (its first pixel is the paint) and an icon.
  for (const PaintArt& p : kPaints) {
    const Col c = rgb(p.colour);
    Image swatch(8, 8, 4);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        float* px = swatch.at(x, y);
        // The colour is written straight into the pixels, without Cairo, so no edge smoothing or
        // premultiplication can alter the paint value.
        px[0] = float(c.r);
        px[1] = float(c.g);
        px[2] = float(c.b);
        px[3] = 1;
      }
    outs.push_back({std::string("paint_") + p.key, std::move(swatch), {{"use", "paint swatch"}}});
    outs.push_back({std::string("paint_") + p.key + "_icon", paintIcon(c), {{"use", "paint icon"}}});
  }
  outs.push_back({"category_farby", paletteIcon(), {{"use", "category icon"}}});

  // Handle shapes.
  for (const char* key : {"plain", "side", "ears", "jug", "stick", "amphora", "egg", "basket"})
    outs.push_back({std::string("ornament_") + key + "_icon", ornamentIcon(key), {{"use", "handle shape icon"}}});
  // The category reuses the jug drawing under another name, so a change to the jug icon changes
  // both files.
  outs.push_back({"category_ornaments", ornamentIcon("jug"), {{"use", "category icon"}}});
  outs.push_back({"category_glinki", claysIcon(), {{"use", "category icon"}}});
  writeAll(outs);

  // Clays: the unfired surface and the icon, which shows the clay's first
  // fired surface (made by the glaze_textures module) when there is one.
  for (size_t ci = 0; ci < std::size(kClays); ++ci) {
    const ClayArt& c = kClays[ci];
    // Seeds lie 97 apart, and unfiredClay adds 1 to 4 to them, so no two clays share a noise
    // field. The seed follows the position in the table, so reordering the clays changes their
    // surfaces.
    const std::uint32_t seed = 0xC1A0u + std::uint32_t(ci) * 97u;
    const std::string base = std::string("clay_") + c.key;
    Image colour(kClaySize, kClaySize, 3);
    forRows(kClaySize, [&](int y) {
      for (int x = 0; x < kClaySize; ++x) {
        // Row 0 is the top of the picture, while v counts upward, so v starts at 1 and falls.
        const glm::dvec3 col = unfiredClay(c, double(x) / kClaySize, 1.0 - double(y) / kClaySize, seed);
        float* p = colour.at(x, y);
        p[0] = float(col.r);
        p[1] = float(col.g);
        p[2] = float(col.b);
      }
    });
    // The pointer is null when no earlier module has made this picture. The icon then shows the
    // unfired surface instead, so the order of modules affects the icon but does not stop the run.
    const Image* fired = ctx.image("_brushes/" + base + "_fired_0.png");
    // The icon must be made before the next line moves the surface away, because it may be drawn
    // from that very picture.
    outs.push_back({base + "_icon", clayIcon(fired ? *fired : colour), {{"use", "clay icon"}}});
    outs.push_back({base, std::move(colour), {{"use", "unfired clay surface"}}});
  }
  writeAll(outs);
}

}  // namespace glz::assetgen
