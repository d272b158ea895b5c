// Module shop_art: the pictures of the shop page and the item strips, drawn
// from signed distances (smooth edges, no randomness beyond seeded noise).
// shop/panel.png       the shop's board: cream paper in a wooden frame (512 x 704)
// shop/sign.png        wooden sign board behind the page title (512 x 128)
// shop/shelf.png       wooden shelf plank the strips stand on (512 x 96)
// shop/glow.png        glow behind the selected entry (128 x 128, white, alpha; tinted by the material)
// shop/price_tag.png   paper price tag under a shop entry (192 x 72)
// shop/coin.png        gold coin with a pot stamped in it (128 x 128)
// shop/button_buy.png  glazed green Buy button (256 x 96)
// shop/tab.png         cream pill of a text entry (pattern categories) (256 x 96)
//
// Pictures are stored top row first with straight alpha; fully transparent
// pixels carry the shape's colour so that filtering does not darken edges.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "assetgen.h"
#include "noise.h"

namespace glz::assetgen {

namespace {

using V2 = glm::dvec2;
using C3 = glm::dvec3;

C3 hex(unsigned rgb) { return C3((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255) / 255.0; }
C3 mix(C3 a, C3 b, double t) { return a + (b - a) * std::clamp(t, 0.0, 1.0); }

double sdRoundBox(V2 p, V2 c, V2 half, double r) {
  const V2 q = glm::abs(p - c) - (half - V2(r));
  return glm::length(glm::max(q, V2(0))) + std::min(std::max(q.x, q.y), 0.0) - r;
}
double sdCircle(V2 p, V2 c, double r) { return glm::length(p - c) - r; }

// An RGBA picture painted in layers: each layer is a shape (distance, negative
// inside) with a colour per pixel, blended "over" with a soft edge.
struct Canvas {
  Image img;
  Canvas(int w, int h, C3 under) : img(w, h, 4) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float* p = img.at(x, y);
        p[0] = float(under.r), p[1] = float(under.g), p[2] = float(under.b), p[3] = 0;
      }
  }
  // edge: width of the soft edge in pixels; opacity scales the layer.
  void fill(const std::function<double(V2)>& shape, const std::function<C3(V2)>& colour, double opacity = 1,
            double edge = 1.2) {
    forRows(img.height, [&](int y) {
      for (int x = 0; x < img.width; ++x) {
        const V2 p(x + 0.5, y + 0.5);
        const double d = shape(p);
        const double a = std::clamp(0.5 - d / edge, 0.0, 1.0) * opacity;
        if (a <= 0) continue;
        const C3 c = colour(p);
        float* q = img.at(x, y);
        const double under = q[3];
        const double out = a + under * (1 - a);
        for (int i = 0; i < 3; ++i) {
          const double mixed = out > 0 ? (c[i] * a + q[i] * under * (1 - a)) / out : c[i];
          q[i] = float(std::clamp(mixed, 0.0, 1.0));
        }
        q[3] = float(out);
      }
    });
  }
  void fill(const std::function<double(V2)>& shape, C3 colour, double opacity = 1, double edge = 1.2) {
    fill(shape, [colour](V2) { return colour; }, opacity, edge);
  }
};

// Wood with grain along x: light and dark bands bent by noise, a few knots.
C3 wood(V2 p, double w, C3 light, C3 dark, std::uint32_t seed) {
  const double bend = fbm(p.x / w * 4, p.y / 40, 4, 8, 3, seed) * 6;
  const double grain = 0.5 + 0.5 * std::sin((p.y + bend) * 0.55 + fbm(p.x / w * 8, p.y / 20, 8, 8, 2, seed + 1) * 2);
  const double fine = fbm(p.x / w * 32, p.y / 4, 32, 64, 2, seed + 2) * 0.5 + 0.5;
  return mix(dark, light, 0.35 + 0.45 * grain + 0.2 * fine);
}

Image panel() {
  constexpr int W = 512, H = 704;
  Canvas c(W, H, hex(0x8A5A36));
  const V2 mid(W / 2.0, H / 2.0);
  // Soft shadow, the wooden frame, then the paper inside it.
  c.fill([&](V2 p) { return sdRoundBox(p, mid + V2(0, 6), V2(W / 2.0 - 10, H / 2.0 - 10), 40); }, C3(0.12, 0.06, 0.02),
         0.45, 14);
  c.fill([&](V2 p) { return sdRoundBox(p, mid, V2(W / 2.0 - 14, H / 2.0 - 16), 38); },
         [&](V2 p) { return wood(p, W, hex(0xB07A4C), hex(0x7A4A2A), 11); });
  c.fill([&](V2 p) { return std::abs(sdRoundBox(p, mid, V2(W / 2.0 - 16, H / 2.0 - 18), 36)) - 1.5; },
         hex(0xD9A673), 0.6);
  c.fill([&](V2 p) { return sdRoundBox(p, mid, V2(W / 2.0 - 40, H / 2.0 - 42), 22); }, hex(0x5E3A20), 0.8, 3);
  c.fill([&](V2 p) { return sdRoundBox(p, mid, V2(W / 2.0 - 44, H / 2.0 - 46), 20); }, [&](V2 p) {
    const double n = fbm(p.x / 64, p.y / 64, 8, 11, 4, 21) * 0.5 + 0.5;
    const double vignette = glm::length((p - mid) / V2(W, H)) * 1.6;
    return mix(hex(0xFBF1DF), hex(0xE9D3B2), 0.25 * n + 0.55 * vignette * vignette);
  });
  return c.img;
}

Image sign() {
  constexpr int W = 512, H = 128;
  Canvas c(W, H, hex(0x6E4326));
  const V2 mid(W / 2.0, H / 2.0);
  c.fill([&](V2 p) { return sdRoundBox(p, mid + V2(0, 4), V2(W / 2.0 - 6, H / 2.0 - 8), 30); }, C3(0.1, 0.05, 0.02),
         0.5, 10);
  c.fill([&](V2 p) { return sdRoundBox(p, mid, V2(W / 2.0 - 8, H / 2.0 - 10), 28); },
         [&](V2 p) { return wood(p, W, hex(0x9C6A40), hex(0x6A3F22), 31); });
  c.fill([&](V2 p) { return std::abs(sdRoundBox(p, mid, V2(W / 2.0 - 18, H / 2.0 - 20), 20)) - 1.6; },
         hex(0xE2B27A), 0.75);
  // Two brass nails.
  for (double x : {30.0, W - 30.0}) {
    c.fill([&](V2 p) { return sdCircle(p, V2(x, mid.y), 7); }, hex(0x7A5A1E));
    c.fill([&](V2 p) { return sdCircle(p, V2(x - 1.5, mid.y - 1.5), 4.5); }, hex(0xE8C86A));
  }
  return c.img;
}

Image shelf() {
  constexpr int W = 512, H = 96;
  Canvas c(W, H, hex(0x7A4A2A));
  // Shadow under the plank, the top surface seen from above, the front edge.
  c.fill([&](V2 p) { return sdRoundBox(p, V2(W / 2.0, 70), V2(W / 2.0 - 4, 18), 10); }, C3(0.1, 0.05, 0.02), 0.45,
         12);
  c.fill([&](V2 p) { return sdRoundBox(p, V2(W / 2.0, 40), V2(W / 2.0 - 6, 28), 8); },
         [&](V2 p) { return wood(p, W, hex(0xC48E5C), hex(0x8E5C36), 41); });
  c.fill([&](V2 p) { return sdRoundBox(p, V2(W / 2.0, 71), V2(W / 2.0 - 6, 9), 5); },
         [&](V2 p) { return wood(p, W, hex(0x8E5C36), hex(0x5E3A20), 42); });
  c.fill([&](V2 p) { return std::abs(p.y - 62.5) - 0.8; }, hex(0xE8BC8A), 0.5);
  return c.img;
}

Image glow() {
  constexpr int N = 128;
  Image img(N, N, 4);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      const double r = glm::length(V2(x + 0.5, y + 0.5) - V2(N / 2.0)) / (N / 2.0);
      const double a = std::pow(std::clamp(1 - r, 0.0, 1.0), 1.2);
      float* p = img.at(x, y);
      p[0] = 1, p[1] = 1, p[2] = 1, p[3] = float(a);
    }
  return img;
}

Image priceTag() {
  constexpr int W = 192, H = 72;
  Canvas c(W, H, hex(0xF6E9D2));
  const V2 mid(W / 2.0, H / 2.0);
  auto tag = [&](V2 p) {
    // A rounded label with its left end cut to a point and a string hole.
    double d = sdRoundBox(p, mid + V2(8, 0), V2(W / 2.0 - 16, H / 2.0 - 8), 10);
    const double point = (std::abs(p.y - mid.y) * 0.55 + 6) - p.x;
    d = std::min(d, std::max(point, std::max(sdRoundBox(p, mid, V2(W / 2.0 - 6, H / 2.0 - 8), 8), p.x - 40)));
    return std::max(d, -sdCircle(p, V2(26, mid.y), 5));
  };
  c.fill([&](V2 p) { return tag(p - V2(0, 3)); }, C3(0.15, 0.08, 0.03), 0.35, 6);
  c.fill(tag, [&](V2 p) { return mix(hex(0xFBF3E4), hex(0xEBD9BA), (p.y - 8) / (H - 16)); });
  c.fill([&](V2 p) { return std::abs(tag(p) + 5) - 0.8; }, hex(0xC9A77A), 0.8);
  return c.img;
}

Image coin() {
  constexpr int N = 128;
  Canvas c(N, N, hex(0xE7B84A));
  const V2 mid(N / 2.0);
  c.fill([&](V2 p) { return sdCircle(p, mid + V2(0, 3), 58); }, C3(0.25, 0.15, 0.02), 0.45, 6);
  c.fill([&](V2 p) { return sdCircle(p, mid, 58); }, hex(0xA8741C));
  c.fill([&](V2 p) { return sdCircle(p, mid, 54); }, [&](V2 p) {
    const V2 d = (p - mid) / 54.0;
    return mix(hex(0xFFE38A), hex(0xD49A2A), 0.5 + 0.5 * (d.x * 0.5 + d.y * 0.8));
  });
  c.fill([&](V2 p) { return std::abs(sdCircle(p, mid, 44)) - 2; }, hex(0xB27E22), 0.8);
  // A little pot stamped in the middle: belly, neck, lip.
  auto pot = [&](V2 p) {
    const V2 q = p - mid;
    const double belly = glm::length(q / V2(22, 19) - V2(0, 0.35)) * 19 - 19;
    const double neck = sdRoundBox(p, mid + V2(0, -17), V2(9, 8), 2);
    const double lip = sdRoundBox(p, mid + V2(0, -25), V2(14, 3), 2);
    const double foot = sdRoundBox(p, mid + V2(0, 24), V2(11, 3), 1.5);
    return std::min(std::min(belly, neck), std::min(lip, foot));
  };
  c.fill([&](V2 p) { return pot(p - V2(1.5, 1.5)); }, hex(0x9A6A16), 0.9);
  c.fill(pot, hex(0xFFE9A0), 0.9);
  c.fill([&](V2 p) { return sdRoundBox(p, mid + V2(-24, -24), V2(14, 5), 5); }, C3(1, 1, 0.95), 0.35, 8);
  return c.img;
}

Image pill(C3 top, C3 bottom, C3 rim, bool gloss) {
  constexpr int W = 256, H = 96;
  Canvas c(W, H, bottom);
  const V2 mid(W / 2.0, H / 2.0);
  const double r = H / 2.0 - 8;
  c.fill([&](V2 p) { return sdRoundBox(p, mid + V2(0, 4), V2(W / 2.0 - 6, r), r); }, C3(0.12, 0.06, 0.02), 0.45,
         8);
  c.fill([&](V2 p) { return sdRoundBox(p, mid, V2(W / 2.0 - 8, r), r); }, rim);
  c.fill([&](V2 p) { return sdRoundBox(p, mid, V2(W / 2.0 - 12, r - 4), r - 4); },
         [&](V2 p) { return mix(top, bottom, (p.y - 12) / (H - 24)); });
  if (gloss)
    c.fill([&](V2 p) { return sdRoundBox(p, mid + V2(0, -16), V2(W / 2.0 - 30, 9), 9); }, C3(1), 0.35, 6);
  return c.img;
}

}  // namespace

void runShopArt(Context& ctx) {
  std::vector<Context::PngJob> jobs;
  jobs.push_back({"shop/panel.png", panel(), {{"use", "shop board"}}});
  jobs.push_back({"shop/sign.png", sign(), {{"use", "page title board"}}});
  jobs.push_back({"shop/shelf.png", shelf(), {{"use", "strip shelf"}}});
  jobs.push_back({"shop/glow.png", glow(), {{"use", "selection glow"}}});
  jobs.push_back({"shop/price_tag.png", priceTag(), {{"use", "price tag"}}});
  jobs.push_back({"shop/coin.png", coin(), {{"use", "coin"}}});
  jobs.push_back({"shop/button_buy.png", pill(hex(0x8FD08A), hex(0x3F8F4A), hex(0x2C5E32), true), {{"use", "Buy button"}}});
  jobs.push_back({"shop/tab.png", pill(hex(0xFFF6E6), hex(0xEAD6B6), hex(0x9C7048), false), {{"use", "text entry"}}});
  ctx.writePngs(std::move(jobs));
}

}  // namespace glz::assetgen
