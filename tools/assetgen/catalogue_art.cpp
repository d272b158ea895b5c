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
// Everything is drawn with Cairo through the shared Pen (patterns, icons) or
// from the seeded noise helpers (unfired clay); pattern pictures repeat
// seamlessly left to right. Each pattern family is drawn in its own file under
// patterns/ (patterns.h lists them).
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
#include "patterns/patterns.h"

namespace glz::assetgen {

namespace {

using namespace patterns;

constexpr int kStrip = 64;     // picture pixels per strip of height
constexpr int kIcon = 128;     // icon size
constexpr int kClaySize = 512;

// Families in catalogue order; the first priced pattern of each also makes
// the family's category icon.
const std::vector<std::pair<const char*, std::vector<PatternArt>>>& patternFamilies() {
  // Built on the first call and kept until the program ends, so the PatternArt pointers that
  // runCatalogueArt collects stay valid. The order is relied on: the category_all icon picks its
  // samples by position, 6 being greek, 8 japanese, 14 polish and 2 aztec, so a family inserted
  // before any of these changes that icon.
  static const std::vector<std::pair<const char*, std::vector<PatternArt>>> families = {
      {"basic", basicPatterns()},
      {"african", africanPatterns()},
      {"aztec", aztecPatterns()},
      {"celtic", celticPatterns()},
      {"chinese", chinesePatterns()},
      {"egyptian", egyptianPatterns()},
      {"greek", greekPatterns()},
      {"indian", indianPatterns()},
      {"japanese", japanesePatterns()},
      {"medieval", medievalPatterns()},
      {"moorish", moorishPatterns()},
      {"kids", kidsPatterns()},
      {"native", nativePatterns()},
      {"neanderthal", neanderthalPatterns()},
      {"polish", polishPatterns()},
      {"islamic", islamicPatterns()},
      {"hindi", hindiPatterns()},
      {"basic2", basic2Patterns()},
      {"gradient", gradientPatterns()},
      {"modern", modernPatterns()},
      {"pro", proPatterns()},
  };
  return families;
}

struct PaintArt {
  const char* key;
  // Packed as 0xRRGGBB; the key goes into the file names paint_<key> and paint_<key>_icon.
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
  int unfired, speck;
  // Scales the strength of the spots, not their number: 1.0 blends a spot's centre halfway to the
  // speck colour, 0.0 leaves none.
  double speckle;  // iron spots
  double grain;    // grain of an open body
};
// The position in this table feeds the noise seed, so a clay added anywhere but at the end changes
// the surfaces of those after it.
const ClayArt kClays[] = {
    {"terracotta", 0x9c5c40, 0x5a2a18, 0.15, 0.8}, {"buff", 0xb39a78, 0x5b3a22, 0.45, 0.6},
    {"speckled", 0xa39e94, 0x3e2a1c, 1.0, 0.3},    {"majolica", 0xcdc2ae, 0x8a6a40, 0.05, 0.2},
    {"raku", 0x9e9a92, 0x2a2624, 0.1, 0.5},         {"black", 0x4d4845, 0x6a5a4a, 0.2, 0.4},
    {"celadon", 0xa9a8a2, 0x40604e, 0.05, 0.2},     {"porcelain", 0xe6e3dc, 0x9aa4b4, 0.0, 0.0},
};

// ---------------------------------------------------------------- icons

// Fills the current clip with `pattern` scaled to `height`, repeated sideways, centred on y.
void paintPattern(Pen& icon, Pen& pattern, double y, double height) {
  cairo_save(icon.cr);
  // One scale for both axes keeps the motif's proportions. A picture 64 high shown at height 54
  // gets 0.84375, and with y = 64 its top edge lands at 37.
  const double s = height / pattern.h;
  cairo_translate(icon.cr, 0, y - height / 2);
  cairo_scale(icon.cr, s, s);
  cairo_set_source_surface(icon.cr, pattern.surface(), 0, 0);
  // Extend and filter belong to the source pattern that cairo_set_source_surface has just created,
  // so they must be set after it. The repeat works on both axes and cairo_paint fills the whole
  // clip, so copies also appear above and below the centred one unless the caller's clip cuts them
  // off.
  cairo_pattern_set_extend(cairo_get_source(icon.cr), CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(cairo_get_source(icon.cr), CAIRO_FILTER_GOOD);
  cairo_paint(icon.cr);
  cairo_restore(icon.cr);
}

// More strips give a taller band, up to a cap that fits the 116-pixel frame: 1 strip gives 54, 2
// give 80, 3 give 106, and 4 or more stay at 108.
double iconBandHeight(int strips) { return std::min(108.0, 28.0 + 26.0 * strips); }

Image patternIcon(Pen& pattern, int strips) {
  Pen icon(kIcon, kIcon);
  icon.roundRect(6, 6, 116, 116, 18);
  icon.fillKeep(kCream);
  // The clip takes the rounded frame that fillKeep left as the current path, and uses it up. The
  // frame is therefore built again for the border, after the clip is reset; otherwise the outer
  // half of the border stroke would be cut away.
  cairo_clip(icon.cr);
  paintPattern(icon, pattern, 64, iconBandHeight(strips));
  cairo_reset_clip(icon.cr);
  icon.roundRect(6, 6, 116, 116, 18);
  icon.stroke(rgb(0x8a7a66), 3);
  return icon.straightImage(4);
}

Image familyIcon(Pen& pattern, int strips) {
  Pen icon(kIcon, kIcon);
  icon.circle(64, 64, 58);
  icon.fillKeep(kCream);
  cairo_clip(icon.cr);
  // Slightly smaller than in the pattern's own icon, 51.3 instead of 54 for one strip, and clipped
  // to a circle instead of a rounded square.
  paintPattern(icon, pattern, 64, iconBandHeight(strips) * 0.95);
  cairo_reset_clip(icon.cr);
  icon.circle(64, 64, 58);
  icon.stroke(rgb(0x6b4a34), 5);
  return icon.straightImage(4);
}

Image emptyPatternIcon() {
  Pen icon(kIcon, kIcon);
  icon.roundRect(6, 6, 116, 116, 18);
  icon.fill(kCream);
  icon.roundRect(24, 24, 80, 80, 10);
  // Cairo copies the dash lengths during the call, so a temporary vector is enough. The dash stays
  // set in the context until it is cleared below, before the slash and the outer frame, which are
  // solid.
  cairo_set_dash(icon.cr, std::vector<double>{8, 6}.data(), 2, 0);
  icon.stroke(rgb(0x8a7a66), 4);
  cairo_set_dash(icon.cr, nullptr, 0, 0);
  icon.line(40, 88, 88, 40);
  icon.stroke(kRed, 7);
  icon.roundRect(6, 6, 116, 116, 18);
  icon.stroke(rgb(0x8a7a66), 3);
  return icon.straightImage(4);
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
  icon.stroke(mix(c, kInk, 0.45), 3);
  icon.ellipse(48, 44, 10, 16, 0.5);
  icon.fill(alpha(kWhite, 0.35));
  return icon.straightImage(4);
}

// A pot's outline for the handle shape icons: body (y from 24 to 112) and handles.
void potBody(Pen& p, bool egg) {
  // Only leaves a closed outline as the current path; ornamentIcon fills and strokes it, and draws
  // the handles itself.
  cairo_new_sub_path(p.cr);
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
  // The path is built twice because each stroke uses it up. A 13-wide dark stroke under a 7-wide
  // clay one leaves a rim of 3 on either side, the same width as the stroke around the body.
  auto handle = [&](std::function<void()> path) {
    path();
    icon.stroke(outline, 13);
    path();
    icon.stroke(clay, 7);
  };
  // Handles come before the body so that the body hides their inner ends. A key that matches none
  // of these tests, such as "plain" or "egg", gets no handle, and "egg" only changes the outline
  // and the mouth.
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
  potBody(icon, key == "egg");
  icon.fillKeep(clay);
  icon.stroke(outline, 3);
  // The knob sits on the stick's outer end at (122, 52), and is drawn separately to cover the end
  // of the line.
  if (key == "stick") {
    icon.circle(122, 52, 6);
    icon.fillKeep(clay);
    icon.stroke(outline, 3);
  }
  // The mouth follows the two outlines: the egg's narrow top spans x 56 to 72, so its radius is 8,
  // while the other pot's rim spans 40 to 88, so its radius is 24.
  icon.ellipse(key == "egg" ? 64 : 64, key == "egg" ? 25 : 22, key == "egg" ? 8 : 24, 4);
  icon.fill(mix(clay, kInk, 0.45));
  icon.ellipse(50, 72, 6, 18, 0.15);
  icon.fill(alpha(kWhite, 0.25));
  return icon.straightImage(4);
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
    // With y growing downward, angles from 0.95 to 2.03 pi run from the left over the top to the
    // right. The dabs so follow the upper rim, from about (28, 66) to (100, 64), and leave the
    // lower right to the thumb hole.
    const double a = kPi * (0.95 + k * 0.27);
    icon.circle(64 + 36 * std::cos(a), 62 + 26 * std::sin(a), 10);
    icon.fill(dots[k]);
  }
  return icon.straightImage(4);
}

Image claysIcon() {
  Pen icon(kIcon, kIcon);
  const int colours[] = {0xb8603a, 0xdcbd8e, 0xf3eee0};
  for (int k = 0; k < 3; ++k) {
    // Centres are 24 apart but each ellipse is 32 high, so each new slab covers the back of the
    // one below it; the stack has to be drawn from the bottom up.
    icon.ellipse(64, 92 - k * 24, 48 - k * 6, 16);
    icon.fillKeep(rgb(colours[k]));
    icon.stroke(rgb(0x5b3820), 3);
  }
  return icon.straightImage(4);
}

Image allPatternsIcon(std::vector<std::unique_ptr<Pen>>& samples) {
  Pen icon(kIcon, kIcon);
  icon.circle(64, 64, 58);
  icon.fillKeep(kCream);
  cairo_clip(icon.cr);
  for (size_t k = 0; k < samples.size(); ++k) {
    // Four samples fill the circle exactly: rows of 29 from y = 6 end at 122. A fifth would start
    // outside it.
    const double y0 = 6 + k * 29.0;
    // The row's clip narrows the circle's clip, and restore brings the circle back for the next
    // row.
    icon.save();
    icon.rect(0, y0, kIcon, 29);
    cairo_clip(icon.cr);
    // Every strip is shown 29 high, so a one-strip pattern fills its row, while a two-strip one is
    // scaled to 58 and only its middle half shows.
    paintPattern(icon, *samples[k], y0 + 14.5, 29 * samples[k]->h / 64.0);
    icon.restore();
  }
  cairo_reset_clip(icon.cr);
  icon.circle(64, 64, 58);
  icon.stroke(rgb(0x6b4a34), 5);
  return icon.straightImage(4);
}

// A picture as a Cairo source (for the clay swatch icons).
Image clayIcon(const Image& fired) {
  // The picture may also be the unfired surface, which runCatalogueArt passes when there is no
  // fired one. It needs at least three channels.
  Pen icon(kIcon, kIcon);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, fired.width, fired.height);
  // Cairo requires a flush before its pixels are touched directly and cairo_surface_mark_dirty
  // afterwards, or it may draw from stale data.
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < fired.height; ++y)
    for (int x = 0; x < fired.width; ++x) {
      const float* px = fired.at(x, y);
      // The clamp keeps each channel within its byte; 1.1 would become 281 and spill into the
      // channel above it. ARGB32 expects premultiplied colour, but with alpha fixed at 255 the
      // values are already right.
      auto c = [](float v) { return std::uint32_t(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
      *reinterpret_cast<std::uint32_t*>(data + size_t(y) * size_t(stride) + size_t(x) * 4) =
          0xff000000u | (c(px[0]) << 16) | (c(px[1]) << 8) | c(px[2]);
    }
  cairo_surface_mark_dirty(s);
  icon.circle(64, 64, 56);
  icon.save();
  cairo_clip(icon.cr);
  // A 512-pixel surface becomes about 154 wide. The circle reaches to 120, so a picture narrower
  // or lower than 400 pixels would leave part of it unpainted.
  cairo_scale(icon.cr, 0.3, 0.3);
  cairo_set_source_surface(icon.cr, s, 0, 0);
  cairo_paint(icon.cr);
  icon.restore();
  // Shades the flat disc like a ball: a white glow up and to the left fades out halfway, then the
  // rim darkens to 30 % black.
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
  cairo_surface_destroy(s);
  return icon.straightImage(4);
}

// ---------------------------------------------------------------- clay surfaces

glm::dvec3 toVec(int hex) { return {((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0, (hex & 255) / 255.0}; }

// The unfired body of one clay at (u, v): dry, matte, with throwing rings,
// fine grain and the clay's iron specks.
glm::dvec3 unfiredClay(const ClayArt& c, double u, double v, std::uint32_t seed) {
  // In each noise call the period arguments repeat the factors on u and v, which lets the surface
  // tile. Change a factor and its period together, and keep both whole.
  const double wobble = 0.3 * fbm(u * 6, v * 3, 6, 3, 2, seed + 1);
  // 30 rings up the height, and the added u makes them one climbing spiral that gains a ring per
  // turn. Both factors are whole, so the cosine meets itself at the edges.
  const double ring = 0.5 + 0.5 * std::cos(2 * kPi * (v * 30 + u + wobble));
  const double tone = fbm(u * 5, v * 2, 5, 2, 3, seed + 2);
  const double grain = fbm(u * 96, v * 42, 96, 42, 2, seed + 4);
  double f1, f2;
  std::uint32_t cell;
  worley(u * 140, v * 60, 140, 60, seed + 3, f1, f2, cell);
  // About one cell in five carries a speck: full strength within 0.06 of its point, gone at 0.2.
  const double spot = ((cell % 5) == 0 ? 1 - smoothstep(0.06, 0.2, f1) : 0.0) * c.speckle;
  // The variations only scale the brightness, so the hue stays that of the body. Grain never
  // vanishes: porcelain with grain 0 still gets 0.05 * 0.4 = 0.02, terracotta 0.06.
  glm::dvec3 colour = toVec(c.unfired) * (1 + 0.07 * tone + 0.05 * grain * (0.4 + c.grain) + 0.04 * (ring - 0.5));
  return colour + (toVec(c.speck) - colour) * (0.5 * spot);
}

}  // namespace

// ---------------------------------------------------------------- module

void runCatalogueArt(Context& ctx) {
  struct Out {
    std::string path;
    Image img;
    nlohmann::json info;
  };
  // Encodes each picture into its own slot, then writes the files one after another in list order,
  // so the order of output does not depend on how the encoding ran. The size and channel count are
  // read from the picture itself. The list is emptied at the end because the next section fills it
  // again.
  auto writeAll = [&](std::vector<Out>& outs) {
    std::vector<std::vector<std::uint8_t>> png(outs.size());
    forRows(int(outs.size()), [&](int i) { png[size_t(i)] = encodePng(outs[size_t(i)].img); });
    for (size_t i = 0; i < outs.size(); ++i) {
      nlohmann::json info = outs[i].info;
      info["width"] = outs[i].img.width;
      info["height"] = outs[i].img.height;
      info["channels"] = outs[i].img.channels;
      ctx.write("_brushes/" + outs[i].path + ".png", png[i], "texture", std::move(info));
    }
    outs.clear();
  };

  // Patterns, their icons and the family icons.
  const auto& families = patternFamilies();
  // The second member is the family's name for the first pattern in its list and null for the
  // others; it marks the pattern that also yields the category icon.
  std::vector<std::pair<const PatternArt*, const char*>> patterns;
  for (const auto& [family, list] : families)
    for (const PatternArt& a : list) patterns.push_back({&a, &a == &list.front() ? family : nullptr});
  // One list per pattern, so that no iteration appends to a shared list; joining them afterwards
  // restores catalogue order.
  std::vector<std::vector<Out>> made(patterns.size());
  forRows(int(patterns.size()), [&](int i) {
    const PatternArt& a = *patterns[size_t(i)].first;
    Pen pen(a.width, kStrip * a.strips);
    a.draw(pen);
    auto& out = made[size_t(i)];
    // The tiling is an integer division: a width of 512 gives 4, and a width that does not divide
    // 2048 would be rounded down.
    out.push_back({a.name, pen.straightImage(4),
                   {{"use", "pattern stamp"}, {"strips", a.strips}, {"tiling_x", 2048 / a.width}}});
    out.push_back({std::string(a.name) + "_icon", patternIcon(pen, a.strips), {{"use", "pattern icon"}}});
    if (const char* family = patterns[size_t(i)].second)
      out.push_back({std::string("category_") + family, familyIcon(pen, a.strips), {{"use", "category icon"}}});
  });
  std::vector<Out> outs;
  for (auto& m : made)
    for (auto& o : m) outs.push_back(std::move(o));
  made.clear();
  {
    // Nothing is drawn on this pen, so its picture stays fully transparent. The width of 512
    // matches the tiling of 4 given below.
    Pen empty(512, kStrip);
    outs.push_back({"pattern_empty", empty.straightImage(4), {{"use", "empty pattern stamp"}, {"strips", 1}, {"tiling_x", 4}}});
    outs.push_back({"pattern_empty_icon", emptyPatternIcon(), {{"use", "pattern icon"}}});
    std::vector<std::unique_ptr<Pen>> samples;
    // The pens of the loop above no longer exist, so these four are drawn again. The fixed
    // positions need at least 15 families and a second pattern in the polish list.
    for (const PatternArt* a : {&families[6].second[0], &families[8].second[0], &families[14].second[1],
                                &families[2].second[0]}) {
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
  outs.push_back({"category_ornaments", ornamentIcon("jug"), {{"use", "category icon"}}});
  outs.push_back({"category_glinki", claysIcon(), {{"use", "category icon"}}});
  writeAll(outs);

  // Clays: the unfired surface and the icon, which shows the clay's first
  // fired surface (made by the glaze_textures module) when there is one.
  for (size_t ci = 0; ci < std::size(kClays); ++ci) {
    const ClayArt& c = kClays[ci];
    // Seeds lie 97 apart, 0xC1A0 then 0xC201, and unfiredClay adds at most 4, so no two clays
    // share a noise seed.
    const std::uint32_t seed = 0xC1A0u + std::uint32_t(ci) * 97u;
    const std::string base = std::string("clay_") + c.key;
    Image colour(kClaySize, kClaySize, 3);
    forRows(kClaySize, [&](int y) {
      for (int x = 0; x < kClaySize; ++x) {
        // Row 0 is the top of the surface at v = 1. Dividing by the size, not the size less one,
        // puts the last column at 511/512, one step short of the next tile's first column, so no
        // column is doubled at the seam.
        const glm::dvec3 col = unfiredClay(c, double(x) / kClaySize, 1.0 - double(y) / kClaySize, seed);
        float* p = colour.at(x, y);
        p[0] = float(col.r);
        p[1] = float(col.g);
        p[2] = float(col.b);
      }
    });
    // Finds a picture only if the fired surface has already been made in this context; a null
    // result falls back to the unfired colour.
    const Image* fired = ctx.image("_brushes/" + base + "_fired_0.png");
    // The icon must be made before the next line moves colour away, since it may be drawn from it.
    outs.push_back({base + "_icon", clayIcon(fired ? *fired : colour), {{"use", "clay icon"}}});
    outs.push_back({base, std::move(colour), {{"use", "unfired clay surface"}}});
  }
  writeAll(outs);
}

}  // namespace glz::assetgen
