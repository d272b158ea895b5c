// Module print_art: the logos printed on the base of a 3D-printed pot (the
// logo disc of the pot shapes, seen from below), one per print size and one
// for the egg body. A cream plate in a terracotta ring with the maker's pot
// mark: one, two or three pots standing in a row for small, medium and large,
// under a ruler's ticks; the egg body's plate is an egg with a single pot.
// print/logo_small.png, print/logo_medium.png, print/logo_large.png, print/logo_egg.png (256 x 256, RGB)
#include <cmath>
#include <vector>

#include "assetgen.h"
#include "pen.h"

namespace glz::assetgen {
namespace {

constexpr int N = 256;
const Col kPlate = rgb(0xF6EEDD), kRing = rgb(0xB5562E), kInk = rgb(0x5C3A28), kGlaze = rgb(0x2F5C8A);

// A small pot standing at (x, base), h high: foot, belly, neck and rim.
void potMark(Pen& p, double x, double base, double h, Col body, Col band) {
  const double w = h * 0.62;
  p.moveTo(x - w * 0.28, base);
  p.curveTo(x - w * 0.62, base - h * 0.25, x - w * 0.62, base - h * 0.62, x - w * 0.22, base - h * 0.82);
  p.lineTo(x - w * 0.30, base - h);
  p.lineTo(x + w * 0.30, base - h);
  p.lineTo(x + w * 0.22, base - h * 0.82);
  p.curveTo(x + w * 0.62, base - h * 0.62, x + w * 0.62, base - h * 0.25, x + w * 0.28, base);
  cairo_close_path(p.cr);
  p.fill(body);
  // A glaze band round the belly, clipped to the pot.
  cairo_save(p.cr);
  p.moveTo(x - w * 0.28, base);
  p.curveTo(x - w * 0.62, base - h * 0.25, x - w * 0.62, base - h * 0.62, x - w * 0.22, base - h * 0.82);
  p.lineTo(x + w * 0.22, base - h * 0.82);
  p.curveTo(x + w * 0.62, base - h * 0.62, x + w * 0.62, base - h * 0.25, x + w * 0.28, base);
  cairo_close_path(p.cr);
  cairo_clip(p.cr);
  p.rect(x - w * 0.6, base - h * 0.50, w * 1.2, h * 0.10);
  p.fill(band);
  cairo_restore(p.cr);
  cairo_new_path(p.cr);
}

Image sizeLogo(int marks) {
  Pen p(N, N);
  p.circle(N / 2.0, N / 2.0, 124);
  p.fill(kRing);
  p.circle(N / 2.0, N / 2.0, 110);
  p.fill(kPlate);
  p.circle(N / 2.0, N / 2.0, 100);
  p.stroke(alpha(kRing, 0.5), 3);
  // The ruler: a bar with as many long ticks as the size has steps.
  const double rulerY = 78;
  p.line(68, rulerY, 188, rulerY);
  p.stroke(kInk, 5);
  for (int i = 0; i <= 6; ++i) {
    const double x = 68 + i * 20.0;
    const bool longTick = i % 2 == 0 && i / 2 < marks + 1 && i > 0;
    p.line(x, rulerY, x, rulerY + (longTick ? 16 : 8));
    p.stroke(kInk, 4);
  }
  // One to three pots, growing with the size.
  const double base = 196;
  const double h = 64 + 14 * (marks - 1);
  const double gap = h * 0.62;
  for (int k = 0; k < marks; ++k) {
    const double x = N / 2.0 + (k - (marks - 1) / 2.0) * gap;
    potMark(p, x, base, h, kInk, kGlaze);
  }
  p.line(56, base + 2, 200, base + 2);
  p.stroke(kInk, 4);
  return p.straightImage(3);
}

Image eggLogo() {
  Pen p(N, N);
  p.rect(0, 0, N, N);
  p.fill(kRing);
  // An egg: wider below, the logo disc of the egg body is small, so the mark is bold.
  p.ellipse(N / 2.0, N / 2.0 + 6, 92, 112);
  p.fill(kPlate);
  p.ellipse(N / 2.0, N / 2.0 + 6, 82, 102);
  p.stroke(alpha(kRing, 0.5), 3);
  potMark(p, N / 2.0, 190, 104, kInk, kGlaze);
  return p.straightImage(3);
}

}  // namespace

void runPrintArt(Context& ctx) {
  std::vector<Context::PngJob> jobs;
  jobs.push_back({"print/logo_small.png", sizeLogo(1), {{"use", "logo on the base of a small print"}}});
  jobs.push_back({"print/logo_medium.png", sizeLogo(2), {{"use", "logo on the base of a medium print"}}});
  jobs.push_back({"print/logo_large.png", sizeLogo(3), {{"use", "logo on the base of a large print"}}});
  jobs.push_back({"print/logo_egg.png", eggLogo(), {{"use", "logo shown on the egg body's base"}}});
  ctx.writePngs(std::move(jobs));
}

}  // namespace glz::assetgen
