// Module glaze_textures: what the kiln makes of each clay, and the kiln's own art.
// _brushes/clay_<clay>_fired_<k>.png  fired surface of variant k (RGBA; alpha is the
//                                     gloss the pot's highlights are scaled by)
// _brushes/clay_<clay>_bump_<k>.png   its relief as a tangent-space normal map
// textures/kiln_progress.png          the kiln's progress bar: glowing fill, the last
//                                     columns the empty bar (drawn clamped, offset 1 - p)
// textures/kiln_flame.png             soft flame sprite for the kiln's fire particles
// Surfaces tile in u and v; v grows upward (toward the rim). A turn of the pot is
// about 2.3 times its height, so features are made narrower in u to look round.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <glm/geometric.hpp>

#include "assetgen.h"
#include "noise.h"

namespace glz::assetgen {

namespace {

constexpr int kSize = 512;
constexpr double kTwoPi = 6.283185307179586;
using C3 = glm::dvec3;

C3 mix(C3 a, C3 b, double t) { return a + (b - a) * std::clamp(t, 0.0, 1.0); }

// One fired surface: a clay body, a glaze over it and the marks of the firing.
struct Firing {
  C3 body;               // bare fired clay
  C3 glaze;              // glaze where it lies thick
  double cover = 1;      // glaze coverage: 0 bare clay, 1 fully glazed
  double pool = 0.4;     // glaze gathering in the throwing rings (darker, thicker)
  double breakLight = 0.25;  // glaze breaking thin (lighter) on ring crests
  double gloss = 0.8;    // gloss of the glaze; bare clay is matte
  double rings = 1;      // relief of the throwing rings
  double grain = 0.5;    // sandy relief of the bare body
  double specks = 0;     // iron specks per unit (0 none)
  C3 speckColour{0.18, 0.12, 0.08};
  double crackle = 0;    // cells per pot height (0 none)
  C3 crackColour{0.1, 0.09, 0.08};
  double drips = 0;      // strength of glaze runs from the shoulder
  double flash = 0;      // fire flashing: warm or dark clouds where the flame touched
  C3 flashColour{0.25, 0.12, 0.06};
  double lustre = 0;     // metallic reduction lustre (copper, teal, violet)
  double pinholes = 0;   // small pits in the glaze
  std::uint32_t seed = 1;
};

struct Surface {
  C3 colour;
  double gloss;
  double height;
};

// A glaze run: hangs from the shoulder in narrow columns, thickening into a
// bead at its lower end. Periodic in u.
double dripAt(double u, double v, std::uint32_t seed) {
  constexpr int kColumns = 46;
  const double cu = u * kColumns;
  const int c = int(std::floor(cu));
  double best = 0;
  for (int k = -1; k <= 1; ++k) {
    const int col = ((c + k) % kColumns + kColumns) % kColumns;
    const double h = hashUnit(std::uint32_t(col), seed);
    if (h < 0.35) continue;  // not every column runs
    const double centre = double(c + k) + 0.5 + (hashUnit(std::uint32_t(col), seed + 1) - 0.5) * 0.6;
    const double width = 0.18 + 0.22 * hashUnit(std::uint32_t(col), seed + 2);
    const double start = 0.72 + 0.2 * hashUnit(std::uint32_t(col), seed + 3);
    const double end = start - (0.12 + 0.45 * hashUnit(std::uint32_t(col), seed + 4));
    if (v > start + 0.05 || v < end - 0.04) continue;
    const double wander = 0.25 * noise1(v * 12, 12, seed + std::uint32_t(col));
    const double dx = std::abs(cu - centre - wander);
    // The run widens into a bead just above its end.
    const double bead = std::exp(-std::pow((v - end - 0.015) / 0.02, 2.0));
    const double w = width * (1 + 0.9 * bead);
    const double across = 1 - smoothstep(w * 0.55, w, dx);
    const double along = smoothstep(end - 0.02, end + 0.01, v) * (1 - smoothstep(start - 0.02, start + 0.05, v));
    best = std::max(best, across * along * (0.6 + 0.4 * bead));
  }
  return best;
}

Surface fire(const Firing& f, double u, double v) {
  const std::uint32_t s = f.seed;
  // Throwing rings as on the wet pot, softened by the glaze.
  const double wobble = 0.3 * fbm(u * 6, v * 3, 6, 3, 3, s + 1);
  const double phase = v * 30 + u + 1.2 * noise1(v * 5, 5, s + 2) + wobble;
  const double ring = 0.5 + 0.5 * std::cos(kTwoPi * phase);
  const double ringStrength = 0.3 + 0.7 * smoothstep(-0.4, 0.5, noise1(v * 8 + 0.3 * u, 8, s + 3));
  const double rings = (ring - 0.5) * ringStrength;
  const double soft = fbm(u * 7, v * 3, 7, 3, 3, s + 4);
  const double fine = fbm(u * 110, v * 48, 110, 48, 2, s + 5);

  // Glaze thickness: uneven coverage, pooling in the grooves, runs from the shoulder.
  const double uneven = 0.5 + 0.5 * fbm(u * 5, v * 4, 5, 4, 3, s + 6);
  double thick = f.cover * (0.75 + 0.5 * uneven) - f.pool * rings * 0.8;
  const double drip = f.drips > 0 ? f.drips * dripAt(u, v, s + 7) : 0.0;
  thick += drip;
  const double glazed = smoothstep(0.15, 0.55, thick);

  C3 clay = f.body * (1 + 0.08 * soft + 0.05 * fine);
  if (f.flash > 0) {
    const double cloud = smoothstep(0.05, 0.7, fbm(u * 3, v * 2, 3, 2, 4, s + 8));
    clay = mix(clay, f.flashColour, f.flash * cloud);
  }
  // Thick glaze is deeper in colour, thin glaze lets the body through.
  C3 glaze = f.glaze * (1 - 0.18 * std::clamp(thick - 1, -1.0, 1.0));
  glaze = mix(glaze, clay, f.breakLight * std::clamp(rings * 2, 0.0, 1.0));
  C3 colour = mix(clay, glaze, glazed);
  if (f.flash > 0 && f.cover > 0.5) {
    const double cloud = smoothstep(0.2, 0.8, fbm(u * 3, v * 2, 3, 2, 4, s + 8));
    colour = mix(colour, f.flashColour, 0.5 * f.flash * cloud);
  }
  double gloss = 0.12 + (f.gloss - 0.12) * glazed;
  // Glaze flows level as it melts: under it the body's lumps all but vanish
  // (kept, they read as orange peel) and the rings stay as soft waves.
  double height = rings * f.rings * (1 - 0.5 * glazed) + soft * (0.4 - 0.32 * glazed) + f.grain * fine * (1 - glazed) +
                  0.5 * drip;

  if (f.specks > 0) {
    double f1, f2;
    std::uint32_t cell;
    worley(u * f.specks * 2.3, v * f.specks, int(f.specks * 2.3), int(f.specks), s + 9, f1, f2, cell);
    if ((cell & 3) == 0) {
      const double r = 0.07 + 0.1 * double((cell >> 4) & 15) / 15.0;
      const double dot = 1 - smoothstep(r * 0.6, r, f1);
      // Iron bleeds a halo into the glaze around each speck.
      const double halo = (1 - smoothstep(r, r * 2.6, f1)) * glazed;
      colour = mix(colour, f.speckColour, dot + 0.25 * halo);
      height -= 0.25 * dot;
    }
  }
  if (f.crackle > 0) {
    double f1, f2;
    std::uint32_t cell;
    const int pu = int(std::round(f.crackle * 2.3)), pv = int(std::round(f.crackle));
    const double wu = 0.15 * fbm(u * 20, v * 9, 20, 9, 2, s + 10);
    worley(u * pu + wu, v * pv, pu, pv, s + 11, f1, f2, cell);
    const double edge = f2 - f1;
    const double line = (1 - smoothstep(0.02, 0.07, edge)) * glazed;
    // A second, finer net inside the large cells.
    worley(u * pu * 2 + wu, v * pv * 2, pu * 2, pv * 2, s + 12, f1, f2, cell);
    const double fineLine = (1 - smoothstep(0.02, 0.06, f2 - f1)) * glazed * 0.35;
    const double crack = std::max(line, fineLine);
    colour = mix(colour, f.crackColour, crack * 0.85);
    gloss *= 1 - 0.6 * crack;
    height -= 0.35 * crack;
  }
  if (f.lustre > 0) {
    const double patch = smoothstep(0.0, 0.6, fbm(u * 4, v * 3, 4, 3, 4, s + 13));
    const double hue = 0.5 + 0.5 * fbm(u * 9, v * 6, 9, 6, 3, s + 14);
    const C3 copper(0.72, 0.40, 0.20), teal(0.16, 0.45, 0.46), violet(0.40, 0.22, 0.48);
    const C3 sheen = hue < 0.5 ? mix(copper, teal, hue * 2) : mix(teal, violet, (hue - 0.5) * 2);
    colour = mix(colour, sheen, f.lustre * patch * glazed);
    gloss = std::max(gloss, f.lustre * patch * glazed);
  }
  if (f.pinholes > 0) {
    double f1, f2;
    std::uint32_t cell;
    worley(u * 140, v * 60, 140, 60, s + 15, f1, f2, cell);
    if (double((cell >> 8) & 255) / 255.0 < f.pinholes) {
      const double pit = 1 - smoothstep(0.06, 0.14, f1);
      colour = mix(colour, clay, 0.6 * pit * glazed);
      height -= 0.4 * pit * glazed;
    }
  }
  return {colour, std::clamp(gloss, 0.0, 1.0), height};
}

struct ClayArt {
  const char* name;
  Firing variants[3];
};

// Eight clays, three firings each; the variant a pot gets is drawn in the kiln.
std::vector<ClayArt> clays() {
  std::vector<ClayArt> list;
  auto add = [&](const char* name, Firing a, Firing b, Firing c) { list.push_back({name, {a, b, c}}); };
  Firing base;

  {  // Terracotta: bare red clay, flashed, and under a honey glaze.
    Firing m = base;
    m.body = {0.66, 0.33, 0.20};
    m.glaze = m.body;
    m.cover = 0;
    m.grain = 0.9;
    m.gloss = 0.15;
    m.seed = 11;
    Firing f = m;
    f.flash = 0.55;
    f.flashColour = {0.28, 0.14, 0.09};
    f.seed = 12;
    Firing h = m;
    h.glaze = {0.70, 0.42, 0.16};
    h.cover = 0.95;
    h.pool = 0.7;
    h.gloss = 0.85;
    h.seed = 13;
    add("terracotta", m, f, h);
  }
  {  // Buff stoneware: satin tan, ash glaze runs, dry iron-speckled.
    Firing s = base;
    s.body = {0.72, 0.60, 0.44};
    s.glaze = {0.76, 0.66, 0.50};
    s.cover = 0.8;
    s.gloss = 0.45;
    s.specks = 14;
    s.seed = 21;
    Firing ash = s;
    ash.glaze = {0.55, 0.58, 0.36};
    ash.cover = 0.55;
    ash.drips = 1.1;
    ash.pool = 0.9;
    ash.gloss = 0.8;
    ash.breakLight = 0.1;
    ash.seed = 22;
    Firing dry = s;
    dry.cover = 0.1;
    dry.specks = 24;
    dry.gloss = 0.2;
    dry.flash = 0.35;
    dry.flashColour = {0.62, 0.42, 0.26};
    dry.seed = 23;
    add("buff", s, ash, dry);
  }
  {  // Speckled stoneware: oatmeal glaze, dense or sparse specks, a blue-grey one.
    Firing o = base;
    o.body = {0.62, 0.54, 0.45};
    o.glaze = {0.86, 0.81, 0.70};
    o.specks = 26;
    o.gloss = 0.6;
    o.breakLight = 0.4;
    o.seed = 31;
    Firing d = o;
    d.specks = 40;
    d.glaze = {0.80, 0.74, 0.62};
    d.seed = 32;
    Firing b = o;
    b.glaze = {0.62, 0.68, 0.72};
    b.specks = 20;
    b.pool = 0.8;
    b.seed = 33;
    add("speckled", o, d, b);
  }
  {  // Majolica: glossy tin-white, warm or cool, some pinholes.
    Firing w = base;
    w.body = {0.75, 0.55, 0.40};
    w.glaze = {0.94, 0.92, 0.86};
    w.gloss = 0.92;
    w.pool = 0.2;
    w.breakLight = 0.15;
    w.pinholes = 0.08;
    w.seed = 41;
    Firing warm = w;
    warm.glaze = {0.95, 0.88, 0.74};
    warm.seed = 42;
    Firing cool = w;
    cool.glaze = {0.88, 0.92, 0.95};
    cool.pinholes = 0.15;
    cool.seed = 43;
    add("majolica", w, warm, cool);
  }
  {  // Raku: white crackle smoked black, coarse crackle, copper lustre.
    Firing r = base;
    r.body = {0.16, 0.15, 0.14};
    r.glaze = {0.90, 0.88, 0.82};
    r.crackle = 9;
    r.cover = 0.9;
    r.gloss = 0.85;
    r.flash = 0.3;
    r.flashColour = {0.35, 0.33, 0.30};
    r.seed = 51;
    Firing coarse = r;
    coarse.crackle = 5;
    coarse.seed = 52;
    Firing copper = r;
    copper.glaze = {0.45, 0.30, 0.22};
    copper.crackle = 0;
    copper.lustre = 0.9;
    copper.seed = 53;
    add("raku", r, coarse, copper);
  }
  {  // Black clay: satin black, burnished, with a silvery sheen.
    Firing k = base;
    k.body = {0.10, 0.09, 0.09};
    k.glaze = {0.07, 0.07, 0.075};
    k.gloss = 0.55;
    k.cover = 0.8;
    k.seed = 61;
    Firing burnished = k;
    burnished.cover = 0;
    burnished.grain = 0.3;
    burnished.seed = 62;
    Firing silver = k;
    silver.glaze = {0.20, 0.21, 0.23};
    silver.lustre = 0.35;
    silver.gloss = 0.9;
    silver.seed = 63;
    add("black", k, burnished, silver);
  }
  {  // Celadon: jade green pooling in the rings, blue-green, crackled.
    Firing c = base;
    c.body = {0.55, 0.55, 0.52};
    c.glaze = {0.56, 0.70, 0.58};
    c.pool = 0.9;
    c.gloss = 0.95;
    c.breakLight = 0.35;
    c.seed = 71;
    Firing blue = c;
    blue.glaze = {0.52, 0.68, 0.70};
    blue.seed = 72;
    Firing crackled = c;
    crackled.crackle = 7;
    crackled.crackColour = {0.30, 0.36, 0.30};
    crackled.seed = 73;
    add("celadon", c, blue, crackled);
  }
  {  // Porcelain: white, faint blue where thick, fine crackle.
    Firing p = base;
    p.body = {0.93, 0.92, 0.90};
    p.glaze = {0.97, 0.97, 0.96};
    p.pool = 0.3;
    p.rings = 0.5;
    p.gloss = 1.0;
    p.grain = 0.1;
    p.breakLight = 0.0;
    p.seed = 81;
    Firing qing = p;
    qing.glaze = {0.86, 0.91, 0.95};
    qing.pool = 0.8;
    qing.seed = 82;
    Firing fine = p;
    fine.crackle = 14;
    fine.crackColour = {0.62, 0.58, 0.50};
    fine.seed = 83;
    add("porcelain", p, qing, fine);
  }
  return list;
}

Image progressBar() {
  constexpr int W = 256, H = 32;
  Image img(W, H, 4);
  forRows(H, [&](int y) {
    const double v = (y + 0.5) / H;
    const double round = std::sin(v * 3.14159265);  // lighter in the middle of the bar
    for (int x = 0; x < W; ++x) {
      float* p = img.at(x, y);
      const double t = double(x) / (W - 1);
      C3 c;
      double a;
      if (x >= W - 3) {
        // The empty bar: the clamped edge the offset slides over.
        c = C3(0.16, 0.10, 0.08) * (0.8 + 0.2 * round);
        a = 0.75;
      } else {
        const double flicker = 0.08 * fbm(t * 16, v * 2, 16, 2, 2, 0x6B17u);
        c = mix(C3(0.75, 0.16, 0.04), C3(1.0, 0.78, 0.28), t) * (0.7 + 0.3 * round + flicker);
        c = mix(c, C3(1, 0.95, 0.8), 0.35 * std::pow(round, 8.0));
        a = 1;
      }
      p[0] = float(std::clamp(c.r, 0.0, 1.0));
      p[1] = float(std::clamp(c.g, 0.0, 1.0));
      p[2] = float(std::clamp(c.b, 0.0, 1.0));
      p[3] = float(a);
    }
  });
  return img;
}

Image flameSprite() {
  constexpr int N = 64;
  Image img(N, N, 4);
  forRows(N, [&](int y) {
    for (int x = 0; x < N; ++x) {
      // A tongue: wide and hot below, narrowing upward (v grows upward).
      const double u = (x + 0.5) / N - 0.5, v = 1 - (y + 0.5) / N;
      const double width = 0.36 * (1 - 0.75 * v);
      const double across = std::abs(u) / std::max(width, 1e-3);
      const double body = (1 - smoothstep(0.4, 1.0, across)) * smoothstep(0.0, 0.18, v) * (1 - smoothstep(0.55, 0.98, v));
      const double core = (1 - smoothstep(0.0, 0.5, across)) * (1 - smoothstep(0.1, 0.6, v));
      const double a = std::clamp(body, 0.0, 1.0);
      const C3 c = mix(C3(1.0, 0.45, 0.12), C3(1.0, 0.92, 0.65), core);
      float* p = img.at(x, y);
      p[0] = float(c.r);
      p[1] = float(c.g);
      p[2] = float(c.b);
      p[3] = float(a);
    }
  });
  return img;
}

}  // namespace

void runGlazeTextures(Context& ctx) {
  std::vector<Context::PngJob> jobs;
  for (const ClayArt& clay : clays()) {
    for (int k = 0; k < 3; ++k) {
      const Firing& f = clay.variants[k];
      Image colour(kSize, kSize, 4), height(kSize, kSize, 1);
      forRows(kSize, [&](int y) {
        for (int x = 0; x < kSize; ++x) {
          const double u = double(x) / kSize, v = 1.0 - double(y) / kSize;
          const Surface s = fire(f, u, v);
          float* p = colour.at(x, y);
          p[0] = float(std::clamp(s.colour.r, 0.0, 1.0));
          p[1] = float(std::clamp(s.colour.g, 0.0, 1.0));
          p[2] = float(std::clamp(s.colour.b, 0.0, 1.0));
          p[3] = float(s.gloss);
          height.at(x, y)[0] = float(0.5 + 0.25 * s.height);
        }
      });
      Image normal = normalMapFromHeight(height, 4.0);
      const std::string stem = std::string("_brushes/clay_") + clay.name;
      const std::string variant = std::to_string(k);
      jobs.push_back({stem + "_fired_" + variant + ".png", std::move(colour),
                      {{"use", "fired surface (alpha: gloss)"}, {"clay", clay.name}, {"variant", k}}});
      jobs.push_back({stem + "_bump_" + variant + ".png", std::move(normal),
                      {{"use", "fired relief normal map"}, {"clay", clay.name}, {"variant", k}}});
    }
  }
  jobs.push_back({"textures/kiln_progress.png", progressBar(), {{"use", "kiln progress bar, drawn clamped"}}});
  jobs.push_back({"textures/kiln_flame.png", flameSprite(), {{"use", "kiln fire particle"}}});
  ctx.writePngs(std::move(jobs));

  if (!ctx.preview_dir.empty()) {
    // One sheet: a row per clay, its three firings side by side, lit from the
    // upper left through the normal map so the relief shows.
    constexpr int T = 128;
    const auto list = clays();
    Image sheet(T * 3, T * int(list.size()), 3);
    for (size_t c = 0; c < list.size(); ++c)
      for (int k = 0; k < 3; ++k) {
        const std::string stem = std::string("_brushes/clay_") + list[c].name;
        const Image* col = ctx.image(stem + "_fired_" + std::to_string(k) + ".png");
        const Image* nrm = ctx.image(stem + "_bump_" + std::to_string(k) + ".png");
        if (!col || !nrm) continue;
        for (int y = 0; y < T; ++y)
          for (int x = 0; x < T; ++x) {
            const int sx = x * kSize / T, sy = y * kSize / T;
            const float* a = col->at(sx, sy);
            const float* n = nrm->at(sx, sy);
            glm::dvec3 N(n[0] * 2 - 1, n[1] * 2 - 1, n[2] * 2 - 1);
            const glm::dvec3 L = glm::normalize(glm::dvec3(-0.5, 0.5, 0.7));
            const glm::dvec3 H = glm::normalize(L + glm::dvec3(0, 0, 1));
            const double diff = std::max(0.0, glm::dot(N, L));
            const double spec = std::pow(std::max(0.0, glm::dot(N, H)), 60.0) * a[3];
            float* p = sheet.at(k * T + x, int(c) * T + y);
            for (int i = 0; i < 3; ++i) p[i] = float(std::clamp(a[i] * (0.35 + 0.75 * diff) + 0.5 * spec, 0.0, 1.0));
          }
      }
    const auto png = encodePng(sheet);
    if (std::FILE* f = std::fopen((ctx.preview_dir / "glaze_textures.png").string().c_str(), "wb")) {
      std::fwrite(png.data(), 1, png.size(), f);
      std::fclose(f);
    }
  }
}

}  // namespace glz::assetgen
