// The scene toolkit's pictures:
// textures/butterfly_sheet.png  4 × 2 atlas (128² cells) of a butterfly's wing beat, cell 0 wings open
// textures/fire_sheet.png       4 × 2 atlas (128² cells) of the kiln hearth's flames, a loop of 8
// textures/kiln_smoke.png       a band of smoke that tiles across (512 × 128), scrolled over the kiln
// textures/hand_lifted.png      the studio guide's hand, index finger up, tip at the top middle (256²)
// textures/hand_pressing.png    the same hand pressing: the finger bent onto the glass, a shadow under it
// textures/touch_point.png      the ring shown under a pressing finger (128²)
// Atlas cells are numbered from the picture's bottom-left corner (texture
// coordinate (0, 0)), left to right, then upward.
#include <cmath>

#include "assetgen.h"
#include "noise.h"
#include "pen.h"

namespace glz::assetgen {
namespace {

constexpr int kCell = 128, kCols = 4, kRows = 2;

// Top-left pixel of atlas cell n in the picture (rows top first).
std::pair<int, int> cellOrigin(int n) { return {(n % kCols) * kCell, (kRows - 1 - n / kCols) * kCell}; }

Image butterflySheet() {
  Pen p(kCell * kCols, kCell * kRows);
  const Col wingOuter = rgb(0xe0702a), wingInner = rgb(0xf6b04a), edge = rgb(0x3a2418);
  for (int n = 0; n < 8; ++n) {
    const auto [ox, oy] = cellOrigin(n);
    // One beat: open, closing to an edge-on sliver, opening again.
    const double open = 0.12 + 0.88 * (0.5 + 0.5 * std::cos(2 * Pen::kPi * n / 8.0));
    const double cx = ox + kCell / 2.0, cy = oy + kCell / 2.0;
    for (int side : {-1, 1}) {
      p.save();
      cairo_translate(p.cr, cx, cy);
      cairo_scale(p.cr, side * open, 1);
      // Fore wing up and out, hind wing smaller below.
      p.ellipse(26, -16, 28, 22, -0.5);
      p.radial(10, -8, 4, 46, {{0, wingInner}, {0.7, wingOuter}, {1, edge}});
      p.fillSource();
      p.ellipse(20, 16, 18, 15, 0.6);
      p.radial(8, 8, 2, 30, {{0, wingInner}, {0.75, wingOuter}, {1, edge}});
      p.fillSource();
      p.circle(36, -24, 4.5);
      p.fill(rgb(0xfff4dc, 0.9));
      p.restore();
    }
    p.ellipse(cx, cy + 2, 4, 20);
    p.fill(edge);
    p.circle(cx, cy - 20, 4.5);
    p.fill(edge);
    p.line(cx - 1, cy - 23, cx - 9, cy - 38);
    p.line(cx + 1, cy - 23, cx + 9, cy - 38);
    p.stroke(edge, 1.6);
  }
  return p.straightImage(4);
}

Image fireSheet() {
  Image img(kCell * kCols, kCell * kRows, 4);
  forRows(img.height, [&](int y) {
    for (int x = 0; x < img.width; ++x) {
      const int col = x / kCell, row = y / kCell;
      const int n = (kRows - 1 - row) * kCols + col;
      const double phase = 2 * Pen::kPi * n / 8.0;
      const double u = (x % kCell + 0.5) / kCell, v = 1 - (y % kCell + 0.5) / kCell;
      // Three tongues whose heights and sway follow the phase, so the eight
      // cells loop; a flickering noise eats into their edges.
      double heat = 0;
      for (int t = 0; t < 3; ++t) {
        const double centre = 0.3 + 0.2 * t + 0.05 * std::sin(phase * (t + 1) + 2.0 * v + t);
        const double height = 0.55 + 0.3 * (0.5 + 0.5 * std::sin(phase + 2.1 * t));
        const double width = 0.2 * std::sqrt(std::max(0.0, 1 - std::pow(v / height, 1.6))) * (1 - 0.45 * v / height);
        if (v > height || width <= 0) continue;
        const double across = std::abs(u - centre) / width;
        heat = std::max(heat, (1 - smoothstep(0.3, 1.0, across)) * smoothstep(0.0, 0.12, v));
      }
      heat = std::max(heat, 0.8 * (1 - smoothstep(0.0, 0.2, v)) * (1 - smoothstep(0.35, 0.5, std::abs(u - 0.5))));
      const double flick = fbm(u * 4, v * 4 - n * 0.5, 4, 4, 3, 0xF1EEu);
      heat *= std::clamp(0.75 + 0.6 * flick, 0.0, 1.0);
      const double a = smoothstep(0.05, 0.5, heat);
      float* px = img.at(x, y);
      px[0] = 1.0f;
      px[1] = float(0.35 + 0.6 * smoothstep(0.4, 1.0, heat));
      px[2] = float(0.08 + 0.5 * smoothstep(0.7, 1.0, heat));
      px[3] = float(a);
    }
  });
  return img;
}

Image smokeBand() {
  Image img(512, 128, 4);
  forRows(img.height, [&](int y) {
    for (int x = 0; x < img.width; ++x) {
      const double u = double(x) / img.width, v = 1 - double(y) / img.height;
      const double n = 0.5 + 0.5 * fbm(u * 4, v * 1, 4, 1, 4, 0x5E0Au);
      const double band = smoothstep(0.0, 0.35, v) * (1 - smoothstep(0.55, 1.0, v));
      float* px = img.at(x, y);
      px[0] = 0.78f, px[1] = 0.74f, px[2] = 0.72f;
      px[3] = float(std::clamp(band * smoothstep(0.35, 0.8, n) * 0.55, 0.0, 1.0));
    }
  });
  return img;
}

// A cartoon hand seen from the back, the index finger pointing up with its
// tip at the picture's top middle; `pressing` shortens the finger (bent onto
// the glass) and lays a soft shadow.
Image hand(bool pressing) {
  constexpr int N = 256;
  Pen p(N, N);
  const Col skin = rgb(0xf3c9a4), skinDark = rgb(0xd9a27c), line = rgb(0x7a4a32);
  const double tipY = 6, fingerLen = pressing ? 86 : 104, fw = 34;
  const double cx = N / 2.0;
  if (pressing) {
    p.ellipse(cx + 10, 150, 70, 60);
    p.fill(Col{0, 0, 0, 0.16});
  }
  // Palm and folded fingers.
  p.roundRect(cx - 44, tipY + fingerLen - 6, 116, 112, 40);
  p.fill(skin);
  for (int k = 0; k < 3; ++k) {
    p.roundRect(cx + 8 + k * 22, tipY + fingerLen + 6 + k * 3, 24, 46, 12);
    p.fillKeep(skinDark);
    p.stroke(line, 2.5);
  }
  // Thumb across the palm.
  p.ellipse(cx - 30, tipY + fingerLen + 58, 30, 16, -0.6);
  p.fillKeep(skin);
  p.stroke(line, 2.5);
  // The index finger.
  p.roundRect(cx - fw / 2, tipY, fw, fingerLen + 30, fw / 2);
  p.fillKeep(skin);
  p.stroke(line, 3);
  p.roundRect(cx - fw / 2 + 7, tipY + 7, fw - 14, 20, 8);
  p.fill(rgb(0xfbe6d6));
  // Cuff.
  p.roundRect(cx - 40, tipY + fingerLen + 100, 108, 40, 10);
  p.fillKeep(rgb(0x3f6fa8));
  p.stroke(rgb(0x284a72), 3);
  return p.straightImage(4);
}

Image touchRing() {
  constexpr int N = 128;
  Pen p(N, N);
  p.circle(N / 2.0, N / 2.0, 44);
  p.stroke(rgb(0xffffff, 0.9), 8);
  p.circle(N / 2.0, N / 2.0, 30);
  p.fill(rgb(0xffffff, 0.35));
  return p.straightImage(4);
}

}  // namespace

void runToolkitArt(Context& ctx) {
  std::vector<Context::PngJob> jobs;
  jobs.push_back({"textures/butterfly_sheet.png", butterflySheet(), {{"use", "sprite sheet 4 x 2, wing beat"}}});
  jobs.push_back({"textures/fire_sheet.png", fireSheet(), {{"use", "sprite sheet 4 x 2, kiln hearth flames"}}});
  jobs.push_back({"textures/kiln_smoke.png", smokeBand(), {{"use", "smoke band, tiles across, scrolled"}}});
  jobs.push_back({"textures/hand_lifted.png", hand(false), {{"use", "studio guide hand, lifted"}}});
  jobs.push_back({"textures/hand_pressing.png", hand(true), {{"use", "studio guide hand, pressing"}}});
  jobs.push_back({"textures/touch_point.png", touchRing(), {{"use", "ring under a pressing finger"}}});
  ctx.writePngs(std::move(jobs));
}

}  // namespace glz::assetgen
