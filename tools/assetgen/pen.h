#pragma once
// A Cairo drawing pen for the generator's painted pictures (room and studio
// backgrounds, the catalogue's pattern stamps and icons): colours, shapes,
// gradients, glows, and the finished picture, either opaque with an optional
// seeded mottle or with its alpha.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "assetgen.h"
#include "noise.h"

namespace glz::assetgen {

struct Col {
  double r = 0, g = 0, b = 0, a = 1;
};
inline Col rgb(int hex, double a = 1) {
  // Takes 0xRRGGBB: 0x5a3b25 gives 90/255, 59/255 and 37/255, about 0.35, 0.23 and 0.15.
  return {((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0, (hex & 255) / 255.0, a};
}
inline Col mix(Col x, Col y, double t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
// Factors above 1 brighten up to the cap of 1 per channel; alpha is left as it was.
inline Col shade(Col c, double f) { return {std::min(1.0, c.r * f), std::min(1.0, c.g * f), std::min(1.0, c.b * f), c.a}; }
inline Col alpha(Col c, double a) { return {c.r, c.g, c.b, a}; }

class Pen {
 public:
  static constexpr double kPi = 3.14159265358979323846;

  Pen(int width, int height, int mottleX_ = 0, int mottleY_ = 0)
      : w(width), h(height), mottleX(mottleX_), mottleY(mottleY_) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr = cairo_create(surface_);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  }
  ~Pen() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface_);
  }
  Pen(const Pen&) = delete;
  Pen& operator=(const Pen&) = delete;

  // RGB picture; grain > 0 adds a fine, seeded, multiplicative mottle that
  // repeats mottleX × mottleY times over the picture (0: once per 64 pixels,
  // so tiling pictures stay seamless).
  Image image(double grain, std::uint32_t seed) {
    // Cairo may still hold pending drawing, so the flush must come before the pixels are read
    // directly.
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    Image img(w, h, 3);
    // A whole number of noise cells spans the picture (1024 pixels give 16, 1536 give 24), so the
    // coarse mottle meets itself at the edges.
    const int px = mottleX > 0 ? mottleX : std::max(1, w / 64), py = mottleY > 0 ? mottleY : std::max(1, h / 64);
    forRows(h, [&](int y) {
      for (int x = 0; x < w; ++x) {
        // ARGB32 is a native-endian word, so the shifts work on either byte order. The channels
        // are premultiplied and alpha is dropped, so a picture has to be painted opaque to keep
        // its colours.
        const auto v = *reinterpret_cast<const std::uint32_t*>(data + size_t(y) * size_t(stride) + size_t(x) * 4);
        double r = ((v >> 16) & 255) / 255.0, g = ((v >> 8) & 255) / 255.0, b = (v & 255) / 255.0;
        if (grain > 0) {
          const double u = double(x) / w, t = double(y) / h;
          const double m = 1 + grain * (0.6 * fbm(u * px, t * py, px, py, 3, seed) +
                                        0.4 * (hashUnit(std::uint32_t(x), std::uint32_t(y), seed) - 0.5));
          r *= m, g *= m, b *= m;
        }
        float* p = img.at(x, y);
        p[0] = float(std::clamp(r, 0.0, 1.0));
        p[1] = float(std::clamp(g, 0.0, 1.0));
        p[2] = float(std::clamp(b, 0.0, 1.0));
      }
    });
    return img;
  }

  // The picture as straight (not premultiplied) colour, top row first, with
  // its alpha when channels is 4.
  Image straightImage(int channels) {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    Image img(w, h, channels);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const auto px = *reinterpret_cast<const std::uint32_t*>(data + size_t(y) * size_t(stride) + size_t(x) * 4);
        const double a = ((px >> 24) & 255) / 255.0;
        const double r = ((px >> 16) & 255) / 255.0, g = ((px >> 8) & 255) / 255.0, b = (px & 255) / 255.0;
        float* p = img.at(x, y);
        const double inv = a > 0 ? 1.0 / a : 0.0;
        p[0] = float(std::min(1.0, r * inv));
        p[1] = float(std::min(1.0, g * inv));
        p[2] = float(std::min(1.0, b * inv));
        if (channels == 4) p[3] = float(a);
      }
    return img;
  }

  // The surface, flushed, to paint from (a pattern on an icon).
  cairo_surface_t* surface() {
    cairo_surface_flush(surface_);
    return surface_;
  }

  void color(Col c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }
  void fill(Col c) {
    color(c);
    cairo_fill(cr);
  }
  void stroke(Col c, double width) {
    color(c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
  }
  void fillKeep(Col c) {
    color(c);
    cairo_fill_preserve(cr);
  }
  void fillSource() { cairo_fill(cr); }
  void rect(double x, double y, double rw, double rh) { cairo_rectangle(cr, x, y, rw, rh); }
  void roundRect(double x, double y, double rw, double rh, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + rw - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + rw - r, y + rh - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + rh - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
  }
  void circle(double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
  }
  void ellipse(double x, double y, double rx, double ry, double angle = 0) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
  }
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
    for (int i = 0; i < (ri > 0 ? 2 * n : n); ++i) {
      const double r = (ri > 0 && (i & 1)) ? ri : ro;
      const double a = rot + i * kPi / (ri > 0 ? n : n / 2.0);
      pts.push_back({x + r * std::cos(a), y + r * std::sin(a)});
    }
    poly(pts);
  }
  // A leaf or petal: a pointed lens from (x0, y0) to (x1, y1), `bulge` wide.
  void petal(double x0, double y0, double x1, double y1, double bulge) {
    const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    if (len <= 0) return;
    const double nx = -dy / len * bulge, ny = dx / len * bulge;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x0 + dx * 0.25 + nx, y0 + dy * 0.25 + ny, x0 + dx * 0.75 + nx, y0 + dy * 0.75 + ny, x1, y1);
    cairo_curve_to(cr, x0 + dx * 0.75 - nx, y0 + dy * 0.75 - ny, x0 + dx * 0.25 - nx, y0 + dy * 0.25 - ny, x0, y0);
    cairo_close_path(cr);
  }
  void heart(double x, double y, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y + s * 0.9);
    cairo_curve_to(cr, x - s * 1.2, y + s * 0.1, x - s * 0.8, y - s * 0.95, x, y - s * 0.35);
    cairo_curve_to(cr, x + s * 0.8, y - s * 0.95, x + s * 1.2, y + s * 0.1, x, y + s * 0.9);
    cairo_close_path(cr);
  }
  // An Archimedean spiral from radius r0 to r1 over `turns`.
  void spiral(double x, double y, double r0, double r1, double turns, double start = 0, bool clockwise = true) {
    const int n = int(std::max(16.0, turns * 48));
    for (int i = 0; i <= n; ++i) {
      const double t = double(i) / n, a = start + (clockwise ? 1 : -1) * t * turns * 2 * kPi, r = r0 + (r1 - r0) * t;
      const double px = x + r * std::cos(a), py = y + r * std::sin(a);
      if (i == 0) cairo_move_to(cr, px, py);
      else cairo_line_to(cr, px, py);
    }
  }
  // A sine line across the whole picture: y = y0 + amp * sin(2π x / period + phase).
  void sine(double y0, double amp, double period, double phase = 0) {
    for (int x = -4; x <= w + 4; x += 2) {
      const double y = y0 + amp * std::sin(2 * kPi * x / period + phase);
      if (x == -4) cairo_move_to(cr, x, y);
      else cairo_line_to(cr, x, y);
    }
  }
  // Calls unit(x0) at every repeat of `period` that can touch the picture, so
  // a motif cut by one edge continues at the other.
  void repeat(double period, const std::function<void(double)>& unit, double offset = 0) {
    for (double x0 = offset - 2 * period; x0 < w + 2 * period; x0 += period) unit(x0);
  }
  void save() { cairo_save(cr); }
  void restore() { cairo_restore(cr); }
  void linear(double x0, double y0, double x1, double y1, const std::vector<std::pair<double, Col>>& stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    for (auto& [t, c] : stops) cairo_pattern_add_color_stop_rgba(p, t, c.r, c.g, c.b, c.a);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
  }
  void radial(double x, double y, double r0, double r1, const std::vector<std::pair<double, Col>>& stops) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, r0, x, y, r1);
    for (auto& [t, c] : stops) cairo_pattern_add_color_stop_rgba(p, t, c.r, c.g, c.b, c.a);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
  }
  void glow(double x, double y, double r, Col c) {
    circle(x, y, r);
    radial(x, y, 0, r, {{0, c}, {1, alpha(c, 0)}});
    fillSource();
  }
  // The whole picture in a vertical gradient.
  void wash(const std::vector<std::pair<double, Col>>& stops) {
    rect(0, 0, w, h);
    linear(0, 0, 0, h, stops);
    fillSource();
  }
  // Draws f three times, shifted by a whole picture left and right, so shapes
  // that cross an edge come in again at the other one (tiling floors).
  void wrapped(const std::function<void(double dx, double dy)>& f) {
    for (int j = -1; j <= 1; ++j)
      for (int i = -1; i <= 1; ++i) f(i * w, j * h);
  }

  int w, h;
  int mottleX, mottleY;
  // Open to callers for paths, clips and fill rules the pen has no method for; the pen owns it and
  // destroys it.
  cairo_t* cr;

 private:
  cairo_surface_t* surface_;
};

}  // namespace glz::assetgen
