// Module ui_art: the interface's pictures, drawn from signed distance
// functions (smooth edges at any size, deterministic, no randomness).
// ui/button_primary.png    terracotta button skin, nine-slice (border 44 px of 128)
// ui/button_secondary.png  sage glaze button skin, nine-slice (border 44 px of 128)
// ui/button_flash.png      white highlight of the same shape, nine-slice
// ui/button_round.png      round cream icon button (whole quad)
// ui/round_flash.png       its white highlight
// ui/panel.png             cream paper panel, nine-slice (border 48 px of 128)
// ui/ribbon.png            dark title ribbon, nine-slice (border 44 px of 128)
// ui/hint_plate.png        soft dark translucent plate behind hints and labels over the room,
//                          nine-slice (border 44 px of 128)
// ui/drawer.png            sage drawer body, rounded on the left (384 x 128, whole quad)
// ui/icons.png             16 white icons in a 4 x 4 grid of 128 px cells, tinted by the material:
//                          home back sound-on sound-off / shop mail pot fire /
//                          brush gear camera check / cross info collection coin
// ui/icons_more.png        more icons in the same grid: undo redo folder new-clay
// ui/loading.png           the spinner's ring of dots (white)
// ui/badge.png             the count badge: a red disc with a cream rim (whole quad, untinted)
// ui/splash.png            the start-up splash: a glazed pot on the wheel and the name "Glazely"
//                          (1024 x 1024; its border is flat #EBD5B8 so it can sit on that colour)
//
// Pictures are stored top row first; colours are straight (not premultiplied)
// alpha, and fully transparent pixels carry the shape's colour so that
// filtering does not darken the edges.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "assetgen.h"
#include "noise.h"

namespace glz::assetgen {

namespace {

using V2 = glm::dvec2;
using C3 = glm::dvec3;
constexpr double kPi = 3.141592653589793;

C3 hex(unsigned rgb) { return C3((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255) / 255.0; }
C3 mix(C3 a, C3 b, double t) { return a + (b - a) * std::clamp(t, 0.0, 1.0); }

// ------------------------------------------------------------ distances
// Negative inside, in pixels.

double sdBox(V2 p, V2 c, V2 half, double r) {
  const V2 q = glm::abs(p - c) - (half - V2(r));
  return glm::length(glm::max(q, V2(0))) + std::min(std::max(q.x, q.y), 0.0) - r;
}
double sdCircle(V2 p, V2 c, double r) { return glm::length(p - c) - r; }
double sdEllipse(V2 p, V2 c, V2 radii) {
  // Good enough near the outline, which is all the coverage needs.
  const V2 q = (p - c) / radii;
  const double k = glm::length(q);
  return (k - 1) * std::min(radii.x, radii.y);
}
double segDist(V2 p, V2 a, V2 b) {
  const V2 pa = p - a, ba = b - a;
  const double h = std::clamp(glm::dot(pa, ba) / std::max(1e-12, glm::dot(ba, ba)), 0.0, 1.0);
  return glm::length(pa - ba * h);
}
double polylineDist(V2 p, const std::vector<V2>& pts) {
  double d = 1e30;
  for (size_t i = 1; i < pts.size(); ++i) d = std::min(d, segDist(p, pts[i - 1], pts[i]));
  return d;
}
// A stroke along a polyline with round caps and joins.
double sdStroke(V2 p, const std::vector<V2>& pts, double width) { return polylineDist(p, pts) - width * 0.5; }
// Points along a circular arc, angles in degrees, counter-clockwise as seen
// (y grows downward in the picture, so positive angles go up).
std::vector<V2> arc(V2 c, V2 radii, double from, double to, int steps = 48) {
  std::vector<V2> pts;
  for (int i = 0; i <= steps; ++i) {
    const double a = (from + (to - from) * i / steps) * kPi / 180;
    pts.push_back({c.x + radii.x * std::cos(a), c.y - radii.y * std::sin(a)});
  }
  return pts;
}
// A closed polygon (any winding).
double sdPolygon(V2 p, const std::vector<V2>& v) {
  double d = glm::dot(p - v[0], p - v[0]);
  double s = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const V2 e = v[j] - v[i], w = p - v[i];
    const V2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0, 1.0);
    d = std::min(d, glm::dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}
double opUnion(double a, double b) { return std::min(a, b); }
double opCut(double a, double b) { return std::max(a, -b); }

// --------------------------------------------------------------- canvas

struct Paint {
  C3 rgb;
  double a;
};

// Only pixels inside the box [x0, x1) x [y0, y1) are visited.
struct Box {
  int x0 = 0, y0 = 0, x1 = 1 << 30, y1 = 1 << 30;
};

class Canvas {
public:
  Canvas(int w, int h, C3 bleed) : img(w, h, 4) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float* p = img.at(x, y);
        p[0] = float(bleed.r), p[1] = float(bleed.g), p[2] = float(bleed.b), p[3] = 0;
      }
  }

  // Lays a shape over the picture: coverage from the distance (soft = width
  // of the edge ramp in pixels), colour and opacity from paint(p).
  void fill(const std::function<double(V2)>& sdf, const std::function<Paint(V2)>& paint, double soft = 1.0,
            Box box = {}) {
    const int x0 = std::max(0, box.x0), x1 = std::min(img.width, box.x1);
    const int y0 = std::max(0, box.y0), y1 = std::min(img.height, box.y1);
    if (x0 >= x1 || y0 >= y1) return;
    forRows(y1 - y0, [&](int row) {
      const int y = y0 + row;
      for (int x = x0; x < x1; ++x) {
        const V2 p(x + 0.5, y + 0.5);
        const double cov = std::clamp(0.5 - sdf(p) / soft, 0.0, 1.0);
        if (cov <= 0) continue;
        const Paint c = paint(p);
        over(img.at(x, y), c.rgb, c.a * cov);
      }
    });
  }
  void fill(const std::function<double(V2)>& sdf, C3 rgb, double a = 1.0, double soft = 1.0, Box box = {}) {
    fill(sdf, [&](V2) { return Paint{rgb, a}; }, soft, box);
  }

  Image img;

private:
  static void over(float* px, C3 c, double a) {
    if (a <= 0) return;
    const double da = px[3];
    const double oa = a + da * (1 - a);
    if (oa <= 0) return;
    for (int i = 0; i < 3; ++i) px[i] = float((c[i] * a + px[i] * da * (1 - a)) / oa);
    if (da <= 0) {  // the first paint on an empty pixel decides its colour
      for (int i = 0; i < 3; ++i) px[i] = float(c[i]);
    }
    px[3] = float(oa);
  }
};

// --------------------------------------------------------------- skins

struct SkinColours {
  C3 top, bottom, lip, outline;
};

// A raised, rounded button: soft shadow, a darker lip below, a vertical
// gradient body, a gloss on the upper half and a thin outline.
Image buttonSkin(const SkinColours& k) {
  constexpr int N = 128;
  Canvas c(N, N, k.bottom);
  const V2 mid(64, 62), half(56, 52);
  const double r = 34;
  c.fill([&](V2 p) { return sdBox(p, mid + V2(0, 7), half, r); }, C3(0.18, 0.10, 0.05), 0.22, 7);
  c.fill([&](V2 p) { return sdBox(p, mid + V2(0, 5), half, r); }, k.lip);
  c.fill([&](V2 p) { return sdBox(p, mid, half, r); },
         [&](V2 p) { return Paint{mix(k.top, k.bottom, (p.y - (mid.y - half.y)) / (2 * half.y)), 1}; });
  c.fill([&](V2 p) { return sdBox(p, V2(64, 34), V2(44, 16), 16); }, C3(1, 1, 1), 0.22, 2.5);
  c.fill([&](V2 p) { return std::abs(opUnion(sdBox(p, mid, half, r), sdBox(p, mid + V2(0, 5), half, r))) - 1.2; },
         k.outline, 0.45);
  return c.img;
}

// The highlight: the body's shape in white with a slightly softer edge.
Image buttonFlash() {
  constexpr int N = 128;
  Canvas c(N, N, C3(1, 1, 1));
  c.fill([&](V2 p) { return sdBox(p, V2(64, 64), V2(56, 55), 34); }, C3(1, 1, 1), 1, 2);
  return c.img;
}

Image roundButton() {
  constexpr int N = 128;
  Canvas c(N, N, hex(0xFFF6E8));
  const V2 mid(64, 61);
  c.fill([&](V2 p) { return sdCircle(p, mid + V2(0, 6), 56); }, C3(0.18, 0.10, 0.05), 0.22, 7);
  c.fill([&](V2 p) { return sdCircle(p, mid + V2(0, 4), 55); }, hex(0xD9B48A));
  c.fill([&](V2 p) { return sdCircle(p, mid, 55); },
         [&](V2 p) { return Paint{mix(hex(0xFFFBF3), hex(0xF1E0C6), (p.y - 6) / 110), 1}; });
  c.fill([&](V2 p) { return std::abs(opUnion(sdCircle(p, mid, 55), sdCircle(p, mid + V2(0, 4), 55))) - 1.5; },
         hex(0xA07650), 0.55);
  return c.img;
}

Image badge() {
  constexpr int N = 64;
  Canvas c(N, N, hex(0xFFF8EC));
  const V2 mid(32, 32);
  c.fill([&](V2 p) { return sdCircle(p, mid, 30); }, hex(0xFFF8EC));
  c.fill([&](V2 p) { return sdCircle(p, mid, 25); },
         [&](V2 p) { return Paint{mix(hex(0xE0533A), hex(0xB8321F), (p.y - 7) / 50), 1}; });
  return c.img;
}

Image roundFlash() {
  constexpr int N = 128;
  Canvas c(N, N, C3(1, 1, 1));
  c.fill([&](V2 p) { return sdCircle(p, V2(64, 63), 56); }, C3(1, 1, 1), 1, 2);
  return c.img;
}

Image panel() {
  constexpr int N = 128;
  Canvas c(N, N, hex(0xFFF6E9));
  const V2 mid(64, 62), half(56, 54);
  const double r = 38;
  c.fill([&](V2 p) { return sdBox(p, mid + V2(0, 5), half, r); }, C3(0.25, 0.14, 0.06), 0.20, 8);
  c.fill([&](V2 p) { return sdBox(p, mid, half, r); }, hex(0xE4C9A3));
  c.fill([&](V2 p) { return sdBox(p, mid, half - V2(4), r - 4); },
         [&](V2 p) { return Paint{mix(hex(0xFFFAF2), hex(0xFBEEDC), (p.y - 12) / 100), 1}; });
  c.fill([&](V2 p) { return std::abs(sdBox(p, mid, half - V2(11), r - 11)) - 0.8; }, hex(0xE9D3B4), 0.8);
  return c.img;
}

Image ribbon() {
  return buttonSkin({hex(0x7A4E36), hex(0x5E3A27), hex(0x3F2618), hex(0x2E1B10)});
}

// Behind white text over a busy room: dark and translucent, with an edge
// that fades out over a few pixels so it reads as a soft backing, not a box.
Image hintPlate() {
  constexpr int N = 128;
  Canvas c(N, N, hex(0x24160D));
  const V2 mid(64, 64), half(58, 58);
  c.fill([&](V2 p) { return sdBox(p, mid, half - V2(3), 36); }, hex(0x24160D), 0.74, 6);
  return c.img;
}

Image drawer() {
  Canvas c(384, 128, hex(0x6F9E80));
  // Rounded on the left (the tab at the screen edge); the right end hides
  // beyond the screen while the drawer is shut.
  const V2 mid(200, 62), half(176, 50);
  c.fill([&](V2 p) { return sdBox(p, mid + V2(0, 6), half, 46); }, C3(0.15, 0.10, 0.05), 0.22, 7);
  c.fill([&](V2 p) { return sdBox(p, mid + V2(0, 4), half, 46); }, hex(0x4C7459));
  c.fill([&](V2 p) { return sdBox(p, mid, half, 46); },
         [&](V2 p) { return Paint{mix(hex(0x9CC6A6), hex(0x6F9E80), (p.y - 12) / 100), 1}; });
  c.fill([&](V2 p) { return std::abs(sdBox(p, mid, half, 46)) - 1.2; }, hex(0x3B5E47), 0.45);
  return c.img;
}

// -------------------------------------------------------------- icons

using Shape = std::function<double(V2)>;  // in a 128 px cell

double speaker(V2 p) {
  const std::vector<V2> cone = {{26, 50}, {44, 50}, {66, 30}, {66, 98}, {44, 78}, {26, 78}};
  return sdPolygon(p, cone) - 3;
}

std::vector<Shape> iconShapes() {
  std::vector<Shape> s;
  // 0 home
  s.push_back([](V2 p) {
    const double roof = sdStroke(p, {{22, 64}, {64, 24}, {106, 64}}, 15);
    const double body = sdBox(p, V2(64, 84), V2(30, 26), 6);
    return opCut(opUnion(roof, body), sdBox(p, V2(64, 96), V2(9, 15), 3));
  });
  // 1 back
  s.push_back([](V2 p) {
    return opUnion(sdStroke(p, {{74, 30}, {40, 64}, {74, 98}}, 16), sdStroke(p, {{44, 64}, {98, 64}}, 14));
  });
  // 2 sound on
  s.push_back([](V2 p) {
    double d = speaker(p);
    d = opUnion(d, sdStroke(p, arc(V2(64, 64), V2(20), -48, 48), 8));
    d = opUnion(d, sdStroke(p, arc(V2(64, 64), V2(36), -48, 48), 8));
    return d;
  });
  // 3 sound off
  s.push_back([](V2 p) {
    double d = speaker(p);
    d = opUnion(d, sdStroke(p, {{80, 50}, {104, 78}}, 9));
    return opUnion(d, sdStroke(p, {{104, 50}, {80, 78}}, 9));
  });
  // 4 shop bag
  s.push_back([](V2 p) {
    const double body = sdBox(p, V2(64, 82), V2(36, 30), 9);
    const double handle = sdStroke(p, arc(V2(64, 52), V2(17, 20), 0, 180), 9);
    return opUnion(body, handle);
  });
  // 5 mail
  s.push_back([](V2 p) {
    return opCut(sdBox(p, V2(64, 64), V2(42, 30), 7), sdStroke(p, {{28, 42}, {64, 70}, {100, 42}}, 7));
  });
  // 6 pot
  s.push_back([](V2 p) {
    std::vector<V2> outline;
    const double ys[] = {104, 96, 84, 70, 56, 44, 34, 26};
    const double rs[] = {20, 30, 38, 40, 34, 22, 18, 24};
    for (int i = 0; i < 8; ++i) outline.push_back({64 - rs[i], ys[i]});
    for (int i = 7; i >= 0; --i) outline.push_back({64 + rs[i], ys[i]});
    return sdPolygon(p, outline) - 2;
  });
  // 7 fire: a leaning main tongue and a small one on the left, so it reads
  // as a flame and not as a drop of water
  s.push_back([](V2 p) {
    const double body = sdPolygon(p, {{37, 90}, {33, 72}, {36, 54}, {42, 38}, {50, 62}, {56, 44},
                                      {62, 28}, {70, 12}, {74, 30}, {84, 44}, {93, 60}, {95, 76}, {91, 92}}) - 2;
    const double outer = opUnion(sdCircle(p, V2(64, 84), 29), body);
    const double inner = opUnion(sdCircle(p, V2(64, 94), 11),
                                 sdPolygon(p, {{53, 93}, {57, 78}, {65, 58}, {71, 76}, {75, 93}}));
    return opCut(outer, inner);
  });
  // 8 brush
  s.push_back([](V2 p) {
    const double handle = sdStroke(p, {{96, 24}, {62, 66}}, 12);
    const double tip = sdPolygon(p, {{52, 62}, {68, 78}, {40, 104}, {26, 104}, {28, 90}});
    return opUnion(handle, tip - 2);
  });
  // 9 gear
  s.push_back([](V2 p) {
    double d = sdCircle(p, V2(64, 64), 30);
    for (int i = 0; i < 8; ++i) {
      const double a = i * kPi / 4;
      const V2 dir(std::cos(a), std::sin(a));
      const V2 q = p - V2(64, 64);
      const V2 local(glm::dot(q, dir), dir.x * q.y - dir.y * q.x);
      d = opUnion(d, sdBox(local, V2(36, 0), V2(10, 8), 3));
    }
    return opCut(d, sdCircle(p, V2(64, 64), 12));
  });
  // 10 camera
  s.push_back([](V2 p) {
    double d = opUnion(sdBox(p, V2(64, 72), V2(44, 30), 9), sdBox(p, V2(50, 42), V2(16, 9), 4));
    d = opCut(d, sdCircle(p, V2(64, 72), 19));
    return opUnion(d, sdCircle(p, V2(64, 72), 11));
  });
  // 11 check
  s.push_back([](V2 p) { return sdStroke(p, {{30, 66}, {54, 90}, {100, 40}}, 17); });
  // 12 cross
  s.push_back([](V2 p) {
    return opUnion(sdStroke(p, {{36, 36}, {92, 92}}, 17), sdStroke(p, {{92, 36}, {36, 92}}, 17));
  });
  // 13 info
  s.push_back([](V2 p) {
    double d = std::abs(sdCircle(p, V2(64, 64), 44)) - 5;
    d = opUnion(d, sdCircle(p, V2(64, 40), 8));
    return opUnion(d, sdStroke(p, {{64, 58}, {64, 90}}, 13));
  });
  // 14 collection (shelf of four)
  s.push_back([](V2 p) {
    double d = 1e30;
    for (int i = 0; i < 4; ++i) d = opUnion(d, sdBox(p, V2(44 + 40 * (i % 2), 44 + 40 * (i / 2)), V2(16), 6));
    return d;
  });
  // 15 coin
  s.push_back([](V2 p) {
    double d = sdCircle(p, V2(64, 64), 42);
    d = opCut(d, std::abs(sdCircle(p, V2(64, 64), 31)) - 3);
    std::vector<V2> star;
    for (int i = 0; i < 10; ++i) {
      const double a = kPi / 2 + i * kPi / 5, r = i % 2 ? 9.0 : 21.0;
      star.push_back({64 + r * std::cos(a), 66 - r * std::sin(a)});
    }
    return opCut(d, sdPolygon(p, star));
  });
  return s;
}

// Undo: an arrow over the top from the right, its head pointing down at the left.
double undoArrow(V2 p) {
  const double bow = sdStroke(p, arc(V2(68, 74), V2(30), -50, 180), 13);
  const double head = sdPolygon(p, {{20, 64}, {56, 64}, {38, 92}}) - 2;
  return opUnion(bow, head);
}

std::vector<Shape> moreIconShapes() {
  std::vector<Shape> s;
  // 0 undo
  s.push_back(undoArrow);
  // 1 redo: the undo arrow mirrored
  s.push_back([](V2 p) { return undoArrow(V2(128 - p.x, p.y)); });
  // 2 folder
  s.push_back([](V2 p) {
    const double back = opUnion(sdBox(p, V2(64, 70), V2(44, 30), 7), sdBox(p, V2(42, 40), V2(20, 8), 5));
    return opCut(back, sdBox(p, V2(64, 52), V2(38, 2.5), 1));
  });
  // 3 new clay: a lump with a sparkle
  s.push_back([](V2 p) {
    const double lump = opUnion(sdBox(p, V2(58, 84), V2(36, 18), 16), sdCircle(p, V2(54, 66), 20));
    const double spark = opUnion(sdStroke(p, {{98, 18}, {98, 50}}, 7), sdStroke(p, {{82, 34}, {114, 34}}, 7));
    return opUnion(lump, spark);
  });
  return s;
}

Image iconSheet(const std::vector<Shape>& shapes);

Image icons() { return iconSheet(iconShapes()); }
Image moreIcons() { return iconSheet(moreIconShapes()); }

Image iconSheet(const std::vector<Shape>& shapes) {
  constexpr int Cell = 128;
  Canvas c(4 * Cell, 4 * Cell, C3(1));
  for (size_t i = 0; i < shapes.size(); ++i) {
    const V2 origin(double(i % 4) * Cell, double(i / 4) * Cell);
    const Shape& f = shapes[i];
    // Shapes stay inside their cell; the cell's edge keeps a transparent margin.
    c.fill([&](V2 p) {
      const V2 q = p - origin;
      if (q.x < 0 || q.y < 0 || q.x >= Cell || q.y >= Cell) return 1e30;
      return f(q);
    },
           C3(1), 1, 1.2);
  }
  return c.img;
}

Image loading() {
  constexpr int N = 128;
  Canvas c(N, N, C3(1));
  for (int i = 0; i < 8; ++i) {
    const double a = kPi / 2 - i * kPi / 4;  // clockwise from the top, fading behind
    const V2 centre(64 + 42 * std::cos(a), 64 - 42 * std::sin(a));
    const double t = 1 - i / 8.0;
    c.fill([&](V2 p) { return sdCircle(p, centre, 7 + 5 * t); }, C3(1), 0.2 + 0.8 * t, 1.2);
  }
  return c.img;
}

// -------------------------------------------------------------- splash

// The name in rounded strokes: glyph outlines as polylines in units of the
// x-height, baseline at 0, y up.
struct Glyph {
  std::vector<std::vector<V2>> strokes;
  double advance;
};

std::vector<Glyph> glazelyGlyphs() {
  auto arcU = [](V2 c, double r, double from, double to) {
    std::vector<V2> pts;
    for (int i = 0; i <= 64; ++i) {
      const double a = (from + (to - from) * i / 64.0) * kPi / 180;
      pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
  };
  const Glyph G{{arcU({0.68, 0.70}, 0.68, 40, 350), {{0.80, 0.58}, {1.35, 0.58}}}, 1.55};
  const Glyph l{{{{0.12, 0.0}, {0.12, 1.45}}}, 0.30};
  const Glyph a{{arcU({0.52, 0.50}, 0.50, 0, 360), {{1.02, 0.0}, {1.02, 1.0}}}, 1.10};
  const Glyph z{{{{0.05, 1.0}, {0.85, 1.0}, {0.05, 0.0}, {0.90, 0.0}}}, 0.95};
  const Glyph e{{{{0.02, 0.5}, {1.0, 0.5}}, arcU({0.51, 0.5}, 0.50, 0, 318)}, 1.05};
  const Glyph y{{{{0.05, 1.0}, {0.56, 0.10}}, {{0.98, 1.0}, {0.30, -0.45}}}, 1.0};
  return {G, l, a, z, e, l, y};
}

// The name's strokes in picture pixels, the baseline's left end at origin.
std::vector<std::vector<V2>> glazelyStrokes(V2 origin, double scale) {
  std::vector<std::vector<V2>> out;
  double x = 0;
  for (const Glyph& g : glazelyGlyphs()) {
    for (const auto& stroke : g.strokes) {
      std::vector<V2> pts;
      for (const V2& u : stroke) pts.push_back({origin.x + (x + u.x) * scale, origin.y - u.y * scale});
      out.push_back(std::move(pts));
    }
    x += g.advance + 0.30;
  }
  return out;
}

double sdStrokes(V2 p, const std::vector<std::vector<V2>>& strokes, double width) {
  double d = 1e30;
  for (const auto& s : strokes) d = std::min(d, polylineDist(p, s));
  return d - width * 0.5;
}

double glazelyWidth() {
  double x = 0;
  const auto glyphs = glazelyGlyphs();
  for (const Glyph& g : glyphs) x += g.advance + 0.30;
  return x - 0.30;
}

// The pot's radius at height t (0 foot .. 1 lip), pixels.
double potRadius(double t) {
  static const double ts[] = {0.0, 0.08, 0.35, 0.62, 0.80, 0.93, 1.0};
  static const double rs[] = {106, 120, 152, 118, 74, 80, 92};
  for (int i = 1; i < 7; ++i)
    if (t <= ts[i]) {
      const double u = (t - ts[i - 1]) / (ts[i] - ts[i - 1]);
      const double s = 0.5 - 0.5 * std::cos(u * kPi);
      return rs[i - 1] + (rs[i] - rs[i - 1]) * s;
    }
  return rs[6];
}

Image splash() {
  constexpr int N = 1024;
  const C3 edge = hex(0xEBD5B8);
  Canvas c(N, N, edge);
  // Warm paper: lighter in the middle, exactly the edge colour at the border.
  c.fill([](V2) { return -1e9; },
         [&](V2 p) {
           const double r = glm::length(p - V2(512, 470)) / 512;
           return Paint{mix(hex(0xFBF2E5), edge, smoothstep(0.15, 0.95, r)), 1};
         });
  c.fill([](V2 p) { return sdCircle(p, V2(512, 440), 300); }, C3(1, 0.98, 0.94), 0.35, 120);

  // The wheel head under the pot.
  const V2 wheel(512, 640);
  c.fill([&](V2 p) { return sdEllipse(p, wheel + V2(0, 34), V2(250, 50)); }, C3(0.2, 0.1, 0.05), 0.18, 18);
  c.fill([&](V2 p) { return sdEllipse(p, wheel + V2(0, 16), V2(236, 46)); }, hex(0x5A3A24));
  c.fill([&](V2 p) { return sdEllipse(p, wheel, V2(236, 46)); },
         [&](V2 p) { return Paint{mix(hex(0x9A6B45), hex(0x7A5236), (p.y - 594) / 92), 1}; });
  c.fill([&](V2 p) { return std::abs(sdEllipse(p, wheel, V2(150, 29))) - 1.5; }, hex(0x6A462D), 0.5);

  // The pot: a lathe profile, terracotta below a cream glaze dipped from the lip.
  const double foot = 630, height = 330, cx = 512;
  auto potD = [&](V2 p) {
    const double t = (foot - p.y) / height;
    if (t < -0.05 || t > 1.05) return 1e9;
    const double side = std::abs(p.x - cx) - potRadius(std::clamp(t, 0.0, 1.0));
    const double caps = std::max(p.y - foot, (foot - height) - p.y);
    return std::max(side, caps);
  };
  const Box potBox{int(cx) - 170, int(foot - height) - 30, int(cx) + 170, int(foot) + 20};
  c.fill(potD, [&](V2 p) {
    const double t = (foot - p.y) / height;
    const double r = potRadius(std::clamp(t, 0.0, 1.0));
    const double u = std::clamp((p.x - cx) / std::max(1.0, r), -1.0, 1.0);
    // Light from the upper left: a soft round shading across the body.
    const double shade = 0.62 + 0.38 * std::cos((u + 0.35) * kPi * 0.5);
    const double glazeLine = 0.56 + 0.025 * std::sin(u * 6.0 + 0.4) + 0.008 * std::sin(u * 15.0 + 1.0);
    C3 base = t > glazeLine ? hex(0xF4EBD9) : hex(0xC8683A);
    if (t > glazeLine - 0.035 && t <= glazeLine) base = hex(0x3E8C8A);  // a teal band at the glaze's edge
    if (t > 0.18 && t < 0.21) base = hex(0x9E4B27);                       // a turned groove
    return Paint{base * shade, 1};
  }, 1, potBox);
  // Highlight and the dark mouth.
  c.fill([&](V2 p) { return sdBox(p, V2(cx - 62, 470), V2(9, 70), 9); }, C3(1), 0.28, 6);
  c.fill([&](V2 p) { return sdEllipse(p, V2(cx, foot - height + 2), V2(82, 15)); }, hex(0x6E3A20));
  c.fill([&](V2 p) { return std::abs(sdEllipse(p, V2(cx, foot - height + 2), V2(88, 18))) - 3; }, hex(0xF8F1E3));

  // The name.
  const double scale = 104, width = 0.26 * scale;
  const V2 origin(512 - glazelyWidth() * scale * 0.5, 860);
  const auto strokes = glazelyStrokes(origin, scale);
  const auto shadow = glazelyStrokes(origin + V2(0, 8), scale);
  const Box nameBox{40, 660, 984, 960};
  c.fill([&](V2 p) { return sdStrokes(p, shadow, width); }, C3(0.25, 0.12, 0.05), 0.25, 10, nameBox);
  c.fill([&](V2 p) { return sdStrokes(p, strokes, width + 14); }, hex(0xFFF8EC), 1, 1, nameBox);
  c.fill([&](V2 p) { return sdStrokes(p, strokes, width); },
         [&](V2 p) { return Paint{mix(hex(0xB85A2E), hex(0x7A3A1E), (p.y - 700) / 190), 1}; }, 1, nameBox);
  return c.img;
}

}  // namespace

void runUiArt(Context& ctx) {
  std::vector<Context::PngJob> jobs;
  const nlohmann::json slice44 = {{"nine_slice_border_px", 44}};
  jobs.push_back({"ui/button_primary.png",
                  buttonSkin({hex(0xF29A62), hex(0xD2643A), hex(0xA44925), hex(0x7E3318)}), slice44});
  jobs.push_back({"ui/button_secondary.png",
                  buttonSkin({hex(0x9CCBA8), hex(0x6C9E7D), hex(0x4B7558), hex(0x36573F)}), slice44});
  jobs.push_back({"ui/button_flash.png", buttonFlash(), slice44});
  jobs.push_back({"ui/button_round.png", roundButton(), {}});
  jobs.push_back({"ui/round_flash.png", roundFlash(), {}});
  jobs.push_back({"ui/panel.png", panel(), {{"nine_slice_border_px", 48}}});
  jobs.push_back({"ui/ribbon.png", ribbon(), slice44});
  jobs.push_back({"ui/hint_plate.png", hintPlate(), slice44});
  jobs.push_back({"ui/drawer.png", drawer(), {}});
  jobs.push_back({"ui/icons.png", icons(),
                  {{"cell_px", 128},
                   {"icons", {"home", "back", "sound_on", "sound_off", "shop", "mail", "pot", "fire", "brush", "gear",
                              "camera", "check", "cross", "info", "collection", "coin"}}}});
  jobs.push_back({"ui/icons_more.png", moreIcons(), {{"cell_px", 128}, {"icons", {"undo", "redo", "folder", "new_clay"}}}});
  jobs.push_back({"ui/loading.png", loading(), {}});
  jobs.push_back({"ui/badge.png", badge(), {}});
  jobs.push_back({"ui/splash.png", splash(), {{"border_colour", "#EBD5B8"}}});
  ctx.writePngs(std::move(jobs));

  if (!ctx.preview_dir.empty()) {
    // Every picture on a dark and a light stripe, so white art shows too.
    const char* names[] = {"ui/button_primary.png", "ui/button_secondary.png", "ui/button_flash.png",
                           "ui/button_round.png",   "ui/round_flash.png",      "ui/panel.png",
                           "ui/ribbon.png",         "ui/drawer.png",           "ui/loading.png",
                           "ui/icons.png"};
    Image sheet(1600, 1100, 3);
    for (int y = 0; y < sheet.height; ++y)
      for (int x = 0; x < sheet.width; ++x) {
        const float g = y < 550 ? 0.22f : 0.85f;
        float* q = sheet.at(x, y);
        q[0] = g, q[1] = g * 0.9f, q[2] = g * 0.8f;
      }
    auto blit = [&](const Image& img, int ox, int oy) {
      for (int y = 0; y < img.height && oy + y < sheet.height; ++y)
        for (int x = 0; x < img.width && ox + x < sheet.width; ++x) {
          const float* p = img.at(x, y);
          float* q = sheet.at(ox + x, oy + y);
          for (int i = 0; i < 3; ++i) q[i] = p[i] * p[3] + q[i] * (1 - p[3]);
        }
    };
    const int xs[] = {10, 148, 286, 424, 562, 700, 838, 10, 404, 1060};
    const int ys[] = {0, 0, 0, 0, 0, 0, 0, 150, 150, 0};
    for (int band = 0; band < 2; ++band)
      for (int i = 0; i < 10; ++i)
        if (const Image* img = ctx.image(names[i])) blit(*img, xs[i], band * 550 + 10 + ys[i]);
    if (std::FILE* f = std::fopen((ctx.preview_dir / "ui_art.png").string().c_str(), "wb")) {
      const auto bytes = encodePng(sheet);
      std::fwrite(bytes.data(), 1, bytes.size(), f);
      std::fclose(f);
    }
  }
}

}  // namespace glz::assetgen
