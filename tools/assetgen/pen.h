/*
 * Gathers shapes into a Cairo path, paints them on an in-memory surface and turns that surface
 * into a float RGB picture. A caller adds shapes first, then either paints them in one colour with
 * fill or stroke, or sets a gradient with linear or radial and paints it with fillSource. Path,
 * source and fill rule are state shared through the one context: shapes added before a paint are
 * painted together, and fill, fillSource and stroke clear the path for the next one. The picture
 * is taken last, because image reads whatever has been painted so far.
 */
#pragma once
// A Cairo drawing pen for the generator's painted pictures (room and studio
// backgrounds): colours, shapes, gradients, glows, and the finished picture
// with an optional seeded mottle.
#include <cairo.h>

#include <algorithm>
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
    // The unit circle is stretched only while the path is built. Restoring before the paint keeps
    // gradients and line widths in picture pixels. Neither radius may be 0, since Cairo rejects
    // such a scale.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
  }
  void poly(const std::vector<std::pair<double, double>>& pts) {
    cairo_new_sub_path(cr);
    for (size_t i = 0; i < pts.size(); ++i)
      if (i == 0) cairo_move_to(cr, pts[i].first, pts[i].second);
      else cairo_line_to(cr, pts[i].first, pts[i].second);
    cairo_close_path(cr);
  }
  void line(double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
  }
  void linear(double x0, double y0, double x1, double y1, const std::vector<std::pair<double, Col>>& stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    for (auto& [t, c] : stops) cairo_pattern_add_color_stop_rgba(p, t, c.r, c.g, c.b, c.a);
    // The context takes its own reference to the pattern, so the local one can be released at
    // once.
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
    // With a 1024 x 1024 picture both offsets run over -1024, 0 and 1024, which makes nine calls.
    // The callback must draw the same shape each time, so random values have to be drawn before
    // calling this.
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
