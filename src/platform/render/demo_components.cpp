// Components of the renderer's demo scene (assets/scenes/RenderDemo.json):
// a turned vase built in code with a glaze picture and throwing-ring bumps,
// and a slow turn. They need no generated assets.
#include <cmath>

#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/mesh/primitives.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

namespace glz {

class DemoVase : public Component {
  GLZ_COMPONENT(DemoVase)
public:
  // Outer profile (radius, height) from the foot up to the rim; the inside
  // wall follows it at `thickness`.
  std::vector<Vector2> profile;
  float thickness = 0.035f;
  int segments = 64;
  Color glazeTop{0.15f, 0.38f, 0.52f, 1};
  Color glazeBottom{0.62f, 0.36f, 0.22f, 1};
  Color bandColor{0.93f, 0.86f, 0.7f, 1};
  int textureSize = 256;

  void awake() override {
    if (profile.size() < 2) return;
    std::vector<Vector2> p;
    p.push_back({0, 0});
    for (auto& q : profile) p.push_back(q);
    if (thickness <= 0) {
      // A solid: closed by a flat top.
      p.push_back({0, profile.back().y});
    } else {
      // Over the lip and down the inside.
      for (size_t i = profile.size(); i-- > 0;) {
        Vector2 q = profile[i];
        if (q.y < thickness * 2) break;
        p.push_back({std::max(0.0f, q.x - thickness), q.y + (i + 1 == profile.size() ? thickness * 0.5f : 0.0f)});
      }
      p.push_back({0, thickness * 2});
    }
    auto mesh = makeLathe(p, segments);
    mesh->name = "DemoVase";
    // The picture runs up the wall by height, inside and out alike.
    float top = std::max(profile.back().y, 1e-3f);
    for (size_t i = 0; i < mesh->vertices.size(); ++i) mesh->uv[i].y = Clamp01(mesh->vertices[i].y / top);
    if (auto* f = getComponent<MeshFilter>()) f->sharedMesh = mesh;
    if (auto* r = getComponent<Renderer>(); r && r->sharedMaterial()) {
      auto m = r->material(0);
      m->setTexture("_MainTex", makeGlaze());
      m->setTexture("_BumpMap", makeRings());
    }
  }

private:
  static float hash(int x, int y) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float(h & 0xFFFF) / 65535.0f;
  }

  std::shared_ptr<Texture2D> makeGlaze() const {
    int n = std::max(16, textureSize);
    auto t = std::make_shared<Texture2D>(n, n, TextureFormat::RGBA32, true);
    t->name = "demo glaze";
    for (int y = 0; y < n; ++y) {
      float v = (float(y) + 0.5f) / float(n);
      // Glaze runs down from the top: a wavy boundary between the two colours.
      for (int x = 0; x < n; ++x) {
        float u = (float(x) + 0.5f) / float(n);
        float edge = 0.52f + 0.05f * std::sin(u * 6.2831853f * 5) + 0.02f * std::sin(u * 6.2831853f * 13);
        float k = Clamp01((v - edge) * 18 + 0.5f);
        Color c = Lerp(glazeBottom, glazeTop, k);
        float band = std::abs(v - 0.74f) < 0.018f || std::abs(v - 0.80f) < 0.008f ? 1.0f : 0.0f;
        c = Lerp(c, bandColor, band * 0.9f);
        float speck = hash(x, y) > 0.985f ? 0.35f : 0.0f;
        c = Lerp(c, Color{0.1f, 0.08f, 0.06f, 1}, speck);
        // Gloss in alpha: the glaze shines, the bare clay less.
        c.a = Lerp(0.35f, 1.0f, k);
        t->setPixel(x, y, c);
      }
    }
    t->apply();
    return t;
  }

  static std::shared_ptr<Texture2D> makeRings() {
    const int n = 128;
    auto t = std::make_shared<Texture2D>(n, n, TextureFormat::RGBA32, true);
    t->name = "demo rings";
    // Throwing rings: a height that ripples up the wall; its slope tilts the normal.
    for (int y = 0; y < n; ++y) {
      float v = (float(y) + 0.5f) / float(n);
      float slope = 0.22f * std::cos(v * 6.2831853f * 18) * (0.6f + 0.4f * std::sin(v * 9.0f));
      Vector3 nn = glm::normalize(Vector3(0, -slope, 1));
      for (int x = 0; x < n; ++x) t->setPixel(x, y, {nn.x * 0.5f + 0.5f, nn.y * 0.5f + 0.5f, nn.z * 0.5f + 0.5f, 1});
    }
    t->apply();
    return t;
  }
};

GLZ_REGISTER(DemoVase, Component) {
  t.field("profile", &DemoVase::profile);
  t.field("thickness", &DemoVase::thickness);
  t.field("segments", &DemoVase::segments);
  t.field("glazeTop", &DemoVase::glazeTop);
  t.field("glazeBottom", &DemoVase::glazeBottom);
  t.field("bandColor", &DemoVase::bandColor);
  t.field("textureSize", &DemoVase::textureSize);
}

// Turns its object about an axis.
class DemoSpin : public Component {
  GLZ_COMPONENT(DemoSpin)
public:
  Vector3 axis{0, 1, 0};
  float degreesPerSecond = 20;

  void update() override { transform().rotate(axis * (degreesPerSecond * Time::deltaTime())); }
};

GLZ_REGISTER(DemoSpin, Component) {
  t.field("axis", &DemoSpin::axis);
  t.field("degreesPerSecond", &DemoSpin::degreesPerSecond);
}

}  // namespace glz
