// Module auction_hall_art: the people of the auction hall, one atlas.
//
// textures/auction_hall.png  1024 x 1024 RGBA, cells of 256 px, texture regions
// measured from the picture's top-left corner:
//   row 0 (y 0..256)     bidders 0..3 seen from behind: head, shoulders, chair back
//   row 1 (y 256..512)   their paddle arms, pointing straight up; the shoulder
//                        (the turning point) at the bottom middle of the cell
//   (0, 512)             bidder 4;  (256, 512) its paddle arm
//   (0, 768)             the auctioneer's gavel arm: the elbow (turning
//                        point) at (40, 128), the gavel's head at the right
//   (512, 512) 512 x 512 the auctioneer behind his rostrum, the sound block
//                        on the rostrum's top at the right
// Nothing is drawn within 8 px of a cell's edge where the quad's edge shows
// (mip levels would blend the neighbour in), but at a body's bottom, which
// sits on the screen's edge.
// The figures are flat, softly shaded shapes in the hall's warm palette, so
// that they sit in front of the painted curtains without a seam.
#include <cmath>
#include <utility>

#include "assetgen.h"
#include "pen.h"

namespace glz::assetgen {
namespace {

constexpr int kAtlas = 1024, kCell = 256;

struct Bidder {
  Col coat, hair, skin, paddle;
  int hairStyle;  // 0 bun, 1 bald with a fringe, 2 bowler hat, 3 long hair, 4 curls
  int number;     // on the paddle
};

const Bidder kBidders[5] = {
    {rgb(0x2c3e6a), rgb(0xb8b2aa), rgb(0xe8b896), rgb(0xc0392b), 0, 12},
    {rgb(0x9a7428), rgb(0x5a3a22), rgb(0xd9a07a), rgb(0x2c6e8e), 1, 7},
    {rgb(0x2f5a3a), rgb(0x4a2e1c), rgb(0xc88e68), rgb(0xd08a1e), 2, 31},
    {rgb(0x6a2f5a), rgb(0xa8442a), rgb(0xf0c4a4), rgb(0x2f7a4a), 3, 24},
    {rgb(0x2a6a6a), rgb(0x1e1612), rgb(0x9a6444), rgb(0x8e2c5a), 4, 9},
};

// Seven-segment digits drawn as rounded strokes (no font needed).
void digit(Pen& p, double x, double y, double w, double h, int d, Col c) {
  static const int kSegs[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
  const int s = kSegs[d % 10];
  const double m = h / 2;
  auto seg = [&](int bit, double x0, double y0, double x1, double y1) {
    if (s & (1 << bit)) p.line(x + x0, y + y0, x + x1, y + y1);
  };
  seg(0, 0, 0, w, 0);
  seg(1, w, 0, w, m);
  seg(2, w, m, w, h);
  seg(3, 0, h, w, h);
  seg(4, 0, m, 0, h);
  seg(5, 0, 0, 0, m);
  seg(6, 0, m, w, m);
  p.stroke(c, w * 0.28);
}

void number(Pen& p, double cx, double cy, double h, int n, Col c) {
  const double w = h * 0.5, gap = h * 0.28;
  if (n >= 10) {
    const double total = 2 * w + gap;
    digit(p, cx - total / 2, cy - h / 2, w, h, n / 10, c);
    digit(p, cx - total / 2 + w + gap, cy - h / 2, w, h, n % 10, c);
  } else {
    digit(p, cx - w / 2, cy - h / 2, w, h, n, c);
  }
}

// A bidder from behind, in the cell at (ox, oy): the chair's back in front
// of the lower body, the shoulders and the back of the head above it.
void bidderBody(Pen& p, double ox, double oy, const Bidder& b) {
  const double cx = ox + 128;
  // Shoulders and back, a soft trapezoid with round shoulders.
  p.moveTo(cx - 96, oy + 256);
  p.curveTo(cx - 100, oy + 190, cx - 92, oy + 150, cx - 52, oy + 140);
  p.lineTo(cx + 52, oy + 140);
  p.curveTo(cx + 92, oy + 150, cx + 100, oy + 190, cx + 96, oy + 256);
  p.lineTo(cx - 96, oy + 256);
  p.linear(cx - 100, 0, cx + 100, 0, {{0, shade(b.coat, 0.7)}, {0.35, shade(b.coat, 1.15)}, {1, shade(b.coat, 0.6)}});
  p.fillSource();
  // A seam down the back and the collar.
  p.line(cx, oy + 150, cx, oy + 256);
  p.stroke(shade(b.coat, 0.75), 3);
  p.ellipse(cx, oy + 142, 30, 9);
  p.fill(shade(b.coat, 0.8));
  // Neck.
  p.rect(cx - 15, oy + 112, 30, 32);
  p.fill(shade(b.skin, 0.8));
  // Ears, then the head.
  for (int side : {-1, 1}) {
    p.ellipse(cx + side * 35, oy + 92, 8, 13);
    p.fill(shade(b.skin, 0.9));
  }
  p.ellipse(cx, oy + 84, 36, 42);
  p.radial(cx - 10, oy + 70, 4, 48, {{0, shade(b.skin, 1.08)}, {1, shade(b.skin, 0.82)}});
  p.fillSource();
  const Col hair = b.hair, hairDark = shade(b.hair, 0.7);
  switch (b.hairStyle) {
    case 0:  // grey hair drawn up into a bun
      p.ellipse(cx, oy + 78, 38, 40);
      p.linear(0, oy + 40, 0, oy + 120, {{0, shade(hair, 1.1)}, {1, hairDark}});
      p.fillSource();
      p.circle(cx, oy + 40, 20);
      p.fill(shade(hair, 0.95));
      p.ellipse(cx, oy + 56, 14, 4);
      p.fill(rgb(0x3a2a4a));
      break;
    case 1:  // bald crown, a fringe round the back
      p.moveTo(cx - 38, oy + 80);
      p.curveTo(cx - 36, oy + 118, cx + 36, oy + 118, cx + 38, oy + 80);
      p.curveTo(cx + 20, oy + 96, cx - 20, oy + 96, cx - 38, oy + 80);
      p.fill(hair);
      p.ellipse(cx - 12, oy + 60, 12, 8, -0.4);
      p.fill(rgb(0xffffff, 0.25));
      break;
    case 2:  // short hair under a bowler hat
      p.ellipse(cx, oy + 92, 37, 26);
      p.fill(hair);
      p.ellipse(cx, oy + 66, 56, 11);
      p.fill(rgb(0x1e1a18));
      p.moveTo(cx - 36, oy + 66);
      p.curveTo(cx - 38, oy + 18, cx + 38, oy + 18, cx + 36, oy + 66);
      cairo_close_path(p.cr);
      p.linear(cx - 36, 0, cx + 36, 0, {{0, rgb(0x1a1614)}, {0.4, rgb(0x3e3630)}, {1, rgb(0x141210)}});
      p.fillSource();
      p.rect(cx - 36, oy + 56, 72, 7);
      p.fill(rgb(0x6a2a22));
      break;
    case 3:  // long hair over the shoulders
      p.moveTo(cx - 40, oy + 70);
      p.curveTo(cx - 44, oy + 30, cx + 44, oy + 30, cx + 40, oy + 70);
      p.curveTo(cx + 46, oy + 120, cx + 50, oy + 170, cx + 36, oy + 196);
      p.lineTo(cx - 36, oy + 196);
      p.curveTo(cx - 50, oy + 170, cx - 46, oy + 120, cx - 40, oy + 70);
      p.linear(cx - 50, 0, cx + 50, 0, {{0, hairDark}, {0.4, shade(hair, 1.15)}, {1, hairDark}});
      p.fillSource();
      break;
    default:  // tight curls
      for (int i = 0; i < 14; ++i) {
        const double a = -Pen::kPi + i * Pen::kPi / 13;
        p.circle(cx + std::cos(a) * 30, oy + 84 + std::sin(a) * 36, 13);
      }
      p.circle(cx, oy + 70, 30);
      p.fill(hair);
      break;
  }
  // The chair's back: a curved top rail and two posts, in front of the back.
  const Col wood = rgb(0x5a3320);
  for (int side : {-1, 1}) {
    p.roundRect(cx + side * 78 - 9, oy + 186, 18, 70, 6);
    p.fill(shade(wood, 0.9));
  }
  p.moveTo(cx - 92, oy + 200);
  p.curveTo(cx - 40, oy + 186, cx + 40, oy + 186, cx + 92, oy + 200);
  p.lineTo(cx + 90, oy + 222);
  p.curveTo(cx + 40, oy + 210, cx - 40, oy + 210, cx - 90, oy + 222);
  cairo_close_path(p.cr);
  p.linear(0, oy + 186, 0, oy + 222, {{0, shade(wood, 1.35)}, {1, shade(wood, 0.75)}});
  p.fillSource();
  p.rect(cx - 70, oy + 222, 140, 34);
  p.linear(0, oy + 222, 0, oy + 256, {{0, rgb(0x8e2a2e)}, {1, rgb(0x5e1a1e)}});  // the seat's velvet back
  p.fillSource();
}

// A raised arm holding a paddle, pointing up from the shoulder at the
// bottom middle of the cell.
void paddleArm(Pen& p, double ox, double oy, const Bidder& b) {
  const double cx = ox + 128;
  // Sleeve from the shoulder up to the wrist.
  p.moveTo(cx - 22, oy + 256);
  p.curveTo(cx - 24, oy + 200, cx - 14, oy + 160, cx - 11, oy + 128);
  p.lineTo(cx + 11, oy + 128);
  p.curveTo(cx + 14, oy + 160, cx + 24, oy + 200, cx + 22, oy + 256);
  cairo_close_path(p.cr);
  p.linear(cx - 24, 0, cx + 24, 0, {{0, shade(b.coat, 0.7)}, {0.4, shade(b.coat, 1.15)}, {1, shade(b.coat, 0.65)}});
  p.fillSource();
  p.rect(cx - 12, oy + 122, 24, 10);
  p.fill(rgb(0xf2eee6));  // the cuff
  // The paddle's handle, the fist round it.
  p.roundRect(cx - 5, oy + 80, 10, 48, 4);
  p.fill(rgb(0x7a4a26));
  p.ellipse(cx, oy + 112, 14, 16);
  p.fill(b.skin);
  // The paddle: a round card with a number.
  p.circle(cx, oy + 58, 44);
  p.fill(shade(b.paddle, 0.7));
  p.circle(cx, oy + 58, 40);
  p.fill(rgb(0xfbf6ea));
  p.circle(cx, oy + 58, 40);
  p.stroke(b.paddle, 7);
  number(p, cx, oy + 58, 34, b.number, rgb(0x2a1a12));
}

// The gavel arm: elbow at (40, 128) of the cell, forearm to the right, the
// gavel held across it with its head at the far end.
void gavelArm(Pen& p, double ox, double oy) {
  const double y = oy + 128;
  p.moveTo(ox + 22, y - 20);
  p.lineTo(ox + 140, y - 13);
  p.lineTo(ox + 140, y + 13);
  p.lineTo(ox + 22, y + 20);
  p.curveTo(ox + 8, y + 18, ox + 8, y - 18, ox + 22, y - 20);
  p.linear(0, y - 20, 0, y + 20, {{0, rgb(0x3a3430)}, {0.5, rgb(0x1c1a18)}, {1, rgb(0x0e0c0c)}});
  p.fillSource();
  p.rect(ox + 134, y - 14, 12, 28);
  p.fill(rgb(0xf4f0e8));
  // The handle through the fist, then the head.
  p.roundRect(ox + 150, y - 5, 86, 10, 4);
  p.linear(0, y - 5, 0, y + 5, {{0, rgb(0xb07a44)}, {1, rgb(0x6a3e1e)}});
  p.fillSource();
  p.ellipse(ox + 160, y, 16, 15);
  p.fill(rgb(0xe8b896));
  p.roundRect(ox + 214, y - 34, 34, 68, 8);
  p.linear(ox + 214, 0, ox + 248, 0, {{0, rgb(0x5a3018)}, {0.45, rgb(0xa8683a)}, {1, rgb(0x4a2612)}});
  p.fillSource();
  for (double by : {y - 24, y + 24}) {
    p.rect(ox + 214, by - 3, 34, 6);
    p.fill(rgb(0xd8b25a));
  }
}

// The auctioneer behind the rostrum, in the 512 x 512 cell at (ox, oy).
void auctioneer(Pen& p, double ox, double oy) {
  const double cx = ox + 230;
  const Col skin = rgb(0xeab898), coat = rgb(0x1e1c22);
  // Tailcoat shoulders and chest.
  p.moveTo(cx - 130, oy + 360);
  p.curveTo(cx - 136, oy + 250, cx - 110, oy + 214, cx - 56, oy + 204);
  p.lineTo(cx + 56, oy + 204);
  p.curveTo(cx + 110, oy + 214, cx + 136, oy + 250, cx + 130, oy + 360);
  cairo_close_path(p.cr);
  p.linear(cx - 136, 0, cx + 136, 0, {{0, rgb(0x0e0d10)}, {0.4, rgb(0x34303a)}, {1, rgb(0x0c0b0e)}});
  p.fillSource();
  // Shirt front, lapels, bow tie.
  p.poly({{cx - 34, oy + 206}, {cx + 34, oy + 206}, {cx + 16, oy + 330}, {cx - 16, oy + 330}});
  p.fill(rgb(0xf6f2ea));
  for (int side : {-1, 1}) {
    p.poly({{cx + side * 36, oy + 204}, {cx + side * 60, oy + 212}, {cx + side * 24, oy + 320}, {cx + side * 14, oy + 300}});
    p.fill(shade(coat, 1.6));
  }
  p.poly({{cx, oy + 222}, {cx - 30, oy + 206}, {cx - 30, oy + 240}});
  p.poly({{cx, oy + 222}, {cx + 30, oy + 206}, {cx + 30, oy + 240}});
  p.fill(rgb(0xb0202a));
  p.circle(cx, oy + 222, 7);
  p.fill(rgb(0x8a1820));
  // Neck and head.
  p.rect(cx - 20, oy + 170, 40, 40);
  p.fill(shade(skin, 0.82));
  for (int side : {-1, 1}) {
    p.ellipse(cx + side * 50, oy + 128, 10, 16);
    p.fill(shade(skin, 0.9));
  }
  p.ellipse(cx, oy + 122, 48, 58);
  p.radial(cx - 14, oy + 104, 6, 66, {{0, shade(skin, 1.08)}, {1, shade(skin, 0.84)}});
  p.fillSource();
  // Silver hair at the sides, a high forehead.
  for (int side : {-1, 1}) {
    p.ellipse(cx + side * 42, oy + 100, 14, 30, side * 0.25);
    p.fill(rgb(0xcfcac2));
  }
  p.moveTo(cx - 46, oy + 92);
  p.curveTo(cx - 40, oy + 52, cx + 40, oy + 52, cx + 46, oy + 92);
  p.curveTo(cx + 30, oy + 72, cx - 30, oy + 72, cx - 46, oy + 92);
  p.fill(rgb(0xdcd7d0));
  // Eyes behind round spectacles, eyebrows, moustache, a smile.
  for (int side : {-1, 1}) {
    p.circle(cx + side * 19, oy + 118, 6);
    p.fill(rgb(0x2a1e18));
    p.circle(cx + side * 19, oy + 118, 15);
    p.stroke(rgb(0x8a6a2a), 3.5);
    p.line(cx + side * 8, oy + 96, cx + side * 30, oy + 98);
    p.stroke(rgb(0xb8b2aa), 5);
  }
  p.line(cx - 4, oy + 118, cx + 4, oy + 118);
  p.stroke(rgb(0x8a6a2a), 3);
  p.moveTo(cx, oy + 146);
  p.curveTo(cx - 14, oy + 138, cx - 34, oy + 142, cx - 38, oy + 156);
  p.curveTo(cx - 20, oy + 150, cx - 8, oy + 154, cx, oy + 150);
  p.curveTo(cx + 8, oy + 154, cx + 20, oy + 150, cx + 38, oy + 156);
  p.curveTo(cx + 34, oy + 142, cx + 14, oy + 138, cx, oy + 146);
  p.fill(rgb(0xcfcac2));
  p.moveTo(cx - 14, oy + 162);
  p.curveTo(cx - 6, oy + 168, cx + 6, oy + 168, cx + 14, oy + 162);
  p.stroke(rgb(0x8a4a3a), 3);
  // His other hand rests on the rostrum's edge.
  p.ellipse(cx - 96, oy + 322, 22, 14);
  p.fill(skin);
  // The rostrum: a top with a lip, a panelled front with a gilt medallion.
  const Col wood = rgb(0x6a3a20);
  p.poly({{cx - 170, oy + 330}, {cx + 200, oy + 330}, {cx + 186, oy + 352}, {cx - 156, oy + 352}});
  p.linear(0, oy + 330, 0, oy + 352, {{0, shade(wood, 1.5)}, {1, shade(wood, 0.9)}});
  p.fillSource();
  p.poly({{cx - 150, oy + 352}, {cx + 180, oy + 352}, {cx + 162, oy + 496}, {cx - 132, oy + 496}});
  p.linear(cx - 150, 0, cx + 180, 0, {{0, shade(wood, 0.7)}, {0.45, shade(wood, 1.15)}, {1, shade(wood, 0.6)}});
  p.fillSource();
  p.poly({{cx - 118, oy + 372}, {cx + 148, oy + 372}, {cx + 136, oy + 484}, {cx - 106, oy + 484}});
  p.stroke(shade(wood, 0.55), 5);
  p.circle(cx + 15, oy + 432, 34);
  p.radial(cx + 5, oy + 420, 4, 36, {{0, rgb(0xfbe3a0)}, {0.6, rgb(0xd8a84a)}, {1, rgb(0x8a6420)}});
  p.fillSource();
  p.star(cx + 15, oy + 432, 5, 20, 9);
  p.fill(rgb(0x9a7424));
  // The sound block the gavel strikes, at the top's right.
  p.ellipse(cx + 150, oy + 330, 34, 9);
  p.fill(rgb(0x2a160c));
  p.rect(cx + 116, oy + 312, 68, 18);
  p.linear(0, oy + 312, 0, oy + 330, {{0, rgb(0xa8683a)}, {1, rgb(0x5a3018)}});
  p.fillSource();
  p.ellipse(cx + 150, oy + 312, 34, 8);
  p.fill(rgb(0xc4864e));
}

Image hallAtlas() {
  Pen p(kAtlas, kAtlas);
  for (int i = 0; i < 4; ++i) {
    bidderBody(p, i * kCell, 0, kBidders[i]);
    paddleArm(p, i * kCell, kCell, kBidders[i]);
  }
  bidderBody(p, 0, 2 * kCell, kBidders[4]);
  paddleArm(p, kCell, 2 * kCell, kBidders[4]);
  gavelArm(p, 0, 3 * kCell);
  auctioneer(p, 2 * kCell, 2 * kCell);
  return p.straightImage(4);
}

}  // namespace

void runAuctionHallArt(Context& ctx) {
  ctx.writePng("textures/auction_hall.png", hallAtlas(),
               {{"use", "auction hall atlas: five bidders with paddle arms, the auctioneer, his gavel arm"}});
}

}  // namespace glz::assetgen
