// Headless: the workshop scene with a bake layout beside it; a pot is
// shaped, fired in majolica, painted in two bands by holding a finger on the
// turning pot, and a meander is stamped; the screenshot shows the glaze and
// the decoration on the pot.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "decoration/bake_camera.h"
#include "decoration/catalogue.h"
#include "gallery/gl_world.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"
#include "platform/store/prefs.h"
#include "pot/picker.h"

namespace glz::test {
namespace {

// The decoration as the bake camera sees it, far off to the side on layer 9:
// the fired clay, the colour bands over it and the 32 strips, strip 0 on top.
// It stands apart from the scene's own bake rig (at x = 1000): two layouts in
// one place would draw over each other in the bake.
std::string bakeLayout() {
  std::string strips;
  for (int i = 0; i < 32; ++i)
    strips += fmt::format(
        R"(,{{"name": "Strip{0}", "layer": 9, "position": [0, {1}, 0.2], "scale": [1, -0.03125, 1],
            "components": [{{"type": "MeshFilter", "mesh": "builtin/quad"}},
                           {{"type": "MeshRenderer", "materials": [{{"shader": "Unlit/Transparent"}}]}}]}})",
        i, 0.5 - (i + 0.5) / 32.0);
  return fmt::format(R"({{"objects": [
    {{"name": "Test Bake Layout", "position": [3000, 0, 0], "children": [
      {{"id": "bakecam", "name": "BakeCam", "layer": 9, "position": [0, 0, 5],
       "components": [{{"type": "Camera", "orthographic": true, "orthographicSize": 0.5, "cullingMask": 512,
                       "backgroundColor": [1, 1, 1, 1], "nearClipPlane": 0.1, "farClipPlane": 10}},
                      {{"type": "BakeCamera", "BakeCam": {{"ref": "bakecam"}}}}]}},
      {{"name": "Clay", "layer": 9, "scale": [1, -1, 1],
       "components": [{{"type": "MeshFilter", "mesh": "builtin/quad"}},
                      {{"type": "MeshRenderer", "materials": [{{"shader": "Unlit/Texture"}}]}}]}},
      {{"name": "Bands", "layer": 9, "position": [0, 0, 0.1],
       "components": [{{"type": "MeshFilter", "mesh": "builtin/quad"}},
                      {{"type": "MeshRenderer", "materials": [{{"shader": "Unlit/Transparent"}}]}}]}}
      {}]}},
    {{"name": "Paint Collider", "layer": 8, "position": [0, 2, 0],
     "components": [{{"type": "BoxCollider", "size": [7, 7, 0.02]}}]}}
  ]}})",
                     strips);
}

class FiredPotScreenshot : public GlWorldTest {
protected:
  int screenWidth() const override { return 360; }
  int screenHeight() const override { return 640; }

  void SetUp() override {
    GlWorldTest::SetUp();
    if (IsSkipped()) return;
    Prefs::DeleteAll();
    Input::reset();
    Input::setScreenSize(screenWidth(), screenHeight());
    input_ = Input::attach(*world);
    ASSERT_TRUE(SceneManager::loadSceneNow("Glazely")) << ::testing::PrintToString(log->lines());
    frames(1);
    picker = Picker::instance;
    ASSERT_NE(picker, nullptr);
    auto objects = buildObjectsFromJson(bakeLayout(), "bake_layout.json");
    frames(1);
  }
  void TearDown() override {
    input_ = {};
    Input::reset();
    Prefs::DeleteAll();
    GlWorldTest::TearDown();
  }

  Vector2 screenOf(const Vector3& p) const {
    const Vector3 s = Camera::main()->worldToScreenPoint(p);
    return {s.x, s.y};
  }
  void stroke(const Vector3& at, int n) {
    const Vector2 s = screenOf(at);
    Input::pointerDown(0, s);
    frames(n);
    Input::pointerUp(0, s);
    frames(1);
  }
  Materialy* item(int id) { return picker->findItem(id); }

  Picker* picker = nullptr;
  Connection<> input_;
};

TEST_F(FiredPotScreenshot, FiredGlazeBandsAndPatternShowOnThePot) {
  // The bake layout joins the pot controller as the scene would link it.
  Transform* layout = GameObject::find("Test Bake Layout") ? &GameObject::find("Test Bake Layout")->transform() : nullptr;
  ASSERT_NE(layout, nullptr);
  auto target = std::make_shared<RenderTexture>(512, 512, 0);
  Camera* bakeCam = layout->find("BakeCam")->gameObject().getComponent<Camera>();
  bakeCam->targetTexture = target;
  ASSERT_NE(BakeCamera::instance, nullptr);
  std::vector<Renderer*> strips;
  for (int i = 0; i < 32; ++i) strips.push_back(layout->find("Strip" + std::to_string(i))->gameObject().getComponent<Renderer>());
  picker->linkDecorationLayout(std::move(strips), &layout->find("Clay")->gameObject());
  // Unpainted bands are clear, so the glaze shows where no paint was laid.
  picker->setClearColour({1, 1, 1, 0});
  layout->find("Bands")->gameObject().getComponent<Renderer>()->material()->setMainTexture(picker->colourTexture());

  // A shaped pot: a round belly and a narrow neck.
  const float radii[7] = {0.85f, 1.2f, 1.38f, 1.25f, 0.92f, 0.72f, 0.86f};
  for (int i = 0; i < 7; ++i) picker->model().setScale(i, {radii[i], 1, radii[i]});
  picker->model().setHeight(0.62f);
  picker->UpdateHeight();

  // Fired in majolica.
  Materialy* majolica = item(14);
  ASSERT_NE(majolica, nullptr);
  picker->SetGlinka(majolica);
  picker->LosujBumpa();
  picker->Wypal(true);
  EXPECT_TRUE(picker->fired());

  // Painting: cobalt blue round the belly, brick red under the rim, then a meander.
  picker->ActivateMode(ToolMode::Malowanie);
  frames(2);
  const float top = picker->controlPoints().back()->position().y;
  picker->setPaintMode(MalowanieMode::Farby);
  picker->onSelectorButton(item(101));
  for (float y : {top * 0.42f, top * 0.36f, top * 0.30f}) stroke({0.3f, y, 0}, 70);
  picker->onSelectorButton(item(102));
  for (float y : {top - 0.7f, top - 0.85f}) stroke({0.3f, y, 0}, 70);
  picker->setPaintMode(MalowanieMode::Wzorki);
  picker->onSelectorButton(item(320));
  stroke({0.3f, top * 0.66f, 0}, 3);
  EXPECT_GE(picker->getSave()->historia_farby.size(), 5u);
  EXPECT_EQ(picker->getSave()->historia_wzorkow.size(), 1u);
  int stamped = 0;
  for (const PasekWzorkow& s : picker->getSave()->save_wzorkow) stamped += s.material_id == 320;
  EXPECT_EQ(stamped, 2);

  frames(3);
  EXPECT_EQ(picker->surface()->material(0)->mainTexture(), target) << "the pot shows the bake";
  drawFrame();
  const std::string path = saveFrame("decoration_fired_painted_pot.png");
  EXPECT_FALSE(log->contains("does not compile"));
  EXPECT_FALSE(log->contains("not found"));

  // Where a colour row shows on the pot: the pot shows the upper h of the
  // texture from its base to its rim.
  const float h = picker->heightControl();
  auto heightOfRow = [&](int row) { return ((float(row) + 1.0f) / 64.0f - (1 - h)) / h * top; };
  auto at = [&](int row) {
    const Vector2 s = screenOf({0, heightOfRow(row), 1.1f});
    return region(int(s.x) - 8, int(s.y) - 2, int(s.x) + 8, int(s.y) + 2);
  };
  // The paint goes on the band under the finger: the texture coordinate of
  // the pot's surface where the finger's ray meets it, not the height of the
  // plane through the axis.
  auto rowUnder = [&](float y) {
    RaycastHit hit;
    const Ray ray = Camera::main()->screenPointToRay(screenOf({0.3f, y, 0}));
    if (!Physics::Raycast(ray, hit, kInfiniteDistance, 1 << Picker::kPaintLayer)) return -1;
    return 2 * Picker::bandAt(picker->decorationHeightAt(hit));
  };
  const int blueRow = rowUnder(top * 0.36f), redRow = rowUnder(top - 0.85f);
  ASSERT_GE(blueRow, 8) << path;
  ASSERT_GE(redRow, 0) << path;
  const ScreenRegion blue = at(blueRow), red = at(redRow), glaze = at(blueRow - 8);
  // The lamp is warm, so colours are told apart by their balance.
  EXPECT_GT(glaze.g, 0.6f) << "the light glaze between the bands: " << path;
  EXPECT_LT(glaze.b, 0.7f * glaze.r) << path;
  EXPECT_GT(blue.b, 0.9f * blue.r) << path;
  EXPECT_LT(blue.g, 0.6f * glaze.g) << path;
  EXPECT_LT(red.g, 0.55f * red.r) << path;
}

}  // namespace
}  // namespace glz::test
